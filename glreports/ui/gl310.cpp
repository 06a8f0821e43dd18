// The tax report setup screen: its controls, their rules and the runs.
#include "glreports/ui/gl310.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <iterator>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "framework/ui/special_textboxes.h"
#include "glreports/itc_listing.h"
#include "glreports/payroll_remittance.h"
#include "glreports/posting_override.h"
#include "glreports/sales_listing.h"
#include "glreports/tax_by_province.h"
#include "glreports/ui/stoppable_run.h"
#include "ledger/ui/report_setup.h"
#include "payroll/employees.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_file_output.h"
#include "shell/ui/report_window.h"

namespace torq::glreports::ui {

using namespace framework::ui;
using ledger::FiscalYear;

namespace {

// The right that userMay is asked about in Init before the override strip is shown. A supervisor
// gets the strip without holding it.
constexpr int kRightToOverride = 74;
constexpr const char* kTaxReportName = "Tax Report";

// Blanks around the code are dropped, then it must match one of two spellings exactly, case
// included: " QC " and "QCx" count as Quebec, "qc" does not. Init uses the answer to decide which
// of the GST, PST and QST boxes can be ticked.
bool isQuebec(const QString& province) {
    const QString p = province.trimmed();
    return p == "QC" || p == "QCx";
}

// Fills the cursors a layout prints, previews the selected cursor `rows`
// with the layout `name` and closes the cursors again, also when the
// filling or the preview fails.
void previewThenClose(db::Session& data, const db::Location* location, const std::string& name,
                      const std::string& rows, const std::function<void()>& fill,
                      const std::function<void()>& close) {
    // The closer is armed before fill() runs, so a failure in the filling, the layout loading or
    // the preview still closes whatever was opened. It holds only a reference to `close`, which
    // lives as long as this call. Being declared before `shown`, it is destroyed after it, so the
    // cursors are still open while the report data that reads them goes away.
    struct Closer {
        const std::function<void()>& close;
        ~Closer() { close(); }
    } closer{close};
    fill();
    // The layout is looked up through the folders of the given location and loaded only after the
    // cursors are filled. A layout that cannot be loaded therefore leaves by way of the closer
    // too.
    const report::Layout layout =
        report::LayoutStore(framework::layoutFolders(location)).load(name);
    report::SessionData shown(data, rows);
    report::runReport(layout, shown, report::OutputRequest{});
}

}  // namespace

// Builds the controls, wires them and lays them out. The argument is not used. Whatever depends on
// the company, the user or the fiscal calendar waits for Init: which tax boxes are enabled,
// whether the override strip shows, the ending period and the as-of dates.
gl_frm310::gl_frm310(const FormContext& context, QVariant*) : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "gl_frm310", "Tax Report Setup");
    const ledger::ui::ControlPanel control = ledger::ui::makeControlPanel(this);
    QGroupBox* panel = control.panel;
    ctextbox* hint = control.hint;

    Optiongroup1 = named(new coptiongroup(panel), "Optiongroup1");
    Optiongroup1->setTitle("Fiscal: Year");
    opt_cyr = Optiongroup1->addButton("Current Year");
    opt_cyr->setObjectName("opt_cyr");
    opt_lyr = Optiongroup1->addButton("Previous Year");
    opt_lyr->setObjectName("opt_lyr");
    opt_fyr = Optiongroup1->addButton("Future Year");
    opt_fyr->setObjectName("opt_fyr");
    option1 = Optiongroup1->addButton("2x Years");
    option1->setObjectName("option1");
    option2 = Optiongroup1->addButton("3x Years");
    option2->setObjectName("option2");
    Optiongroup1->setValue(1);
    auto* previousLabel = new clabel("PREVIOUS", panel);

    // Both period spinners start as whole numbers from 1 to 12 at period 1. The lower bound of the
    // ending one does not stay at 1: periodChanged moves it along with the starting period.
    const auto spinner = [&](const char* name, const char* label) {
        auto* s = named(new cspinner(panel), name);
        s->setAccessibleName(label);
        s->setDecimals(0);
        s->setRange(1, 12);
        s->setValue(1);
        return s;
    };
    spn_period = spinner("spn_period", "Starting Period:");
    spn_period2 = spinner("spn_period2", "Ending Period:");
    auto* startLabel = new clabel("Starting Period:", panel);
    startLabel->setBuddy(spn_period);
    auto* endLabel = new clabel("Ending Period:", panel);
    endLabel->setBuddy(spn_period2);

    const auto dateBox = [&](const char* name, const char* label) {
        auto* d = named(new cdatetextbox(panel), name);
        d->setAccessibleName(label);
        d->setCentury(true);
        return d;
    };
    txtASOFdate1 = dateBox("txtASOFdate1", "AsOf DATE: from");
    txtASOFdate2 = dateBox("txtASOFdate2", "AsOf DATE: to");
    auto* asOfLabel = new clabel("AsOf DATE:", panel);
    asOfLabel->setBuddy(txtASOFdate1);

    auto* reports = new QGroupBox("Tax Report", panel);
    const auto box = [&](const char* name, const char* caption) {
        return named(new ccheckbox(caption, reports), name);
    };
    chkTaxReport = box("chkTaxReport", "Tax Report by State and/or Province");
    // Ticked from the start, so that OK has a report to run on a freshly opened screen; with no
    // report box ticked clickOK does nothing.
    chkTaxReport->setChecked(true);
    chkDetail = box("chkDetail", "Include Details By Invoice");
    chkDetail->setToolTip("Detail {if applicable}");
    chkGST = box("chkGST", "Goods and Services Tax (GST/HST)");
    // The box has no caption of its own: its words are in lblQST beside it, and the accessible
    // name repeats them for screen readers. Because box and label are separate widgets, Init has
    // to enable or disable both.
    chkQST = box("chkQST", "");
    chkQST->setAccessibleName("Quebec Sales Tax (QST)");
    lblQST = named(new clabel("Quebec Sales Tax (QST)", reports), "lblQST");
    lblQST->setBuddy(chkQST);
    chkPST = box("chkPST", "Provincial Sales Tax (PST)");
    chkPayroll = box("chkPayroll", "Payroll Deduction Remittance Form");
    // The caption is spread over two rows, this one and lblWSIB below it, so the accessible name
    // carries the whole title in one piece.
    chkWSIB = box("chkWSIB", "Workplace Safety & Insurance");
    chkWSIB->setAccessibleName("Workplace Safety & Insurance Board Premium Remittance Form");
    lblWSIB = named(new clabel("Board Premium Remittance Form", reports), "lblWSIB");
    auto* exemptLabel = new clabel("Exempt?", reports);
    chkPSTexempt = box("chkPSTexempt", "PST");
    chkGSTexempt = box("chkGSTexempt", "GST");
    chkHSTexempt = box("chkHSTexempt", "HST");
    // The signal is clicked and not toggled: Qt emits clicked for a user's click but not for
    // setChecked, so clickBox can tick and untick the other boxes without being called again for
    // them. The three exemption boxes are left out because they only qualify the tax report and
    // exclude nothing.
    for (ccheckbox* b : {chkTaxReport, chkDetail, chkGST, chkQST, chkPST, chkPayroll, chkWSIB})
        connect(b, &QCheckBox::clicked, this, [this, b] { clickBox(b); });

    // The override strip, shown only to those who may use it.
    const ledger::ui::OverrideStrip strip =
        ledger::ui::makeOverrideStrip(this, "fraOverride", false);
    fraOverride = strip.frame;
    chkOVERRIDE = strip.chkOVERRIDE;
    // Hidden until Init has looked at the user's rights. clickOK also tests this visibility, so a
    // hidden strip means no override whatever its box says.
    fraOverride->setVisible(false);

    // Every report of the screen goes to the preview: the file boxes stay
    // disabled.
    auto* printing = new QGroupBox("Printing Options", panel);
    auto* use = new clabel("USE:", printing);
    chkXLS = named(new ccheckbox(".XLS File", printing), "chkXLS");
    chkPDF = named(new ccheckbox(".PDF File", printing), "chkPDF");
    chkCSV = named(new ccheckbox(".CSV File", printing), "chkCSV");
    auto* files = new QHBoxLayout(printing);
    files->addWidget(use);
    for (ccheckbox* b : {chkXLS, chkPDF, chkCSV}) files->addWidget(b);
    files->addStretch();
    printing->setEnabled(false);

    const ledger::ui::SetupButtons setupButtons =
        ledger::ui::makeSetupButtons(*this, [this] { clickOK(); });
    cmd_OK = setupButtons.cmd_OK;
    cmd_Exit = setupButtons.cmd_Exit;

    // Connected after the starting values are set, so building the screen computes no dates. From
    // here on each change of year or period rewrites both as-of boxes, replacing anything typed
    // into them. The starting period goes through periodChanged, since it also limits the ending
    // one.
    connect(Optiongroup1, &coptiongroup::valueChanged, this, [this](int) { calc_asofdates(); });
    connect(spn_period, &QDoubleSpinBox::valueChanged, this, [this](double) { periodChanged(); });
    connect(spn_period2, &QDoubleSpinBox::valueChanged, this, [this](double) { calc_asofdates(); });

    // Layout: the year and periods on the left, the reports on the right.
    auto* reportGrid = new QGridLayout(reports);
    int r = 0;
    reportGrid->addWidget(chkTaxReport, r++, 0, 1, 2);
    reportGrid->addWidget(chkDetail, r++, 0, 1, 2);
    reportGrid->addWidget(chkGST, r++, 0, 1, 2);
    auto* qst = new QHBoxLayout;
    qst->addWidget(chkQST);
    qst->addWidget(lblQST);
    qst->addStretch();
    reportGrid->addLayout(qst, r++, 0, 1, 2);
    reportGrid->addWidget(chkPST, r++, 0, 1, 2);
    reportGrid->addWidget(chkPayroll, r++, 0, 1, 2);
    reportGrid->addWidget(chkWSIB, r++, 0, 1, 2);
    reportGrid->addWidget(lblWSIB, r++, 0, 1, 2);
    auto* exempt = new QHBoxLayout;
    exempt->addWidget(exemptLabel);
    for (ccheckbox* b : {chkPSTexempt, chkGSTexempt, chkHSTexempt}) exempt->addWidget(b);
    exempt->addStretch();
    reportGrid->addLayout(exempt, r++, 0, 1, 2);

    auto* left = new QGridLayout;
    int l = 0;
    left->addWidget(Optiongroup1, l++, 0, 1, 2);
    left->addWidget(previousLabel, l++, 0, 1, 2);
    // A label and its spinner share a row, so `l` moves on only with the second widget. Traced:
    // the year group takes row 0, PREVIOUS row 1, the starting period row 2, the ending period row
    // 3, the as-of label row 4 and the two dates rows 5 and 6. Row 7 is then the empty one that
    // takes the spare height.
    left->addWidget(startLabel, l, 0);
    left->addWidget(spn_period, l++, 1);
    left->addWidget(endLabel, l, 0);
    left->addWidget(spn_period2, l++, 1);
    left->addWidget(asOfLabel, l++, 0, 1, 2);
    left->addWidget(txtASOFdate1, l++, 0, 1, 2);
    left->addWidget(txtASOFdate2, l++, 0, 1, 2);
    left->setRowStretch(l, 1);

    auto* grid = new QGridLayout(panel);
    grid->addWidget(hint, 0, 0, 1, 2);
    grid->addLayout(left, 1, 0);
    grid->addWidget(reports, 1, 1);
    grid->addWidget(printing, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_OK);
    buttons->addWidget(cmd_Exit);
    auto* main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addWidget(fraOverride);
    main->addLayout(buttons);

    QWidget* order[] = {opt_cyr,    opt_lyr,      opt_fyr,      option1,      option2,
                        spn_period, spn_period2,  txtASOFdate1, txtASOFdate2, chkTaxReport,
                        chkDetail,  chkGST,       chkQST,       chkPST,       chkPayroll,
                        chkWSIB,    chkPSTexempt, chkGSTexempt, chkHSTexempt, chkOVERRIDE,
                        cmd_OK,     cmd_Exit};
    // Qt chains the tab order pair by pair, so the pairs must be set from first to last. The bound
    // i + 1 keeps order[i + 1] inside the array: 22 widgets give 21 pairs. The file boxes are not
    // in the list because their group is disabled.
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

