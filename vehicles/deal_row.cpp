// Reading a deal row's fields from a cursor or from a query's values.
#include "vehicles/deal_row.h"

#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::vehicles {

Decimal CursorRow::number(const char* field) const {
    return cursor_.decimal(field);
}
std::string CursorRow::text(const char* field) const {
    return cursor_.text(field);
}
Date CursorRow::date(const char* field) const {
    return cursor_.date(field);
}
bool CursorRow::flag(const char* field) const {
    return cursor_.logical(field);
}

// A name missing from the map, a negative position and a position past the end of the values all
// count as a field not held, which gives null. The pointer leads into the vector the row refers
// to, so it holds while that vector stays unchanged.
const Value* ValuesRow::find(const char* field) const {
    const auto at = columns_.find(field);
    if (at == columns_.end() || at->second < 0 || size_t(at->second) >= values_.size())
        return nullptr;
    return &values_[size_t(at->second)];
}
Decimal ValuesRow::number(const char* field) const {
    const Value* v = find(field);
    // A value of another type reads as zero too, the same 0.00 a field not held gives.
    return v && v->isNumber() ? v->asDecimal() : Decimal::fromScaled(0, 2);
}
std::string ValuesRow::text(const char* field) const {
    const Value* v = find(field);
    return v && v->isText() ? std::string(utf8::trimRight(v->asString())) : std::string();
}
Date ValuesRow::date(const char* field) const {
    const Value* v = find(field);
    return v && v->type() == Type::Date ? v->asDate() : Date();
}
bool ValuesRow::flag(const char* field) const {
    const Value* v = find(field);
    return v && v->type() == Type::Logical && v->asBool();
}
const Value& ValuesRow::raw(const char* field) const {
    // Static because a reference is returned: a local blank value would be gone when the caller
    // reads it.
    static const Value blank = Value::character("");
    const Value* v = find(field);
    return v ? *v : blank;
}

}  // namespace torq::vehicles
