// The deal figures by field name, and the exact arithmetic the deal rules
// share.
#include "customers/deal_figures.h"

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::customers {

// Copies a database row into three maps, one each for numbers, texts and flags, so the deal rules
// can work on it without the cursor. The setters write the same maps by field name and return the
// object, so calls can be chained. Readers never fail on an absent field: they give 0, an empty
// string or false. Dates and other remaining types are skipped, so asking for one reads as absent.
DealFigures DealFigures::fromCursor(const db::Cursor& row) {
    DealFigures out;
    for (const db::FieldDecl& f : row.structure().fields) {
        switch (f.type) {
            case Type::Numeric:
            case Type::Integer:
                out.numbers_[f.name] = row.decimal(f.name);
                break;
            case Type::Character:
                out.texts_[f.name] = row.text(f.name);
                break;
            case Type::Logical:
                out.flags_[f.name] = row.logical(f.name);
                break;
            default:
                break;
        }
    }
    return out;
}

DealFigures& DealFigures::set(const std::string& field, const Decimal& value) {
    numbers_[field] = value;
    return *this;
}

DealFigures& DealFigures::set(const std::string& field, const char* decimalText) {
    return set(field, Decimal::parse(decimalText));
}

DealFigures& DealFigures::setText(const std::string& field, std::string value) {
    texts_[field] = std::move(value);
    return *this;
}

DealFigures& DealFigures::setFlag(const std::string& field, bool value) {
    flags_[field] = value;
    return *this;
}

Decimal DealFigures::number(const std::string& field) const {
    auto it = numbers_.find(field);
    return it == numbers_.end() ? Decimal() : it->second;
}

int DealFigures::whole(const std::string& field) const {
    // Drops the decimals instead of rounding, so a term of 30.75 gives 30.
    return static_cast<int>(number(field).truncated().scaled(0));
}

std::string DealFigures::text(const std::string& field) const {
    auto it = texts_.find(field);
    if (it == texts_.end()) return {};
    // Character fields come padded to their width: "LEASE  " gives "LEASE", and a text of blanks
    // alone gives an empty string.
    const size_t end = it->second.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : it->second.substr(0, end + 1);
}

bool DealFigures::flag(const std::string& field) const {
    auto it = flags_.find(field);
    return it != flags_.end() && it->second;
}

Decimal cents(const Decimal& x) {
    return x.rounded(2);
}

Decimal divide(const Decimal& a, const Decimal& b) {
    // The dividend is widened to 18 decimals first, so that 100 ÷ 3 keeps its long fraction for
    // later steps.
    return a.rounded(Decimal::kMaxScale) / b;
}

}  // namespace torq::customers
