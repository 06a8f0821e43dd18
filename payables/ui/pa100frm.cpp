// The payables by supplier screen.
#include "payables/ui/pa100frm.h"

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
#include "ledger/ui/unavailable_analysis.h"
#include "payables/ap_by_supplier.h"
#include "payables/pa700.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_boxes.h"

namespace torq::payables::ui {

using namespace framework::ui;

pa100frm::pa100frm(const FormContext& context, QVariant*) : cbaseform(context) {
    const ledger::ui::ReportPanel controls =
        ledger::ui::makeReportScreen(*this, "pa100frm", {&Check1, &Check2, &Check3, &Check4});
    QGroupBox* panel = controls.panel;

    const ledger::ui::ReportFormats formats =
        ledger::ui::makeReportFormats(panel, {"Summary Payable Report", "Detail Payable Report"});
    QGroupBox* format = formats.group;
    Check5 = formats.boxes[0];
    Check6 = formats.boxes[1];

    txtAsOfDate = ledger::ui::makeAsOfBox(panel);

    auto* filter = new QGroupBox("Filter Options:", panel);
    cmbSupplierCode = named(new ccombobox(filter), "cmbSupplierCode");
    cmbSupplierCode->setColumnCount(2);
    {
        auto* l = new QHBoxLayout(filter);
        l->addWidget(new clabel("Supplier:", filter));
        l->addWidget(cmbSupplierCode);
    }

    chkXLS = named(new ccheckbox(".XLS File", panel), "chkXLS");
    chkPDF = named(new ccheckbox(".PDF File", panel), "chkPDF");
    for (ccheckbox* b : {chkXLS, chkPDF})
        connect(b, &QCheckBox::clicked, this, [this, b] {
            if (b->isChecked()) exportFile(b);
        });

    const ledger::ui::ReportButtons buttons = ledger::ui::makeReportButtons(
        *this, true, [this](const std::string& output) { produce(output); },
        [this] { analysis(); });
    cmdPrint = buttons.cmdPrint;
    cmdPreview = buttons.cmdPreview;
    cmdExit = buttons.cmdExit;
    cmdAnalysis = buttons.cmdAnalysis;

    auto* l = new QGridLayout(panel);
    l->addWidget(new clabel("Accounts Payable by Supplier", panel), 0, 0, 1, 2);
    l->addWidget(controls.ageing, 1, 0);
    l->addWidget(format, 1, 1);
    auto* asOf = new QHBoxLayout;
    asOf->addWidget(new clabel("AsOf:", panel));
    asOf->addWidget(txtAsOfDate);
    l->addLayout(asOf, 2, 0);
    l->addWidget(filter, 3, 0, 1, 2);
    auto* files = new QHBoxLayout;
    for (ccheckbox* b : {chkXLS, chkPDF}) files->addWidget(b);
    l->addLayout(files, 4, 0, 1, 2);
    l->addWidget(controls.note, 5, 0, 1, 2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addLayout(buttons.row);
}

bool pa100frm::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(application->globals().gcdealername);
    // The suppliers by name, then the blank row for all of them, read when
    // the list is first wanted.
    const std::string company = toStd(application->globals().gcdealercode);
    ccombobox::RowReader suppliers;
    suppliers.all = [data, company] {
        QList<QStringList> rows;
        for (const AnalysisSupplier& s : vendor_table(*data, company))
            rows << QStringList{toQt(s.code), toQt(s.name)};
        return rows;
    };
    suppliers.one = [data, company](const QString& code) -> std::optional<QStringList> {
        const auto s = vendor_row(*data, company, toStd(code));
        if (!s) return std::nullopt;
        return QStringList{toQt(s->code), toQt(s->name)};
    };
    cmbSupplierCode->setRowReader(suppliers);
    cmbSupplierCode->setCurrentIndex(-1);
    return true;
}

Date pa100frm::asOfDate() const {
    return ledger::ui::boxDate(txtAsOfDate);
}

void pa100frm::produce(const std::string& output) {
    if (!ledger::ui::anyBucket({Check1, Check2, Check3, Check4}) ||
        (!Check5->isChecked() && !Check6->isChecked()))
        return;
    ledger::ui::endReportRun(
        *this, print_report(Check1->isChecked(), Check2->isChecked(), Check3->isChecked(),
                            Check4->isChecked(), Check5->isChecked() ? "S" : "D", output));
}

void pa100frm::exportFile(ccheckbox* box) {
    lcprintername = shell::ui::askFileBox(box, {chkXLS, chkPDF}, box == chkPDF ? "PDF" : "XLS");
    if (!lcprintername.empty()) produce("PREVIEW");
    box->setChecked(false);
    lcprintername.clear();
}

bool pa100frm::print_report(int current, int days30, int days60, int days90,
                            const std::string& reporttype, const std::string& outputtype) {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    SupplierReportRequest r;
    r.company = toStd(g.gcdealercode);
    r.country = toStd(g.gccountry);
    r.asOf = asOfDate();
    r.today = Date::today();
    r.supplier = toStd(cmbSupplierCode->value().trimmed());
    r.buckets = {current != 0, days30 != 0, days60 != 0, days90 != 0};
    const bool detail = reporttype == "D";
    SupplierReportHeader header;
    header.dealerName = toStd(g.gcdealername);
    header.address = toStd(g.gcaddress);
    header.selection = supplierReportSelection(detail, r.asOf);
    const char* layout = nullptr;
    const char* rows = nullptr;
    if (detail) {
        buildSupplierDetailCursors(data, header, payablesBySupplierDetail(data, r));
        layout = "pa120";
        rows = "detail_rpt";
    } else {
        buildSupplierSummaryCursors(data, header, payablesBySupplier(data, r));
        layout = "pa110";
        rows = "summary_rpt";
    }
    report::OutputRequest request;
    const bool toFile = !lcprintername.empty() && (chkPDF->isChecked() || chkXLS->isChecked());
    if (toFile) {
        request.destination =
            chkXLS->isChecked() ? report::Destination::Spreadsheet : report::Destination::Pdf;
        request.fileName = lcprintername;
    } else {
        request.destination =
            outputtype == "PRINT" ? report::Destination::Printer : report::Destination::Preview;
    }
    // The spreadsheet is shown in the preview as well, then written.
    if (toFile && chkXLS->isChecked())
        return ledger::ui::runReportLayout(*this, layout, rows, {{}, request},
                                           {"header1", "summary_rpt", "detail_rpt"});
    return ledger::ui::runReportLayout(*this, layout, rows, {request},
                                       {"header1", "summary_rpt", "detail_rpt"});
}

void pa100frm::analysis() {
    ledger::ui::openAnalysis(*this, "misc/GL206ap");
}

void registerPa100Form(FormRegistry& registry) {
    registry.add<pa100frm>("misc/pa100");
    registry.add<ledger::ui::UnavailableAnalysis>("misc/GL206ap");
}

void addPa100Screen(shell::ScreenRegistry& screens) {
    shell::ScreenEntry entry;
    entry.group = "Accounting";
    entry.caption = "Payables by Supplier";
    entry.formClass = "misc/pa100";
    screens.add(entry);
}

}  // namespace torq::payables::ui
