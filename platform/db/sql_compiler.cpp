// Expression trees to SQL with bound parameters, over the storage mapping.
#include "platform/db/sql_compiler.h"

#include <algorithm>

#include "platform/value/utf8.h"

namespace torq::db::sql {

namespace {

using expr::Node;
using expr::NodeKind;

std::string param(std::vector<storage::Key>& params, storage::Key key) {
    params.push_back(std::move(key));
    return "?" + std::to_string(params.size());
}

std::string pow10(int n) {
    std::string s = "1";
    s.append(n, '0');
    return s;
}

bool literalFragment(const Value& v, Fragment& out, std::vector<storage::Key>& params) {
    storage::Key key;
    switch (v.type()) {
        case Type::Character:
        case Type::Memo:
            out = textValue(v.asString(), params);
            return true;
        case Type::Numeric: {
            Decimal d = v.asDecimal();
            out.type = SqlType::Number;
            out.scale = d.scale();
            out.number = d;
            key.kind = storage::Key::Int;
            try {
                key.i = d.scaled(d.scale());
            } catch (const ValueError&) {
                // Beyond 64 bits: only a wide field can be compared with it.
                out.sql.clear();
                return true;
            }
            break;
        }
        case Type::Integer:
            key.kind = storage::Key::Int;
            key.i = v.asInteger();
            out.type = SqlType::Number;
            out.number = v.asDecimal();
            break;
        case Type::Date:
            key.kind = storage::Key::Int;
            key.i = v.asDate().dayNumber();
            out.type = SqlType::Date;
            break;
        case Type::DateTime:
            key.kind = storage::Key::Int;
            key.i = v.asDateTime().seconds();
            out.type = SqlType::DateTime;
            break;
        case Type::Logical:
            out.sql = v.asBool() ? "(1 = 1)" : "(1 = 0)";
            out.type = SqlType::Logical;
            return true;
    }
    out.sql = param(params, std::move(key));
    return true;
}

// A literal whole number (for SUBSTR positions and lengths).
bool literalInt(const Node& n, long long& out) {
    if (n.kind == NodeKind::Literal && n.literal.isNumber()) {
        Decimal d = n.literal.asDecimal();
        if (d.rounded(0) != d) return false;
        out = d.scaled(0);
        return true;
    }
    if (n.kind == NodeKind::Unary && n.op == "-" && n.args.size() == 1) {
        if (!literalInt(*n.args[0], out)) return false;
        out = -out;
        return true;
    }
    return false;
}

// A number literal beyond 64 bits, which has no SQL form of its own.
bool beyondInteger(const Fragment& f) {
    return f.type == SqlType::Number && f.sql.empty();
}

class Compiler {
  public:
    Compiler(const Context& c, std::vector<storage::Key>& p) : ctx_(c), params_(p) {}

    bool value(const Node& n, Fragment& out) {
        switch (n.kind) {
            case NodeKind::Literal:
                return literalFragment(n.literal, out, params_);
            case NodeKind::Field:
                return field(n, out);
            case NodeKind::Unary:
                return unary(n, out);
            case NodeKind::Binary:
                return binary(n, out);
            case NodeKind::Call:
                return call(n, out);
        }
        return false;
    }

    bool condition(const Node& n, std::string& out) {
        Fragment f;
        if (!value(n, f) || f.type != SqlType::Logical) return false;
        out = f.sql;
        return true;
    }

  private:
    bool field(const Node& n, Fragment& out) {
        FieldDecl decl;
        std::string column;
        if (!ctx_.field || !ctx_.field(n.alias, n.name, column, decl)) return false;
        switch (decl.type) {
            case Type::Character:
                out.type = SqlType::Text;
                out.width = decl.width;
                out.trimmed = true;
                out.sql = column;
                out.keyFields = {n.name};
                out.keyAlias = n.alias;
                if (ctx_.keyColumn) out.keyColumn = ctx_.keyColumn(n.alias, out.keyFields);
                return true;
            case Type::Memo:
                out.type = SqlType::Text;
                out.width = 0;
                out.trimmed = false;
                out.sql = column;
                return true;
            case Type::Numeric:
                out.type = SqlType::Number;
                out.scale = decl.decimals;
                out.wide = storage::isWide(decl);
                out.sql = column;
                return true;
            case Type::Integer:
                out.type = SqlType::Number;
                out.scale = 0;
                out.sql = column;
                return true;
            case Type::Date:
                out.type = SqlType::Date;
                break;
            case Type::DateTime:
                out.type = SqlType::DateTime;
                break;
            case Type::Logical:
                out.type = SqlType::Logical;
                out.sql = "(" + column + " <> 0)";
                return true;
        }
        out.sql = column;
        return true;
    }

