// The payroll journal screen.
#include "payroll/ui/py600.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "ledger/ui/report_panel.h"
#include "payroll/employees.h"
#include "payroll/payroll_journal.h"
#include "payroll/ui/payroll_report_preview.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_window.h"

namespace torq::payroll::ui {

using namespace framework::ui;

// Only the window itself is set up here, and the argument is ignored. The boxes are made in Init,
// so their pointers stay null until it has run; checkfield and print_report count on that having
// happened.
py600frm::py600frm(const FormContext& context, QVariant*) : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "py600frm", "Payroll Journal");
}

// The tests run from the user's rights, through the application and session, to the base class,
// and a false from one of them leaves before a control is made. The code below and print_report
// use app() and session() without testing them again, so these tests have to stay first.
bool py600frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Payroll Journal"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    // Trimmed once here, because the same code fills both employee lists and later goes into the
    // request.
    company_ = utf8::trimmed(g.gcdealercode.toStdString());

    auto* group = new QGroupBox(this);
    const Date today = Date::today();
    spnMth = reportSpinner(group, "spnMth", 1, 12, today.month());
    spnYr = reportSpinner(group, "spnYr", 1980, 2050, today.year());
    auto* month = new clabel("Month", group);
    auto* year = new clabel("Year", group);
    month->setBuddy(spnMth);
    year->setBuddy(spnYr);
    txtStart = new ctextbox(group);
    txtStart->setObjectName("txtStart");
    txtEnd = new ctextbox(group);
    txtEnd->setObjectName("txtEnd");
    // Both date boxes start empty, so a run is by month and year unless the user types dates. The
    // hook returns true in every case: leaving a box is not refused here, and an out-of-order date
    // is dealt with by checkfield instead.
    for (ctextbox* b : {txtStart, txtEnd}) {
        b->setValueType(Type::Date);
        b->setCentury(true);
        b->setValue(Value::date(Date()));
        b->valid = [this](ctextbox& box) {
            checkfield(&box);
            return true;
        };
    }
    auto* starting = new clabel("Starting", group);
    auto* ending = new clabel("Ending", group);
    starting->setBuddy(txtStart);
    ending->setBuddy(txtEnd);
    auto* employees = new clabel("Employee No.", group);
    txtEmpNo1 = employeeRangeList(*this, group, "txtEmpNo1", company_);
    txtEmpNo2 = employeeRangeList(*this, group, "txtEmpNo2", company_);
    employees->setBuddy(txtEmpNo1);
    auto* from = new clabel("From", group);
    auto* to = new clabel("To", group);
    chkIncludeInactiveEmps = new ccheckbox("Include Inactive Employees", group);
    chkIncludeInactiveEmps->setObjectName("chkIncludeInactiveEmps");
    chkIncludeInactiveEmps->setChecked(true);
    chkIncludeNonPayrollEmps = new ccheckbox(
        "Include Employees ... Excluded from Payroll Deduction Remittance Form", group);
    chkIncludeNonPayrollEmps->setObjectName("chkIncludeNonPayrollEmps");
    auto* summaryOption = new QGroupBox("Summary Page Option", group);
    chkSummaryPage = new ccheckbox("Print SUMMARY Page ONLY", summaryOption);
    chkSummaryPage->setObjectName("chkSummaryPage");
    (new QHBoxLayout(summaryOption))->addWidget(chkSummaryPage);
    chkSummary = new ccheckbox("Summary?", group);
    chkSummary->setObjectName("chkSummary");
    // The lambda hands print_report's result back to the shared report layout, so false has to
    // keep meaning that nothing ran. The buttons come back from this call, which is why it stands
    // before the tab order that ends with them.
    const ReportButtons buttons =
        layOutReportForm(*this, "Payroll Journal", group, [this] { return print_report(); });
    cmdPrint = buttons.preview;
    cmdExit = buttons.cancel;

    // Four columns: caption, box, caption, box. A row with one wide item spans the rest; an
    // employee list, for example, starts in column 1 and spans 3, which ends it level with the
    // "Year" and "Ending" boxes.
    auto* grid = new QGridLayout(group);
    grid->addWidget(month, 0, 0);
    grid->addWidget(spnMth, 0, 1, Qt::AlignLeft);
    grid->addWidget(year, 0, 2);
    grid->addWidget(spnYr, 0, 3, Qt::AlignLeft);
    grid->addWidget(starting, 1, 0);
    grid->addWidget(txtStart, 1, 1, Qt::AlignLeft);
    grid->addWidget(ending, 1, 2);
    grid->addWidget(txtEnd, 1, 3, Qt::AlignLeft);
    grid->addWidget(employees, 2, 0, 1, 4);
    grid->addWidget(from, 3, 0);
    grid->addWidget(txtEmpNo1, 3, 1, 1, 3);
    grid->addWidget(to, 4, 0);
    grid->addWidget(txtEmpNo2, 4, 1, 1, 3);
    grid->addWidget(chkIncludeInactiveEmps, 5, 0, 1, 4);
    grid->addWidget(chkIncludeNonPayrollEmps, 6, 0, 1, 4);
    grid->addWidget(summaryOption, 7, 0, 1, 4);
    grid->addWidget(chkSummary, 8, 0, 1, 4);
    // Every control the user can change is reached with Tab, the boxes too.
    QWidget* order[] = {spnMth,
                        spnYr,
                        txtStart,
                        txtEnd,
                        txtEmpNo1,
                        txtEmpNo2,
                        chkIncludeInactiveEmps,
                        chkIncludeNonPayrollEmps,
                        chkSummaryPage,
                        chkSummary,
                        cmdPrint,
                        cmdExit};
    // Links each control to the one before it, so twelve entries give eleven links. A control
    // added to the grid needs a place in the array as well, or its Tab position is left to the
    // order of creation.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    return true;
}