// Runs after the constructor and fits the screen to the company and user. When the common start-up
// refuses, it returns false before the globals are read.
bool gl_frm310::Init() {
    int period = 1;
    if (!ledger::ui::startSetupScreen(*this, period)) return false;
    const framework::AppGlobals& g = app()->globals();
    // Only a Canadian company has its tax boxes narrowed: in Quebec the QST box alone is enabled
    // of the three, elsewhere in Canada GST and PST without QST. For any other country they stay
    // as built, and clickOK turns the run away instead.
    if (g.gccountry.trimmed() == "CAN") {
        const bool quebec = isQuebec(g.gcprovince);
        chkGST->setEnabled(!quebec);
        chkPST->setEnabled(!quebec);
        chkQST->setEnabled(quebec);
        lblQST->setEnabled(quebec);
    }
    fraOverride->setVisible(framework::isSupervisor(g.gcid) || g.userMay(kRightToOverride));
    // The starting period stays at 1, so the screen opens on the range from period 1 to the period
    // that startSetupScreen gave.
    spn_period2->setValue(period);
    // Called outright because setValue emits valueChanged only when the value really changes: with
    // `period` equal to 1 the spinner already stands there and the as-of boxes would stay
    // unfilled.
    calc_asofdates();
    return true;
}

FiscalYear gl_frm310::year() const {
    return ledger::ui::yearOfButtons(Optiongroup1->value(), true);
}

