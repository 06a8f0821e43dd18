// Binding and evaluation: a parsed tree becomes a flat array of typed
// operations with field names resolved to slots, checked once, then
// evaluated per row without name look-ups, maps or per-node allocation
// beyond the values themselves.
#include <cmath>
#include <string>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/expr/functions.h"
#include "platform/value/utf8.h"

namespace torq::expr {

namespace {

using detail::Cmp;
using detail::Fn;

// Compiler picks one of these per node from the operand types, so evalOp can switch on the code
// without looking at types again. A new code needs both a place in Compiler that emits it and a
// case in evalOp.
enum class Code : uint8_t {
    Literal,
    Field,
    Negate,
    Identity,
    Not,
    AddNumbers,
    SubNumbers,
    Multiply,
    Divide,
    Modulo,
    Power,
    Concat,    // n texts
    SubTexts,  // trailing blanks of the left side move to the end
    DatePlus,  // date and number in either order (flag: number first)
    DateMinus,
    DateDiff,
    TimePlus,
    TimeMinus,
    TimeDiff,
    Compare,
    Contains,
    And,
    Or,
    Call,
    Iif,
    Inlist,
    MinMax,  // flag: MAX
};

// One node of the flattened tree. Which fields matter depends on code: cmp belongs to Compare, fn
// to Call, slot to Field, literal to Literal, and flag to DatePlus, TimePlus and MinMax.
struct Op {
    Code code = Code::Literal;
    Cmp cmp = Cmp::Eq;
    Fn fn = Fn::Upper;
    bool flag = false;
    // Result type fixed at compile time. Parent ops are checked against it, and Iif and MinMax
    // coerce their result to it.
    Type type = Type::Logical;
    int slot = -1;
    int first = 0;  // first operand in Program::kids
    int count = 0;
    int column = 1;
    Value literal;
};

// The column goes into the message for the reader and into the exception as a number for callers.
// Being noreturn lets functions that end in a failure omit a final return.
[[noreturn]] void fail(const std::string& problem, int column) {
    throw ExprError(problem + " at column " + std::to_string(column), column);
}

bool isText(Type t) {
    return t == Type::Character || t == Type::Memo;
}
bool isNumber(Type t) {
    return t == Type::Numeric || t == Type::Integer;
}

// The common type of two values that may stand in one place (IIF branches,
// MIN and MAX arguments); false when there is none.
bool unify(Type a, Type b, Type* out) {
    // Two Memos stay Memo, but a Memo paired with a Character gives Character.
    if (isText(a) && isText(b)) {
        *out = a == Type::Memo && b == Type::Memo ? Type::Memo : Type::Character;
        return true;
    }
    if (isNumber(a) && isNumber(b)) {
        *out = a == Type::Integer && b == Type::Integer ? Type::Integer : Type::Numeric;
        return true;
    }
    *out = a;
    // The out parameter is written even when the answer is false, so callers must test the result
    // before using it.
    return a == b;
}

// A value carried into a place of type t: Integer becomes Numeric, Memo
// becomes Character where the place says so.
Value coerce(Value v, Type t) {
    // Pairs other than the two conversions below pass through unchanged, so this relies on unify
    // having chosen t.
    if (v.type() == t) return v;
    if (t == Type::Numeric && v.type() == Type::Integer) return Value::numeric(v.asDecimal());
    if (t == Type::Character && v.type() == Type::Memo)
        return Value::character(std::move(v).takeString());
    return v;
}

// Whole exponents are computed by repeated squaring in Decimal arithmetic; other exponents go
// through floating point. An exponent of 0 gives 1 for every base, zero included, because the loop
// does not run.
Decimal power(const Decimal& base, const Decimal& exponent) {
    // An exponent such as 2.00 has a scale but no fraction, so it takes the whole-number path too.
    // Testing the scale first spares the truncation for plain integers.
    if (exponent.scale() == 0 || exponent == exponent.truncated()) {
        Decimal e = exponent.truncated();
        static const Decimal kLimit = Decimal::fromInt(1'000'000'000);
        if (e.abs() > kLimit) {
            if (base.abs() == Decimal::fromInt(1) || base.isZero()) {
                e = e.sign() < 0 ? -kLimit : kLimit;
            } else {
                throw ValueError("Numeric overflow");
            }
        }
        // The exponent is within plus or minus 1,000,000,000 here, so it fits a long long and
        // negating it cannot overflow.
        long long n = e.scaled(0);
        bool invert = n < 0;
        unsigned long long k =
            invert ? static_cast<unsigned long long>(-n) : static_cast<unsigned long long>(n);
        Decimal result = Decimal::fromInt(1);
        Decimal square = base;
        // Each turn consumes one bit of k. For 3 to the 5th, k = 5 makes result 3 and square 9, k
        // = 2 leaves result and makes square 81, and k = 1 makes result 243.
        while (k != 0) {
            if (k & 1) result = result * square;
            k >>= 1;
            // The square after the last bit would go unused, so it is not computed. For 3 to the
            // 5th it would be 6561, far larger than the result of 243.
            if (k != 0) square = square * square;
        }
        // A negative exponent is the reciprocal of the positive power: 2 to the -3 first gives 8,
        // then 1 / 8. A zero base therefore ends in a division by zero, handled by Decimal's
        // operator.
        return invert ? Decimal::fromInt(1) / result : result;
    }
    // A fractional exponent has no exact answer: computed in floating point
    // and rounded to the division scale.
    if (base.sign() < 0) throw ValueError("Fractional power of a negative number");
    return Decimal::fromDouble(std::pow(base.toDouble(), exponent.toDouble()),
                               Decimal::kDivisionScale);
}

// What one evaluation needs besides the ops, passed down by reference through every recursive
// call. The source is null for constant expressions, which contain no Field ops.
struct Context {
    const RowSource* source;
    const ValueSettings* settings;
};

}  // namespace

// The compiled tree. Operands are stored before the op that uses them, so an op's kids have lower
// indices than the op itself. For NOT x, ops holds Field at 0 and Not at 1, kids holds 0, and root
// is 1.
struct BoundExpression::Impl {
    std::vector<Op> ops;
    std::vector<int> kids;
    int root = 0;
    // Borrowed, not owned: the row source must outlive the bound expression.
    const RowSource* source = nullptr;

