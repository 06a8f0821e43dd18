// The payables' registered runs.
#include "payables/payables_runs.h"

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "ledger/journal_run.h"
#include "payables/adjustments_journal.h"
#include "payables/ap_by_invoice.h"
#include "payables/ap_by_supplier.h"
#include "payables/cheque_run.h"
#include "payables/pa_journal_host.h"
#include "payables/payment_journal_host.h"
#include "payables/transfer_notice.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/render.h"

namespace torq::payables {

namespace {

// The report of the open cursor `alias` on `layout`, to a file of the run's.
framework::RunResult printed(framework::RunStart& s, const char* layout, const char* alias,
                             size_t rows) {
    // An empty report ends here, before a layout is loaded or a file is written, so a run without
    // rows leaves no PDF behind. That makes `rows` the count the caller must take from the same
    // rows it built the cursor from.
    if (rows == 0) return {QStringLiteral("Nothing to list"), false, {}};
    report::RenderOptions options;
    // The render reports its rows to the run's progress through this callback. A false result from
    // `renderedPdf` is therefore answered below as a cancelled run, with the flag in the second
    // field set, and not as an error.
    options.keepGoing = framework::rowsCountedTo(s.progress);
    const report::LayoutStore store(framework::layoutFolders(&s.session.location()));
    // The layout's name also names the file: "pa110" is written as pa110.pdf in the run's folder.
    // `alias` must already be open in this session, because the render finds its rows by that
    // name.
    if (!report::renderedPdf(store.load(layout), s.session, alias,
                             (s.folder / (std::string(layout) + ".pdf")).string(), options))
        return {framework::RunProgress::cancelledBeforeCommit(), true, {}};
    return {framework::RunProgress::count(static_cast<long long>(rows)) + " rows printed.", false,
            {}};
}

}  // namespace

// Registering stores descriptions and functions and does no work on the database. The functions
// capture nothing and take company, session and dates from the `RunStart` they are handed, so a
// run sees the values of the moment it starts and not those of registration.
void registerPayablesRuns(framework::RunRegistry& runs) {
    runs.add({"ap_invoice_journal", "Posting",
              "Payables > Invoice Journal (misc/pa500): every date to today, then OK with the "
              "journal updated",
              [](framework::RunStart& s) {
                  // The host is a local of the run and is passed on by name, so it lives exactly
                  // as long as the `runJournal` call. A new one is made for each start, and no
                  // state passes from one posting to the next.
                  PaInvoiceJournalHost host(ledger::journalCompanyOf(s.globals), {});
                  return ledger::runJournal(s, "misc/pa500", host);
              }});
    runs.add({"ap_payment_journal", "Posting",
              "Payables > Payment Journal (misc/pa800): every date to today, then OK with the "
              "journal updated",
              [](framework::RunStart& s) {
                  PaymentJournalHost host(ledger::journalCompanyOf(s.globals), {});
                  return ledger::runJournal(s, "misc/pa800", host);
              }});
    // The text names the screen misc/pa4_frm, but the name handed to `runJournal` is the journal's
    // own, progs/pa600. The two must not be swapped when the description is edited.
    runs.add({"ap_adjustments_journal", "Posting",
              "Accounting > Payment Adjustments and Discounts (misc/pa4_frm), its journal "
              "(progs/pa600): every date to today, then OK with the journal updated",
              [](framework::RunStart& s) {
                  PaymentAdjustmentsJournalHost host(ledger::journalCompanyOf(s.globals), {});
                  return ledger::runJournal(s, "progs/pa600", host);
              }});
    runs.add({"ap_by_supplier", "Accounts Payable by Supplier",
              "Payables > Reports (misc/pa100), by supplier as of yesterday (open items and "
              "history), every bucket",
              [](framework::RunStart& s) {
                  const framework::AppGlobals& g = s.globals;
                  SupplierReportRequest request;
                  request.company = g.gcdealercode.toStdString();
                  request.country = g.gccountry.trimmed().toStdString();
                  request.today = Date::today();
                  // Derived from the `today` already stored and not from a second reading of the
                  // clock, so the two dates stay one day apart even when a run starts at midnight.
                  // Started on 1 March 2024, it reports as of 29 February.
                  request.asOf = request.today.addDays(-1);
                  const std::vector<SupplierSummaryRow> rows = payablesBySupplier(s.session, request);
                  SupplierReportHeader header;
                  header.dealerName = g.gcdealername.trimmed().toStdString();
                  // The heading takes its date from the request, so the printed selection names
                  // the same day the rows were chosen by.
                  header.selection = supplierReportSelection(false, request.asOf);
                  // The cursors have to be built before `printed`, which opens nothing itself and
                  // looks the rows up under the alias "summary_rpt".
                  buildSupplierSummaryCursors(s.session, header, rows);
                  return printed(s, "pa110", "summary_rpt", rows.size());
              }});
    runs.add({"ap_transfer_notices_mail", "E-Transfer Notices by E-Mail",
              "Accounting > Check Printing (misc/pa900), Re-Create Bank File of the debit text "
              "1001 in CAN, then its update: the notice of each transfer to its supplier",
              [](framework::RunStart& s) {
                  const framework::AppGlobals& g = s.globals;
                  ChequeRunChoice choice;
                  choice.company = g.gcdealercode.toStdString();
                  choice.currency = "CAN";
                  choice.recreate = true;
                  choice.debitText = "1001";
                  // The queue is read first with the whole choice, and its rows are then passed on
                  // for the transfers that get a notice. Both calls use `choice.company`, so the
                  // queue and the notices cannot come from different companies. This run prints no
                  // PDF: its result is the one `mailTransferNotices` returns.
                  const std::vector<EnteredTransfer> transfers =
                      transfersWithNotice(s.session, choice.company,
                                          queueRows(s.session, choice, QueueStep::Transfers));
                  return mailTransferNotices(transfers,
                                             noticeSenderOf(g, s.session.valueSettings()), g,
                                             framework::defaultMessageService(), s.progress);
              }});
    runs.add({"ap_by_invoice", "Accounts Payable by Invoice",
              "Payables > Reports (misc/pa200), by invoice number aged against today, every "
              "bucket",
              [](framework::RunStart& s) {
                  const framework::AppGlobals& g = s.globals;
                  // Ageing is against today here, while the report by supplier works as of
                  // yesterday, so the two can place the same invoice differently when run on one
                  // day.
                  const std::vector<PayableReportRow> rows =
                      payablesByInvoice(s.session, g.gcdealercode.toStdString(),
                                        {true, true, true, true}, Date::today(), false);
                  buildPayableReportCursors(s.session, "ACCOUNTS PAYABLE BY INVOICE NUMBER",
                                            g.gcdealername.trimmed().toStdString(), "", "", rows,
                                            false);
                  return printed(s, "pa200", "INVOICE_RPT", rows.size());
              }});
}

}  // namespace torq::payables