// Empty both when there is no session and when the company has no usable fiscal calendar. It is
// asked for anew at each call, not kept. A calendar in hand therefore also proves that session()
// was there, which clickOK relies on.
std::optional<shell::FiscalCalendar> gl_frm310::calendar() {
    if (!session()) return std::nullopt;
    return shell::FiscalCalendar::ofCompany(*session());
}

// Turns the chosen year and the two periods into the first and last as-of date and writes them
// into the boxes, over whatever was there. Without a fiscal calendar the boxes keep their
// contents.
void gl_frm310::calc_asofdates() {
    const auto cal = calendar();
    if (!cal) return;
    const auto [first, last] =
        taxAsOfDates(*cal, year(), int(spn_period->value()), int(spn_period2->value()));
    txtASOFdate1->setValue(Value::date(first));
    txtASOFdate2->setValue(Value::date(last));
}

// Raising the minimum makes the spinner lift its own value: with the start moved to 5 and the end
// at 3, the end becomes 5. Lowering the start lowers the minimum again but leaves the end alone.
void gl_frm310::periodChanged() {
    // The ending period never stays below the starting one: its spinner
    // starts at the starting period, which pulls it up when it was lower.
    spn_period2->setMinimum(spn_period->value());
    // Needed even though the ending spinner has its own connection: moving the start from 2 to 4
    // with the end at 8 leaves the end unchanged, so no signal comes from it and the first date
    // would go stale.
    calc_asofdates();
}

// Keeps at most one report box ticked and the details box tied to the tax report. It runs after a
// click, when the box already has its new state, and is the place where the as-of boxes are opened
// or closed for typing.
void gl_frm310::clickBox(ccheckbox* box) {
    // The details box is missing on purpose: it is an option of the tax report, not a report.
    // clickOK has the same list to see whether anything is chosen, so a new report box belongs in
    // both lists and in the constructor's connect loop.
    ccheckbox* const reportBoxes[] = {chkTaxReport, chkGST, chkQST, chkPST, chkPayroll, chkWSIB};
    const auto untickOthers = [&](ccheckbox* kept) {
        for (ccheckbox* b : reportBoxes)
            if (b != kept) b->setChecked(false);
    };
    const auto asOf = [&](bool enabled) {
        txtASOFdate1->setEnabled(enabled);
        txtASOFdate2->setEnabled(enabled);
    };
    // Unticking ticks nothing in its place, so the screen can be left without a report. The
    // details go with the tax report they belong to, and the as-of boxes stay enabled or disabled
    // as they were.
    if (!box->isChecked()) {
        if (box == chkTaxReport) chkDetail->setChecked(false);
        return;
    }
    if (box == chkTaxReport) {
        untickOthers(chkTaxReport);
        asOf(true);
    } else if (box == chkDetail) {
        // Asking for details implies the tax report, so it is ticked here and then spared by
        // untickOthers. The reverse does not hold: ticking the tax report leaves the details box
        // alone.
        chkTaxReport->setChecked(true);
        untickOthers(chkTaxReport);
        asOf(true);
    } else if (box == chkGST || box == chkQST || box == chkPST) {
        untickOthers(box);
        chkDetail->setChecked(false);
        // Disabled boxes only refuse typing. choice() still reads their dates, and the listings
        // after a GST or QST return are given them.
        asOf(false);
        // A return is not made for the future year, so ticking one moves the choice back to the
        // first button. This covers only the moment of the click; clickOK tests again.
        if (opt_fyr->isChecked()) {
            // The choice's change recomputes the as-of dates.
            Optiongroup1->setValue(1);
            calc_asofdates();
        }
    } else if (box == chkPayroll || box == chkWSIB) {
        untickOthers(box);
        chkDetail->setChecked(false);
        // The payroll deduction form leaves the as-of dates open to typing, the workplace
        // insurance form does not.
        asOf(box == chkPayroll);
    }
}