    bool unary(const Node& n, Fragment& out) {
        Fragment a;
        if (n.args.size() != 1 || !value(*n.args[0], a)) return false;
        if (n.op == "NOT") {
            if (a.type != SqlType::Logical) return false;
            out = a;
            out.sql = "(NOT " + a.sql + ")";
            return true;
        }
        if (a.type != SqlType::Number || a.wide) return false;
        out = a;
        if (beyondInteger(a)) {
            if (n.op == "-") out.number = -*a.number;
            return n.op == "-" || n.op == "+";
        }
        if (n.op == "-") {
            out.sql = "(-" + a.sql + ")";
            if (a.number) out.number = -*a.number;
        }
        return n.op == "-" || n.op == "+";
    }

    // A field equal to a text, or beginning with it, has an index key that
    // begins with the text: the key's range [text, text with its last
    // character raised) is added to the comparison, which it only repeats,
    // so that the index answers it. Key texts compare by code point on
    // every backend.
    void boundKey(const std::string& op, const Fragment& a, const Fragment& b, Fragment& out) {
        const bool exact = ctx_.exact || op == "==";
        const Fragment* field = !a.keyColumn.empty() ? &a : nullptr;
        const Fragment* literal = &b;
        if (!field && exact && !b.keyColumn.empty()) {
            field = &b;
            literal = &a;
        }
        if (!field || !literal->text) return;
        const std::string low(storage::rtrim(*literal->text));
        const std::optional<std::string> high = utf8::nextPrefix(low);
        if (low.empty() || !high) return;
        if (static_cast<int>(storage::charCount(low)) > field->width) return;
        storage::Key from, to;
        from.kind = to.kind = storage::Key::Text;
        from.s = low;
        to.s = *high;
        const std::string& k = field->keyColumn;
        out.sql = "(" + out.sql + " AND " + k + " >= " + param(params_, std::move(from)) + " AND " +
                  k + " < " + param(params_, std::move(to)) + ")";
    }

    static void align(Fragment& a, Fragment& b) {
        if (a.scale < b.scale) {
            a.sql = "(" + a.sql + " * " + pow10(b.scale - a.scale) + ")";
            a.scale = b.scale;
        } else if (b.scale < a.scale) {
            b.sql = "(" + b.sql + " * " + pow10(a.scale - b.scale) + ")";
            b.scale = a.scale;
        }
    }

    bool compare(const std::string& op, Fragment a, Fragment b, Fragment& out) {
        out.type = SqlType::Logical;
        out.aggregate = a.aggregate || b.aggregate;
        std::string sqlOp = op == "==" ? "=" : op;
        if (a.type == SqlType::Text && b.type == SqlType::Text) {
            if (a.nul && b.nul) return false;
            out.sql = compareTexts(op, a, b, ctx_.exact, params_);
            if (op == "=" || op == "==") boundKey(op, a, b, out);
            return true;
        }
        bool same = a.type == b.type && (a.type == SqlType::Number || a.type == SqlType::Date ||
                                         a.type == SqlType::DateTime || a.type == SqlType::Logical);
        if (!same) return false;
        if (a.wide || b.wide) {
            if (a.wide && b.wide) {
                if (a.scale != b.scale) return false;
                out.sql = "(" + a.sql + " " + sqlOp + " " + b.sql + ")";
                return true;
            }
            // A wide field against a literal; the literal's side mirrors the operator.
            static const std::pair<const char*, const char*> mirrored[] = {
                {"<", ">"}, {">", "<"}, {"<=", ">="}, {">=", "<="}};
            std::string mirror = sqlOp;
            for (const auto& [from, to] : mirrored)
                if (sqlOp == from) mirror = to;
            const Fragment& field = a.wide ? a : b;
            const Fragment& literal = a.wide ? b : a;
            if (!literal.number) return false;
            // The literal's own parameter, when it has one, takes the wide text.
            size_t mark = literal.sql.rfind('?');
            int reuse = mark == std::string::npos ? 0 : std::atoi(literal.sql.c_str() + mark + 1);
            out.sql = compareWide(a.wide ? sqlOp : mirror, field.sql, field.scale, *literal.number,
                                  params_, reuse);
            return true;
        }
        if (beyondInteger(a) || beyondInteger(b)) return false;
        if (a.type == SqlType::Number) align(a, b);
        out.sql = "(" + a.sql + " " + sqlOp + " " + b.sql + ")";
        return true;
    }

