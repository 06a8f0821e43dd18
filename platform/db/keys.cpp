// Tag key plans: plain-field keys computed from cells, others evaluated.
#include "platform/db/keys.h"

#include <cctype>

#include "platform/db/db_error.h"
#include "platform/value/utf8.h"

namespace torq::db {

// Turns a tag's declaration into a TagPlan once, then uses that plan to compute the key of a row
// and to convert a value sought into the same stored form. makeTagPlan picks between joining
// stored cells and evaluating a bound expression, and computeKey follows that choice. computeKey
// and seekKey must agree on kind, scale and number format, or a seek would miss keys that are
// there. Everything is parsed with the one constant settings object, which is made on first use.
const ValueSettings& keySettings() {
    static const ValueSettings settings{};
    return settings;
}

std::string tagColumn(const TagDecl& tag) {
    return "_tag_" + utf8::lowerAscii(tag.name);
}

namespace {

// Splits "a + b+c" into field names; false when the text is anything else.
bool splitPlainKey(const std::string& text, std::vector<std::string>& names) {
    // Accepts names joined by plus signs, with blanks around them. "a + b" gives a and b, while
    // "a+" and "upper(a)" give false. Names read before the failure stay in `names`, so the caller
    // may use the list only after true.
    size_t i = 0, n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i] == ' ') ++i;
    };
    skipBlanks();
    while (true) {
        size_t start = i;
        if (i >= n || !(std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            return false;
        while (i < n && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
        names.push_back(text.substr(start, i - start));
        skipBlanks();
        if (i == n) return true;
        if (text[i] != '+') return false;
        ++i;
        skipBlanks();
    }
}

// Walks the whole expression tree and appends a field's index each time it is met, so an index can
// appear twice in `out`.
void collectFields(const expr::Node& node, const TableDecl& table, std::vector<int>& out) {
    if (node.kind == expr::NodeKind::Field) {
        int index = table.fieldIndex(node.name);
        if (index < 0) throw DbError(err::kFieldNotFound, node.name);
        out.push_back(index);
    }
    for (const auto& arg : node.args) collectFields(*arg, table, out);
}

expr::Expression parseChecked(const std::string& text) {
    try {
        return expr::Expression::parse(text, keySettings());
    } catch (const expr::ExprError& e) {
        throw DbError(err::kSyntaxError, text + ": " + e.what());
    }
}

std::unique_ptr<expr::BoundExpression> bindChecked(const expr::Expression& e,
                                                   const TableDecl& table,
                                                   const storage::RowImage& image,
                                                   std::vector<int>& fields) {
    // The fields are collected before binding so that an unknown name is reported as a missing
    // field and not as a syntax error.
    collectFields(e.root(), table, fields);
    try {
        return std::make_unique<expr::BoundExpression>(e.bind(image));
    } catch (const expr::ExprError& ex) {
        throw DbError(err::kSyntaxError, e.text() + ": " + ex.what());
    }
}

}  // namespace

std::unique_ptr<TagPlan> makeTagPlan(const TableDecl& table, const TagDecl& tag,
                                     const storage::RowImage& image) {
    auto plan = std::make_unique<TagPlan>();
    plan->decl = tag;
    plan->column = tagColumn(tag);
    std::vector<std::string> names;
    if (splitPlainKey(tag.key, names)) {
        bool ok = true;
        for (const std::string& name : names) {
            int index = table.fieldIndex(name);
            if (index < 0) throw DbError(err::kFieldNotFound, name);
            plan->parts.push_back(index);
            plan->partWidths.push_back(table.fields[index].width);
            // A single field may be of another type, but a join must be of texts throughout: a
            // numeric field alone passes here, and the same field joined to a text is refused
            // below.
            if (table.fields[index].type != Type::Character) ok = ok && names.size() == 1;
        }
        if (!ok) throw DbError(err::kSyntaxError, tag.key + ": only texts can be joined");
        const FieldDecl& first = table.fields[plan->parts[0]];
        plan->plain = true;
        plan->valueType = first.type;
        if (first.type == Type::Memo) throw DbError(err::kSyntaxError, tag.key + ": memo key");
        // Dates, logicals and the numbers that are not wide share the integer form, which
        // computeKey copies straight from the cell; a wide number goes through numberKey into a
        // text form instead.
        plan->kind = first.type == Type::Character ? storage::Key::Text
                     : storage::isWide(first)      ? storage::Key::Number
                                                   : storage::Key::Int;
        plan->scale = first.type == Type::Numeric ? first.decimals : 0;
        plan->dependsOn = plan->parts;
    } else {
        expr::Expression e = parseChecked(tag.key);
        plan->key = bindChecked(e, table, image, plan->dependsOn);
        plan->valueType = plan->key->resultType();
        switch (plan->valueType) {
            case Type::Character:
                plan->kind = storage::Key::Text;
                break;
            case Type::Numeric:
                plan->kind = storage::Key::Number;
                break;
            case Type::Integer:
            case Type::Date:
            case Type::DateTime:
            case Type::Logical:
                plan->kind = storage::Key::Int;
                break;
            case Type::Memo:
                throw DbError(err::kSyntaxError, tag.key + ": memo key");
        }
    }
    if (!tag.forCondition.empty()) {
        expr::Expression e = parseChecked(tag.forCondition);
        // The condition's fields are added to those of the key, since a change in either can alter
        // the stored key or take the row out of the order.
        plan->filter = bindChecked(e, table, image, plan->dependsOn);
        if (plan->filter->resultType() != Type::Logical)
            throw DbError(err::kSyntaxError, tag.forCondition + ": not a logical condition");
    }
    return plan;
}

void computeKey(const TagPlan& plan, const storage::RowImage& image, storage::Key& out) {
    // A row that fails the FOR condition gets a Null key. `out` may still hold the text or integer
    // of an earlier row, so a reader must look at the kind first.
    if (plan.filter && !plan.filter->test()) {
        out.kind = storage::Key::Null;
        return;
    }
    const auto& cells = image.cells();
    out.kind = plan.kind;
    if (plan.plain) {
        if (plan.kind == storage::Key::Int) {
            out.i = cells[plan.parts[0]].i;
            return;
        }
        if (plan.kind == storage::Key::Number) {
            out.s = storage::numberKey(image.value(plan.parts[0]).asDecimal());
            return;
        }
        out.s.clear();
        // Each part but the last is padded to its field's width, so that the next part starts at a
        // fixed place and keys sort part by part. With widths 4 and 3, "AB" and "C" give "AB  C".
        // The padding is counted in characters, not bytes, as a UTF-8 character can take several
        // bytes.
        for (size_t p = 0; p < plan.parts.size(); ++p) {
            const std::string& s = cells[plan.parts[p]].s;
            out.s += s;
            if (p + 1 < plan.parts.size()) {
                size_t n = storage::charCount(s);
                size_t width = static_cast<size_t>(plan.partWidths[p]);
                if (n < width) out.s.append(width - n, ' ');
            }
        }
        // Trailing blanks go last, once the parts are joined: a blank second part turns "AB  "
        // into "AB".
        out.s.resize(storage::rtrim(out.s).size());
        return;
    }
    Value v;
    try {
        v = plan.key->evaluate();
    } catch (const expr::ExprError& e) {
        throw DbError(err::kDataTypeMismatch, plan.decl.key + ": " + e.what());
    }
    switch (plan.kind) {
        case storage::Key::Text:
            out.s.assign(storage::rtrim(v.asString()));
            break;
        case storage::Key::Number:
            out.s = storage::numberKey(v.asDecimal());
            break;
        case storage::Key::Int:
            switch (v.type()) {
                case Type::Date:
                    out.i = v.asDate().dayNumber();
                    break;
                case Type::DateTime:
                    out.i = v.asDateTime().seconds();
                    break;
                case Type::Logical:
                    out.i = v.asBool() ? 1 : 0;
                    break;
                default:
                    out.i = v.asInteger();
                    break;
            }
            break;
        case storage::Key::Null:
            break;
    }
}

storage::Key seekKey(const TagPlan& plan, const Value& value, bool& exactMatch) {
    storage::Key key;
    key.kind = plan.kind;
    exactMatch = true;
    auto mismatch = [&] { return DbError(err::kDataTypeMismatch, "seek in " + plan.decl.name); };
    switch (plan.valueType) {
        case Type::Character:
            if (!value.isText()) throw mismatch();
            // The text keeps its trailing blanks here, unlike a stored key; keyUnderPrefix is what
            // allows for the difference.
            key.s = value.asString();
            break;
        case Type::Numeric:
        case Type::Integer: {
            if (!value.isNumber()) throw mismatch();
            Decimal d = value.asDecimal();
            if (plan.kind == storage::Key::Number) {
                key.s = storage::numberKey(d);
            } else {
                // An integer key holds the number scaled by its decimals. With scale 2, 12.34 is
                // sought as 1234. 12.341 rounds down to 12.34, which lies below the value, so one
                // unit is added and 1235 is sought, with exactMatch false. A value that rounds up
                // is already above and needs no step.
                Decimal r = d.rounded(plan.scale);
                if (r != d) {
                    // No stored key equals the value; seek the smallest one above it.
                    exactMatch = false;
                    if (r < d) r = r + Decimal::fromScaled(1, plan.scale);
                }
                key.i = r.scaled(plan.scale);
            }
            break;
        }
        case Type::Date:
            if (value.type() != Type::Date) throw mismatch();
            key.i = value.asDate().dayNumber();
            break;
        case Type::DateTime:
            if (value.type() != Type::DateTime) throw mismatch();
            key.i = value.asDateTime().seconds();
            break;
        case Type::Logical:
            if (value.type() != Type::Logical) throw mismatch();
            key.i = value.asBool() ? 1 : 0;
            break;
        case Type::Memo:
            throw mismatch();
    }
    return key;
}

// An empty prefix matches any key. For "AB  " the key "AB" matches by the second test, but "ABC"
// fails both, because the blanks of the prefix stand for a filled-up first part.
bool keyUnderPrefix(std::string_view key, std::string_view prefix) {
    return key.starts_with(prefix) || key == storage::rtrim(prefix);
}

}  // namespace torq::db