// Gathers the year, periods, dates and company details from the screen. The range, fromPeriod and
// toPeriod that taxByProvinceRequest copies are not set here; clickOK passes the result through
// fillTaxReportValues before any report is run.
TaxReportValues gl_frm310::choice() const {
    TaxReportValues v;
    v.year = year();
    v.from = std::clamp(int(spn_period->value()), 1, 12);
    // Must follow the line for `from`, which is its lower bound: a start of 9 with an end of 4
    // gives 9 to 9. As `from` is already at most 12, the bounds handed to std::clamp are never the
    // wrong way round, which would be undefined behaviour.
    v.to = std::clamp(int(spn_period2->value()), v.from, 12);
    v.asOf1 = boxDate(txtASOFdate1);
    v.asOf2 = boxDate(txtASOFdate2);
    if (framework::capplication* application = app()) {
        const framework::AppGlobals& g = application->globals();
        v.company = utf8::trimmed(toStd(g.gcdealercode));
        v.dealerName = toStd(g.gcdealername);
        v.address = toStd(g.gcaddress);
    }
    return v;
}

// Checks the choices first, then hands over to one of three branches: the remittance forms, the
// tax report by province, or a return with its listings. A run method returns false only when it
// was cancelled; finding nothing to list counts as done.
void gl_frm310::clickOK() {
    ccheckbox* const reportBoxes[] = {chkTaxReport, chkGST, chkQST, chkPST, chkPayroll, chkWSIB};
    if (std::none_of(std::begin(reportBoxes), std::end(reportBoxes),
                     [](ccheckbox* b) { return b->isChecked(); }))
        return;
    const auto stop = [this](const std::string& message) {
        messages().messageBox(QString::fromStdString(message),
                              framework::mb::kOk + framework::mb::kStop, windowTitle());
        // The words of an earlier run do not stay on the status bar.
        report::tellStatus("Tax Reports: nothing printed.");
    };
    TaxReportValues v = choice();
    // The tick alone is not enough. isVisible() holds only while the strip is really on show, so a
    // user without the right cannot run with an override.
    const bool overridden = chkOVERRIDE->isChecked() && fraOverride->isVisible();
    if (overridden) {
        if (const auto refusal = overrideRefusal(v.year, v.from, v.to, kTaxReportName)) {
            stop(*refusal);
            return;
        }
    }
    const bool aReturn = chkGST->isChecked() || chkQST->isChecked() || chkPST->isChecked();
    // clickBox leaves the future year when a return is ticked, but the user can pick that year
    // again afterwards, so it is tested here once more.
    if (aReturn && v.year == FiscalYear::Future) {
        stop(kFutureYearReturnRefused);
        return;
    }
    const framework::AppGlobals& g = app()->globals();
    // A company outside Canada closes the screen, since no choice on it would help. The missing
    // fiscal calendar below leaves it open.
    if (g.gccountry.trimmed() != "CAN") {
        messages().messageBox(kCanadianCompaniesOnly,
                              framework::mb::kOk + framework::mb::kExclamation, windowTitle());
        release();
        return;
    }
    const auto cal = calendar();
    if (!cal) {
        messages().messageBox(
            "The company's fiscal year-end month and current fiscal year are not set: "
            "set them in the company settings first.",
            framework::mb::kOk + framework::mb::kExclamation, windowTitle());
        return;
    }
    // Safe to dereference because calendar() gives a value only when there is a session.
    db::Session& data = *session();
    if (chkPayroll->isChecked() || chkWSIB->isChecked()) {
        // Fills in `v` from the calendar and must come before the run. The other two branches make
        // the same call before theirs.
        fillTaxReportValues(data, *cal, v);
        // Cancelled: the screen stays with its choices.
        const bool printed = chkPayroll->isChecked()
                                 ? printRemittanceForm(false, v)
                                 : printRemittanceForm(true, v) && print_payrolljournal(v);
        if (printed) release();
        return;
    }
    if (chkTaxReport->isChecked()) {
        fillTaxReportValues(data, *cal, v);
        // Cancelled: the screen stays with its choices.
        if (calc_taxreport(v)) release();
        return;
    }
    bool printed = false;
    {
        // `prepared` lives only in this block, and printReturn and calc_sales are given its
        // address, so both have to run inside it. The closer is declared later and so destroyed
        // first: the override cursors are closed while `prepared` still exists, also when a run
        // throws.
        PostingOverride prepared;
        if (overridden) {
            prepared = prepareOverride(data, *cal, v.year, v.from, v.company);
            writeOverrideCursors(data, prepared);
        }
        // Assigned with or without an override, so a plain run replaces the lists of an earlier
        // overridden one with those of a default PostingOverride.
        lcoverrideadd = prepared.addList;
        lcoverridededuct = prepared.deductList;
        lcoverridedate = prepared.dateList;
        struct Closer {
            db::Session& data;
            ~Closer() { closeOverrideCursors(data); }
        } closer{data};
        fillTaxReportValues(data, *cal, v);
        // One of the three is ticked for certain here: an empty choice returned at the top, and
        // the payroll, workplace insurance and tax report branches have returned as well. What is
        // neither GST nor QST is therefore PST.
        const TaxReturn kind = chkGST->isChecked()   ? TaxReturn::Gst
                               : chkQST->isChecked() ? TaxReturn::Qst
                                                     : TaxReturn::Pst;
        printed = printReturn(kind, v, overridden ? &prepared : nullptr);
        // The listings follow the GST/HST and QST returns; a cancelled one
        // ends the run.
        if (printed && kind != TaxReturn::Pst && calc_itc(v))
            calc_sales(v, overridden ? &prepared : nullptr);
    }
    // The blank tax account is said again once the listings have spoken.
    if (printed && !unset.empty()) report::tellStatus(unset);
    // Cancelled: the screen stays with its choices.
    if (printed) release();
}

