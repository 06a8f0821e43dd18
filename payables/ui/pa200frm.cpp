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

pa200frm::pa200frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setObjectName("pa200frm");
    lAutoCenter = true;
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    const ledger::ui::ReportPanel controls = ledger::ui::makeReportPanel(this);
    QGroupBox* panel = controls.panel;
    Check1 = controls.buckets[0];
    Check2 = controls.buckets[1];
    Check3 = controls.buckets[2];
    Check4 = controls.buckets[3];
    const ledger::ui::ReportFormats formats =
        ledger::ui::makeReportFormats(panel, {"Summary", "Detail"});
    QGroupBox* format = formats.group;
    Check5 = formats.boxes[0];
    Check6 = formats.boxes[1];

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
    chkDate = named(new ccheckbox("Date", range), "chkDate");
    chkDate->setChecked(true);
    chkSupplier = named(new ccheckbox("Supplier", range), "chkSupplier");
    chkInvoiceNo = named(new ccheckbox("Invoice No.", range), "chkInvoiceNo");
    ledger::ui::makeOneOf(this, {chkDate, chkSupplier, chkInvoiceNo});
    chkExcel = named(new ccheckbox("Microsoft Excel", range), "chkExcel");
    // Nothing else happens until OK.
    connect(chkExcel, &QCheckBox::clicked, this,
            [this] { lcprintername = shell::ui::askFileBox(chkExcel, {}, "XLS"); });
    {
        auto* l = new QGridLayout(range);
        l->addWidget(new clabel("Starting", range), 0, 0);
        l->addWidget(txtStart, 0, 1);
        l->addWidget(new clabel("Ending", range), 1, 0);
        l->addWidget(txtEnd, 1, 1);
        // Named for what the three boxes choose: the listing's order.
        l->addWidget(new clabel("SORT BY:", range), 2, 0);
        auto* sorts = new QHBoxLayout;
        for (ccheckbox* b : {chkDate, chkSupplier, chkInvoiceNo}) sorts->addWidget(b);
        l->addLayout(sorts, 2, 1);
        l->addWidget(chkExcel, 3, 0, 1, 2);
    }

    Command1 = named(new ccommandbutton("OK", this), "Command1");
    cmdExit = named(new ccommandbutton("Cancel", this), "cmdExit");
    for (ccommandbutton* b : {Command1, cmdExit}) b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });

    auto* l = new QGridLayout(panel);
    l->addWidget(new clabel("Accounts Payable by Invoice Number", panel), 0, 0, 1, 2);
    l->addWidget(controls.ageing, 1, 0);
    l->addWidget(format, 1, 1);
    l->addWidget(range, 2, 0, 1, 2);
    l->addWidget(controls.note, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(cmdExit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addLayout(buttons);
}

bool pa200frm::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(application->globals().gcdealername);
    return true;
}

bool pa200frm::datesBlank() const {
    return ledger::ui::boxDate(txtStart).isEmpty() && ledger::ui::boxDate(txtEnd).isEmpty();
}

void pa200frm::checkfield(ctextbox* field) {
    ledger::ui::blankDateOutOfOrder(txtStart, txtEnd, field);
    const bool blank = datesBlank();
    for (ccheckbox* b : {Check1, Check2, Check3, Check4, Check5, Check6}) b->setEnabled(blank);
}

void pa200frm::ok() {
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

bool pa200frm::print_report(int current, int days30, int days60, int days90,
                            const std::string& reporttype) {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    const bool summary = reporttype == "S";
    const std::vector<PayableReportRow> rows = payablesByInvoice(
        data, toStd(g.gcdealercode), {current != 0, days30 != 0, days60 != 0, days90 != 0},
        Date::today(), summary);
    buildPayableReportCursors(data, "ACCOUNTS PAYABLE BY INVOICE NUMBER", toStd(g.gcdealername),
                              toStd(g.gcaddress), summary ? "Summary Listing" : "", rows, false);
    return preview(summary ? "pa210" : "pa200");
}

bool pa200frm::printTransactions() {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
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
            report::SessionData sheet(data, "INVOICE_RPT");
            report::writeXlsx(sheet, lcprintername);
        }
        ledger::ui::closeReportCursors(data, {"header1", "INVOICE_RPT"});
        return !rows.empty();
    }
    return preview("pa220");
}

bool pa200frm::preview(const char* layout) {
    db::Session& data = *session();
    report::OutputResult result;
    try {
        // An empty listing shows nothing.
        data.select("INVOICE_RPT");
        const report::Layout loaded =
            report::LayoutStore(framework::layoutFolders(context().location)).load(layout);
        report::SessionData rows(data, "INVOICE_RPT");
        result = report::runReport(loaded, rows, {});
    } catch (...) {
        ledger::ui::closeReportCursors(data, {"header1", "INVOICE_RPT"});
        throw;
    }
    ledger::ui::closeReportCursors(data, {"header1", "INVOICE_RPT"});
    return result != report::OutputResult::Empty;
}

void registerPa200Form(FormRegistry& registry) {
    registry.add<pa200frm>("misc/pa200");
}

void addPa200Screen(shell::ScreenRegistry& screens) {
    shell::ScreenEntry entry;
    entry.group = "Accounting";
    entry.caption = "Payables by Invoice Number";
    entry.formClass = "misc/pa200";
    screens.add(entry);
}

}  // namespace torq::payables::ui
