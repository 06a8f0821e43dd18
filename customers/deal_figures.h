// The figures of one deal row as the deal rules read them: the numbers and
// texts of a cu001, cu002 or cu003 row by field name, taken from a cursor or
// set by hand. A field that is not held reads 0 or blank, as a missing deal
// record does.
#pragma once

#include <map>
#include <string>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
}

namespace torq::customers {

class DealFigures {
  public:
    DealFigures() = default;
    // Every N, I, C and L field of the cursor's current row (at end of file:
    // all empty).
    static DealFigures fromCursor(const db::Cursor& row);

    DealFigures& set(const std::string& field, const Decimal& value);
    DealFigures& set(const std::string& field, const char* decimalText);
    DealFigures& setText(const std::string& field, std::string value);
    DealFigures& setFlag(const std::string& field, bool value);

    Decimal number(const std::string& field) const;
    int whole(const std::string& field) const;
    // The text with its trailing blanks removed.
    std::string text(const std::string& field) const;
    bool flag(const std::string& field) const;

  private:
    std::map<std::string, Decimal> numbers_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, bool> flags_;
};

// x brought to whole cents, halves away from zero.
Decimal cents(const Decimal& x);
// a ÷ b carried at the full 18 decimals (fewer only where the digits would
// not fit). Throws ValueError when b is 0.
Decimal divide(const Decimal& a, const Decimal& b);

}  // namespace torq::customers
