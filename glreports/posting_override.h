// The override of deal posting dates for reports: a deal reaches the ledger
// as one batch, and its fourth record can carry an override posting date
// (cu004.cu429), an override fiscal period (cu004.cu430) or both. The ledger
// is never changed for it; a report asked with the override shows the
// deal's batch in the override period, or with the override date, for that
// run alone. One preparation reads the company's deals and the year's
// journal once per run and yields three batch lists and the adjustments
// (the cursors GL_OVERRIDE and GL_OVERRIDE_X); the general ledger report,
// the tax reports, the balance sheet and the profit and loss statement
// apply them by the rules below. Reads only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ledger/fiscal_year.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}
namespace torq::shell {
class FiscalCalendar;
}

namespace torq::glreports {

// The stop message a report shows instead of running with the override:
// the future year is refused by every caller; a caller over a range of
// periods (`from` to `to`, the same for a one-period caller) refuses a range
// whose ends differ, naming `reportName` ("General Ledger Report", "Tax
// Report"). Nullopt when the run may go on.
std::optional<std::string> overrideRefusal(ledger::FiscalYear year, int from, int to,
                                           std::string_view reportName);

// A batch shown elsewhere than the ledger has it: a GL_OVERRIDE row.
struct OverrideShown {
    std::string batch;  // xcu280, the 6-character number as stored
    Date date;          // xcu429, the date to show
    int period = 0;     // xcu430, the period to show; 0 for a date-list row
};

// What a journal line shows in a line-level report (one that lists lines).
struct OverriddenLine {
    bool taken = true;  // false: the line leaves this run's listing
    int period = 0;
    Date date;
};

class PostingOverride {
  public:
    // The lists as the reports keep them: "|" then each batch number and
    // "|"; "|" holds nothing.
    std::string addList = "|";     // lcoverrideadd
    std::string deductList = "|";  // lcoverridededuct
    std::string dateList = "|";    // lcoverridedate
    // GL_OVERRIDE: one row per add-list or date-list entry, in the order
    // the deals were read.
    std::vector<OverrideShown> shown;
    // GL_OVERRIDE_X: (account code trimmed, period) -> the amount to add to
    // the account's movement of that period.
    std::map<std::pair<std::string, int>, Decimal> adjustments;

    static bool listHolds(const std::string& list, std::string_view batch);
    bool onAddList(std::string_view batch) const { return listHolds(addList, batch); }
    bool onDeductList(std::string_view batch) const { return listHolds(deductList, batch); }
    bool onDateList(std::string_view batch) const { return listHolds(dateList, batch); }
    // The first GL_OVERRIDE row of the batch, or null.
    const OverrideShown* firstShown(std::string_view batch) const;

    // Line level: a line of a batch on the deduct list is not taken; one on
    // the add list is taken whatever its period and shows the period and
    // date of its batch's first GL_OVERRIDE row; one on the date list
    // shows that row's date and keeps its period; any other is as it is.
    OverriddenLine line(std::string_view batch, int period, Date date) const;

    // adj(account, k): what the override adds to the account's movement of
    // period k (0 when nothing).
    Decimal adjustment(std::string_view account, int period) const;
    // adj(account, 1) + ... + adj(account, k); 0 for k below 1. The general
    // ledger report's starting balance of a row of period q gains
    // adjustmentThrough(a, q - 1); the tax reports' opening figure before
    // period S gains adjustmentThrough(a, S - 1) and their closing figure of
    // period E adjustmentThrough(a, E); the balance sheet adds
    // adjustmentThrough(a, p) to the account's period-p field, and the
    // profit and loss statement adjustment(a, k) to each period-k field, k
    // from 1 to p.
    Decimal adjustmentThrough(std::string_view account, int period) const;
};

// The preparation for a report of period `period` (1 to 12) of `year` (CY,
// LY, 2X or 3X; refuse FY first with overrideRefusal) of `company`: each
// customer number of the company's cu001 rows taken once, in cu001's key
// order, with its cu004 override and its cu002 posting date and batch, by
// the case table (A1 to D). The reference month is the calendar month of
// the period; a date lies in the fiscal year when it falls in one of the
// year's twelve periods. A deal with an override period whose posting date
// lies in the fiscal year moves every line of its batch in the year's
// journal table from the line's period to the override period; an override
// period equal to `period` brings a deal posted in another month of the
// fiscal year into the period's listing (on the add list, with its posting
// date). A blank batch number goes on no list. Throws DbError;
// std::invalid_argument for the future year or a period outside 1 to 12.
PostingOverride prepareOverride(db::Session& session, const shell::FiscalCalendar& calendar,
                                ledger::FiscalYear year, int period, std::string_view company);

// Writes the cursors GL_OVERRIDE (xcu280, xcu429, xcu430) and GL_OVERRIDE_X
// (xgl_account, xgl_period, xgl_adjustment, by account and period) of the
// preparation into `session`, replacing earlier ones.
void writeOverrideCursors(db::Session& session, const PostingOverride& prepared);
void closeOverrideCursors(db::Session& session);

}  // namespace torq::glreports
