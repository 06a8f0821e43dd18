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

// Builds the controls and wires them; no supplier is read here, because the list gets its row
// reader only in Init. The bucket boxes Check1 to Check4 come from the base class, while the two
// format boxes and the two file boxes belong to this screen.
pa100frm::pa100frm(const FormContext& context, QVariant*) : OpenItemReport(context, "pa100frm") {
    QGroupBox* panel = controls().panel;

    const ledger::ui::ReportFormats formats =
        ledger::ui::makeReportFormats(panel, {"Summary Payable Report", "Detail Payable Report"});
    QGroupBox* format = formats.group;
    Check5 = formats.boxes[0];
    Check6 = formats.boxes[1];

    txtAsOfDate = ledger::ui::makeAsOfBox(panel);

    const ledger::ui::ReportFilter filter =
        ledger::ui::makeReportFilter(panel, "Filter Options:", "Supplier:", "cmbSupplierCode");
    cmbSupplierCode = filter.combo;

    chkXLS = named(new ccheckbox(".XLS File", panel), "chkXLS");
    chkPDF = named(new ccheckbox(".PDF File", panel), "chkPDF");
    // A file box acts as a button rather than a lasting choice: ticking it runs exportFile, which
    // clears it again at the end.
    ledger::ui::askOnTick(this, {chkXLS, chkPDF}, [this](ccheckbox* b) { exportFile(b); });

    // Print and Preview both arrive at produce with their output name, and Analysis opens the form
    // that registerPa100Form adds under the same name.
    QHBoxLayout* buttons = ledger::ui::makeReportButtons(
        *this, true, [this](const std::string& output) { produce(output); },
        [this] { ledger::ui::openAnalysis(*this, "misc/GL206ap"); },
        {&cmdPreview, &cmdPrint, &cmdExit, &cmdAnalysis});

    QGridLayout* l =
        ledger::ui::layReportHead(controls(), "Accounts Payable by Supplier", format, txtAsOfDate);
    l->addWidget(filter.group, 3, 0, 1, 2);
    auto* files = new QHBoxLayout;
    for (ccheckbox* b : {chkXLS, chkPDF}) files->addWidget(b);
    l->addLayout(files, 4, 0, 1, 2);
    ledger::ui::layReportScreen(*this, controls(), l, 5, buttons);
}

bool pa100frm::Init() {
    if (!ledger::ui::openReportScreen(*this)) return false;
    framework::capplication* application = app();
    db::Session* data = session();
    // The suppliers by name, then the blank row for all of them, read when
    // the list is first wanted.
    const std::string company = toStd(application->globals().gcdealercode);
    ccombobox::RowReader suppliers;
    // The readers run after Init has returned, so they hold the session pointer and the company by
    // value; references to these locals would dangle.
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
    // No row is current at the start, so a report made without touching the list is not narrowed
    // to the first supplier.
    cmbSupplierCode->setCurrentIndex(-1);
    return true;
}

void pa100frm::produce(const std::string& output) {
    if (!ledger::ui::anyBucket({Check1, Check2, Check3, Check4}) ||
        (!Check5->isChecked() && !Check6->isChecked()))
        return;
    // Check5 decides the format: ticked gives "S", and otherwise the test above has already
    // ensured that Check6 is ticked, so "D" is right.
    ledger::ui::endReportRun(
        *this, print_report(Check1->isChecked(), Check2->isChecked(), Check3->isChecked(),
                            Check4->isChecked(), Check5->isChecked() ? "S" : "D", output));
}

// The file name reaches print_report through the member lcprintername, not as an argument. It must
// be set before produce runs and emptied afterwards, or a later report would still carry the old
// file name.
void pa100frm::exportFile(ccheckbox* box) {
    lcprintername = shell::ui::askFileBox(box, {chkXLS, chkPDF}, box == chkPDF ? "PDF" : "XLS");
    if (!lcprintername.empty()) produce("PREVIEW");
    // The box is cleared only after produce, because print_report looks at the ticked box to tell
    // a file run from a plain preview.
    box->setChecked(false);
    lcprintername.clear();
}

// Only "D" gives the detail report; another report type falls to the summary. The bucket arguments
// count as ticked when they are not 0.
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
    // Each branch fills the cursors first and then names the layout and the row cursor that belong
    // to them; the three must change together, as the run below finds its rows by that name.
    if (detail) {
        buildSupplierDetailCursors(data, header, payablesBySupplierDetail(data, r));
        layout = "pa120";
        rows = "detail_rpt";
    } else {
        buildSupplierSummaryCursors(data, header, payablesBySupplier(data, r));
        layout = "pa110";
        rows = "summary_rpt";
    }
    // Both a name and a ticked box are needed for a file. Without them no destination is given,
    // and outputtype alone says where the report goes.
    const bool toFile = !lcprintername.empty() && (chkPDF->isChecked() || chkXLS->isChecked());
    const report::OutputRequest request = ledger::ui::reportOutput(
        outputtype,
        toFile ? std::optional(chkXLS->isChecked() ? report::Destination::Spreadsheet
                                                   : report::Destination::Pdf)
               : std::nullopt,
        lcprintername);
    // The spreadsheet is written, as a PDF is, then shown in the preview as
    // well: the file stands once the report is made, not once the preview
    // is closed.
    if (toFile && chkXLS->isChecked())
        return ledger::ui::runOpenItemReport(*this, layout, rows, {request, {}});
    return ledger::ui::runOpenItemReport(*this, layout, rows, {request});
}

// The names are the link between the parts: the menu entry opens "misc/pa100" and the Analysis
// button opens "misc/GL206ap", so a name changed here must change there too.
void registerPa100Form(FormRegistry& registry) {
    registry.add<pa100frm>("misc/pa100");
    registry.add<ledger::ui::UnavailableAnalysis>("misc/GL206ap");
}

void addPa100Screen(shell::ScreenRegistry& screens) {
    screens.add(
        {.group = "Accounting", .caption = "Payables by Supplier", .formClass = "misc/pa100"});
}

}  // namespace torq::payables::ui