// Computes the figures under a progress window, keeps what the later steps need and previews the
// return. It gives false only when the run was stopped. An override is passed as a pointer, null
// when there is none.
bool gl_frm310::printReturn(TaxReturn kind, const TaxReportValues& v,
                            const PostingOverride* postingOverride) {
    db::Session& data = *session();
    TaxReturnFigures figures;
    bool stopped = false;
    const auto work = stoppable(stopped, [&](framework::RunProgress& p) {
        figures = computeTaxReturn(data, kind, v, postingOverride, &p);
    });
    switch (kind) {
        case TaxReturn::Gst:
            framework::ui::runWithProgress(*this, "GST/HST Return", work);
            break;
        case TaxReturn::Qst:
            framework::ui::runWithProgress(*this, "QST Return", work);
            break;
        case TaxReturn::Pst:
            framework::ui::runWithProgress(*this, "PST Return", work);
            break;
    }
    // Leaving here means no cursor has been filled and `unset`, nline101 and nline103 still hold
    // what an earlier return put there. clickOK reads none of them after a false.
    if (stopped) return false;
    unset = unsetTaxAccountsNote(kind, unsetTaxAccounts(data, kind, v.company));
    // Kept for calc_sales, which lists the sales behind these two lines. PST has no listings, so
    // its figures are not asked for them.
    if (kind != TaxReturn::Pst) {
        nline101 = figures.line("tax101");
        nline103 = figures.line("tax103");
    }
    // While the preview is open the status line speaks of this return, and
    // says first when a blank tax account makes its lines 0.00.
    report::tellStatus(unset.empty() ? taxReturnTitle(kind) + ": shown." : unset);
    previewThenClose(
        data, context().location, taxReturnLayout(kind), kTaxReturnRows,
        [&] { fillTaxReturnCursors(data, kind, v, figures); },
        [&] { closeTaxReturnCursors(data); });
    return true;
}

// One method for both forms: the flag picks the computation, the title, the layout and the cursor
// filling, and the result of the other form stays at its default. Both print from the same row
// cursor as the returns. With no history found the form is still previewed, unlike the listings,
// which are skipped when empty.
bool gl_frm310::printRemittanceForm(bool workplaceInsurance, const TaxReportValues& v) {
    db::Session& data = *session();
    DeductionRemittance deduction;
    WsibRemittance wsib;
    bool stopped = false;
    if (workplaceInsurance)
        framework::ui::runWithProgress(*this,
                                       "Workplace Safety & Insurance Board Premium Remittance Form",
                                       stoppable(stopped, [&](framework::RunProgress& p) {
                                           wsib = computeWsibRemittance(data, v, &p);
                                       }));
    else
        framework::ui::runWithProgress(*this, "Payroll Deduction Remittance Form",
                                       stoppable(stopped, [&](framework::RunProgress& p) {
                                           deduction = computeDeductionRemittance(data, v, &p);
                                       }));
    if (stopped) return false;
    // Said while the form is shown, and again after it when no history was
    // found.
    const long long rows = workplaceInsurance ? wsib.rows : deduction.rows;
    const std::string note =
        remittanceNote(workplaceInsurance ? kWsibRemittanceTitle : kDeductionRemittanceTitle, rows);
    report::tellStatus(note);
    previewThenClose(
        data, context().location, workplaceInsurance ? "GL310E" : "GL310D", kTaxReturnRows,
        [&] {
            if (workplaceInsurance)
                fillWsibRemittanceCursors(data, v, wsib);
            else
                fillDeductionRemittanceCursors(data, v, deduction);
        },
        [&] { closePayrollRemittanceCursors(data); });
    // Repeated only for an empty form, because the preview may have put its own words on the
    // status line and the user should still learn that nothing was found.
    if (rows == 0) report::tellStatus(note);
    return true;
}

// Cancelling is told by the journal itself through run.cancelled, so this method builds the
// RunResult by hand where the others use stoppable(). An empty layout means no history was found;
// that counts as done and lets the screen close.
bool gl_frm310::print_payrolljournal(const TaxReportValues& v) {
    db::Session& data = *session();
    const framework::AppGlobals& g = app()->globals();
    const bool quebec = g.gcprovince.trimmed() == "QC";
    const bool manager = payroll::isPayrollManager(toStd(g.gcaccessoptions));
    payroll::JournalRun run;
    framework::ui::runWithProgress(*this, "Workplace Safety & Insurance Payroll Journal",
                                   [&](framework::RunProgress& p) {
                                       framework::RunResult result;
                                       run = buildWsibJournal(data, v, quebec, manager, &p);
                                       if (run.cancelled) {
                                           result.cancelled = true;
                                           result.note = "Cancelled: nothing was printed.";
                                       }
                                       return result;
                                   });
    if (run.cancelled) return false;
    if (run.layout.empty()) {
        // previewThenClose is not reached on this path, so the journal's cursors are closed here.
        payroll::closePayrollJournal(data);
        report::tellStatus(std::string(kWsibJournalTitle) +
                           ": no payroll history was found for the range; nothing to list.");
        return true;
    }
    previewThenClose(
        data, context().location, run.layout, run.cursor, [] {},
        [&] { payroll::closePayrollJournal(data); });
    return true;
}