    bool binary(const Node& n, Fragment& out) {
        if (n.args.size() != 2) return false;
        Fragment a, b;
        if (!value(*n.args[0], a) || !value(*n.args[1], b)) return false;
        const std::string& op = n.op;
        if (op == "AND" || op == "OR") {
            if (a.type != SqlType::Logical || b.type != SqlType::Logical) return false;
            out.type = SqlType::Logical;
            out.aggregate = a.aggregate || b.aggregate;
            out.sql = "(" + a.sql + " " + op + " " + b.sql + ")";
            return true;
        }
        if (op == "=" || op == "==" || op == "<>" || op == "<" || op == ">" || op == "<=" ||
            op == ">=")
            return compare(op, a, b, out);
        if (op == "$") {
            if (a.type != SqlType::Text || b.type != SqlType::Text) return false;
            out.type = SqlType::Logical;
            std::string needle = padded(a);
            out.sql =
                "(length(" + needle + ") > 0 AND instr(" + padded(b) + ", " + needle + ") > 0)";
            return true;
        }
        if (op == "+" && a.type == SqlType::Text && b.type == SqlType::Text) {
            // The left text keeps its padding; the length of its value is its
            // width when that is known.
            out.type = SqlType::Text;
            if (a.width > 0 && b.width > 0 && b.trimmed) {
                out.sql = "(" + padded(a) + " || " + b.sql + ")";
                out.width = a.width + b.width;
                out.trimmed = true;
                // Fields joined whole, as a key of several fields joins them.
                if (!a.keyFields.empty() && !b.keyFields.empty() && a.keyAlias == b.keyAlias) {
                    out.keyFields = a.keyFields;
                    out.keyFields.insert(out.keyFields.end(), b.keyFields.begin(),
                                         b.keyFields.end());
                    out.keyAlias = a.keyAlias;
                    if (ctx_.keyColumn) out.keyColumn = ctx_.keyColumn(out.keyAlias, out.keyFields);
                }
            } else {
                out.sql = "(" + padded(a) + " || " + padded(b) + ")";
                out.width = a.width > 0 && b.width > 0 ? a.width + b.width : 0;
                out.trimmed = false;
            }
            return true;
        }
        if (beyondInteger(a) || beyondInteger(b)) return false;
        if (a.type == SqlType::Number && b.type == SqlType::Number) {
            if (a.wide || b.wide) return false;
            out.type = SqlType::Number;
            out.aggregate = a.aggregate || b.aggregate;
            if (op == "+" || op == "-") {
                align(a, b);
                out.scale = a.scale;
                out.sql = "(" + a.sql + " " + op + " " + b.sql + ")";
                return true;
            }
            if (op == "*") {
                out.scale = a.scale + b.scale;
                if (out.scale > 18) return false;
                out.sql = "(" + a.sql + " * " + b.sql + ")";
                return true;
            }
            return false;
        }
        if (a.type == SqlType::Date && b.type == SqlType::Number && b.scale == 0 &&
            (op == "+" || op == "-")) {
            out.type = SqlType::Date;
            out.sql = "(" + a.sql + " " + op + " " + b.sql + ")";
            return true;
        }
        if (a.type == SqlType::Date && b.type == SqlType::Date && op == "-") {
            out.type = SqlType::Number;
            out.scale = 0;
            out.sql = "(" + a.sql + " - " + b.sql + ")";
            return true;
        }
        return false;
    }

