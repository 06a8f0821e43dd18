// The time-clock imports of the payroll file editor: the hours of a
// time-and-attendance export file staged in io002, or the punches `tm001`
// of a date range, written into the lines of one open payroll file with
// the salary rule and DETAIL2 per record, each import in one unit of work.
// The punch ranges imported are recorded in `py00t`, so that a range is
// never paid twice within a pay period.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/line_save.h"
#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::payroll {

// The schema step of `py00t`.
inline constexpr int kPunchImportStep = 20;

// Declares, by kPunchImportStep, `py00t` the punch ranges imported: `pyt00`
// company C(5), `pyt01` payroll number C(6), `pyt02` first and `pyt03`
// last date, `pyt04` employee number C(6) (blank: every employee), `pyt05`
// the day of the import, `pyt06` the user C(10); order PY00TA = pyt00 +
// pyt01.
void declarePunchImportTable(db::Catalogue& catalogue);

// The answer of the chooser `misc/py721a`: position 1 the choice, 2-9 and
// 10-17 the punch range as YYYYMMDD, 18-23 the employee number (six blanks
// for every employee). An empty text chooses nothing.
enum class TimeClockKind { file = '1', punches = '2', pieceWork = '3' };
struct TimeClockChoice {
    TimeClockKind kind = TimeClockKind::file;
    Date first, last;      // the punch range, both ends included
    std::string employee;  // py101; empty for every employee
};
std::string timeClockChoiceText(const TimeClockChoice& choice);
// None for an empty answer or a first character other than "1" to "3".
std::optional<TimeClockChoice> parseTimeClockChoice(std::string_view answer);

// The punch range the chooser proposes: the seven days ending on the pay
// ending date `py305` (both empty when it is empty).
struct PunchRange {
    Date first, last;
};
PunchRange proposedPunchRange(Date payEnding);

// The first line of an export file, compared exactly over 40 characters.
inline constexpr const char* kExportHeader = "Fortune 1000 for versions 5.0 and higher";
inline constexpr const char* kNotExportMessage =
    "THE FILE IS NOT A TIME-AND-ATTENDANCE EXPORT FILE";
inline constexpr const char* kStagingBusyMessage =
    "ANOTHER USER IS IMPORTING A FILE THROUGH THE STAGING TABLE. PLEASE TRY AGAIN LATER.";
// The punch categories paid through the punch import, compared trimmed.
inline constexpr const char* kPaidCategories[] = {
    "MANAGEMENT", "OFFICE ADMINISTRATION", "CASH INVOICE",     "REPAIR ORDER",
    "SHOP TIME",  "APPRAISAL TIME",        "PARTS DEPARTMENT", "MAINTENANCE"};

// What an import did. With `refused` set nothing was written.
struct TimeClockResult {
    std::optional<std::string> refused;
    long long records = 0;  // "M" records or punches accepted
    long long lines = 0;    // lines changed, new ones included
    long long added = 0;    // lines created
    Decimal hours;          // the hours of the accepted records or punches
    // One per accepted record, in order, when the calculation shows factors.
    std::vector<Detail2Factors> factors;
};

// Import 1: stages the file at `path` (fixed-width lines) in io002 and,
// when its first line starts with kExportHeader, writes each "M" record's
// hours over the current person's line: 1.0 x and 1.5 x from the record
// plus the sums of the employee's entries `py008` in the file, 2.0 x and
// 2.5 x the entries' sums alone. A missing line is created with the
// employee's defaults first. Refused, with nothing written, when the file
// is locked or missing, the file cannot be read (naming it), the first
// line is not the header (kNotExportMessage), io002 is held by another
// user (kStagingBusyMessage) or the deduction figures refuse a line.
TimeClockResult importTimeClockFile(db::Session& session, std::string_view company,
                                    std::string_view number, const std::filesystem::path& path,
                                    const LineCalculation& calculation);

// Import 2: adds the clocked hours `tm105` of every live punch in the range
// whose category is paid to the 1.0 x hours of the line of the employee
// whose time-clock id `py1f1` is the punch id (a blank id matches nobody);
// a line created for a punch holds the punch hours alone. The range is
// recorded in `py00t` when a punch was accepted. Refused, with nothing
// written, when the file is locked or missing, when the deduction figures
// refuse a line, or when a range overlapping this one for the same
// employees was imported into a file of the same pay ending date (the
// message names that range and that file). `user` is recorded.
TimeClockResult importTimeClockPunches(db::Session& session, std::string_view company,
                                       std::string_view number, const TimeClockChoice& choice,
                                       const std::string& user, Date today,
                                       const LineCalculation& calculation);

}  // namespace torq::payroll
