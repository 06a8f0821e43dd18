// The receivables by invoice number and by transaction screen.
#include "receivables/ui/ar200_frm.h"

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
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "receivables/ar_by_invoice.h"
#include "shell/ui/report_boxes.h"

namespace torq::receivables::ui {

using namespace framework::ui;

ar200frm::ar200frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setObjectName("ar200frm");
    lAutoCenter = true;
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    const ledger::ui::ReportPanel controls = ledger::ui::makeReportPanel(this);
    QGroupBox* panel = controls.panel;
    ctextbox* note = controls.note;
    QGroupBox* ageing = controls.ageing;
    Check1 = controls.buckets[0];
    Check2 = controls.buckets[1];
    Check3 = controls.buckets[2];
    Check4 = controls.buckets[3];
    const ledger::ui::ReportFormats formats =
        ledger::ui::makeReportFormats(panel, {"Summary", "Detail"});
    QGroupBox* format = formats.group;
    Check5 = formats.boxes[0];
    Check6 = formats.boxes[1];

    auto* byAccount = new QGroupBox("Print by Receivable Account", panel);
    cmbAccount = named(new ccombobox(byAccount), "cmbAccount");
    cmbAccount->setColumnCount(2);
    {
        auto* l = new QHBoxLayout(byAccount);
        l->addWidget(new clabel("G/L Account No.:", byAccount));
        l->addWidget(cmbAccount);
    }

    auto* range = new QGroupBox("Transaction Date", panel);
    txtStart = named(new ctextbox(range), "txtStart");
    txtEnd = named(new ctextbox(range), "txtEnd");
    for (ctextbox* b : {txtStart, txtEnd}) {
        b->setValueType(Type::Date);
        b->setCentury(true);
        b->setValue(Value::date(Date()));
        b->valid = [this](ctextbox& box) {
            checkfield(&box);
            return true;
        };
    }
    auto* sortBy = new clabel("SORT BY:", range);
    sortBy->setEnabled(false);
    chkDate = named(new ccheckbox("Date", range), "chkDate");
    chkDate->setChecked(true);
    chkCustomer = named(new ccheckbox("Customer", range), "chkCustomer");
    chkInvoiceNo = named(new ccheckbox("Invoice No.", range), "chkInvoiceNo");
    ledger::ui::makeOneOf(this, {chkDate, chkCustomer, chkInvoiceNo});
    chkExcel = named(new ccheckbox("Microsoft Excel", range), "chkExcel");
    connect(chkExcel, &QCheckBox::clicked, this,
            [this] { lcprintername = shell::ui::askFileBox(chkExcel, {}, "XLS"); });
    {
        auto* l = new QGridLayout(range);
        l->addWidget(new clabel("Starting", range), 0, 0);
        l->addWidget(txtStart, 0, 1);
        l->addWidget(new clabel("Ending", range), 1, 0);
        l->addWidget(txtEnd, 1, 1);
        l->addWidget(sortBy, 2, 0);
        auto* sorts = new QHBoxLayout;
        for (ccheckbox* b : {chkDate, chkCustomer, chkInvoiceNo}) sorts->addWidget(b);
        l->addLayout(sorts, 2, 1);
        l->addWidget(chkExcel, 3, 0, 1, 2);
    }
    chkGroupName = named(new ccheckbox("Group Name {Association}", panel), "chkGroupName");
    chkGroupName->setEnabled(false);
    txtAsOfDate = named(new ctextbox(panel), "txtAsOfDate");
    txtAsOfDate->setValueType(Type::Date);
    txtAsOfDate->setCentury(true);
    txtAsOfDate->setValue(Value::date(Date::today()));
    txtAsOfDate->setEnabled(false);

    Command1 = named(new ccommandbutton("OK", this), "Command1");
    cmdExit = named(new ccommandbutton("Cancel", this), "cmdExit");
    for (ccommandbutton* b : {Command1, cmdExit}) b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });

    auto* l = new QGridLayout(panel);
    l->addWidget(new clabel("Accounts Receivable by Invoice Number", panel), 0, 0, 1, 2);
    l->addWidget(ageing, 1, 0);
    l->addWidget(format, 1, 1);
    l->addWidget(byAccount, 2, 0, 1, 2);
    l->addWidget(range, 3, 0, 1, 2);
    l->addWidget(chkGroupName, 4, 0);
    auto* asOf = new QHBoxLayout;
    asOf->addWidget(new clabel("AsOf:", panel));
    asOf->addWidget(txtAsOfDate);
    l->addLayout(asOf, 4, 1);
    l->addWidget(note, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(cmdExit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addLayout(buttons);
}

bool ar200frm::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(application->globals().gcdealername);
    QList<QStringList> rows;
    for (const auto& [code, name] :
         receivableAccounts(*data, application->globals().gcdealercode.toStdString()))
        rows << QStringList{QString::fromStdString(code), QString::fromStdString(name)};
    cmbAccount->setRows(rows);
    return true;
}

