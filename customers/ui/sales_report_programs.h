// The sales and F&I report programs the report selection screen runs, by
// the name its first opening value gives (progs/cu200a, progs/cu200b), and
// the gross reports' program progs/cu200a with its outputs: the previewer
// or the printer, the PDF, spreadsheet or CSV file of position 30, or the
// report mailed as a PDF. A program runs under the shared run progress
// ("Sales Report"), registered for the runs' bench.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "customers/cu200a.h"
#include "customers/sales_report_parameters.h"
#include "framework/run_progress.h"

namespace torq::db {
class Session;
}
namespace torq::framework {
struct AppGlobals;
class RunRegistry;
}  // namespace torq::framework

namespace torq::customers::ui {

// One call of a program: the 33 values, and for the screen's E-Mail the
// confirmed address the report goes to as a PDF instead of to the printer
// (the address is not among the values).
struct SalesReportCall {
    SalesReportParameters values;
    std::string mailTo;
    std::string title;  // the screen's title line: the mail's subject tail
    std::string name;   // the report's own name, for the status line; empty: the title
};

// A program runs in the calling screen's session for the user and company
// of `globals`, tells `progress` where it is and stops at its next unit on
// Cancel, and returns what it did when its output is done; it shows no
// screen of its own but the report platform's (the preview, the printer
// dialog, the completion message). What went wrong (a file that could not
// be written, a mail refused) is among the result's problems.
using SalesReportProgram = std::function<framework::RunResult(
    const framework::AppGlobals& globals, db::Session& session, const SalesReportCall& call,
    framework::RunProgress& progress)>;

// What a run needs of the company and the signed-in user of `globals`,
// today among it.
SalesReportCompany salesReportCompany(const framework::AppGlobals& globals);

// The programs by name (letter case aside).
class SalesReportPrograms {
  public:
    static SalesReportPrograms& global();
    void add(const std::string& name, SalesReportProgram program);
    void remove(const std::string& name);
    // Null for a name no program has.
    const SalesReportProgram* find(const std::string& name) const;

  private:
    std::vector<std::pair<std::string, SalesReportProgram>> programs_;
};

// The caption of the programs' run progress.
inline constexpr const char* kSalesReportRun = "Sales Report";

// progs/cu200a: builds the report's cursors, then produces each layout due:
// with one of positions 31 to 33 on, the PDF, spreadsheet or CSV file named
// by position 30 (the CSV without the memo columns), announced once
// written; with a mail address, the PDF sent there and removed again; else
// the preview (position 9) or the print. A run cancelled writes and sends
// nothing (a file begun is removed). An empty selection shows nothing.
framework::RunResult cu200a_program(const framework::AppGlobals& globals, db::Session& session,
                                    const SalesReportCall& call, framework::RunProgress& progress);

// A program's report built in the session: the layouts due over their
// cursors, the rows (told in the status line by the nouns), and the memo
// columns the CSV leaves out.
struct SalesReportOutput {
    std::vector<GrossLayout> layouts;
    long long rows = 0;
    std::vector<std::string> memoColumns;
    QString singular, plural;  // "deal", "deals"
};

// Produces the report of a call: with one of positions 31 to 33 on, the
// PDF, spreadsheet or CSV file named by position 30, announced once
// written; with a mail address, the PDF sent there and removed again; else
// the preview (position 9) or the print. A run cancelled writes and sends
// nothing (a file begun is removed).
framework::RunResult sendSalesReport(const framework::AppGlobals& globals, db::Session& session,
                                     const SalesReportCall& call, const SalesReportOutput& out,
                                     framework::RunProgress& progress);

// progs/cu200b: builds the activity or productivity report's cursor and
// sends it as progs/cu200a does. No report (and no message box, the status
// line saying why) for a company without customer types, without sources,
// or a listing that selects no record.
framework::RunResult cu200b_program(const framework::AppGlobals& globals, db::Session& session,
                                    const SalesReportCall& call, framework::RunProgress& progress);

// Registers the sales reports' runs, each written as a PDF file: the F&I
// manager's gross of every sold deal of the company, the dealership
// productivity and the salesperson contact report over every date.
void registerSalesReportRuns(framework::RunRegistry& runs);

}  // namespace torq::customers::ui
