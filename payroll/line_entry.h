// The rules of the payroll file editor that need no table: the defaults of a
// new line from the employee record, the holiday and vacation pay of a
// line, the salary a line stores, the preview while the clerk types, the
// texts the editor shows, and which dates of a file a user may enter. The
// editor, the file creation and the imports all build a new line through
// newLineDefaults, so a line is filled the same way wherever it starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::payroll {

// The four hours of a line: 1.0 x `py403`, 1.5 x `py410`, 2.0 x `py411`,
// 2.5 x `py412`.
struct LineHours {
    Decimal at10, at15, at20, at25;
};

// The hours as they are listed and shown in "Hours": the plain sum.
Decimal totalHours(const LineHours& hours);
// 1.0 x + 1.5 x + 2.0 x + 2.5 x of the hours.
Decimal weightedHours(const LineHours& hours);
// The salary of the hours at `rate`, as the time-clock and commission
// imports write it into py405: weightedHours x the rate, to the cent.
Decimal hoursSalary(const LineHours& hours, const Decimal& rate);

// What the holiday and vacation pay of a line are figured from.
struct LineEarnings {
    LineHours hours;
    Decimal rate;          // py404
    Decimal salary;        // py405
    Decimal commission;    // py406
    Decimal other;         // py407
    Decimal advancePaid;   // py457
    Decimal vacationDays;  // py413
    Decimal holidayDays;   // py414
    Decimal percent;       // py434
    std::string method;    // py435: "A" by days, "B" by percent
    Decimal vacationHeld;  // py432 as the line holds it
};

// The rate when the line has no weighted hours, else the salary over the
// weighted hours, rounded to cents.
Decimal effectiveRate(const LineEarnings& line);
// 8 x holiday days x the effective rate, to cents.
Decimal holidayPay(const LineEarnings& line);
// Method "A": 8 x vacation days x the effective rate, to cents; "B": the
// percent of salary, commission, other earnings and advance paid, plus the
// percent of `holiday`, each rounded to cents; any other method keeps the
// vacation pay the line holds.
Decimal vacationPay(const LineEarnings& line, const Decimal& holiday);

// The salary a line stores from what is on screen: weighted hours x rate,
// to cents, when the line has hours or days and a rate; else the typed
// salary.
Decimal salaryToStore(const LineEarnings& line);

// What the editor shows while the clerk types; nothing of it is written.
struct LinePreview {
    Decimal hours;     // "Hours"
    Decimal salary;    // "Salary"
    Decimal holiday;   // "Holiday $"
    Decimal vacation;  // "Vacation $"
    Decimal plus;      // "+": vacation and holiday pay
};
// The preview of `line`; a holiday or vacation amount given is the one the
// clerk typed under its ticked override box and is kept as typed.
LinePreview previewLine(const LineEarnings& line, const std::optional<Decimal>& typedHoliday,
                        const std::optional<Decimal>& typedVacation);

// The employee record fields a new line starts from (`py001`).
struct NewLineEmployee {
    std::string py124;                   // pay code
    Decimal py126;                       // standard hours
    Decimal py127;                       // hourly rate
    Decimal py128;                       // annual salary
    Decimal py1a9;                       // salary per period
    Decimal py1b0;                       // commission per period
    Decimal py129;                       // vacation percent
    std::string py168;                   // vacation method
    Decimal py141, py142;                // loan repayment per period, loan balance
    Decimal py144;                       // union fees
    Decimal py145, py146;                // insurance
    Decimal py147, py148;                // additional federal and provincial tax
    std::string py1a1;                   // "Y": the RRSP is taken on the line
    Decimal py149, py150, py151, py152;  // RRSP, donations, savings bonds, health fund
    Decimal py1a7, py1a8;                // garnishee, other deduction
};

// The fields a new line is written with before its deductions are
// calculated; the days, the other earnings and the advances start at 0.
struct NewLine {
    Decimal py403;  // hours at 1.0 x
    Decimal py404;  // rate
    Decimal py405;  // salary
    Decimal py406;  // commission
    Decimal py421, py422, py423, py424, py425, py426, py427, py428, py429, py430;
    Decimal py432;      // vacation pay
    Decimal py433;      // holiday pay
    Decimal py434;      // vacation percent
    std::string py435;  // vacation method
    Decimal py439, py440;
    std::string py443;  // pay code
};
NewLine newLineDefaults(const NewLineEmployee& employee);

// The name column of the line list: the name cut or widened to 20
// characters, then the pay code in parentheses, so the code always stands
// in characters 21 to 23.
std::string listingName(std::string_view name, std::string_view payCode);

// "$250.00", "$-40.00": an amount as the editor shows a balance.
std::string dollars(const Decimal& amount);

// The stop message when the vacation pay on screen exceeds what is owed.
std::string vacationOwedWarning(const Decimal& owed);

// The user whose dates may go back to 1980.
inline constexpr std::string_view kSupervisorUser = "SUPERVISOR";
// True when `user` may enter `date` as a date of a payroll file on `today`:
// the empty date always; never later than today + 30 days; "SUPERVISOR"
// back to 1 January 1980, anybody else back to today - 60 days.
bool fileDateAllowed(Date date, Date today, std::string_view user);

// The three dates of a file while they are changed.
enum class FileDateBox { creation, deposit, payEnding };
struct FileDates {
    Date creation;   // py304
    Date deposit;    // py306
    Date payEnding;  // py305
};
// The box an incomplete set of dates sends the focus to: the pay ending
// date when it is empty, else the deposit date, else the creation date;
// none when all three are filled (they are then written together).
std::optional<FileDateBox> emptyDateBox(const FileDates& dates);

}  // namespace torq::payroll

namespace torq::payroll {

// The statutory holiday chooser's answer: character 1 the holiday days
// (0 to 9), characters 2 to 11 the holiday pay; empty when cancelled.
struct HolidayChoice {
    int days = 0;
    Decimal pay;
};
std::string holidayChoiceText(const HolidayChoice& choice);
// The choice an answer holds; none for an empty answer.
std::optional<HolidayChoice> parseHolidayChoice(std::string_view answer);

}  // namespace torq::payroll

namespace torq::payroll {

// What the boxes of a line accept: an amount or hours N(10,2), days
// N(5,1) (at most 999.9), the vacation percent N(6,2). A value too wide is
// refused at its box.
enum class LineBox { amount, hours, days, percent };
bool fitsLineBox(LineBox box, const Decimal& value);

}  // namespace torq::payroll
