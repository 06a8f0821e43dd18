// The receivables' registered runs.
#include "receivables/receivables_runs.h"

#include "framework/app_globals.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "ledger/journal_run.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/render.h"
#include "receivables/adjustments_journal.h"
#include "receivables/ar_journal_hosts.h"
#include "receivables/ar_statement_run.h"
#include "receivables/receipts_by_date.h"

namespace torq::receivables {

// Registers five receivables runs, each as a key, a title, a description and a lambda that gets
// the session, globals, output folder and progress when the run starts. The two printing runs load
// a layout, render to a PDF in the run's folder and build or pass on their own result. The three
// journal runs differ in their host and form name and leave the rest to ledger::runJournal.
// Registration itself prints and posts nothing.
void registerReceivablesRuns(framework::RunRegistry& runs) {
    runs.add({"ar_statements", "Statements",
              "Receivables > Customer Statements (misc/ar700), OK: every bucket, all customers, "
              "as of yesterday (open items and history)",
              [](framework::RunStart& s) {
                  StatementRunRequest r;
                  r.company = s.globals.gcdealercode.toStdString();
                  r.dealerName = s.globals.gcdealername.toStdString();
                  r.today = Date::today();
                  // Derived from the same today value as the request, so a run that passes
                  // midnight keeps both dates one day apart.
                  r.asOf = r.today.addDays(-1);
                  const report::Layout layout =
                      report::LayoutStore(framework::layoutFolders(&s.session.location()))
                          .load("ar700");
                  const PrintedStatements printed =
                      renderStatementRun(s.session, r, layout, {}, s.progress);
                  // With no pages no PDF is written, and the run's result is still returned.
                  if (!printed.document.pages.empty())
                      report::writePdf(printed.document, (s.folder / "ar700.pdf").string());
                  // The statement cursors belong to the session, not to this lambda, so they are
                  // closed here once the PDF is done; an exception thrown earlier skips this step.
                  closeStatementCursors(s.session);
                  return printed.result;
              }});
    runs.add({"ar_receipts_by_date", "Receipts by Date",
              "Receivables > Receipts by Date (misc/ar400), Preview: every date to today",
              [](framework::RunStart& s) {
                  const Date today = Date::today();
                  // The range needs a lower bound, taken as 1 January ten years back: a run in
                  // 2024 covers 1 January 2014 to that day.
                  const ReceiptsByDateSelection every{Date::fromYmd(today.year() - 10, 1, 1), today,
                                                      {}};
                  const std::filesystem::path pdf = s.folder / "ar400.pdf";
                  const report::LayoutStore store(framework::layoutFolders(&s.session.location()));
                  // Stays true when the callback is not called, so an empty selection reaches the
                  // "Nothing to list" answer instead of counting as cancelled.
                  bool whole = true;
                  // The callback captures locals by reference, which is sound only while
                  // print_receipts_by_date calls it before returning. The layout name and the
                  // cursor alias come from that function, so the selection decides what is
                  // rendered.
                  const auto bound = print_receipts_by_date(
                      s.session, ledger::journalCompanyOf(s.globals), every,
                      [&](db::Session& data, const std::string& layout, const std::string& alias) {
                          report::RenderOptions options;
                          // Ties rendering to the run's progress, through which it can be stopped
                          // part way; renderedPdf then reports false.
                          options.keepGoing = framework::rowsCountedTo(s.progress);
                          whole = report::renderedPdf(store.load(layout), data, alias,
                                                      pdf.string(), options);
                      });
                  // Tested before bound, because a stopped print has bound its rows too and would
                  // otherwise be reported as printed.
                  if (!whole)
                      return framework::RunResult{framework::RunProgress::cancelledBeforeCommit(),
                                                  true, {}};
                  return framework::RunResult{
                      bound ? QStringLiteral("Receipts by date printed.")
                            : QStringLiteral("Nothing to list"),
                      false,
                      {}};
              }});
    runs.add({"ar_invoice_journal", "Posting",
              "Receivables > Invoice Journal (misc/ar500): every date to today, then OK with the "
              "journal updated",
              [](framework::RunStart& s) {
                  // The host is a local passed by reference, so it has to outlive the whole
                  // journal run, which it does because runJournal's result is returned from the
                  // same scope.
                  InvoiceJournalHost host(ledger::journalCompanyOf(s.globals), {});
                  return ledger::runJournal(s, "misc/ar500", host);
              }});
    runs.add({"ar_adjustments_journal", "Posting",
              "Accounting > Receipt Adjustments and Discounts (misc/ar4_frm), its journal "
              "(progs/ar600): every date to today, then OK with the journal updated",
              [](framework::RunStart& s) {
                  AdjustmentsJournalHost host(ledger::journalCompanyOf(s.globals), {});
                  return ledger::runJournal(s, "progs/ar600", host);
              }});
    runs.add({"ar_receipt_journal", "Posting",
              "Receivables > Receipt Journal (misc/ar300): every date to today, then OK with the "
              "journal updated",
              [](framework::RunStart& s) {
                  ReceiptJournalHost host(ledger::journalCompanyOf(s.globals), {});
                  return ledger::runJournal(s, "misc/ar300", host);
              }});
}

}  // namespace torq::receivables