// The range and dates come from `v`, but the details and exemption choices are read from the boxes
// at the moment of the call. `v` must already have been through fillTaxReportValues, or its range
// and periods would be defaults.
TaxByProvinceRequest gl_frm310::taxByProvinceRequest(const TaxReportValues& v) const {
    TaxByProvinceRequest r;
    r.company = v.company;
    r.dealerName = v.dealerName;
    r.address = v.address;
    r.range = v.range;
    r.fromPeriod = v.fromPeriod;
    r.toPeriod = v.toPeriod;
    r.asOf1 = v.asOf1;
    r.asOf2 = v.asOf2;
    r.detail = chkDetail->isChecked();
    r.pstExempt = chkPSTexempt->isChecked();
    r.gstExempt = chkGSTexempt->isChecked();
    r.hstExempt = chkHSTexempt->isChecked();
    // The calendar year of today, whichever fiscal year is chosen on the screen.
    r.currentYear = Date::today().year();
    if (framework::capplication* application = app()) {
        const framework::AppGlobals& g = application->globals();
        r.country = toStd(g.gccountry);
        r.province = toStd(g.gcprovince);
        r.options = toStd(g.gccompaccessoptions);
    }
    return r;
}

bool gl_frm310::calc_taxreport(const TaxReportValues& v) {
    db::Session& data = *session();
    const TaxByProvinceRequest r = taxByProvinceRequest(v);
    TaxByProvinceReport lines;
    bool stopped = false;
    framework::ui::runWithProgress(*this, "Tax Report by State and/or Province",
                                   stoppable(stopped, [&](framework::RunProgress& p) {
                                       // The qualification is needed: inside the class the plain
                                       // name finds this member function, which hides the free
                                       // function that does the work.
                                       lines = glreports::calc_taxreport(data, r, &p);
                                   }));
    if (stopped) return false;
    // The count of what was made decides whether there is a preview. Nothing made is a finished
    // run, so true is returned and the screen closes.
    if (lines.made == 0) {
        report::tellStatus(std::string(kTaxByProvinceTitle) + ": nothing to list.");
        return true;
    }
    previewThenClose(
        data, context().location, taxByProvinceLayout(r), kTaxByProvinceRows,
        [&] { fillTaxByProvinceCursors(data, r, lines); },
        [&] { closeTaxByProvinceCursors(data); });
    return true;
}

// Lists the input tax credits after a GST or QST return. An empty listing returns true, so the
// sales listing still follows; only a cancelled run returns false and holds it back.
bool gl_frm310::calc_itc(const TaxReportValues& v) {
    db::Session& data = *session();
    ItcRequest r;
    r.company = v.company;
    r.dealerName = v.dealerName;
    r.address = v.address;
    r.country = toStd(app()->globals().gccountry);
    r.asOf1 = v.asOf1;
    r.asOf2 = v.asOf2;
    ItcListing listing;
    bool stopped = false;
    framework::ui::runWithProgress(*this, "Restricted Input Tax Credits",
                                   stoppable(stopped, [&](framework::RunProgress& p) {
                                       listing = computeItcListing(data, r, &p);
                                   }));
    if (stopped) return false;
    if (listing.rows.empty()) {
        report::tellStatus(std::string(kItcTitle) + ": nothing to list.");
        return true;
    }
    // The rows listed and the currencies filled, before the preview says
    // what it showed.
    report::tellStatus(itcRunNote(listing, r.country));
    previewThenClose(
        data, context().location, "PA500ITC", kItcRows, [&] { fillItcCursors(data, r, listing); },
        [&] { closeItcCursors(data); });
    return true;
}

// Runs after printReturn, whose nline101 and nline103 it passes on, and with the same override, so
// that the listing is worked out on the terms of the return it explains.
bool gl_frm310::calc_sales(const TaxReportValues& v, const PostingOverride* postingOverride) {
    db::Session& data = *session();
    SalesRequest r;
    r.year = v.year;
    r.from = v.from;
    r.to = v.to;
    r.asOf1 = v.asOf1;
    r.asOf2 = v.asOf2;
    r.nline101 = nline101;
    r.nline103 = nline103;
    r.company = v.company;
    r.dealerName = v.dealerName;
    r.address = v.address;
    r.postingOverride = postingOverride;
    SalesListing listing;
    bool stopped = false;
    framework::ui::runWithProgress(*this, "Sales and Other Revenue",
                                   stoppable(stopped, [&](framework::RunProgress& p) {
                                       listing = computeSalesListing(data, r, &p);
                                   }));
    if (stopped) return false;
    if (listing.lines.empty()) {
        report::tellStatus(std::string(kSalesTitle) + ": nothing to list.");
        return true;
    }
    previewThenClose(
        data, context().location, "GL312", kSalesRows, [&] { fillSalesCursors(data, r, listing); },
        [&] { closeSalesCursors(data); });
    return true;
}