    Value eval(int index, const Context& c) const;
    Value evalOp(const Op& op, const Context& c) const;
    const Op& kid(const Op& op, int k) const { return ops[kids[op.first + k]]; }
    Value evalKid(const Op& op, int k, const Context& c) const {
        return eval(kids[op.first + k], c);
    }
};

namespace {

// Walks the parsed tree depth first, checks types and appends ops to the Impl it was given. Each
// compile step returns the index of the op that yields the node's value.
class Compiler {
  public:
    Compiler(BoundExpression::Impl& impl, const RowSource* source) : p_(impl), source_(source) {}

    int compile(const Node& n) {
        switch (n.kind) {
            case NodeKind::Literal: {
                Op op = make(Code::Literal, n.literal.type(), n.column);
                op.literal = n.literal;
                return add(std::move(op), {});
            }
            case NodeKind::Field:
                return field(n);
            case NodeKind::Unary:
                return unaryOp(n);
            case NodeKind::Binary:
                if (n.op == "+") return addChain(n);
                // C++ leaves the order of these two compile calls open. The links are indices, so
                // the meaning is the same either way; just the numbering, and which of two errors
                // is reported first, can differ.
                return binaryOp(n.op, compile(*n.args[0]), compile(*n.args[1]), n.column);
            case NodeKind::Call:
                return callOp(n);
        }
        fail("Malformed expression", n.column);
    }

  private:
    static Op make(Code code, Type type, int column) {
        Op op;
        op.code = code;
        op.type = type;
        op.column = column;
        return op;
    }

    // Operands are handled by index because push_back may move the ops vector, which would leave a
    // reference to an Op dangling.
    Type typeOf(int i) const { return p_.ops[static_cast<size_t>(i)].type; }

    // The operands must be compiled already, since their indices are copied here as one unbroken
    // block of kids. With two fields at 0 and 1 in an empty Impl, their product gets first 0,
    // count 2 and index 2.
    int add(Op op, const std::vector<int>& operands) {
        op.first = static_cast<int>(p_.kids.size());
        op.count = static_cast<int>(operands.size());
        p_.kids.insert(p_.kids.end(), operands.begin(), operands.end());
        p_.ops.push_back(std::move(op));
        return static_cast<int>(p_.ops.size()) - 1;
    }

