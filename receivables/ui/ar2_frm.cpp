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

constexpr const char* kPrintoutTitle = "CUSTOMER RECEIVABLES TRANSACTION PRINT-OUT";
constexpr const char* kTransactionTitle = "ACCOUNTS RECEIVABLE BY TRANSACTION";

}  // namespace

frm_AR2::frm_AR2(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setObjectName("frm_AR2");
    lAutoCenter = true;
    if (argument) argument_ = *argument;
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    auto* panel = new QGroupBox("Control Panel", this);
    auto* heading = new clabel("Customer Receivables Transaction Print-Out", panel);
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
    chkInvoiceNo = named(new ccheckbox("Invoice No.", range), "chkInvoiceNo");
    chkCustomer = named(new ccheckbox("Customer", range), "chkCustomer");
    chkCustomer->setEnabled(false);
    chkExcel = named(new ccheckbox("Microsoft Excel", range), "chkExcel");
    {
        auto* l = new QGridLayout(range);
        l->addWidget(new clabel("Starting", range), 0, 0);
        l->addWidget(txtStartTRANS, 0, 1);
        l->addWidget(new clabel("Ending", range), 1, 0);
        l->addWidget(txtEndTRANS, 1, 1);
        auto* order = new QHBoxLayout;
        order->addWidget(chkDate);
        order->addWidget(chkInvoiceNo);
        order->addWidget(chkCustomer);
        l->addLayout(order, 2, 0, 1, 2);
        l->addWidget(chkExcel, 3, 0, 1, 2);
    }

    Command1 = named(new ccommandbutton("OK", this), "Command1");
    cmdExit = named(new ccommandbutton("Cancel", this), "cmdExit");
    for (ccommandbutton* b : {Command1, cmdExit}) b->setAutoDefault(false);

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
    l->addWidget(range, 6, 0, 1, 4);
    l->addWidget(note, 7, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(cmdExit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addLayout(buttons);

    connect(Check1, &QCheckBox::clicked, this, [this] { clickCurrent(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { clickHistory(); });
    ledger::ui::makeOneOf(this, {chkDate, chkInvoiceNo});
    connect(chkExcel, &QCheckBox::clicked, this,
            [this] { lcprintername = shell::ui::askFileBox(chkExcel, {}, "XLS"); });
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool frm_AR2::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    // The customer number and the group name, both texts.
    if (argument_.typeId() != QMetaType::QStringList) return false;
    const QStringList values = argument_.toStringList();
    if (values.isEmpty()) return false;
    if (!cbaseform::Init()) return false;
    data->setDeleted(true);
    lcfilter = values[0].toStdString();
    lcfilterx = values.size() > 1 ? std::string(utf8::trimRight(values[1].toStdString())) : "";
    company_ = application->globals().gcdealercode.toStdString();
    setWindowTitle(application->globals().gcdealername);
    return true;
}

void frm_AR2::clickCurrent() {
    Check3->setChecked(false);
    for (ctextbox* b : {txtStart, txtEnd}) {
        b->clear();
        b->setEnabled(false);
    }
}

void frm_AR2::clickHistory() {
    Check1->setChecked(false);
    for (ctextbox* b : {txtStart, txtEnd}) b->setEnabled(true);
}

void frm_AR2::checkfield(ctextbox* field) {
    ledger::ui::blankDateOutOfOrder(txtStartTRANS, txtEndTRANS, field);
}

bool frm_AR2::transactionDatesBlank() const {
    return ledger::ui::boxDate(txtStartTRANS).isEmpty() &&
           ledger::ui::boxDate(txtEndTRANS).isEmpty();
}

void frm_AR2::leaveTransactionDate(ctextbox* field) {
    checkfield(field);
    const bool blank = transactionDatesBlank();
    for (ccheckbox* b : {Check1, Check2, Check3}) b->setEnabled(blank);
}

void frm_AR2::ok() {
    if (transactionDatesBlank()) {
        if (Check1->isChecked()) print_report(1);
        if (Check3->isChecked()) print_report(2);
    } else {
        print_transactions();
    }
    release();
}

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
        const CurrentItems items = currentItems(data, company_, customers, Date::today());
        buildPrintoutCursors(data, header, items.ageing, items.rows, alias);
    } else {
        const ValueSettings dates{false, true, data.settings().dateFormat};
        const HistoryPeriod period =
            historyPeriod(txtStart->text().toStdString(), txtEnd->text().toStdString(), dates);
        header.period = period.text;
        const std::vector<PrintoutRow> rows =
            withinPeriod(historyItems(data, company_, customers, Check2->isChecked()), period);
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
    if (data.cursor(alias).recordCount() == 0) return;
    data.select(alias);
    const report::Layout loaded =
        report::LayoutStore(framework::layoutFolders(context().location)).load(layout);
    report::SessionData rows(data, alias);
    report::runReport(loaded, rows, {});
}

void registerAr2Form(FormRegistry& registry) {
    registry.add<frm_AR2>("misc/ar2_frm");
}

}  // namespace torq::receivables::ui
