// The customer statements run (`ar700` for many customers): statements as
// at a date for a class of customer numbers, one number or a group of
// customers merged onto one statement. Reads only, without locks.
#pragma once

#include <array>
#include <string>

#include "framework/run_progress.h"
#include "platform/report/page.h"
#include "platform/report/render.h"
#include "platform/value/value.h"
#include "receivables/ar_statement.h"

namespace torq::db {
class Session;
}

namespace torq::report {
struct Layout;
}

namespace torq::receivables {

struct StatementRunRequest {
    std::string company;  // the connected company: only its rows are read
    std::string dealerName;
    Date asOf;  // empty: nothing qualifies
    Date today;
    // The ticked buckets: current, 30, 60 and 90+ days.
    std::array<bool, 4> buckets{true, true, true, true};
    bool sales = false, service = false, parts = false, all = true;
    std::string customer;  // one customer number; empty: every customer
    std::string group;     // a group name merging its customers; empty: none
};

// The statements of the run, one after another in key order:
// - the rows dated up to the as-of date of the open items alone (as-of
//   date today) or merged with history by customer and invoice, open rows
//   first; of the classes ticked ("S-", "V-", "P-", or every number); with
//   a group name only the rows of its customers, all on one statement;
// - per customer (or group) the totals: each invoice aged by its earliest
//   date into its bucket when that bucket is ticked, and as of today the
//   list of those invoices;
// - the lines of the typed number alone when one is given; a line shows
//   when its own age falls in a ticked bucket and its invoice's rows do not
//   sum to 0.00; without a typed number a statement owing 0.00 or less is
//   left out.
// `progress`, when given, counts each stretch of the run as it goes: the
// receivable lines read ("Lines"), then chosen ("Lines selected"), then made
// into statement lines ("Statement lines"). On its Cancel the run stops
// there and returns no line.
Statement statementRun(db::Session& session, const StatementRunRequest& request,
                       framework::RunProgress* progress = nullptr);

// A statements run printed: the pages of its whole statements, and what it
// did. A statement is the lines of one customer (or group) one after the
// other in the run's order.
struct PrintedStatements {
    framework::RunResult result;  // "50,000 statements printed." or the cancelled note
    report::Document document;    // no pages when nothing is to be printed
    long long printed = 0;        // the statements on the pages
    long long statements = 0;     // the statements of the run
};

// The run of `request` rendered with `layout` (ar700) over its work cursors
// (buildStatementCursors, left open holding the statements printed, for
// closeStatementCursors after): the lines read, then the
// statements rendered, counted to `progress` ("Statements"). On Cancel the
// pages hold the statements finished by then, whole, and the note says how
// many of how many; Cancel while the lines are read prints none. A run
// with no statement leaves the document without pages and the note
// "Nothing to list".
// Closes `header1` and `detail_rpt` when open.
void closeStatementCursors(db::Session& session);

PrintedStatements renderStatementRun(db::Session& session, const StatementRunRequest& request,
                                     const report::Layout& layout,
                                     const report::RenderOptions& options,
                                     framework::RunProgress& progress);

}  // namespace torq::receivables
