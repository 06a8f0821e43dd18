// The declaration of an employee's conditions of employment: the answers
// kept in `py001`, the period of employment as the screen shows it,
// storing the answers in one unit, and the federal (English
// and French) and Quebec prints as text lines.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// The answer fields by kind, in the order of the questions.
const std::vector<std::string>& conditionsYesNoFields();   // "Y", "N" or blank
const std::vector<std::string>& conditionsAmountFields();  // py193 is the rate per km
const std::vector<std::string>& conditionsTextFields();    // py176, py184, py186, py1e8

// The answers of one employee: every Yes/No and text field (as stored, a
// text's trailing blanks dropped), every amount, and the preferred
// language `py153` ("ENGLISH", "FRENCH" or blank).
struct ConditionsAnswers {
    std::map<std::string, std::string> texts;  // Yes/No and text fields
    std::map<std::string, Decimal> amounts;
    std::string language;
    bool operator==(const ConditionsAnswers&) const = default;
};

// What the declaration reads of the employee besides the answers.
struct ConditionsEmployee {
    std::string py101, py102, py103, py104, py105, py106, py107, py108, py109, py154;
    std::string py119, py120;  // department, punch number
    std::string py112;         // social insurance number (secret: printed, never logged)
    std::string py167;         // province of employment; "QC" prints the Quebec block
    Date py114, py115;         // employment start and end
    ConditionsAnswers answers;
};

// The live employee `number` of `company`, or none.
std::optional<ConditionsEmployee> readConditionsEmployee(db::Session& session,
                                                         std::string_view company,
                                                         std::string_view number);
// Writes `answers` into the employee's row in one unit, nothing else of the
// row; false when the employee is no longer on file. Two users: the later
// store wins.
bool storeConditionsAnswers(db::Session& session, std::string_view company,
                            std::string_view number, const ConditionsAnswers& answers);

// The period of question 3 as the screen shows it, for `today`: a start
// before the previous year (or empty) as "01JAN'" and the previous year's
// two digits, else the stored date in `shortDate` form; an empty end as
// "31DEC'" and those digits.
struct ConditionsPeriod {
    std::string start, end;
};
ConditionsPeriod conditionsPeriodText(Date start, Date end, Date today,
                                      const std::string& shortStart, const std::string& shortEnd);

// The company lines of the print: `de101`, `de102`, `de104`, `de105`,
// `de108` and `de142` of the first `de001` row, as stored.
struct ConditionsCompany {
    std::string de101, de102, de104, de105, de108, de142;
};
ConditionsCompany readConditionsCompany(db::Session& session);

// The printed declaration, line 1 first (each printed after a line break,
// so line 1 falls on the paper's second line): the Quebec block (18 lines)
// for an employee employed in Quebec, else the federal one in English (94
// lines) or, for any language but "ENGLISH" or blank, French (96 lines).
// `today` is today's date as short date text with a four-digit year.
std::vector<std::string> conditionsPrintLines(const ConditionsEmployee& employee,
                                              const ConditionsCompany& company,
                                              const std::string& language, Date today,
                                              const std::string& todayText);
inline constexpr int kEnglishConditionsLines = 94;
inline constexpr int kFrenchConditionsLines = 96;
inline constexpr int kQuebecConditionsLines = 18;

}  // namespace torq::payroll
