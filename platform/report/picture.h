// Format codes of report fields (the TRANSFORM picture of the language):
// parsed once per field, then applied to each row's value to give its text.
#pragma once

#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::report {

// A parsed format code: "@" functions, then a blank and a template.
//   @!  upper case          @B  numbers left-justified   @Z  blank when zero
//   @(  negatives in ( )    @C  " CR" after positives    @X  " DB" after negatives
//   @$  currency symbol     @L  leading zeros            @T  trimmed
//   @R  template literals are inserted, not taken from the value
//   @E  British date (dd/mm/yy)   @D  the session's date format
// Template: 9 and # digits, "," a thousands comma shown only after a digit,
// "." the decimal point, "*" and "$" fill leading blanks, X any character,
// ! upper case, A letters, N letters and digits, Y logical "Y"/"N",
// L logical "T"/"F"; other characters are literals.
// A number whose whole part does not fit its template prints as asterisks
// filling the template; it is never cut. Amounts are rounded half away from
// zero to the template's decimals.
class Picture {
  public:
    Picture() = default;
    explicit Picture(std::string_view code);

    bool empty() const { return functions_.empty() && template_.empty(); }
    // Decimals the template shows for numbers; -1 when it does not say.
    int decimals() const { return decimals_; }
    // True when the template gives numbers a fixed width (right-aligned text).
    bool hasTemplate() const { return !template_.empty(); }

    std::string format(const Value& value, const ValueSettings& settings) const;

  private:
    std::string formatNumber(const Decimal& d) const;
    std::string formatText(const std::string& s) const;
    bool has(char f) const { return functions_.find(f) != std::string::npos; }

    std::string functions_;  // upper-case function letters, e.g. "Z!("
    std::string template_;
    int decimals_ = -1;
};

// The text of a value without a format code: texts as they are, numbers
// with their own decimals, dates in the session's format (blank when
// empty), logicals ".T." / ".F.".
std::string defaultText(const Value& value, const ValueSettings& settings);

// A date in the session's date format (DTOC), `century` forcing four-digit
// years; an empty date gives blanks of the same width.
std::string dateText(Date date, const ValueSettings& settings, bool century);

}  // namespace torq::report
