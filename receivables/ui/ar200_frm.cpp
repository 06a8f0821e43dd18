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
#include "framework/ui/control_makers.h"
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

ar200frm::ar200frm(const FormContext& context, QVariant*)
    : ByInvoiceForm(context, "ar200frm", "Accounts Receivable by Invoice Number") {
    QWidget* panel = panelGrid()->parentWidget();
    auto* byAccount = new QGroupBox("Print by Receivable Account", panel);
    cmbAccount = named(new ccombobox(byAccount), "cmbAccount");
    cmbAccount->setColumnCount(2);
    {
        auto* l = new QHBoxLayout(byAccount);
        l->addWidget(new clabel("G/L Account No.:", byAccount));
        l->addWidget(cmbAccount);
    }
    panelGrid()->addWidget(byAccount, 2, 0, 1, 2);
    makeRange(3,
              {.partyCaption = "Customer",
               .partyName = "chkCustomer",
               .sortCaption = "SORT BY:",
               .sortEnabled = false},
              &chkCustomer);
    chkGroupName = named(new ccheckbox("Group Name {Association}", panel), "chkGroupName");
    chkGroupName->setEnabled(false);
    txtAsOfDate = dateBox(panel, "txtAsOfDate");
    txtAsOfDate->setValue(Value::date(Date::today()));
    txtAsOfDate->setEnabled(false);
    panelGrid()->addWidget(chkGroupName, 4, 0);
    auto* asOf = new QHBoxLayout;
    asOf->addWidget(new clabel("AsOf:", panel));
    asOf->addWidget(txtAsOfDate);
    panelGrid()->addLayout(asOf, 4, 1);
    finishPanel(5);
}

bool ar200frm::Init() {
    if (!openReportSession()) return false;
    QList<QStringList> rows;
    for (const auto& [code, name] :
         receivableAccounts(*session(), app()->globals().gcdealercode.toStdString()))
        rows << QStringList{QString::fromStdString(code), QString::fromStdString(name)};
    cmbAccount->setRows(rows);
    return true;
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

void registerAr200Form(FormRegistry& registry) {
    registry.add<ar200frm>("misc/ar200");
}

}  // namespace torq::receivables::ui
