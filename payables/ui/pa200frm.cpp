// The payables by invoice number and by transaction screen.
#include "payables/ui/pa200frm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "ledger/ui/report_panel.h"
#include "payables/ap_by_invoice.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_boxes.h"

namespace torq::payables::ui {

using namespace framework::ui;

// Turns the panel's choices into one of two payables listings: print_report reads open items aged
// against today, and printTransactions reads the lines of a date range. Both take the same path:
// rows are read into memory, buildPayableReportCursors writes them to cursors, and a layout or a
// spreadsheet file is then made from those cursors. Both use the session that Init opens, so Init
// must have succeeded before either runs.
pa200frm::pa200frm(const FormContext& context, QVariant*)
    : ByInvoiceForm(context, "pa200frm", "Accounts Payable by Invoice Number") {
    // Named for what the three boxes choose: the listing's order.
    makeRange(2,
              {.partyCaption = "Supplier", .partyName = "chkSupplier", .sortCaption = "SORT BY:"},
              &chkSupplier);
    finishPanel(3);
}

bool pa200frm::Init() {
    return openReportSession();
}

bool pa200frm::print_report(int current, int days30, int days60, int days90,
                            const std::string& type) {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    const bool summary = type == "S";
    // The four ageing flags arrive as ints and any non-zero value counts as chosen, so 1, 0, 0, 1
    // asks for the current and the 90-day items only.
    const std::vector<PayableReportRow> rows = payablesByInvoice(
        data, toStd(g.gcdealercode), {current != 0, days30 != 0, days60 != 0, days90 != 0},
        Date::today(), summary);
    buildPayableReportCursors(data, "ACCOUNTS PAYABLE BY INVOICE NUMBER", toStd(g.gcdealername),
                              toStd(g.gcaddress), summary ? "Summary Listing" : "", rows, false);
    // Only "S" gives the summary layout; any other type falls to the detail layout. The same flag
    // chose the rows and the subtitle above, so all three agree.
    return preview(summary ? "pa210" : "pa200");
}

bool pa200frm::printTransactions() {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    // The date box is tested first, so it wins if the supplier box is ticked too; with neither
    // ticked the order is by invoice number.
    const PayableTransactionOrder order = chkDate->isChecked() ? PayableTransactionOrder::Date
                                          : chkSupplier->isChecked()
                                              ? PayableTransactionOrder::Supplier
                                              : PayableTransactionOrder::InvoiceNo;
    const std::vector<PayableReportRow> rows =
        payablesByTransaction(data, toStd(g.gcdealercode), ledger::ui::boxDate(txtStart),
                              ledger::ui::boxDate(txtEnd), order);
    buildPayableReportCursors(data, "ACCOUNTS PAYABLE BY TRANSACTION", toStd(g.gcdealername),
                              toStd(g.gcaddress), "", rows, true);
    if (chkExcel->isChecked() && !lcprintername.empty()) {
        // No rows, no file.
        if (!rows.empty()) {
            // The sheet is filled from the INVOICE_RPT cursor, so the cursors must be built before
            // this and closed only after the file is written.
            report::SessionData sheet(data, "INVOICE_RPT");
            report::writeXlsx(sheet, lcprintername);
        }
        // This path returns without reaching preview, so it closes the cursors itself, also when
        // there were no rows. The result then tells whether a file was written.
        ledger::ui::closeReportCursors(data, {"header1", "INVOICE_RPT"});
        return !rows.empty();
    }
    return preview("pa220");
}

void registerPa200Form(FormRegistry& registry) {
    registry.add<pa200frm>("misc/pa200");
}

void addPa200Screen(shell::ScreenRegistry& screens) {
    // The form class must be the same key that registerPa200Form registers.
    screens.add({.group = "Accounting",
                 .caption = "Payables by Invoice Number",
                 .formClass = "misc/pa200"});
}

}  // namespace torq::payables::ui
