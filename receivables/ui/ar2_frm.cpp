// The transaction print-out screen: its options, the current and history
// prints, the transaction print to the preview or a spreadsheet file.
#include "receivables/ui/ar2_frm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "ledger/ui/report_panel.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/utf8.h"
#include "receivables/ar_printout.h"
#include "shell/ui/report_boxes.h"

namespace torq::receivables::ui {

using namespace framework::ui;

namespace {

// Builds the printed rows as cursors in the form's session and passes them by alias to a report
// layout. Init takes the customer and the group from the argument, and the prints select by those
// fields, so it has to succeed first. A print fills header1 and a row cursor, shows or writes the
// rows, then closes the cursors by name. A cursor added to a print must therefore be added to its
// closing list too.
constexpr const char* kPrintoutTitle = "CUSTOMER RECEIVABLES TRANSACTION PRINT-OUT";
constexpr const char* kTransactionTitle = "ACCOUNTS RECEIVABLE BY TRANSACTION";

}  // namespace

frm_AR2::frm_AR2(const FormContext& context, QVariant* argument)
    : TransactionPrintoutForm(context, argument,
                              {.objectName = "frm_AR2",
                               .heading = "Customer Receivables Transaction Print-Out",
                               .partyCaption = "Customer",
                               .partyName = "chkCustomer",
                               .okName = "Command1"}) {
    // The callback has to run before the connect below, because chkExcel is created inside it and
    // is null until then.
    finishPanel(
        6,
        [this](QGridLayout* range) {
            chkExcel = named(new ccheckbox("Microsoft Excel", range->parentWidget()), "chkExcel");
            range->addWidget(chkExcel, 3, 0, 1, 2);
        },
        &chkCustomer, &Command1);
    // The chosen name stays in lcprintername until print_transactions reads it. With an empty name
    // that print goes to the preview even when the box is ticked.
    connect(chkExcel, &QCheckBox::clicked, this,
            [this] { lcprintername = shell::ui::askFileBox(chkExcel, {}, "XLS"); });
}

// The argument is checked before the session is opened, so a wrong type or an empty list ends the
// start without opening one.
bool frm_AR2::Init() {
    // The customer number and the group name, both texts.
    if (argument_.typeId() != QMetaType::QStringList) return false;
    const QStringList values = argument_.toStringList();
    if (values.isEmpty()) return false;
    if (!openPrintoutSession()) return false;
    lcfilter = values[0].toStdString();
    // A list of one text is accepted and means no group. Trailing blanks go, so "FLEET   " becomes
    // "FLEET", while the customer number keeps the padding it came with.
    lcfilterx = values.size() > 1 ? std::string(utf8::trimRight(values[1].toStdString())) : "";
    return true;
}

// Any choice other than 1 takes the history branch.
void frm_AR2::print_report(int choice) {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    PrintoutHeader header;
    header.title = kPrintoutTitle;
    header.dealerName = g.gcdealername.toStdString();
    header.address = g.gcaddress.toStdString();
    header.customer = printoutCustomer(data, company_, lcfilter, lcfilterx);
    const std::vector<std::string> customers =
        printoutCustomers(data, company_, lcfilter, lcfilterx);
    const char* alias = choice == 1 ? "CURRENT_RPT" : "HISTORY_RPT";
    if (choice == 1) {
        // The open items are aged against today and ignore the period boxes, so the same print can
        // differ from one day to the next.
        const CurrentItems items = currentItems(data, company_, customers, Date::today());
        buildPrintoutCursors(data, header, items.ageing, items.rows, alias);
    } else {
        const ValueSettings dates{false, true, data.settings().dateFormat};
        // One parsed period serves both the heading and the row filter below, which keeps the
        // printed range and the listed rows in agreement.
        const HistoryPeriod period =
            historyPeriod(txtStart->text().toStdString(), txtEnd->text().toStdString(), dates);
        header.period = period.text;
        const std::vector<PrintoutRow> rows =
            withinPeriod(historyItems(data, company_, customers, Check2->isChecked()), period);
        // The history print passes no ageing, as paid-off invoices have no open balance to age.
        buildPrintoutCursors(data, header, std::nullopt, rows, alias);
    }
    preview("ar100", alias);
    ledger::ui::closeReportCursors(data, {"header1", "ageing", alias});
}

void frm_AR2::print_transactions() {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    const Date start = ledger::ui::boxDate(txtStartTRANS), end = ledger::ui::boxDate(txtEndTRANS);
    const std::vector<TransactionRow> rows =
        transactionRows(data, company_, lcfilter, start, end, chkDate->isChecked());
    // Leaves before any cursor is built, so nothing has to be closed on this path.
    if (rows.empty()) return;
    PrintoutHeader header;
    header.title = kTransactionTitle;
    header.dealerName = g.gcdealername.toStdString();
    header.address = g.gcaddress.toStdString();
    header.period =
        transactionPeriod(start, end, ValueSettings{false, true, data.settings().dateFormat});
    buildTransactionCursors(data, header, rows);
    if (chkExcel->isChecked() && !lcprintername.empty()) {
        {
            // The inner block ends the reader over INVOICE_RPT before the completion message
            // appears and before the cursor is closed.
            report::SessionData sheet(data, "INVOICE_RPT");
            report::writeXlsx(sheet, lcprintername);
        }
        // Announced only once the file is written: a failure throws first.
        report::showCompletion(report::Destination::Spreadsheet, lcprintername);
    } else {
        preview("AR220", "INVOICE_RPT");
    }
    ledger::ui::closeReportCursors(data, {"header1", "INVOICE_RPT"});
}

void frm_AR2::preview(const char* layout, const char* alias) {
    db::Session& data = *session();
    // An empty cursor shows no preview. The callers still close the cursors afterwards.
    if (data.cursor(alias).recordCount() == 0) return;
    data.select(alias);
    const report::Layout loaded =
        report::LayoutStore(framework::layoutFolders(context().location)).load(layout);
    report::SessionData rows(data, alias);
    report::runReport(loaded, rows, {});
}

void registerAr2Form(FormRegistry& registry) {
    registry.add<frm_AR2>("misc/ar2_frm");
    // As the customer inquiry's print opens it: the customer's receivable
    // account number, padded, and no inter-company prefix.
    registry.opening("misc/ar2_frm", {"ar1_frm: a customer", [](const FormContext& c) {
                                          const auto row =
                                              firstRow(c, "cu001", "CU001E", {"cu1d9"}, true);
                                          if (!row) return std::optional<QVariant>();
                                          // The number is padded to 17 characters: "C100" gets 13
                                          // blanks behind it. The empty second text stands for no
                                          // group.
                                          return std::optional<QVariant>(QStringList{
                                              row->texts[0].leftJustified(17), QString()});
                                      }});
}

}  // namespace torq::receivables::ui
