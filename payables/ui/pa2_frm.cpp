// The supplier print-out screen: its options, the current and history
// print-outs and the transaction listing, to the preview and a file.
#include "payables/ui/pa2_frm.h"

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
#include "ledger/ui/report_run.h"
#include "payables/ap_printout.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "shell/ui/report_boxes.h"

namespace torq::payables::ui {

using namespace framework::ui;

namespace {

// Prints one supplier's open items, paid-off invoices or dated transactions. Init stores the
// supplier code in lcfilter, and both print methods read with it, build the header and row cursors
// and end in output, which runs the layout for the preview and, if chosen, a file. The file choice
// travels separately: clickFile leaves the name in lcprintername and output picks it up there. The
// cursor name is the link between the steps, so the one that is built must be the one passed to
// output.
constexpr const char* kPrintoutTitle = "SUPPLIER PAYABLES TRANSACTION PRINT-OUT";
constexpr const char* kTransactionTitle = "ACCOUNTS PAYABLE BY TRANSACTION";

}  // namespace

frm_pa2::frm_pa2(const FormContext& context, QVariant* argument)
    : TransactionPrintoutForm(context, argument,
                              {.objectName = "frm_pa2",
                               .heading = "Supplier Payables Transaction Print-Out",
                               .partyCaption = "Supplier",
                               .partyName = "chkSupplier",
                               .partyBesideDate = true,
                               .partyExclusive = true,
                               .okName = "cmdOK"}) {
    QWidget* panel = panelGrid()->parentWidget();
    chkControlNo =
        named(new ccheckbox("Transaction List By Supplier Invoice No.", panel), "chkControlNo");
    chkXLS = named(new ccheckbox(".XLS File", panel), "chkXLS");
    chkPDF = named(new ccheckbox(".PDF File", panel), "chkPDF");
    panelGrid()->addWidget(chkControlNo, 6, 0, 1, 4);
    auto* files = new QHBoxLayout;
    files->addWidget(chkXLS);
    files->addWidget(chkPDF);
    files->addStretch();
    panelGrid()->addLayout(files, 7, 0, 1, 4);
    // Rows 6 and 7 were filled above, so 8 is the first row after them; a further row of options
    // has to move this number too.
    finishPanel(8, {}, &chkSupplier, &cmdOK);
    // Each lambda holds its own box by value, as the loop variable is gone by the time of a click.
    // Qt emits clicked for the user's action but not for setChecked, so a box changed by code does
    // not come back into clickFile.
    for (ccheckbox* b : {chkXLS, chkPDF})
        connect(b, &QCheckBox::clicked, this, [this, b] { clickFile(b); });
}

// Refuses to open unless the argument is a text, and tests this before the session is opened. An
// empty text passes the test, as only the type is looked at. lcfilter is set last, so it is filled
// only when the session opened.
bool frm_pa2::Init() {
    // The supplier code, a text.
    if (argument_.typeId() != QMetaType::QString) return false;
    if (!openPrintoutSession()) return false;
    lcfilter = toStd(argument_.toString());
    return true;
}

// Asks for the file name and keeps it in lcprintername for output. A name runs ok() at once, so
// choosing a file also starts the print; an empty name stops here and nothing is printed.
void frm_pa2::clickFile(ccheckbox* box) {
    lcprintername = shell::ui::askFileBox(box, {chkXLS, chkPDF}, box == chkPDF ? "PDF" : "XLS");
    // The file is announced by the report layer once it is written.
    if (!lcprintername.empty()) ok();
}

void frm_pa2::print_report(int lnchoice) {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    const PrintoutPlace place{company_, toStd(g.gcvehicleinventory)};
    SupplierPrintoutHeader header;
    header.title = kPrintoutTitle;
    header.dealerName = toStd(g.gcdealername);
    header.address = toStd(g.gcaddress);
    header.supplier = printoutSupplier(data, company_, lcfilter);
    // Only 1 means the open items; every other value takes the history branch below, which tests
    // the same condition.
    const std::string alias = lnchoice == 1 ? "CURRENT_RPT" : "HISTORY_RPT";
    if (lnchoice == 1) {
        // One read supplies both the ageing and the rows, so the two parts of the print-out come
        // from the same result. The empty period passed to printoutRows stands for no date range.
        const SupplierCurrent current = supplierCurrent(data, place, lcfilter, Date::today());
        buildSupplierPrintoutCursors(data, header, current.ageing,
                                     printoutRows(current.rows, {}, chkControlNo->isChecked()),
                                     alias);
    } else {
        // The period is used twice: its text goes into the heading and the period itself goes to
        // printoutRows. supplierHistory is not given the dates, so the range reaches the rows only
        // through printoutRows.
        const ledger::HistoryPeriod period =
            ledger::historyPeriod(toStd(txtStart->text()), toStd(txtEnd->text()),
                                  ValueSettings{false, true, data.settings().dateFormat});
        header.period = period.text;
        // History has no ageing, hence the nullopt where the open items pass theirs.
        buildSupplierPrintoutCursors(
            data, header, std::nullopt,
            printoutRows(supplierHistory(data, place, lcfilter, Check2->isChecked()), period,
                         chkControlNo->isChecked()),
            alias);
    }
    output("pa100", alias);
}

void frm_pa2::print_transactions() {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    const Date start = ledger::ui::boxDate(txtStartTRANS), end = ledger::ui::boxDate(txtEndTRANS);
    // Date takes precedence over supplier, and invoice number is the order when neither box is
    // ticked.
    const PayableTransactionOrder order = chkDate->isChecked() ? PayableTransactionOrder::Date
                                          : chkSupplier->isChecked()
                                              ? PayableTransactionOrder::Supplier
                                              : PayableTransactionOrder::InvoiceNo;
    SupplierPrintoutHeader header;
    header.title = kTransactionTitle;
    header.dealerName = toStd(g.gcdealername);
    header.address = toStd(g.gcaddress);
    // The heading is made from the same start and end that the read below receives, so the printed
    // range matches the lines.
    header.period = ledger::transactionPeriod(
        start, end, ValueSettings{false, true, data.settings().dateFormat});
    buildSupplierTransactionCursors(
        data, header, supplierTransactions(data, company_, lcfilter, start, end, order));
    output("pa220", "INVOICE_RPT");
}

void frm_pa2::output(const char* layout, const std::string& alias) {
    // Without rows nothing is shown or written; the report layer says so on
    // the status bar. The preview, then the chosen file.
    const bool pdf = chkPDF->isChecked(), xls = chkXLS->isChecked();
    // The file request is filled in every case but used only when there is a name and a file box
    // is ticked. A ticked PDF box with a name gives two outputs, the default request and then the
    // PDF; with an empty name only the default request runs.
    report::OutputRequest file;
    // PDF wins if both boxes are ticked. Spreadsheet is also the value when neither is, which has
    // no effect because the test below then leaves the file out.
    file.destination = pdf ? report::Destination::Pdf : report::Destination::Spreadsheet;
    file.fileName = lcprintername;
    if (!lcprintername.empty() && (pdf || xls))
        ledger::ui::runReportLayout(*this, layout, alias.c_str(), {{}, file},
                                    {"header1", "ageing", alias});
    else
        ledger::ui::runReportLayout(*this, layout, alias.c_str(), {{}},
                                    {"header1", "ageing", alias});
}

void registerPa2Form(FormRegistry& registry) {
    registry.add<frm_pa2>("misc/pa2_frm");
    // As the supplier inquiry's Print opens it, on its supplier's code.
    registry.opening("misc/pa2_frm", {"misc/pa1_frm: a supplier", [](const FormContext& c) {
                                          // Init turns away anything but a text, so this opening
                                          // has to supply one as the argument.
                                          return firstRowText(c, "su001", "SU001A", "su101");
                                      }});
}

}  // namespace torq::payables::ui