    bool call(const Node& n, Fragment& out) {
        const std::string& f = n.name;
        std::vector<Fragment> a(n.args.size());
        auto all = [&]() {
            for (size_t i = 0; i < n.args.size(); ++i)
                if (!value(*n.args[i], a[i])) return false;
            return true;
        };
        if (f == "SUBSTR" || f == "LEFT" || f == "RIGHT") {
            if (n.args.empty() || !value(*n.args[0], a[0]) || a[0].type != SqlType::Text)
                return false;
            if (a[0].width == 0 && !a[0].trimmed) return false;
            long long start = 1, length = -1;
            if (f == "SUBSTR") {
                if (n.args.size() < 2 || n.args.size() > 3 || !literalInt(*n.args[1], start) ||
                    start < 1)
                    return false;
                if (n.args.size() == 3 && (!literalInt(*n.args[2], length) || length < 0))
                    return false;
            } else {
                if (n.args.size() != 2 || !literalInt(*n.args[1], length) || length < 0)
                    return false;
            }
            std::string text = padded(a[0]);
            out.type = SqlType::Text;
            out.trimmed = false;
            if (f == "RIGHT") {
                if (a[0].width == 0) return false;
                long long from = std::max<long long>(1, a[0].width - length + 1);
                length = std::min<long long>(length, a[0].width);
                out.sql = "substr(" + text + ", " + std::to_string(from) + ", " +
                          std::to_string(length) + ")";
                out.width = static_cast<int>(length);
                return true;
            }
            if (length < 0) {
                if (a[0].width == 0) return false;
                length = std::max<long long>(0, a[0].width - start + 1);
            }
            out.sql = "substr(" + text + ", " + std::to_string(start) + ", " +
                      std::to_string(length) + ")";
            out.width = static_cast<int>(length);
            if (a[0].width > 0)
                out.width = static_cast<int>(
                    std::max<long long>(0, std::min<long long>(length, a[0].width - start + 1)));
            return true;
        }
        if (!all()) return false;
        if ((f == "UPPER" || f == "LOWER") && a.size() == 1 && a[0].type == SqlType::Text) {
            out = a[0];
            out.sql = std::string(f == "UPPER" ? "torq_upper(" : "torq_lower(") + a[0].sql + ")";
            // The case-changed text is not the key's: no index bounds it.
            out.keyColumn.clear();
            out.keyFields.clear();
            return true;
        }
        if ((f == "TRIM" || f == "RTRIM" || f == "ALLTRIM") && a.size() == 1 &&
            a[0].type == SqlType::Text) {
            out.type = SqlType::Text;
            out.width = 0;
            out.trimmed = true;
            out.sql = f == "ALLTRIM" ? "trim(" + a[0].sql + ", ' ')" : trimmedText(a[0]);
            if (f != "ALLTRIM" && a[0].trimmed) out.sql = a[0].sql;
            return true;
        }
        if (f == "EMPTY" && a.size() == 1 && !beyondInteger(a[0])) {
            out.type = SqlType::Logical;
            switch (a[0].type) {
                case SqlType::Text:
                    out.sql = "(" + trimmedText(a[0]) + " = '')";
                    return true;
                case SqlType::Logical:
                    out.sql = "(NOT " + a[0].sql + ")";
                    return true;
                case SqlType::Number:
                    if (a[0].wide) {
                        out.sql = compareWide("=", a[0].sql, a[0].scale, Decimal(), params_);
                        return true;
                    }
                    [[fallthrough]];
                default:
                    out.sql = "(" + a[0].sql + " = 0)";
                    return true;
            }
        }
        if (f == "BETWEEN" && a.size() == 3) {
            Fragment lo, hi;
            if (!compare(">=", a[0], a[1], lo) || !compare("<=", a[0], a[2], hi)) return false;
            out.type = SqlType::Logical;
            out.sql = "(" + lo.sql + " AND " + hi.sql + ")";
            return true;
        }
        if (f == "INLIST" && a.size() >= 2) {
            out.type = SqlType::Logical;
            out.sql = "(";
            for (size_t i = 1; i < a.size(); ++i) {
                Fragment eq;
                if (!compare("=", a[0], a[i], eq)) return false;
                out.sql += (i > 1 ? " OR " : "") + eq.sql;
            }
            out.sql += ")";
            return true;
        }
        if (f == "IIF" && a.size() == 3 && a[0].type == SqlType::Logical &&
            a[1].type == a[2].type) {
            Fragment x = a[1], y = a[2];
            if (x.wide || y.wide || beyondInteger(x) || beyondInteger(y)) return false;
            if (x.type == SqlType::Number) align(x, y);
            out = x;
            if (x.type == SqlType::Text && !(x.width == y.width && x.trimmed && y.trimmed)) {
                out.sql = "(CASE WHEN " + a[0].sql + " THEN " + padded(x) + " ELSE " + padded(y) +
                          " END)";
                out.width = x.width == y.width ? x.width : 0;
                out.trimmed = false;
                return true;
            }
            out.sql = "(CASE WHEN " + a[0].sql + " THEN " + x.sql + " ELSE " + y.sql + " END)";
            return true;
        }
        return false;
    }