namespace {

// The widest choice of the screen: periods 1 to 12 of the current year, the
// values worked out as OK does. Nullopt without a fiscal calendar.
std::optional<TaxReportValues> widestValues(framework::RunStart& s) {
    const auto cal = shell::FiscalCalendar::ofCompany(s.session);
    if (!cal) return std::nullopt;
    // The year is not set here, so TaxReportValues' own default stands and is what taxAsOfDates
    // gets. The dates and company are in place before fillTaxReportValues, the same order as
    // choice() followed by that call in clickOK.
    TaxReportValues v;
    v.from = 1;
    v.to = 12;
    std::tie(v.asOf1, v.asOf2) = taxAsOfDates(*cal, v.year, v.from, v.to);
    v.company = utf8::trimmed(toStd(s.globals.gcdealercode));
    v.dealerName = toStd(s.globals.gcdealername);
    v.address = toStd(s.globals.gcaddress);
    fillTaxReportValues(s.session, *cal, v);
    return v;
}

constexpr const char* kNoCalendar = "The company's fiscal year is not set: nothing was printed.";

// Renders the selected cursor `rows` with `layout` as <layout>.pdf in the
// run's folder; the file's path.
std::string toPdf(framework::RunStart& s, const std::string& layout, const std::string& rows) {
    // The name comes from the layout alone, GL310D giving GL310D.pdf, so a second rendering of the
    // same layout into one folder has the same path. The cursors must be filled before this call
    // and closed only after it.
    const std::filesystem::path file = s.folder / (layout + ".pdf");
    report::SessionData data(s.session, rows);
    report::renderPdf(shell::ui::reportLayout(&s.session.location(), layout), data, file.string());
    return file.string();
}

// A run over the widest choice: `work` does it and returns its note. Without
// a fiscal calendar nothing runs; a Cancel that stopped it (RunStopped)
// wrote nothing.
framework::RunResult overWidestChoice(
    framework::RunStart& s, const std::function<std::string(const TaxReportValues&)>& work) {
    framework::RunResult result;
    const auto v = widestValues(s);
    if (!v) {
        result.note = kNoCalendar;
        return result;
    }
    // Only RunStopped is turned into a result here; any other exception goes on to the caller. The
    // runs below compute first and then fill cursors and write, so a stop during the computing
    // finds no file begun.
    try {
        result.note = QString::fromStdString(work(*v));
    } catch (const RunStopped&) {
        result.cancelled = true;
        result.note = framework::RunProgress::cancelledBeforeCommit();
    }
    return result;
}

// A return to a PDF, as the screen's OK would preview it.
framework::RunResult returnToPdf(framework::RunStart& s, TaxReturn kind) {
    return overWidestChoice(s, [&](const TaxReportValues& v) {
        // The null pointer means no posting override: these runs have no strip on which one could
        // be chosen. The computation is handed the run's progress, and the cursors are filled only
        // once it has finished.
        const TaxReturnFigures figures = computeTaxReturn(s.session, kind, v, nullptr, &s.progress);
        const std::string layout = taxReturnLayout(kind);
        fillTaxReturnCursors(s.session, kind, v, figures);
        const std::string file = toPdf(s, layout, kTaxReturnRows);
        closeTaxReturnCursors(s.session);
        const std::string unset =
            unsetTaxAccountsNote(kind, unsetTaxAccounts(s.session, kind, v.company));
        return layout + ": the " + taxReturnTitle(kind) + " written to " + file + "." +
               (unset.empty() ? "" : " " + unset);
    });
}

framework::RunResult itcToPdf(framework::RunStart& s) {
    return overWidestChoice(s, [&](const TaxReportValues& v) {
        ItcRequest r;
        r.company = v.company;
        r.dealerName = v.dealerName;
        r.address = v.address;
        r.country = toStd(s.globals.gccountry);
        r.asOf1 = v.asOf1;
        r.asOf2 = v.asOf2;
        const ItcListing listing = computeItcListing(s.session, r, &s.progress);
        std::string note = itcRunNote(listing, r.country);
        // Without rows no cursor is filled and no file is written; the note alone reports the
        // outcome.
        if (!listing.rows.empty()) {
            fillItcCursors(s.session, r, listing);
            note += " PA500ITC written to " + toPdf(s, "PA500ITC", kItcRows) + ".";
            closeItcCursors(s.session);
        }
        return note;
    });
}

framework::RunResult salesToPdf(framework::RunStart& s) {
    return overWidestChoice(s, [&](const TaxReportValues& v) {
        SalesRequest r;
        r.from = v.from;
        r.to = v.to;
        r.asOf1 = v.asOf1;
        r.asOf2 = v.asOf2;
        r.company = v.company;
        r.dealerName = v.dealerName;
        r.address = v.address;
        // The lines of the return it follows, then the listing.
        const TaxReturnFigures figures =
            computeTaxReturn(s.session, TaxReturn::Gst, v, nullptr, &s.progress);
        r.nline101 = figures.line("tax101");
        r.nline103 = figures.line("tax103");
        const SalesListing listing = computeSalesListing(s.session, r, &s.progress);
        std::string note = kSalesTitle;
        note += ": " + std::to_string(listing.lines.size()) + " lines listed.";
        if (!listing.lines.empty()) {
            fillSalesCursors(s.session, r, listing);
            note += " GL312 written to " + toPdf(s, "GL312", kSalesRows) + ".";
            closeSalesCursors(s.session);
        }
        return note;
    });
}

// The tax report by province or state in summary, as OK would preview it.
framework::RunResult taxByProvinceToPdf(framework::RunStart& s) {
    // The request is built from the run's globals and not from boxes. The details and exemption
    // choices are not set, so they keep the request's defaults.
    return overWidestChoice(s, [&](const TaxReportValues& v) {
        TaxByProvinceRequest r;
        r.company = v.company;
        r.dealerName = v.dealerName;
        r.address = v.address;
        r.range = v.range;
        r.fromPeriod = v.fromPeriod;
        r.toPeriod = v.toPeriod;
        r.asOf1 = v.asOf1;
        r.asOf2 = v.asOf2;
        r.currentYear = Date::today().year();
        r.country = toStd(s.globals.gccountry);
        r.province = toStd(s.globals.gcprovince);
        r.options = toStd(s.globals.gccompaccessoptions);
        const TaxByProvinceReport report = calc_taxreport(s.session, r, &s.progress);
        std::string note = std::string(kTaxByProvinceTitle) + ": " +
                           std::to_string(report.lines.size()) + " lines listed.";
        // As on the screen, the number made decides whether a PDF is written, while the note
        // counts the lines. The layout is chosen from the request, so its name is worked out once
        // and used for both the note and the file.
        if (report.made > 0) {
            fillTaxByProvinceCursors(s.session, r, report);
            const std::string layout = taxByProvinceLayout(r);
            note += " " + layout + " written to " + toPdf(s, layout, kTaxByProvinceRows) + ".";
            closeTaxByProvinceCursors(s.session);
        }
        return note;
    });
}

// The payroll deduction remittance, as OK would preview it.
framework::RunResult deductionRemittanceToPdf(framework::RunStart& s) {
    // The form is written even when no history was found; remittanceNote is given the row count so
    // that the note can tell.
    return overWidestChoice(s, [&](const TaxReportValues& v) {
        const DeductionRemittance figures = computeDeductionRemittance(s.session, v, &s.progress);
        fillDeductionRemittanceCursors(s.session, v, figures);
        const std::string file = toPdf(s, "GL310D", kTaxReturnRows);
        closePayrollRemittanceCursors(s.session);
        return remittanceNote(kDeductionRemittanceTitle, figures.rows) + " GL310D written to " +
               file + ".";
    });
}

framework::RunResult wsibRemittanceToPdf(framework::RunStart& s) {
    return overWidestChoice(s, [&](const TaxReportValues& v) {
        const WsibRemittance figures = computeWsibRemittance(s.session, v, &s.progress);
        fillWsibRemittanceCursors(s.session, v, figures);
        const std::string file = toPdf(s, "GL310E", kTaxReturnRows);
        closePayrollRemittanceCursors(s.session);
        return remittanceNote(kWsibRemittanceTitle, figures.rows) + " GL310E written to " + file +
               ".";
    });
}

// The journal that follows the workplace-insurance remittance.
framework::RunResult wsibJournalToPdf(framework::RunStart& s) {
    framework::RunResult result = overWidestChoice(s, [&](const TaxReportValues& v) {
        const payroll::JournalRun run = buildWsibJournal(
            s.session, v, s.globals.gcprovince.trimmed() == "QC",
            payroll::isPayrollManager(toStd(s.globals.gcaccessoptions)), &s.progress);
        // The journal reports a cancel as a flag, not by throwing. Throwing here brings it onto
        // the path of the other runs, so overWidestChoice marks the result as cancelled with the
        // usual note.
        if (run.cancelled) throw RunStopped();
        std::string note = std::string(kWsibJournalTitle) + ": " + std::to_string(run.employees) +
                           " employees listed.";
        if (!run.layout.empty())
            note += " " + run.layout + " written to " + toPdf(s, run.layout, run.cursor) + ".";
        // Closed whether or not there was a layout to print, and after toPdf, which still reads
        // run.cursor.
        payroll::closePayrollJournal(s.session);
        return note;
    });
    return result;
}
}  // namespace

