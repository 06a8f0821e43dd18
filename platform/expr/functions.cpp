// The functions of the expression language: the registry the parser and
// binder consult, and the implementations over evaluated arguments.
#include "platform/expr/functions.h"

#include <algorithm>
#include <array>

#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::expr::detail {

namespace {

constexpr std::array kFunctions = {
    FunctionInfo{"ABS", Fn::Abs, 1, 1, "N", 'N'},
    FunctionInfo{"ALLTRIM", Fn::Alltrim, 1, 1, "C", 'C'},
    FunctionInfo{"ASC", Fn::Asc, 1, 1, "C", 'N'},
    FunctionInfo{"AT", Fn::At, 2, 3, "CCN", 'N'},
    FunctionInfo{"BETWEEN", Fn::Between, 3, 3, "*", 'L'},
    FunctionInfo{"CDOW", Fn::Cdow, 1, 1, "d", 'C'},
    FunctionInfo{"CEILING", Fn::Ceiling, 1, 1, "N", 'N'},
    FunctionInfo{"CHR", Fn::Chr, 1, 1, "N", 'C'},
    FunctionInfo{"CMONTH", Fn::Cmonth, 1, 1, "d", 'C'},
    FunctionInfo{"CTOD", Fn::Ctod, 1, 1, "C", 'D'},
    FunctionInfo{"DATE", Fn::Date, 0, 3, "N", 'D'},
    FunctionInfo{"DAY", Fn::Day, 1, 1, "d", 'N'},
    FunctionInfo{"DOW", Fn::Dow, 1, 1, "d", 'N'},
    FunctionInfo{"DTOC", Fn::Dtoc, 1, 2, "dN", 'C'},
    FunctionInfo{"DTOS", Fn::Dtos, 1, 1, "d", 'C'},
    FunctionInfo{"EMPTY", Fn::Empty, 1, 1, "*", 'L'},
    FunctionInfo{"FLOOR", Fn::Floor, 1, 1, "N", 'N'},
    FunctionInfo{"GOMONTH", Fn::Gomonth, 2, 2, "DN", 'D'},
    FunctionInfo{"IIF", Fn::Iif, 3, 3, "L*", '='},
    FunctionInfo{"INLIST", Fn::Inlist, 2, -1, "*", 'L'},
    FunctionInfo{"INT", Fn::Int, 1, 1, "N", 'N'},
    FunctionInfo{"LEFT", Fn::Left, 2, 2, "CN", 'C'},
    FunctionInfo{"LEN", Fn::Len, 1, 1, "C", 'N'},
    FunctionInfo{"LOWER", Fn::Lower, 1, 1, "C", 'C'},
    FunctionInfo{"LTRIM", Fn::Ltrim, 1, 1, "C", 'C'},
    FunctionInfo{"MAX", Fn::Max, 2, -1, "*", '='},
    FunctionInfo{"MIN", Fn::Min, 2, -1, "*", '='},
    FunctionInfo{"MOD", Fn::Mod, 2, 2, "N", 'N'},
    FunctionInfo{"MONTH", Fn::Month, 1, 1, "d", 'N'},
    FunctionInfo{"OCCURS", Fn::Occurs, 2, 2, "C", 'N'},
    FunctionInfo{"PADC", Fn::Padc, 2, 3, "*NC", 'C'},
    FunctionInfo{"PADL", Fn::Padl, 2, 3, "*NC", 'C'},
    FunctionInfo{"PADR", Fn::Padr, 2, 3, "*NC", 'C'},
    FunctionInfo{"RAT", Fn::Rat, 2, 3, "CCN", 'N'},
    FunctionInfo{"REPLICATE", Fn::Replicate, 2, 2, "CN", 'C'},
    FunctionInfo{"RIGHT", Fn::Right, 2, 2, "CN", 'C'},
    FunctionInfo{"ROUND", Fn::Round, 2, 2, "N", 'N'},
    FunctionInfo{"RTRIM", Fn::Rtrim, 1, 1, "C", 'C'},
    FunctionInfo{"SIGN", Fn::Sign, 1, 1, "N", 'N'},
    FunctionInfo{"SPACE", Fn::Space, 1, 1, "N", 'C'},
    FunctionInfo{"STR", Fn::Str, 1, 3, "N", 'C'},
    FunctionInfo{"STRTRAN", Fn::Strtran, 2, 5, "CCCNN", 'C'},
    FunctionInfo{"STUFF", Fn::Stuff, 4, 4, "CNNC", 'C'},
    FunctionInfo{"SUBSTR", Fn::Substr, 2, 3, "CN", 'C'},
    FunctionInfo{"TRANSFORM", Fn::Transform, 1, 2, "*C", 'C'},
    FunctionInfo{"TRIM", Fn::Trim, 1, 1, "C", 'C'},
    FunctionInfo{"UPPER", Fn::Upper, 1, 1, "C", 'C'},
    FunctionInfo{"VAL", Fn::Val, 1, 1, "C", 'N'},
    FunctionInfo{"YEAR", Fn::Year, 1, 1, "d", 'N'},
};

constexpr bool sortedByName() {
    for (size_t i = 1; i < kFunctions.size(); ++i)
        if (!(kFunctions[i - 1].name < kFunctions[i].name)) return false;
    return true;
}
static_assert(sortedByName(), "findFunction searches the table by name");

constexpr bool fixedCountsFit() {
    for (const FunctionInfo& f : kFunctions)
        if (f.maxArgs > kMaxFixedArgs && f.fn != Fn::Inlist && f.fn != Fn::Min && f.fn != Fn::Max)
            return false;
    return true;
}
static_assert(fixedCountsFit(), "the evaluator passes at most kMaxFixedArgs arguments");

// The longest text a function may build (SPACE, REPLICATE, PADR ...): large
// enough for any memo, small enough that a typing slip cannot exhaust memory.
constexpr long long kMaxTextLength = 16 * 1024 * 1024;

// A numeric argument as a whole number, truncated, kept within a range no
// caller can overflow.
long long whole(const Value& v) {
    Decimal t = v.asDecimal().truncated();
    static const Decimal kLimit = Decimal::fromInt(1'000'000'000'000'000LL);
    if (t > kLimit) return 1'000'000'000'000'000LL;
    if (t < -kLimit) return -1'000'000'000'000'000LL;
    return t.scaled(0);
}

// A count of characters to build; negative counts build nothing.
size_t lengthToBuild(long long n, size_t unitBytes = 1) {
    if (n <= 0) return 0;
    if (n > kMaxTextLength || static_cast<long long>(unitBytes) * n > kMaxTextLength)
        throw ValueError("Result too long");
    return static_cast<size_t>(n);
}

size_t clampCount(long long n) {
    return n <= 0 ? 0 : static_cast<size_t>(n);
}

Value text(std::string s) {
    return Value::character(std::move(s));
}
Value text(std::string_view s) {
    return Value::character(std::string(s));
}
Value number(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

Date dateOf(const Value& v) {
    return v.type() == Type::DateTime ? v.asDateTime().date() : v.asDate();
}

std::string strtran(std::string_view s, std::string_view search, std::string_view repl,
                    long long start, long long count) {
    if (search.empty()) return std::string(s);
    std::string out;
    size_t pos = 0;
    long long seen = 0, replaced = 0;
    for (size_t p = utf8::findBytes(s, search); p != std::string_view::npos;
         p = utf8::findBytes(s, search, pos)) {
        ++seen;
        out.append(s.substr(pos, p - pos));
        if (seen >= start && (count < 0 || replaced < count)) {
            out.append(repl);
            ++replaced;
        } else {
            out.append(search);
        }
        pos = p + search.size();
        if (out.size() > static_cast<size_t>(kMaxTextLength)) throw ValueError("Result too long");
    }
    out.append(s.substr(pos));
    return out;
}

Value pad(Fn fn, Value* args, int count, const ValueSettings& settings) {
    std::string s = args[0].isText() ? std::move(args[0]).takeString() : toText(args[0], settings);
    size_t width = lengthToBuild(whole(args[1]));
    std::string_view fill = count > 2 ? std::string_view(args[2].asString()) : " ";
    lengthToBuild(static_cast<long long>(width), std::max<size_t>(1, fill.size()));
    switch (fn) {
        case Fn::Padl:
            return text(utf8::padLeft(s, width, fill));
        case Fn::Padr:
            return text(utf8::padRight(s, width, fill));
        default:
            return text(utf8::padCenter(s, width, fill));
    }
}

}  // namespace

const FunctionInfo* findFunction(std::string_view upperName) {
    auto it =
        std::lower_bound(kFunctions.begin(), kFunctions.end(), upperName,
                         [](const FunctionInfo& f, std::string_view n) { return f.name < n; });
    return it != kFunctions.end() && it->name == upperName ? &*it : nullptr;
}

char argumentKind(const FunctionInfo& f, int i) {
    return f.kinds[std::min(static_cast<size_t>(i), f.kinds.size() - 1)];
}

bool kindAccepts(char k, Type t) {
    switch (k) {
        case 'C':
            return t == Type::Character || t == Type::Memo;
        case 'N':
            return t == Type::Numeric || t == Type::Integer;
        case 'D':
            return t == Type::Date;
        case 'd':
            return t == Type::Date || t == Type::DateTime;
        case 'L':
            return t == Type::Logical;
        default:
            return true;
    }
}

const char* kindName(char k) {
    switch (k) {
        case 'C':
            return "Character";
        case 'N':
            return "Numeric";
        case 'D':
            return "Date";
        case 'd':
            return "Date or DateTime";
        case 'L':
            return "Logical";
        default:
            return "any";
    }
}

bool comparable(Type a, Type b) {
    return (kindAccepts('C', a) && kindAccepts('C', b)) ||
           (kindAccepts('N', a) && kindAccepts('N', b)) || a == b;
}

bool compare(const Value& a, const Value& b, Cmp cmp, bool exact) {
    bool texts = a.isText() && b.isText();
    if (cmp == Cmp::ExactEq)
        return texts ? textEquals(a.asString(), b.asString(), true) : compareValues(a, b) == 0;
    int c = 0;
    bool eq;
    if (texts) {
        eq = textEquals(a.asString(), b.asString(), exact);
        if (cmp != Cmp::Eq && cmp != Cmp::Ne && !eq) c = textCompare(a.asString(), b.asString());
    } else {
        c = compareValues(a, b);
        eq = c == 0;
    }
    switch (cmp) {
        case Cmp::Eq:
            return eq;
        case Cmp::Ne:
            return !eq;
        case Cmp::Lt:
            return !eq && c < 0;
        case Cmp::Gt:
            return !eq && c > 0;
        case Cmp::Le:
            return eq || c < 0;
        case Cmp::Ge:
            return eq || c > 0;
        case Cmp::ExactEq:
            break;
    }
    return eq;
}

Value call(Fn fn, Value* args, int count, const ValueSettings& settings) {
    switch (fn) {
        case Fn::Upper:
        case Fn::Lower: {
            std::string s = std::move(args[0]).takeString();
            if (fn == Fn::Upper)
                utf8::toUpper(s);
            else
                utf8::toLower(s);
            return text(std::move(s));
        }
        case Fn::Alltrim:
            return text(utf8::trim(args[0].asString()));
        case Fn::Ltrim:
            return text(utf8::trimLeft(args[0].asString()));
        case Fn::Rtrim:
        case Fn::Trim: {
            std::string s = std::move(args[0]).takeString();
            s.resize(utf8::trimRight(s).size());
            return text(std::move(s));
        }
        case Fn::Left:
            return text(utf8::leftChars(args[0].asString(), clampCount(whole(args[1]))));
        case Fn::Right:
            return text(utf8::rightChars(args[0].asString(), clampCount(whole(args[1]))));
        case Fn::Substr: {
            long long start = whole(args[1]);
            if (start < 1) return text(std::string());
            size_t n = count > 2 ? clampCount(whole(args[2])) : std::string_view::npos;
            return text(utf8::midChars(args[0].asString(), static_cast<size_t>(start - 1), n));
        }
        case Fn::Padl:
        case Fn::Padr:
        case Fn::Padc:
            return pad(fn, args, count, settings);
        case Fn::Len:
            return number(static_cast<long long>(utf8::charCount(args[0].asString())));
        case Fn::At:
        case Fn::Rat: {
            long long n = count > 2 ? whole(args[2]) : 1;
            if (n < 1) return number(0);
            auto pos = fn == Fn::At
                           ? utf8::find(args[1].asString(), args[0].asString(), clampCount(n))
                           : utf8::findLast(args[1].asString(), args[0].asString(), clampCount(n));
            return number(static_cast<long long>(pos));
        }
        case Fn::Occurs:
            return number(
                static_cast<long long>(utf8::occurrences(args[1].asString(), args[0].asString())));
        case Fn::Strtran:
            return text(strtran(args[0].asString(), args[1].asString(),
                                count > 2 ? std::string_view(args[2].asString()) : "",
                                count > 3 ? whole(args[3]) : 1, count > 4 ? whole(args[4]) : -1));
        case Fn::Stuff: {
            std::string_view s = args[0].asString();
            size_t start = clampCount(whole(args[1]) - 1);
            size_t len = clampCount(whole(args[2]));
            size_t b = utf8::byteOffset(s, start);
            size_t e = b + utf8::byteOffset(s.substr(b), len);
            std::string out(s.substr(0, b));
            out += args[3].asString();
            out += s.substr(e);
            return text(std::move(out));
        }
        case Fn::Space:
            return text(std::string(lengthToBuild(whole(args[0])), ' '));
        case Fn::Replicate: {
            const std::string& unit = args[0].asString();
            size_t n = unit.empty() ? 0 : lengthToBuild(whole(args[1]), unit.size());
            std::string out;
            out.reserve(n * unit.size());
            for (size_t i = 0; i < n; ++i) out += unit;
            return text(std::move(out));
        }
        case Fn::Chr: {
            long long code = whole(args[0]);
            if (code < 0 || code > 255) throw ValueError("CHR needs a code from 0 to 255");
            std::string out;
            utf8::appendCodePoint(out, static_cast<char32_t>(code));
            return text(std::move(out));
        }
        case Fn::Asc:
            return number(utf8::firstCodePoint(args[0].asString()));
        case Fn::Str: {
            long long width = count > 1 ? whole(args[1]) : 10;
            long long decimals = count > 2 ? whole(args[2]) : 0;
            lengthToBuild(width);
            return text(str(args[0].asDecimal(), static_cast<int>(std::max(0LL, width)),
                            static_cast<int>(std::clamp(decimals, 0LL, 18LL))));
        }
        case Fn::Val:
            return Value::numeric(val(args[0].asString()));
        case Fn::Transform:
            return text(count > 1 ? transform(args[0], args[1].asString(), settings)
                                  : toText(args[0], settings));
        case Fn::Dtos:
            return text(dateOf(args[0]).toDtos());
        case Fn::Dtoc:
            if (count > 1 && whole(args[1]) == 1) return text(dateOf(args[0]).toDtos());
            return text(dtoc(dateOf(args[0]), settings));
        case Fn::Ctod:
            return Value::date(ctod(args[0].asString(), settings));
        case Fn::Date: {
            if (count == 0) return Value::date(Date::today());
            long long y = whole(args[0]), m = whole(args[1]), d = whole(args[2]);
            if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31)
                throw ValueError("Invalid date");
            return Value::date(
                Date::fromYmd(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)));
        }
        case Fn::Year:
            return number(dateOf(args[0]).year());
        case Fn::Month:
            return number(dateOf(args[0]).month());
        case Fn::Day:
            return number(dateOf(args[0]).day());
        case Fn::Cmonth:
            return text(cmonth(dateOf(args[0])));
        case Fn::Cdow:
            return text(cdow(dateOf(args[0])));
        case Fn::Dow:
            return number(dateOf(args[0]).dayOfWeek());
        case Fn::Gomonth: {
            long long n = whole(args[1]);
            if (n > 120000 || n < -120000) throw ValueError("Date out of range");
            return Value::date(args[0].asDate().addMonths(static_cast<int>(n)));
        }
        case Fn::Empty:
            return Value::logical(args[0].isEmpty());
        case Fn::Between: {
            bool exact = settings.exact;
            return Value::logical(compare(args[0], args[1], Cmp::Ge, exact) &&
                                  compare(args[0], args[2], Cmp::Le, exact));
        }
        case Fn::Round: {
            long long d = whole(args[1]);
            return Value::numeric(
                args[0].asDecimal().rounded(static_cast<int>(std::clamp(d, -40LL, 18LL))));
        }
        case Fn::Int:
            return Value::numeric(args[0].asDecimal().truncated());
        case Fn::Abs:
            return Value::numeric(args[0].asDecimal().abs());
        case Fn::Mod:
            return Value::numeric(mod(args[0].asDecimal(), args[1].asDecimal()));
        case Fn::Sign:
            return number(args[0].asDecimal().sign());
        case Fn::Ceiling:
            return Value::numeric(args[0].asDecimal().ceiling());
        case Fn::Floor:
            return Value::numeric(args[0].asDecimal().floor());
        case Fn::Iif:
        case Fn::Inlist:
        case Fn::Min:
        case Fn::Max:
            break;
    }
    throw ValueError("Function is evaluated elsewhere");
}

}  // namespace torq::expr::detail