    // Names are looked up once, at bind time. Evaluation passes just the slot number to the
    // source, and the type checks rely on the slot's type as reported here.
    int field(const Node& n) {
        std::string shown = n.alias.empty() ? n.name : n.alias + "." + n.name;
        if (!source_) fail("Field " + shown + " cannot be used here", n.column);
        int slot = source_->resolve(n.alias, n.name);
        if (slot < 0) fail("Unknown field " + shown, n.column);
        Op op = make(Code::Field, source_->slotType(slot), n.column);
        op.slot = slot;
        return add(std::move(op), {});
    }

    int unaryOp(const Node& n) {
        int a = compile(*n.args[0]);
        Type t = typeOf(a);
        if (n.op == "NOT") {
            if (t != Type::Logical)
                fail(std::string("Operator NOT needs a Logical operand, not ") + typeName(t),
                     n.column);
            return add(make(Code::Not, Type::Logical, n.column), {a});
        }
        if (!isNumber(t))
            fail("Operator " + n.op + " needs a Numeric operand, not " + typeName(t), n.column);
        // The result is Numeric even for an Integer operand. Unary plus still needs an op of its
        // own, because Identity performs that conversion.
        return add(make(n.op == "-" ? Code::Negate : Code::Identity, Type::Numeric, n.column), {a});
    }

    // a + b + c ...: runs of texts become one concatenation that sizes its
    // result once; everything else folds pairwise from the left.
    int addChain(const Node& n) {
        // The parser's tree for a + b + c leans left, as (a + b) + c. Walking down the left side
        // collects the plus nodes outermost first, so the loop below runs backwards to restore
        // reading order. Three texts become one Concat with three operands.
        std::vector<const Node*> spine;
        const Node* cur = &n;
        while (cur->kind == NodeKind::Binary && cur->op == "+") {
            spine.push_back(cur);
            cur = cur->args[0].get();
        }
        int acc = compile(*cur);
        std::vector<int> texts;  // the run of texts joined so far
        int runColumn = 1;
        auto flush = [&] {
            // A run is opened with two texts at once, so it holds either none or at least two. The
            // finished Concat becomes the left operand of whatever follows.
            if (texts.size() > 1) acc = add(make(Code::Concat, Type::Character, runColumn), texts);
            texts.clear();
        };
        for (size_t i = spine.size(); i-- > 0;) {
            const Node* plus = spine[i];
            int right = compile(*plus->args[1]);
            // While a run is open, acc still refers to its first text alone, so the run itself
            // decides whether another text may join.
            bool textRun = texts.empty() ? isText(typeOf(acc)) : true;
            if (textRun && isText(typeOf(right))) {
                if (texts.empty()) {
                    texts.push_back(acc);
                    runColumn = plus->column;
                }
                texts.push_back(right);
                continue;
            }
            // The run must be closed first so that acc stands for the whole left side. In 'a' +
            // 'b' + 3 the two texts are joined, then the second plus is rejected at its own
            // column.
            flush();
            acc = binaryOp("+", acc, right, plus->column);
        }
        flush();
        return acc;
    }

    [[noreturn]] void clash(const std::string& op, Type a, Type b, int column, const char* verb) {
        fail("Operator " + op + " cannot " + verb + " " + typeName(a) + " and " + typeName(b),
             column);
    }