// Offers each report of the screen as a run of its own, described by the screen path and the
// choices that lead to it. A listing or journal that OK shows only after its return or form can be
// run here without printing that one first.
void registerTaxReportRuns(framework::RunRegistry& runs) {
    const QString from =
        "Accounting > Tax Reports (misc/gl310), Starting Period: 1, "
        "Ending Period: 12, ";
    runs.add({"tax_by_province", kTaxByProvinceTitle,
              from + "Tax Report by State and/or Province, OK",
              [](framework::RunStart& s) { return taxByProvinceToPdf(s); }});
    runs.add({"gst_return", "GST/HST Return", from + "Goods and Services Tax (GST/HST), OK",
              [](framework::RunStart& s) { return returnToPdf(s, TaxReturn::Gst); }});
    runs.add({"qst_return", "QST Return", from + "Quebec Sales Tax (QST), OK",
              [](framework::RunStart& s) { return returnToPdf(s, TaxReturn::Qst); }});
    runs.add({"pst_return", "PST Return", from + "Provincial Sales Tax (PST), OK",
              [](framework::RunStart& s) { return returnToPdf(s, TaxReturn::Pst); }});
    runs.add({"itc_listing", kItcTitle,
              from + "Goods and Services Tax (GST/HST), OK: the listing after the return",
              [](framework::RunStart& s) { return itcToPdf(s); }});
    runs.add({"sales_listing", kSalesTitle,
              from + "Goods and Services Tax (GST/HST), OK: the listing after the return",
              [](framework::RunStart& s) { return salesToPdf(s); }});
    runs.add({"payroll_remittance", "Payroll Deduction Remittance Form",
              from + "Payroll Deduction Remittance Form, OK",
              [](framework::RunStart& s) { return deductionRemittanceToPdf(s); }});
    runs.add({"wsib_remittance", "Workplace Safety & Insurance Board Premium Remittance Form",
              from + "Workplace Safety & Insurance, OK",
              [](framework::RunStart& s) { return wsibRemittanceToPdf(s); }});
    runs.add({"wsib_journal", "Workplace Safety & Insurance Payroll Journal",
              from + "Workplace Safety & Insurance, OK: the journal after the form",
              [](framework::RunStart& s) { return wsibJournalToPdf(s); }});
}

void registerGl310Forms(FormRegistry& forms) {
    // The same key stands as formClass in addGl310Screen and has to match it for the menu entry to
    // lead to this form.
    forms.add<gl_frm310>("misc/gl310");
}

void addGl310Screen(shell::ScreenRegistry& screens) {
    screens.add({.group = "Accounting", .caption = "Tax Reports", .formClass = "misc/gl310"});
}

}  // namespace torq::glreports::ui