    const Context& ctx_;
    std::vector<storage::Key>& params_;
};

}  // namespace

Fragment textValue(const std::string& text, std::vector<storage::Key>& params) {
    Fragment out;
    out.type = SqlType::Text;
    out.width = static_cast<int>(storage::charCount(text));
    out.trimmed = storage::rtrim(text).size() == text.size();
    if (text.find('\0') != std::string::npos) {
        out.nul = true;
        out.nulText = text;
        return out;
    }
    storage::Key key;
    key.kind = storage::Key::Text;
    key.s = text;
    out.sql = param(params, std::move(key));
    out.text = text;
    return out;
}

namespace {

// y is x followed by more text whose first character other than a blank is
// below the blank (x and y trimmed): padded with blanks, y sorts before x.
std::string lowRest(const std::string& x, const std::string& y) {
    return "(length(" + y + ") > length(" + x + ") AND substr(" + y + ", 1, length(" + x +
           ")) = " + x + " AND ltrim(substr(" + y + ", length(" + x + ") + 1), ' ') < ' ')";
}

// x sorts before y when both are read as padded with blanks (x, y trimmed).
std::string paddedLess(const std::string& x, const std::string& y) {
    return "((" + x + " < " + y + " AND NOT " + lowRest(x, y) + ") OR " + lowRest(y, x) + ")";
}

std::string textParam(std::string_view text, std::vector<storage::Key>& params) {
    storage::Key key;
    key.kind = storage::Key::Text;
    key.s = text;
    return param(params, std::move(key));
}

}  // namespace

std::string compareTexts(const std::string& op, const Fragment& a, const Fragment& b, bool exact,
                         std::vector<storage::Key>& params) {
    std::string eq, less, greater;
    bool exactEq = exact || op == "==";
    if (a.nul || b.nul) {
        // No stored text holds a NUL, so the value decides at its first NUL:
        // a text that agrees with what precedes it (read padded) is greater.
        const Fragment& other = a.nul ? b : a;
        std::string t = trimmedText(other);
        std::string_view value = a.nul ? a.nulText : b.nulText;
        std::string_view head = value.substr(0, value.find('\0'));
        bool equality = op == "=" || op == "==" || op == "<>";
        // With EXACT off, the value on the left equals a text that begins it;
        // otherwise nothing stored equals it. Every parameter made is used.
        eq = "(1 = 0)";
        if (equality && !(a.nul && !exactEq)) return op == "<>" ? "(NOT " + eq + ")" : eq;
        std::string h = textParam(head, params);
        if (a.nul && !exactEq) eq = "(substr(" + h + ", 1, length(" + t + ")) = " + t + ")";
        if (equality) return op == "<>" ? "(NOT " + eq + ")" : eq;
        std::string ht = textParam(storage::rtrim(head), params);
        std::string agrees =
            "(substr(" + t + ", 1, length(" + h + ")) = " + h + " OR " + t + " = " + ht + ")";
        std::string above = "(" + agrees + " OR " + paddedLess(ht, t) + ")";
        std::string below = "(NOT " + agrees + " AND " + paddedLess(t, ht) + ")";
        less = a.nul ? above : below;
        greater = a.nul ? below : above;
    } else {
        std::string l = trimmedText(a), r = trimmedText(b);
        eq = exactEq ? "(" + l + " = " + r + ")"
                     : "(substr(" + l + ", 1, length(" + r + ")) = " + r + ")";
        less = paddedLess(l, r);
        greater = paddedLess(r, l);
    }
    if (op == "=" || op == "==") return eq;
    if (op == "<>") return "(NOT " + eq + ")";
    if (op == "<") return "(" + less + " AND NOT " + eq + ")";
    if (op == ">") return "(" + greater + " AND NOT " + eq + ")";
    if (op == "<=") return "(" + less + " OR " + eq + ")";
    return "(" + greater + " OR " + eq + ")";
}

std::string compareWide(const std::string& op, const std::string& column, int decimals,
                        const Decimal& value, std::vector<storage::Key>& params, int reuse) {
    storage::Key key;
    key.kind = storage::Key::Text;
    key.s = storage::kWideZero;
    std::string p;
    if (reuse > 0) {
        params[static_cast<size_t>(reuse) - 1] = key;
        p = "?" + std::to_string(reuse);
    }
    auto constant = [&](bool holds) {
        if (p.empty()) return std::string(holds ? "(1 = 1)" : "(1 = 0)");
        return "(" + p + (holds ? " IS NOT NULL)" : " IS NULL)");
    };
    bool less = op == "<" || op == "<=", greater = op == ">" || op == ">=";
    // Beyond the range of wide text every stored value lies on one side.
    Decimal limit =
        Decimal::fromParts(static_cast<__int128>(10'000'000'000) * 10'000'000'000, decimals);
    if (value >= limit) return constant(less || op == "<>");
    if (value <= -limit) return constant(greater || op == "<>");
    Decimal held = value.rounded(decimals);
    std::string sqlOp = op == "==" ? "=" : op;
    if (held != value) {
        // Between two values the field holds: never equal, and < and <= (or
        // > and >=) mean the same.
        if (!less && !greater) return constant(op == "<>");
        Decimal step = Decimal::fromScaled(1, decimals);
        if (less && held > value) held = held - step;
        if (greater && held < value) held = held + step;
        if (held >= limit) return constant(false);
        sqlOp = less ? "<=" : ">=";
    }
    key.s = storage::wideText(held.mantissa());
    if (p.empty()) return "(" + column + " " + sqlOp + " " + param(params, std::move(key)) + ")";
    params[static_cast<size_t>(reuse) - 1] = key;
    return "(" + column + " " + sqlOp + " " + p + ")";
}

namespace {

// The last `digits` digits of a non-negative integer expression, zero-padded.
std::string zeroPadded(const std::string& sql, int digits) {
    std::string text = "CAST(" + sql + " AS TEXT)";
    return "substr('" + std::string(digits, '0') + "' || " + text + ", length(" + text + ") + 1)";
}

// Wide text is 12 digits of (scaled / 10^9 rounded down) + 10^11, then the
// 9 digits of the remainder.
constexpr const char* kBillion = "1000000000";
constexpr const char* kHighOffset = "100000000000";

}  // namespace

// Sums are cast back to integers: a server may sum integers into a decimal
// type, whose division would keep a fraction.
std::string wideFromInteger(const std::string& sql) {
    std::string x = "CAST(" + sql + " AS BIGINT)";
    std::string low = "((" + x + " % " + kBillion + " + " + kBillion + ") % " + kBillion + ")";
    std::string high = "((" + x + " - " + low + ") / " + kBillion + " + " + kHighOffset + ")";
    return "(" + zeroPadded(high, 12) + " || " + zeroPadded(low, 9) + ")";
}

std::string wideSum(const std::string& sql) {
    std::string n = "count(" + sql + ")";
    std::string lows = "CAST(sum(CAST(substr(" + sql + ", 13) AS BIGINT)) AS BIGINT)";
    std::string high = "(CAST(sum(CAST(substr(" + sql + ", 1, 12) AS BIGINT)) AS BIGINT) - (" + n +
                       " - 1) * " + kHighOffset + " + " + lows + " / " + kBillion + ")";
    std::string low = "(" + lows + " % " + kBillion + ")";
    return "(CASE WHEN " + n + " = 0 THEN '" + std::string(storage::kWideZero) + "' WHEN " + high +
           " BETWEEN 0 AND 199999999999 THEN " + zeroPadded(high, 12) + " || " +
           zeroPadded(low, 9) + " ELSE 'overflow' END)";
}

std::string padded(const Fragment& f) {
    if (f.type != SqlType::Text || f.width <= 0 || !f.trimmed) return f.sql;
    std::string w = std::to_string(f.width);
    return "(" + f.sql + " || CASE WHEN length(" + f.sql + ") < " + w + " THEN substr('" +
           std::string(f.width, ' ') + "', 1, " + w + " - length(" + f.sql + ")) ELSE '' END)";
}

std::string trimmedText(const Fragment& f) {
    return f.trimmed ? f.sql : "rtrim(" + f.sql + ", ' ')";
}

namespace {

bool isComparison(const Node& n) {
    if (n.kind == NodeKind::Binary)
        return n.op == "=" || n.op == "==" || n.op == "<>" || n.op == "<" || n.op == ">" ||
               n.op == "<=" || n.op == ">=";
    return n.kind == NodeKind::Call && (n.name == "BETWEEN" || n.name == "INLIST");
}

// A text literal holding a NUL has an SQL form only as an operand of a
// comparison, which decides without it.
bool nulOnlyCompared(const Node& n, bool compared) {
    if (n.kind == NodeKind::Literal && n.literal.isText() &&
        n.literal.asString().find('\0') != std::string::npos)
        return compared;
    for (const auto& arg : n.args)
        if (!nulOnlyCompared(*arg, isComparison(n))) return false;
    return true;
}

}  // namespace

bool compileCondition(const expr::Node& node, const Context& context, std::string& sqlOut,
                      std::vector<storage::Key>& params) {
    if (!nulOnlyCompared(node, false)) return false;
    size_t mark = params.size();
    Compiler c(context, params);
    if (c.condition(node, sqlOut)) return true;
    params.resize(mark);
    return false;
}

bool compileValue(const expr::Node& node, const Context& context, Fragment& out,
                  std::vector<storage::Key>& params) {
    if (!nulOnlyCompared(node, false)) return false;
    size_t mark = params.size();
    Compiler c(context, params);
    if (c.value(node, out) && !beyondInteger(out)) return true;
    params.resize(mark);
    return false;
}

bool valueParam(const FieldDecl& field, const Value& value, storage::Key& out) {
    switch (field.type) {
        case Type::Character:
        case Type::Memo:
            out.kind = storage::Key::Text;
            out.s.assign(field.type == Type::Character ? storage::rtrim(value.asString())
                                                       : std::string_view(value.asString()));
            return true;
        case Type::Numeric:
        case Type::Integer: {
            int scale = field.type == Type::Numeric ? field.decimals : 0;
            Decimal d = value.asDecimal();
            if (storage::isWide(field)) {
                out.kind = storage::Key::Text;
                out.s = storage::wideText(d.rounded(scale).mantissa());
                return d.rounded(scale) == d;
            }
            out.kind = storage::Key::Int;
            out.i = d.rounded(scale).scaled(scale);
            return d.rounded(scale) == d;
        }
        case Type::Date:
            out.kind = storage::Key::Int;
            out.i = value.asDate().dayNumber();
            return true;
        case Type::DateTime:
            out.kind = storage::Key::Int;
            out.i = value.asDateTime().seconds();
            return true;
        case Type::Logical:
            out.kind = storage::Key::Int;
            out.i = value.asBool() ? 1 : 0;
            return true;
    }
    return false;
}

}  // namespace torq::db::sql