    // Selects the op from the operator and both operand types, or fails with a position. Operands
    // a and b are indices of ops already added.
    int binaryOp(const std::string& o, int a, int b, int column) {
        Type ta = typeOf(a), tb = typeOf(b);
        auto make2 = [&](Code code, Type type) { return add(make(code, type, column), {a, b}); };
        if (o == "AND" || o == "OR") {
            if (ta != Type::Logical || tb != Type::Logical)
                fail("Operator " + o + " needs Logical operands, not " +
                         typeName(ta != Type::Logical ? ta : tb),
                     column);
            return make2(o == "AND" ? Code::And : Code::Or, Type::Logical);
        }
        if (o == "$") {
            if (!isText(ta) || !isText(tb)) clash(o, ta, tb, column, "join");
            return make2(Code::Contains, Type::Logical);
        }
        static const struct {
            const char* op;
            Cmp cmp;
        } kComparisons[] = {{"=", Cmp::Eq}, {"==", Cmp::ExactEq}, {"<>", Cmp::Ne}, {"<", Cmp::Lt},
                            {">", Cmp::Gt}, {"<=", Cmp::Le},      {">=", Cmp::Ge}};
        for (const auto& k : kComparisons) {
            if (o != k.op) continue;
            // Comparable types are settled here, once, so the Compare case at run time goes
            // straight to comparing.
            if (!detail::comparable(ta, tb)) clash(o, ta, tb, column, "compare");
            int i = make2(Code::Compare, Type::Logical);
            // The comparison kind is set through the index after the op is stored, since make2
            // does not take it.
            p_.ops[static_cast<size_t>(i)].cmp = k.cmp;
            return i;
        }
        if (isNumber(ta) && isNumber(tb)) {
            // Power is the fallback for any operator not listed, so a new numeric operator must be
            // added ahead of it. The result is Numeric even when both operands are Integer.
            Code code = o == "+"   ? Code::AddNumbers
                        : o == "-" ? Code::SubNumbers
                        : o == "*" ? Code::Multiply
                        : o == "/" ? Code::Divide
                        : o == "%" ? Code::Modulo
                                   : Code::Power;
            return make2(code, Type::Numeric);
        }
        if (o == "+") {
            if (isText(ta) && isText(tb))
                return add(make(Code::Concat, Type::Character, column), {a, b});
            if (ta == Type::Date && isNumber(tb)) return make2(Code::DatePlus, Type::Date);
            if (isNumber(ta) && tb == Type::Date) {
                int i = make2(Code::DatePlus, Type::Date);
                // The operands keep their written order in kids; the flag tells evalOp that the
                // date is operand 1 and the number operand 0.
                p_.ops[static_cast<size_t>(i)].flag = true;
                return i;
            }
            if (ta == Type::DateTime && isNumber(tb)) return make2(Code::TimePlus, Type::DateTime);
            if (isNumber(ta) && tb == Type::DateTime) {
                int i = make2(Code::TimePlus, Type::DateTime);
                p_.ops[static_cast<size_t>(i)].flag = true;
                return i;
            }
        }
        if (o == "-") {
            if (isText(ta) && isText(tb)) return make2(Code::SubTexts, Type::Character);
            if (ta == Type::Date && isNumber(tb)) return make2(Code::DateMinus, Type::Date);
            if (ta == Type::Date && tb == Type::Date) return make2(Code::DateDiff, Type::Numeric);
            if (ta == Type::DateTime && isNumber(tb)) return make2(Code::TimeMinus, Type::DateTime);
            if (ta == Type::DateTime && tb == Type::DateTime)
                return make2(Code::TimeDiff, Type::Numeric);
        }
        clash(o, ta, tb, column, "join");
    }

