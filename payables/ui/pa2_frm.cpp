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
#include "framework/ui/form_registry.h"
#include "ledger/ui/report_panel.h"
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

constexpr const char* kPrintoutTitle = "SUPPLIER PAYABLES TRANSACTION PRINT-OUT";
constexpr const char* kTransactionTitle = "ACCOUNTS PAYABLE BY TRANSACTION";

}  // namespace

frm_pa2::frm_pa2(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setObjectName("frm_pa2");
    lAutoCenter = true;
    if (argument) argument_ = *argument;
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    auto* panel = new QGroupBox("Control Panel", this);
    auto* heading = new clabel("Supplier Payables Transaction Print-Out", panel);
    auto* note = named(new ctextbox(panel), "txtNote");
    note->setText("Check off the appropriate boxes for the items you wish to clear and/or update");
    note->setCursorPosition(0);
    note->setReadOnly(true);

    Check1 = named(new ccheckbox("Print Current", panel), "Check1");
    Check1->setChecked(true);
    Check3 = named(new ccheckbox("Print History", panel), "Check3");
    txtStart = named(new ctextbox(panel), "txtStart");
    txtEnd = named(new ctextbox(panel), "txtEnd");
    for (ctextbox* b : {txtStart, txtEnd}) {
        b->setValueType(Type::Character, 10);
        b->setEnabled(false);
    }
    Check2 = named(new ccheckbox("Include: Complete List of Transactions", panel), "Check2");
    chkControlNo =
        named(new ccheckbox("Transaction List By Supplier Invoice No.", panel), "chkControlNo");
    chkXLS = named(new ccheckbox(".XLS File", panel), "chkXLS");
    chkPDF = named(new ccheckbox(".PDF File", panel), "chkPDF");

    auto* range = new QGroupBox("Transaction Date", panel);
    txtStartTRANS = named(new ctextbox(range), "txtStartTRANS");
    txtEndTRANS = named(new ctextbox(range), "txtEndTRANS");
    for (ctextbox* b : {txtStartTRANS, txtEndTRANS}) {
        b->setValueType(Type::Date);
        b->setCentury(true);
        b->setValue(Value::date(Date()));
        b->valid = [this](ctextbox& box) {
            leaveTransactionDate(&box);
            return true;
        };
    }
    chkDate = named(new ccheckbox("Date", range), "chkDate");
    chkDate->setChecked(true);
    chkSupplier = named(new ccheckbox("Supplier", range), "chkSupplier");
    chkSupplier->setEnabled(false);
    chkInvoiceNo = named(new ccheckbox("Invoice No.", range), "chkInvoiceNo");
    {
        auto* l = new QGridLayout(range);
        l->addWidget(new clabel("Starting", range), 0, 0);
        l->addWidget(txtStartTRANS, 0, 1);
        l->addWidget(new clabel("Ending", range), 1, 0);
        l->addWidget(txtEndTRANS, 1, 1);
        auto* order = new QHBoxLayout;
        for (ccheckbox* b : {chkDate, chkSupplier, chkInvoiceNo}) order->addWidget(b);
        l->addLayout(order, 2, 0, 1, 2);
    }

    cmdOK = named(new ccommandbutton("OK", this), "cmdOK");
    cmdExit = named(new ccommandbutton("Cancel", this), "cmdExit");
    for (ccommandbutton* b : {cmdOK, cmdExit}) b->setAutoDefault(false);

    auto* l = new QGridLayout(panel);
    l->addWidget(heading, 0, 0, 1, 4);
    l->addWidget(new clabel("Printing Options:", panel), 1, 0, 1, 4);
    l->addWidget(Check1, 2, 0, 1, 4);
    l->addWidget(Check3, 3, 0, 1, 4);
    l->addWidget(new clabel("From", panel), 4, 0);
    l->addWidget(txtStart, 4, 1);
    l->addWidget(new clabel("To", panel), 4, 2);
    l->addWidget(txtEnd, 4, 3);
    l->addWidget(Check2, 5, 0, 1, 4);
    l->addWidget(chkControlNo, 6, 0, 1, 4);
    auto* files = new QHBoxLayout;
    files->addWidget(chkXLS);
    files->addWidget(chkPDF);
    files->addStretch();
    l->addLayout(files, 7, 0, 1, 4);
    l->addWidget(range, 8, 0, 1, 4);
    l->addWidget(note, 9, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdExit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addLayout(buttons);

    connect(Check1, &QCheckBox::clicked, this, [this] { clickCurrent(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { clickHistory(); });
    ledger::ui::makeOneOf(this, {chkDate, chkSupplier, chkInvoiceNo});
    for (ccheckbox* b : {chkXLS, chkPDF})
        connect(b, &QCheckBox::clicked, this, [this, b] { clickFile(b); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool frm_pa2::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    // The supplier code, a text.
    if (argument_.typeId() != QMetaType::QString) return false;
    if (!cbaseform::Init()) return false;
    data->setDeleted(true);
    lcfilter = toStd(argument_.toString());
    company_ = toStd(application->globals().gcdealercode);
    setWindowTitle(application->globals().gcdealername);
    return true;
}

void frm_pa2::clickCurrent() {
    Check3->setChecked(false);
    for (ctextbox* b : {txtStart, txtEnd}) {
        b->clear();
        b->setEnabled(false);
    }
}

void frm_pa2::clickHistory() {
    Check1->setChecked(false);
    for (ctextbox* b : {txtStart, txtEnd}) b->setEnabled(true);
}

void frm_pa2::clickFile(ccheckbox* box) {
    lcprintername = shell::ui::askFileBox(box, {chkXLS, chkPDF}, box == chkPDF ? "PDF" : "XLS");
    // The file is announced by the report layer once it is written.
    if (!lcprintername.empty()) ok();
}

void frm_pa2::checkfield(ctextbox* field) {
    ledger::ui::blankDateOutOfOrder(txtStartTRANS, txtEndTRANS, field);
}

bool frm_pa2::transactionDatesBlank() const {
    return ledger::ui::boxDate(txtStartTRANS).isEmpty() &&
           ledger::ui::boxDate(txtEndTRANS).isEmpty();
}

void frm_pa2::leaveTransactionDate(ctextbox* field) {
    checkfield(field);
    const bool blank = transactionDatesBlank();
    for (ccheckbox* b : {Check1, Check2, Check3}) b->setEnabled(blank);
}

void frm_pa2::ok() {
    if (transactionDatesBlank()) {
        if (Check1->isChecked()) print_report(1);
        if (Check3->isChecked()) print_report(2);
    } else {
        print_transactions();
    }
    release();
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
    const std::string alias = lnchoice == 1 ? "CURRENT_RPT" : "HISTORY_RPT";
    if (lnchoice == 1) {
        const SupplierCurrent current = supplierCurrent(data, place, lcfilter, Date::today());
        buildSupplierPrintoutCursors(data, header, current.ageing,
                                     printoutRows(current.rows, {}, chkControlNo->isChecked()),
                                     alias);
    } else {
        const ledger::HistoryPeriod period =
            ledger::historyPeriod(toStd(txtStart->text()), toStd(txtEnd->text()),
                                  ValueSettings{false, true, data.settings().dateFormat});
        header.period = period.text;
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
    const PayableTransactionOrder order = chkDate->isChecked() ? PayableTransactionOrder::Date
                                          : chkSupplier->isChecked()
                                              ? PayableTransactionOrder::Supplier
                                              : PayableTransactionOrder::InvoiceNo;
    SupplierPrintoutHeader header;
    header.title = kTransactionTitle;
    header.dealerName = toStd(g.gcdealername);
    header.address = toStd(g.gcaddress);
    header.period = ledger::transactionPeriod(
        start, end, ValueSettings{false, true, data.settings().dateFormat});
    buildSupplierTransactionCursors(
        data, header, supplierTransactions(data, company_, lcfilter, start, end, order));
    output("pa220", "INVOICE_RPT");
}

void frm_pa2::output(const char* layout, const std::string& alias) {
    db::Session& data = *session();
    const auto closeAll = [&data, &alias] {
        ledger::ui::closeReportCursors(data, {"header1", "ageing", alias});
    };
    try {
        // Without rows nothing is shown or written; the report layer says
        // so on the status bar.
        data.select(alias);
        const report::Layout loaded =
            report::LayoutStore(framework::layoutFolders(context().location)).load(layout);
        report::SessionData rows(data, alias);
        // The preview, then the chosen file.
        report::runReport(loaded, rows, {});
        const bool pdf = chkPDF->isChecked(), xls = chkXLS->isChecked();
        if (!lcprintername.empty() && (pdf || xls)) {
            report::OutputRequest request;
            request.destination = pdf ? report::Destination::Pdf : report::Destination::Spreadsheet;
            request.fileName = lcprintername;
            report::runReport(loaded, rows, request);
        }
    } catch (...) {
        closeAll();
        throw;
    }
    closeAll();
}

void registerPa2Form(FormRegistry& registry) {
    registry.add<frm_pa2>("misc/pa2_frm");
}

}  // namespace torq::payables::ui
