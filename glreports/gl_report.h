// The general ledger report (`gl_frm300`'s report of kind 1): account by
// account, the journal lines of one fiscal year within a range of periods,
// each row with the balance its account had at the start of the row's
// period and the balance after it, for the layouts GL300, GL300XEX and
// GL300XLS and the CSV export. Accounts without lines in the range but with
// a balance show as one balance-only row; the year-end closing lines are
// never listed. With the override of deal posting dates, the lines of
// overridden deal batches move as the preparation says. Reads only.
#pragma once

#include <string>
#include <string_view>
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

class PostingOverride;

struct GlReportRequest {
    ledger::FiscalYear year = ledger::FiscalYear::Current;  // CY, LY, 2X, 3X or FY
    int from = 1;                                           // first period, 1 to 12
    int to = 1;                                             // last period, from to 12
    std::string account;  // one account's code; blank: every account
    bool multiple = false;
    // lcmultiplegl: account codes of 8 characters (blank-filled) joined by
    // ","; a listed main account brings its department accounts A to F.
    std::string multipleList;
    // The account classes.
    bool balanceSheet = true, assets = true, liabilities = true, equity = true;
    bool incomeExpense = true;
    bool byDate = true, byAmount = false;     // the sort; neither: as built
    bool landscape = false, extended = false;  // the layout; extended adds offsetting accounts
    std::string company;                       // gcdealercode
    std::string dealerName;                    // gcdealername
    std::string address;                       // gcaddress
    // The override prepared for this run, or null (no line moves).
    const PostingOverride* postingOverride = nullptr;
};

// One row of the report (GL_RESULTS).
struct GlReportRow {
    std::string code;  // gl101
    std::string name;  // gl102
    int period = 0;    // gl302, the period shown
    int line = 0;      // gl303
    Date date;         // gl304, empty on a balance-only row
    std::string type;         // gl305
    std::string description;  // gl306, as shown
    Decimal amount;           // gl307, debit positive
    std::string batch;        // gl308
    std::string control;      // gl311
    std::string cheque;       // gl312
    Decimal startingBalance;  // the account's balance at the start of the row's period
    bool firstOfFutureYear = false;  // starting_flag "*"
    std::string user;                // gl320 when not blank, else gl319
    std::string offsetting;          // the batch's other accounts (Extended Print)
    // The account's opening balance (its first row's starting balance) plus
    // the amounts of its rows up to this one, in the order printed.
    Decimal runningBalance;
};

struct GlReport {
    std::string rangeText;  // rpt103
    std::vector<GlReportRow> rows;  // in the order printed
};

// Whether an account of `code` and `type` is taken by the request's
// account, MULTIPLE list and class boxes.
bool glReportTakes(const GlReportRequest& request, std::string_view code, std::string_view type);
// The description shown: the line's description and a blank, with every
// " - <control> " and then every " - <cheque> " removed (numbers without
// their surrounding blanks; a blank number removes nothing), cut at 100.
std::string shownDescription(std::string_view description, std::string_view control,
                             std::string_view cheque);
// rpt103: "<year> For Period 03 [AsOf 31MAR'24] <account text>" for one
// period, "<year> From Period 2 [01FEB'24]  To Period3 [31MAR'24] " for a
// range. Throws std::out_of_range for periods outside 1 to 12.
std::string glReportRangeText(const shell::FiscalCalendar& calendar,
                              const GlReportRequest& request);
// "GL300XLS" (landscape), "GL300XEX" (extended) or "GL300".
std::string glReportLayout(const GlReportRequest& request);

// Works the report out from gl001 and the year's journal table of the
// company, in one read snapshot. The units are the accounts taken, told to
// `progress` (may be null), whose Cancel stops the run (RunStopped).
// Throws DbError, std::out_of_range for periods outside 1 to 12 or a last
// period before the first.
GlReport computeGlReport(db::Session& session, const shell::FiscalCalendar& calendar,
                         const GlReportRequest& request,
                         framework::RunProgress* progress = nullptr);

// The cursors the layouts print: `header1` (rpt100 "General Ledger Report",
// rpt101 to rpt103) and `GL_RESULTS` (the rows' columns and running_bal),
// made anew in `session`; GL_RESULTS is selected, at its top.
void fillGlReportCursors(db::Session& session, const GlReportRequest& request,
                         const GlReport& report);
// The CSV export `GL_EXPORTx`: at each account's first row an "OPENING
// BALANCE" row with the account's opening balance, then a row per report
// row with the balance after it.
void fillGlExportCursor(db::Session& session, const GlReport& report);
// Closes those of them that are open.
void closeGlReportCursors(db::Session& session);

inline constexpr const char* kGlReportTitle = "General Ledger Report";
inline constexpr const char* kGlReportRows = "GL_RESULTS";
inline constexpr const char* kGlReportExport = "GL_EXPORTx";

}  // namespace torq::glreports