    // Arguments are compiled first, because both the kind checks and the result type depend on
    // their types. Most functions become a Call op, while IIF, INLIST, MIN and MAX get codes of
    // their own.
    int callOp(const Node& n) {
        const detail::FunctionInfo* f = detail::findFunction(n.name);
        if (!f) fail("Unknown function " + n.name, n.column);
        std::vector<int> args;
        for (const auto& a : n.args) args.push_back(compile(*a));
        auto argType = [&](size_t i) { return typeOf(args[i]); };
        for (size_t i = 0; i < args.size(); ++i) {
            char k = detail::argumentKind(*f, static_cast<int>(i));
            if (!detail::kindAccepts(k, argType(i)))
                fail("Function " + n.name + " expects " + detail::kindName(k) + " for argument " +
                         std::to_string(i + 1) + ", not " + typeName(argType(i)),
                     n.column);
        }
        Op op = make(Code::Call, Type::Logical, n.column);
        op.fn = f->fn;
        switch (f->fn) {
            case Fn::Iif: {
                // Either branch may be chosen at run time, so both must fit one type. An Integer
                // and a Numeric branch give a Numeric result whichever is taken.
                if (!unify(argType(1), argType(2), &op.type))
                    fail(std::string("IIF branches differ: ") + typeName(argType(1)) + " and " +
                             typeName(argType(2)),
                         n.column);
                op.code = Code::Iif;
                return add(std::move(op), args);
            }
            case Fn::Min:
            case Fn::Max: {
                Type t = argType(0);
                // The type widens from left to right: all Integer stays Integer, and one Numeric
                // among them makes the result Numeric. Passing t as input and output works because
                // unify takes its inputs by value.
                for (size_t i = 1; i < args.size(); ++i)
                    if (!unify(t, argType(i), &t))
                        fail("Function " + n.name + " cannot compare " + typeName(argType(0)) +
                                 " and " + typeName(argType(i)),
                             n.column);
                op.type = t;
                op.code = Code::MinMax;
                op.flag = f->fn == Fn::Max;
                return add(std::move(op), args);
            }
            case Fn::Inlist:
            case Fn::Between:
                for (size_t i = 1; i < args.size(); ++i)
                    if (!detail::comparable(argType(0), argType(i)))
                        fail("Function " + n.name + " cannot compare " + typeName(argType(0)) +
                                 " and " + typeName(argType(i)),
                             n.column);
                // INLIST has its own code so that evaluation can stop at the first match. BETWEEN
                // shares the type check but remains an ordinary Call with all arguments evaluated.
                if (f->fn == Fn::Inlist) op.code = Code::Inlist;
                break;
            default:
                break;
        }
        switch (f->result) {
            case 'C':
                op.type = Type::Character;
                break;
            case 'N':
                op.type = Type::Numeric;
                break;
            case 'D':
                op.type = Type::Date;
                break;
            // Any other result letter means Logical, so a function returning a further type needs
            // a case here.
            default:
                op.type = Type::Logical;
                break;
        }
        return add(std::move(op), args);
    }

