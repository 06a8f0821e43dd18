// How field values are stored: C as right-trimmed text, M as text, N as an
// integer scaled by 10^decimals (exact; sums stay exact) or, for the widest
// fields, as digit text of the scaled value, D as the day number (0 empty),
// T as seconds, L as 0/1, I as an integer. Engine code only. Also the row
// images that writes and tag keys are computed from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/expr/expr.h"
#include "platform/value/value.h"

namespace torq::db::storage {

inline bool isText(Type t) {
    return t == Type::Character || t == Type::Memo;
}

// Characters (UTF-8 code points) in a text.
size_t charCount(std::string_view text);
// `text` with trailing blanks removed.
std::string_view rtrim(std::string_view text);
// `text` padded with blanks to `width` characters (never cut).
std::string padTo(std::string_view text, int width);

// N fields of 19 digits or more (N(19,0), N(20,d)) pass the 64-bit range
// when scaled. Their cell is text: the scaled value plus 10^20 written with
// 21 digits (zero is "100000000000000000000"), so that the order of the
// texts is the order of the numbers on every backend.
bool isWide(const FieldDecl& field);
// The cell of C, M and wide N fields is `s`, bound and read as text.
bool storedAsText(const FieldDecl& field);
// A scaled value as wide text, and back; DbError 39 out of range or for text
// that is not wide text.
std::string wideText(__int128 scaled);
__int128 wideScaled(std::string_view text);
// The wide text of zero.
inline constexpr std::string_view kWideZero = "100000000000000000000";

// A number as stored in a numeric key that is not a plain narrow N field:
// 58 characters whose order is the order of the numbers, exact for every
// Decimal (sign, 39 digits before the point and 18 after, digits of a
// negative number written as their complement to 9).
std::string numberKey(const Decimal& d);

// One field of one row as stored: `i` for number-like fields, `s` for texts
// and wide numbers.
struct Cell {
    int64_t i = 0;
    std::string s;
};

// Checks `value` against `field` and converts it to its stored form.
// Throws DbError 9 (wrong type, or a text holding a NUL character), 1903
// (text too long), 39 (number too wide).
void toCell(const FieldDecl& field, const Value& value, Cell& out);
// The value of a stored cell (C padded to the width).
Value toValue(const FieldDecl& field, int64_t i, std::string_view s);
// The SQL literal of the empty value, for column defaults.
std::string emptyLiteral(const FieldDecl& field);

// A whole row in stored form, and an expression row source over it.
class RowImage : public expr::RowSource {
  public:
    RowImage(const TableDecl& table, const ValueSettings& settings)
        : table_(&table), settings_(&settings), cells_(table.fields.size()) {}
    // One cell per field; clear() gives every field its empty value.
    std::vector<Cell>& cells() { return cells_; }
    const std::vector<Cell>& cells() const { return cells_; }
    void clear();

    int resolve(std::string_view alias, std::string_view field) const override;
    Type slotType(int slot) const override { return table_->fields[slot].type; }
    Value value(int slot) const override;
    const ValueSettings& settings() const override { return *settings_; }

  private:
    const TableDecl* table_;
    const ValueSettings* settings_;
    std::vector<Cell> cells_;
};

// A stored tag key: text, integer (scaled narrow N fields, dates, logicals)
// or number (numberKey text: computed numbers and wide N fields). A row
// outside the tag's FOR condition has a null key.
struct Key {
    enum Kind { Null, Int, Number, Text };
    Kind kind = Null;
    int64_t i = 0;
    std::string s;
};

}  // namespace torq::db::storage