bool ar200frm::datesBlank() const {
    return ledger::ui::boxDate(txtStart).isEmpty() && ledger::ui::boxDate(txtEnd).isEmpty();
}

void ar200frm::checkfield(ctextbox* field) {
    ledger::ui::blankDateOutOfOrder(txtStart, txtEnd, field);
    const bool blank = datesBlank();
    for (ccheckbox* b : {Check1, Check2, Check3, Check4, Check5, Check6}) b->setEnabled(blank);
}

void ar200frm::ok() {
    if (datesBlank()) {
        const bool bucket = Check1->isChecked() || Check2->isChecked() || Check3->isChecked() ||
                            Check4->isChecked();
        if (!bucket || (!Check5->isChecked() && !Check6->isChecked())) return;
        ledger::ui::endReportRun(
            *this, print_report(Check1->isChecked(), Check2->isChecked(), Check3->isChecked(),
                                Check4->isChecked(), Check5->isChecked() ? "S" : "D"));
    } else {
        ledger::ui::endReportRun(*this, printTransactions());
    }
}

bool ar200frm::print_report(int current, int days30, int days60, int days90,
                            const std::string& type) {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    const ReceivableReportScope scope{g.gcdealercode.toStdString(),
                                      g.gcintercompanyap.toStdString(),
                                      cmbAccount->value().toStdString()};
    const std::vector<ReceivableReportRow> rows =
        receivablesByInvoice(data, scope, {current != 0, days30 != 0, days60 != 0, days90 != 0},
                             Date::today(), type == "S");
    if (rows.empty()) return false;
    buildReceivableReportCursors(data, "ACCOUNTS RECEIVABLE BY INVOICE NUMBER",
                                 g.gcdealername.toStdString(), g.gcaddress.toStdString(),
                                 scope.account.empty() ? "" : "G/L ACCOUNT: " + scope.account, rows,
                                 true);
    return preview(type == "S" ? "ar200" : "ar210");
}

bool ar200frm::printTransactions() {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    const ReceivableReportScope scope{g.gcdealercode.toStdString(),
                                      g.gcintercompanyap.toStdString(),
                                      cmbAccount->value().toStdString()};
    const TransactionOrder order = chkDate->isChecked()       ? TransactionOrder::Date
                                   : chkCustomer->isChecked() ? TransactionOrder::Customer
                                                              : TransactionOrder::InvoiceNo;
    const std::vector<ReceivableReportRow> rows = receivablesByTransaction(
        data, scope, ledger::ui::boxDate(txtStart), ledger::ui::boxDate(txtEnd), order);
    if (rows.empty()) return false;
    buildReceivableReportCursors(data, "ACCOUNTS RECEIVABLE BY TRANSACTION",
                                 g.gcdealername.toStdString(), g.gcaddress.toStdString(),
                                 scope.account.empty() ? "" : "G/L ACCOUNT: " + scope.account, rows,
                                 false);
    bool listed = true;
    if (chkExcel->isChecked() && !lcprintername.empty()) {
        report::SessionData sheet(data, "INVOICE_RPT");
        report::writeXlsx(sheet, lcprintername);
    } else {
        listed = preview("AR220");
    }
    ledger::ui::closeReportCursors(data, {"header1", "INVOICE_RPT"});
    return listed;
}

bool ar200frm::preview(const char* layout) {
    db::Session& data = *session();
    data.select("INVOICE_RPT");
    report::OutputResult result;
    {
        const report::Layout loaded =
            report::LayoutStore(framework::layoutFolders(context().location)).load(layout);
        report::SessionData rows(data, "INVOICE_RPT");
        result = report::runReport(loaded, rows, {});
    }
    ledger::ui::closeReportCursors(data, {"header1", "INVOICE_RPT"});
    return result != report::OutputResult::Empty;
}

void registerAr200Form(FormRegistry& registry) {
    registry.add<ar200frm>("misc/ar200");
}

}  // namespace torq::receivables::ui