    BoundExpression::Impl& p_;
    const RowSource* source_;
};

}  // namespace

Value BoundExpression::Impl::eval(int index, const Context& c) const {
    const Op& op = ops[static_cast<size_t>(index)];
    // Value errors are thrown with a message and no position. Because every operand is evaluated
    // through here, the op nearest to the failure supplies the column.
    try {
        return evalOp(op, c);
    } catch (const ValueError& e) {
        fail(e.what(), op.column);
    }
}

// Operand types were checked at compile time, so the accessors are called without testing them.
// Integer operands need no separate path, as asDecimal serves them as well.
Value BoundExpression::Impl::evalOp(const Op& op, const Context& c) const {
    switch (op.code) {
        case Code::Literal:
            return op.literal;
        case Code::Field:
            return c.source->value(op.slot);
        case Code::Negate:
            return Value::numeric(-evalKid(op, 0, c).asDecimal());
        case Code::Identity:
            return Value::numeric(evalKid(op, 0, c).asDecimal());
        case Code::Not:
            return Value::logical(!evalKid(op, 0, c).asBool());
        case Code::AddNumbers:
            return Value::numeric(evalKid(op, 0, c).asDecimal() + evalKid(op, 1, c).asDecimal());
        case Code::SubNumbers:
            return Value::numeric(evalKid(op, 0, c).asDecimal() - evalKid(op, 1, c).asDecimal());
        case Code::Multiply:
            return Value::numeric(evalKid(op, 0, c).asDecimal() * evalKid(op, 1, c).asDecimal());
        case Code::Divide:
            return Value::numeric(evalKid(op, 0, c).asDecimal() / evalKid(op, 1, c).asDecimal());
        case Code::Modulo:
            return Value::numeric(
                mod(evalKid(op, 0, c).asDecimal(), evalKid(op, 1, c).asDecimal()));
        case Code::Power:
            return Value::numeric(
                power(evalKid(op, 0, c).asDecimal(), evalKid(op, 1, c).asDecimal()));
        case Code::Concat: {
            // Room for a typical key up front: one allocation for most joins.
            constexpr size_t kTypicalKey = 64;
            // The first operand's string is taken over and grown in place, so it becomes the
            // result without a fresh copy.
            std::string s = evalKid(op, 0, c).takeString();
            if (s.capacity() < kTypicalKey) s.reserve(kTypicalKey);
            for (int k = 1; k < op.count; ++k) s += evalKid(op, k, c).asString();
            return Value::character(std::move(s));
        }
        case Code::SubTexts: {
            std::string left = evalKid(op, 0, c).takeString();
            Value right = evalKid(op, 1, c);
            // Length is preserved: 'AB  ' minus 'CD' keeps 2 bytes, remembers 2 blanks and gives
            // 'ABCD  '. The blank count must be taken before the resize discards them.
            size_t kept = utf8::trimRight(left).size();
            size_t blanks = left.size() - kept;
            left.resize(kept);
            left += right.asString();
            left.append(blanks, ' ');
            return Value::character(std::move(left));
        }
        case Code::DatePlus: {
            Value a = evalKid(op, op.flag ? 1 : 0, c);
            Value n = evalKid(op, op.flag ? 0 : 1, c);
            // Only whole days count: adding 1.9 moves the date by one day, and a negative number
            // moves it back.
            return Value::date(a.asDate().addDays(n.asDecimal().truncated().scaled(0)));
        }
        case Code::DateMinus: {
            Value a = evalKid(op, 0, c);
            Value n = evalKid(op, 1, c);
            return Value::date(a.asDate().addDays(-n.asDecimal().truncated().scaled(0)));
        }
        case Code::DateDiff: {
            Date a = evalKid(op, 0, c).asDate();
            Date b = evalKid(op, 1, c).asDate();
            // Widening to 64 bits before subtracting keeps the difference of two day numbers from
            // overflowing. Day 10 minus day 3 gives 7.
            return Value::numeric(Decimal::fromInt(int64_t{a.dayNumber()} - b.dayNumber()));
        }
        case Code::TimePlus: {
            Value a = evalKid(op, op.flag ? 1 : 0, c);
            Value n = evalKid(op, op.flag ? 0 : 1, c);
            // The number counts seconds here, not days, and its fraction is dropped.
            return Value::dateTime(a.asDateTime().addSeconds(n.asDecimal().truncated().scaled(0)));
        }
        case Code::TimeMinus: {
            Value a = evalKid(op, 0, c);
            Value n = evalKid(op, 1, c);
            return Value::dateTime(a.asDateTime().addSeconds(-n.asDecimal().truncated().scaled(0)));
        }
        case Code::TimeDiff: {
            DateTime a = evalKid(op, 0, c).asDateTime();
            DateTime b = evalKid(op, 1, c).asDateTime();
            return Value::numeric(Decimal::fromInt(a.seconds() - b.seconds()));
        }
        case Code::Compare: {
            // Named values fix the order of evaluation, left before right, which arguments of one
            // call would not guarantee.
            Value a = evalKid(op, 0, c);
            Value b = evalKid(op, 1, c);
            return Value::logical(detail::compare(a, b, op.cmp, c.settings->exact));
        }
        case Code::Contains: {
            Value a = evalKid(op, 0, c);
            Value b = evalKid(op, 1, c);
            // The left operand is the text searched for, the right one the text searched in. An
            // empty left text counts as not contained, even in an empty right one. The reference
            // points into a, which must stay alive until the search is done.
            const std::string& needle = a.asString();
            return Value::logical(!needle.empty() &&
                                  utf8::findBytes(b.asString(), needle) != std::string::npos);
        }
        case Code::And:
            // The right side is skipped once the left decides, so n <> 0 AND 10 / n > 1 does not
            // divide when n is 0. Or does the same for a true left side.
            if (!evalKid(op, 0, c).asBool()) return Value::logical(false);
            return Value::logical(evalKid(op, 1, c).asBool());
        case Code::Or:
            if (evalKid(op, 0, c).asBool()) return Value::logical(true);
            return Value::logical(evalKid(op, 1, c).asBool());
        case Code::Iif:
            // The condition picks operand 1 or 2 and the other branch is not evaluated, so an
            // error in it does not surface.
            return coerce(evalKid(op, evalKid(op, 0, c).asBool() ? 1 : 2, c), op.type);
        case Code::Inlist: {
            Value x = evalKid(op, 0, c);
            // Candidates are evaluated one at a time, and those after the first match are not
            // evaluated at all.
            for (int k = 1; k < op.count; ++k)
                if (detail::compare(x, evalKid(op, k, c), Cmp::Eq, c.settings->exact))
                    return Value::logical(true);
            return Value::logical(false);
        }
        case Code::MinMax: {
            Value best = evalKid(op, 0, c);
            for (int k = 1; k < op.count; ++k) {
                Value v = evalKid(op, k, c);
                int cmp = compareValues(v, best);
                // The strict comparison keeps the earliest of equal values. Coercion waits until
                // the end, so the maximum of Integer 3 and Numeric 2.5 is returned as Numeric 3.
                if (op.flag ? cmp > 0 : cmp < 0) best = std::move(v);
            }
            return coerce(std::move(best), op.type);
        }
        case Code::Call: {
            // Arguments are built in place: no default values to overwrite.
            auto arg = [&](int k) { return evalKid(op, k, c); };
            const ValueSettings& s = *c.settings;
            switch (op.count) {
                case 0:
                    // C++ has no zero-length arrays, so a call without arguments passes a null
                    // pointer and a count of 0.
                    return detail::call(op.fn, nullptr, 0, s);
                case 1: {
                    // Braced initialisers run left to right, so arguments are evaluated in written
                    // order here and in the longer cases.
                    Value a[] = {arg(0)};
                    return detail::call(op.fn, a, 1, s);
                }
                case 2: {
                    Value a[] = {arg(0), arg(1)};
                    return detail::call(op.fn, a, 2, s);
                }
                case 3: {
                    Value a[] = {arg(0), arg(1), arg(2)};
                    return detail::call(op.fn, a, 3, s);
                }
                case 4: {
                    Value a[] = {arg(0), arg(1), arg(2), arg(3)};
                    return detail::call(op.fn, a, 4, s);
                }
                // This arm reads exactly five operands, so a function taking more needs its own
                // arm or a code that loops over op.count, as Inlist does.
                default: {
                    Value a[] = {arg(0), arg(1), arg(2), arg(3), arg(4)};
                    return detail::call(op.fn, a, 5, s);
                }
            }
        }
    }
    fail("Malformed expression", op.column);
}

// These members are defined here because destroying the owned Impl needs its full definition. A
// default-constructed or moved-from object holds no Impl and must not be evaluated or asked for
// its type.
BoundExpression::BoundExpression() = default;
BoundExpression::~BoundExpression() = default;
BoundExpression::BoundExpression(BoundExpression&&) noexcept = default;
BoundExpression& BoundExpression::operator=(BoundExpression&&) noexcept = default;
BoundExpression::BoundExpression(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Value BoundExpression::evaluate() const {
    // Settings are fetched from the source on each call, so a change there applies from the next
    // evaluation without binding again.
    Context c{impl_->source, &impl_->source->settings()};
    return impl_->eval(impl_->root, c);
}

// Known from binding alone; no row is read.
Type BoundExpression::resultType() const {
    return impl_->ops[static_cast<size_t>(impl_->root)].type;
}

bool BoundExpression::test() const {
    Value v = evaluate();
    // The check looks at the value, after evaluation, so an evaluation error is reported before a
    // wrong type. Column 1 is given because the complaint concerns the whole expression.
    if (v.type() != Type::Logical)
        fail(std::string("Condition is ") + typeName(v.type()) + ", not Logical", 1);
    return v.asBool();
}

// The result keeps a pointer to the source, not a copy, so the source must outlive it. If
// compilation throws, the unique_ptr frees the half-built Impl.
BoundExpression Expression::bind(const RowSource& source) const {
    auto impl = std::make_unique<BoundExpression::Impl>();
    impl->source = &source;
    impl->root = Compiler(*impl, &source).compile(*root_);
    return BoundExpression(std::move(impl));
}

Value Expression::evaluateConstant(const ValueSettings& settings) const {
    BoundExpression::Impl impl;
    // With no source, the compiler rejects any field with an error, so evaluation below cannot
    // reach the null source in the context.
    impl.root = Compiler(impl, nullptr).compile(*root_);
    Context c{nullptr, &settings};
    return impl.eval(impl.root, c);
}

}  // namespace torq::expr
