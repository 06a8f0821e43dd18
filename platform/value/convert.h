// Conversions between values and their text forms: STR, VAL, TRANSFORM with
// picture codes, DTOC/CTOD under the session's date format and century, the
// month and weekday names, and the display of a value under a form control's
// format and input mask. One set of picture rules serves the expression
// language, report fields and form controls. None throws for odd input unless
// stated: a value that does not fit shows as asterisks, text that is not a
// date reads as the empty date.
#pragma once

#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq {

// STR(): n rounded half away from zero to `decimals` (0..18), right-aligned
// in `width` characters. When it does not fit, the zero before the point is
// left out, then decimals are given up one by one; when even the integer
// digits do not fit, the result is `width` asterisks. A width below 1 gives "".
std::string str(const Decimal& n, int width = 10, int decimals = 0);

// VAL(): the number at the start of `text` after leading blanks ("  12.50xy"
// gives 12.50, with the written decimals); 0 when there is none.
Decimal val(std::string_view text);

// DTOC(): the date in the session's format ("01/15/24" AMERICAN, "15.01.2024"
// GERMAN with century ...); blanks of the same width for the empty date.
std::string dtoc(Date d, const ValueSettings& settings);
// CTOD(): reads day, month and year in the order of the session's format;
// any of "/", "-", "." or a blank separates them. A year of one or two
// digits takes its century from the rollover year. Text that is no valid
// date gives the empty date.
Date ctod(std::string_view text, const ValueSettings& settings);
// The date as DTOC writes it, then the time as "hh:mm:ss AM"; blanks of the
// same width when empty.
std::string ttoc(DateTime t, const ValueSettings& settings);

// "January" .. "December" and "Sunday" .. "Saturday"; "" for the empty date.
std::string cmonth(Date d);
std::string cdow(Date d);
// "JAN" .. "DEC" for the months 1 to 12.
std::string monthAbbreviation(int month);

// The text a value shows without a picture (TRANSFORM with one argument):
// text as it is, numbers with their decimals ("12.50"), dates by DTOC,
// logicals ".T." / ".F.".
std::string toText(const Value& v, const ValueSettings& settings);

// TRANSFORM(v, picture). The picture is a function part "@codes" followed by a
// blank and a template, or a template alone; code letters count in either
// case.
//   !  upper case            R  the template's literals are inserted into the
//   Z  blank when zero          text (without it they replace the characters
//   B  numbers to the left      at their positions)
//   (  negative numbers in parentheses outside the leading blanks, ")" inside
//      them; positive ones get blanks in their place, so columns stay aligned
//   $  a currency sign just before the number (one character wider)
//   C  " CR" after positive numbers    X  " DB" after negative ones, unsigned
//   L  the number's unused positions hold zeros
//   T  leading and trailing blanks trimmed, whatever the type
//   E  dates in British form (dd/mm/yy)    D  dates in the session's format
// Other codes are ignored. Number templates: "9" or "#" a digit, "*" a digit
// whose unused positions show "*", "$" a digit with one "$" floating just
// before the number, "." the decimal point, "," a thousands separator shown
// only between digits; other characters stand as they are. Numbers round
// half away from zero to the template's decimals. The sign (after a floating
// "$") takes the position just left of the number; a number too wide, or
// with no position left for its sign, shows its digit positions as "*" and
// keeps the literals. Text templates: "X", "9", "#", "A", "N", "L", "Y" take
// one character, "!" one in upper case. A logical under a template holding
// "Y" shows "Y" / "N", under one holding "L" "T" / "F".
std::string transform(const Value& v, std::string_view picture, const ValueSettings& settings);

// A picture read once to format many values (a report field's format code);
// format() gives what transform() gives for the same picture.
class Picture {
  public:
    // No codes and no template: format() gives toText().
    Picture() = default;
    explicit Picture(std::string_view picture);

    // Decimals the template shows for numbers: its digit positions after the
    // point (at most 18), 0 without a point; -1 when it has no digit position.
    int decimals() const { return decimals_; }

    std::string format(const Value& v, const ValueSettings& settings) const;

  private:
    std::string formatNumber(const Decimal& n) const;
    std::string fillTemplate(const Decimal& shown, bool signInside) const;
    std::string formatText(std::string_view s) const;
    bool has(unsigned code) const { return (codes_ & code) != 0; }

    unsigned codes_ = 0;  // the function codes, one bit each
    std::string template_;
    int decimals_ = -1;
};

// A bound control's display of a value: its format codes ("R", "!", "Z" ...)
// applied with its input mask as the template; the editing codes "K" (select
// on entry) and "T" (store trimmed) do not change the display. Empty format
// and mask give toText().
std::string formatForDisplay(const Value& v, std::string_view format, std::string_view inputMask,
                             const ValueSettings& settings);

}  // namespace torq
