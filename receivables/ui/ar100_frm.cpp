// The receivables by customer screen.
#include "receivables/ui/ar100_frm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/error_handler.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "ledger/ui/report_panel.h"
#include "ledger/ui/report_run.h"
#include "ledger/ui/unavailable_analysis.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "receivables/ar_backfill.h"
#include "receivables/ar_by_customer.h"
#include "receivables/ar_by_invoice.h"
#include "shell/ui/report_boxes.h"

namespace torq::receivables::ui {

using namespace framework::ui;

ar100frm::ar100frm(const FormContext& context, QVariant*) : OpenItemReport(context, "ar100frm") {
    QGroupBox* panel = controls().panel;

    auto* format = new QGroupBox("Print-Out Format:", panel);
    Check5 = named(new ccheckbox("Summary Receivable Report", format), "Check5");
    Check5->setChecked(true);
    Check6 = named(new ccheckbox("Detail Receivable Report", format), "Check6");
    Check7 = named(new ccheckbox("Bank Receivable List", format), "Check7");
    {
        auto* l = new QVBoxLayout(format);
        for (ccheckbox* b : {Check5, Check6, Check7}) {
            l->addWidget(b);
            connect(b, &QCheckBox::clicked, this, [this, b] { clickFormat(b); });
        }
    }

    txtAsOfDate = ledger::ui::makeAsOfBox(panel);
    // While undeposited payments are added back the report is as of today.
    connect(txtAsOfDate, &QLineEdit::textChanged, this, [this] {
        if (!chkCheques->isChecked()) return;
        const Value today = Value::date(Date::today());
        if (txtAsOfDate->value() != std::optional<Value>(today)) txtAsOfDate->setValue(today);
    });

    const ledger::ui::ReportFilter byAccount = ledger::ui::makeReportFilter(
        panel, "Print by Receivable Account", "G/L Account No.:", "cmbAccount");
    cmbAccount = byAccount.combo;
    chkGroupName = named(new ccheckbox("Group Name {Association}", panel), "chkGroupName");
    chkFunding = named(new ccheckbox("Funding in Transit Receivables ONLY?", panel), "chkFunding");
    chkCheques = named(new ccheckbox("Exclude any Payments NOT Deposited?", panel), "chkCheques");
    connect(chkGroupName, &QCheckBox::clicked, this, [this] { chkFunding->setChecked(false); });
    connect(chkFunding, &QCheckBox::clicked, this, [this] { chkGroupName->setChecked(false); });
    connect(chkCheques, &QCheckBox::clicked, this, [this] { clickCheques(); });

    chkPDF = named(new ccheckbox(".PDF File", panel), "chkPDF");
    chkXLS = named(new ccheckbox(".XLS File", panel), "chkXLS");
    chkCSV = named(new ccheckbox(".CSV File", panel), "chkCSV");
    ledger::ui::askOnTick(this, {chkPDF, chkXLS, chkCSV}, [this](ccheckbox* b) { exportFile(b); });

    QHBoxLayout* buttons = ledger::ui::makeReportButtons(
        *this, false, [this](const std::string& output) { produce(output); },
        [this] { ledger::ui::openAnalysis(*this, "misc/GL206ar"); },
        {&cmdPreview, &cmdPrint, &cmdExit, &cmdAnalysis});

    auto* sortBy = new clabel("SORT BY:", panel);
    sortBy->setEnabled(false);
    QGridLayout* l = ledger::ui::layReportHead(controls(), "Accounts Receivable by Customer",
                                               format, txtAsOfDate);
    l->addWidget(sortBy, 2, 1);
    l->addWidget(byAccount.group, 3, 0, 1, 2);
    l->addWidget(chkGroupName, 4, 0, 1, 2);
    l->addWidget(chkFunding, 5, 0, 1, 2);
    l->addWidget(chkCheques, 6, 0, 1, 2);
    auto* files = new QHBoxLayout;
    for (ccheckbox* b : {chkPDF, chkXLS, chkCSV}) files->addWidget(b);
    l->addLayout(files, 7, 0, 1, 2);
    ledger::ui::layReportScreen(*this, controls(), l, 8, buttons);
}

bool ar100frm::Init() {
    if (!ledger::ui::openReportScreen(*this)) return false;
    db::Session* data = session();
    const framework::AppGlobals& g = app()->globals();
    if (!g.gcintercompanyap.trimmed().isEmpty()) chkGroupName->setEnabled(false);
    QList<QStringList> rows;
    for (const auto& [code, name] : receivableAccounts(*data, g.gcdealercode.toStdString()))
        rows << QStringList{QString::fromStdString(code), QString::fromStdString(name)};
    cmbAccount->setRows(rows);
    return true;
}

void ar100frm::clickFormat(ccheckbox* box) {
    for (ccheckbox* other : {Check5, Check6, Check7})
        if (other != box) other->setChecked(false);
    if (box == Check6) chkCheques->setChecked(false);
}

void ar100frm::clickCheques() {
    chkGroupName->setChecked(false);
    txtAsOfDate->setValue(Value::date(Date::today()));
    if (Check6->isChecked()) {
        Check5->setChecked(true);
        Check6->setChecked(false);
        Check7->setChecked(false);
    }
}

void ar100frm::produce(const std::string& output) {
    if (!ledger::ui::anyBucket({Check1, Check2, Check3, Check4}) ||
        (!Check5->isChecked() && !Check6->isChecked() && !Check7->isChecked()))
        return;
    ledger::ui::endReportRun(
        *this, calc_report(Check1->isChecked(), Check2->isChecked(), Check3->isChecked(),
                           Check4->isChecked(), Check6->isChecked() ? "D" : "S", output));
}

void ar100frm::exportFile(ccheckbox* box) {
    const char* extension = box == chkPDF ? "PDF" : box == chkXLS ? "XLS" : "CSV";
    lcprintername = shell::ui::askFileBox(box, {chkPDF, chkXLS, chkCSV}, extension);
    if (lcprintername.empty()) return;
    const bool column = ledger::ui::anyBucket({Check1, Check2, Check3, Check4});
    const bool format = Check5->isChecked() || Check6->isChecked() || Check7->isChecked();
    const bool listed = column && format &&
                        calc_report(Check1->isChecked(), Check2->isChecked(), Check3->isChecked(),
                                    Check4->isChecked(), Check6->isChecked() ? "D" : "S", "PRINT");
    box->setChecked(false);
    lcprintername.clear();
    if (column && format)
        ledger::ui::endReportRun(*this, listed);
    else
        release();
}

bool ar100frm::calc_report(int current, int days30, int days60, int days90, const std::string& type,
                           const std::string& output) {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    backfillReceivableLines(
        data, g.gcdealercode.toStdString(), g.gccountry.toStdString(),
        [this](const std::string& line) { messages().notice(QString::fromStdString(line), 0); });
    CustomerReportRequest r;
    r.company = g.gcdealercode.toStdString();
    r.interCompanyPrefix = g.gcintercompanyap.trimmed().toStdString();
    r.asOf = asOfDate();
    r.buckets = {current != 0, days30 != 0, days60 != 0, days90 != 0};
    r.account = cmbAccount->value().trimmed().toStdString();
    r.funding = chkFunding->isChecked();
    r.groupName = chkGroupName->isChecked();
    const bool detail = type == "D";
    r.undeposited = !detail && chkCheques->isChecked();
    CustomerReportHeader header;
    header.dealerName = g.gcdealername.toStdString();
    header.address = g.gcaddress.toStdString();
    header.selection = customerReportSelection(detail, r.asOf, r.account);
    header.second = r.funding ? "FUNDING IN TRANSIT" : "";
    const char* layout = nullptr;
    const char* rows = nullptr;
    if (detail) {
        const CustomerDetailReport report = receivablesByCustomerDetail(data, r);
        if (report.rows.empty()) return false;
        header.title = "ACCOUNTS RECEIVABLE BY CUSTOMER";
        buildCustomerDetailCursors(data, header, report);
        layout = "AR120";
        rows = "detail_rpt";
    } else {
        const std::vector<CustomerSummaryRow> summary = receivablesByCustomer(data, r);
        if (summary.empty()) return false;
        const bool bank = Check7->isChecked();
        header.title = bank ? "BANK RECEIVABLE LIST" : "ACCOUNTS RECEIVABLE BY CUSTOMER";
        buildCustomerSummaryCursors(data, header, summary);
        layout = bank ? "AR111" : "AR110";
        rows = "summary_rpt";
    }
    std::optional<report::Destination> file;
    if (chkPDF->isChecked() || chkXLS->isChecked() || chkCSV->isChecked())
        file = chkPDF->isChecked()   ? report::Destination::Pdf
               : chkXLS->isChecked() ? report::Destination::Spreadsheet
                                     : report::Destination::Csv;
    return ledger::ui::runOpenItemReport(*this, layout, rows,
                                         {ledger::ui::reportOutput(output, file, lcprintername)});
}

void registerAr100Form(FormRegistry& registry) {
    registry.add<ar100frm>("misc/ar100");
    registry.add<ledger::ui::UnavailableAnalysis>("misc/GL206ar");
}

}  // namespace torq::receivables::ui
