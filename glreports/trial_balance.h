// The trial balance (`gl_frm400`'s report): the accounts of one fiscal period
// of one of the four kept years, as the period's movement, the year to date
// or opening, movement and closing balances (layouts GL400, GL400A, GL400B),
// or the movement of the period and the three before it side by side,
// reaching back into the year before (`calcmultipleperiods`, GL400X); of
// the connected company or merged over chosen company locations. Fills the
// header row `header1` and the rows `GL_RESULTS`; changes nothing. Amounts
// are signed, debit positive and credit negative.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "glreports/report_run.h"
#include "ledger/fiscal_year.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}
namespace torq::shell {
class FiscalCalendar;
}

namespace torq::glreports {

// The three forms of the one-period trial balance.
enum class TrialBalanceForm {
    Period,          // the period's movement alone (GL400)
    YearToDate,      // the year-to-date statement (GL400A)
    OpeningClosing,  // opening, movement and closing side by side (GL400B)
};

struct TrialBalanceRequest {
    ledger::FiscalYear year = ledger::FiscalYear::Current;  // CY, LY, 2X or 3X
    int period = 1;                                         // 1 to 12
    TrialBalanceForm form = TrialBalanceForm::YearToDate;
    bool multiplePeriods = false;  // the four-column comparison instead
    bool zeroAccounts = false;     // accounts whose amounts are all 0 are listed too
    std::string locations;         // the chosen-locations list; blank: the connected company
    std::string company;           // gcdealercode: the connected company's rows
    std::string dealerName;        // gcdealername
    std::string address;           // gcaddress
};

// One column of the four-period comparison: a period of a year.
struct PeriodColumn {
    ledger::FiscalYear year;
    int period;
    friend bool operator==(const PeriodColumn&, const PeriodColumn&) = default;
};
// Column k (1 to 4) shows period p - 4 + k of the year, or, when that is
// below 1, period p + 8 + k of the year before (the fourth previous year
// behind the third); column 4 is period p. A period outside 1 to 12 throws
// std::out_of_range.
std::array<PeriodColumn, 4> multiplePeriodColumns(ledger::FiscalYear year, int period);

// The year label of the period text: "Current Year", "Previous Year", "2x
// Previous Year", "3x Previous Year" ("This Year" for the current year in
// the comparison).
std::string yearLabel(ledger::FiscalYear year, bool multiplePeriods);
// rpt103: "<year label> For Period 03 [AsOf 31MAR'24]".
std::string trialBalancePeriodText(const shell::FiscalCalendar& calendar,
                                   const TrialBalanceRequest& request);
// rpt104: a blank, "[ CONSOLIDATED ]", "[ YEAR-TO-DATE ]" or both joined by
// three blanks; in the comparison "[CONSOLIDATED]" or empty.
std::string trialBalanceOptionText(const TrialBalanceRequest& request);
// "GL400", "GL400A", "GL400B" or "GL400X".
std::string trialBalanceLayout(const TrialBalanceRequest& request);

struct TrialBalanceRow {
    std::string code;  // gl101
    std::string name;  // gl102
    // One-period forms: amt, amt1 (opening), amt2 (closing), 0.
    // Comparison: the four columns' movements.
    std::array<Decimal, 4> amounts{};
};

struct TrialBalance {
    std::string periodText;                   // rpt103
    std::string optionText;                   // rpt104
    std::array<std::string, 4> periodLabels;  // the comparison's "Period 11" ...
    std::vector<TrialBalanceRow> rows;        // in account-code order
    // Per column the sum of the amounts above 0 and of the others (0 or
    // less), over the rows included; in the period form only column 1.
    std::array<Decimal, 4> debits{}, credits{};
};

// The amounts of one account row read: movement, opening and closing of
// period `period`, from its brought-forward value and its twelve period
// totals.
std::array<Decimal, 3> periodAmounts(const Decimal& broughtForward,
                                     const std::array<Decimal, 12>& periods, int period);

// Works the trial balance out: the connected company's rows of gl001 in
// `session` (gcdealercode), or with a chosen-locations list each chosen
// location's own company's rows, merged by account code; each database is
// read in one read snapshot, so a posting that runs meanwhile is wholly in
// or wholly out. The units are the locations read, told to `progress`
// (may be null), whose Cancel stops the run. Throws LocationUnreadable
// (nothing worked out), RunStopped, DbError, std::out_of_range for a period
// outside 1 to 12.
TrialBalance computeTrialBalance(db::Session& session, const shell::FiscalCalendar& calendar,
                                 const TrialBalanceRequest& request,
                                 framework::RunProgress* progress = nullptr);

// The cursors the layouts print: `header1` (rpt100 "Trial Balance",
// rpt101 to rpt104, the totals; in the comparison cperiod1 to cperiod4) and
// `GL_RESULTS` (gl101, gl102 and amt, amt1, amt2, or amt1 to amt4), made
// anew in `session`; GL_RESULTS is selected, at its top.
void fillTrialBalanceCursors(db::Session& session, const TrialBalanceRequest& request,
                             const TrialBalance& balance);
// Closes them when open.
void closeTrialBalanceCursors(db::Session& session);

inline constexpr const char* kTrialBalanceTitle = "Trial Balance";
inline constexpr const char* kTrialBalanceRows = "GL_RESULTS";

}  // namespace torq::glreports