// The box just left is passed along with the pair, so that the helper knows which of the two dates
// to blank.
void py600frm::checkfield(ctextbox* field) {
    ledger::ui::blankDateOutOfOrder(txtStart, txtEnd, field);
}

// Copies the boxes into a request, builds the journal from it and previews the result. Month and
// year are sent along with the dates even when dates are given; the choice between them is not
// made here.
bool py600frm::print_report() {
    const framework::AppGlobals& g = app()->globals();
    JournalRequest request;
    request.employees = {txtEmpNo1->value().toStdString(), txtEmpNo2->value().toStdString()};
    // Tested before the session is touched, so a reversed range leaves nothing to close.
    if (request.employees.reversed()) return false;
    request.company = company_;
    request.companyName = g.gcdealername.toStdString();
    request.address = g.gcaddress.toStdString();
    // The match is exact after trimming: "QC " counts as Quebec, "qc" does not.
    request.quebec = utf8::trimmed(g.gcprovince.toStdString()) == "QC";
    request.month = int(spnMth->value());
    request.year = int(spnYr->value());
    request.start = ledger::ui::boxDate(txtStart);
    request.end = ledger::ui::boxDate(txtEnd);
    request.includeInactive = chkIncludeInactiveEmps->isChecked();
    request.includeExcluded = chkIncludeNonPayrollEmps->isChecked();
    request.summaryPageOnly = chkSummaryPage->isChecked();
    request.summary = chkSummary->isChecked();
    request.payrollManager = isPayrollManager(g.gcaccessoptions.toStdString());
    db::Session& data = *session();
    // Closes the journal's data on each way out: after the preview, on the early return for an
    // empty run, and when building throws. It is declared before the run, so it is destroyed after
    // it; the preview reads run.cursor, which has to stay open until then.
    struct Closer {
        db::Session& data;
        ~Closer() { closePayrollJournal(data); }
    } closer{data};
    const JournalRun run = buildPayrollJournal(data, request);
    // An empty layout is the sign that there is nothing to show. The result is still true, since
    // the report did run.
    if (run.layout.empty()) {
        note("Payroll Journal: nothing to list.");
        return true;
    }
    previewReport(*this, run.layout, run.cursor);
    // Each count picks its own ending: 3 rows for 1 employee reads "3 history rows, 1 employee.",
    // and 0 takes the plural.
    note("Payroll Journal: " + QString::number(run.rows) +
         (run.rows == 1 ? " history row, " : " history rows, ") + QString::number(run.employees) +
         (run.employees == 1 ? " employee." : " employees."));
    return true;
}

// The name has to stay the same as formClass in addPy600Screen, since the menu entry finds the
// form by it.
void registerPy600Form(FormRegistry& registry) {
    registry.add<py600frm>("misc/py600");
}

void addPy600Screen(shell::ScreenRegistry& screens) {
    screens.add({.group = "Payroll", .caption = "Payroll Journal", .formClass = "misc/py600"});
}

}  // namespace torq::payroll::ui
