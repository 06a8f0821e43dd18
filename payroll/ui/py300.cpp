// The vacation and holiday pay report screen.
#include "payroll/ui/py300.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/employees.h"
#include "payroll/ui/payroll_report_preview.h"
#include "payroll/ui/payroll_rights.h"
#include "payroll/vacation_pay_report.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_window.h"

namespace torq::payroll::ui {

using namespace framework::ui;

py300frm::py300frm(const FormContext& context, QVariant*) : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "py300frm", "Employee Vacation Pay Report");
}

bool py300frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Employee Vacation Pay Report")))
        return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    company_ = utf8::trimmed(g.gcdealercode.toStdString());

    auto* group = new QGroupBox(this);
    auto* employees = new clabel("Employee No.", group);
    txtEmpNo1 = employeeRangeList(*this, group, "txtEmpNo1", company_);
    txtEmpNo2 = employeeRangeList(*this, group, "txtEmpNo2", company_);
    auto* from = new clabel("From", group);
    auto* to = new clabel("To", group);
    from->setBuddy(txtEmpNo1);
    to->setBuddy(txtEmpNo2);
    chkIncludeInactiveEmps = new ccheckbox("Include Inactive Employees", group);
    chkIncludeInactiveEmps->setObjectName("chkIncludeInactiveEmps");
    auto* yearLabel = new clabel(" Year", group);
    spnYr = reportSpinner(group, "spnYr", 1980, 2050, Date::today().year());
    yearLabel->setBuddy(spnYr);
    chkVacation = new ccheckbox("Employee Vacation Pay Report", group);
    chkVacation->setObjectName("chkVacation");
    chkHoliday = new ccheckbox("Employee Holiday Pay Report", group);
    chkHoliday->setObjectName("chkHoliday");
    const ReportButtons buttons = layOutReportForm(*this, "Employee Vacation Pay Report", group,
                                                   [this] { return print_report(); });
    cmdPrint = buttons.preview;
    cmdExit = buttons.cancel;

    auto* g2 = new QGridLayout(group);
    g2->addWidget(employees, 0, 0);
    g2->addWidget(from, 0, 1);
    g2->addWidget(txtEmpNo1, 0, 2);
    g2->addWidget(to, 1, 1);
    g2->addWidget(txtEmpNo2, 1, 2);
    g2->addWidget(chkIncludeInactiveEmps, 2, 0, 1, 3);
    g2->addWidget(yearLabel, 3, 0);
    g2->addWidget(spnYr, 3, 1, 1, 2, Qt::AlignLeft);
    g2->addWidget(chkVacation, 4, 0, 1, 3);
    g2->addWidget(chkHoliday, 5, 0, 1, 3);
    // Every control the user can change is reached with Tab, the boxes too.
    setTabOrder(txtEmpNo1, txtEmpNo2);
    setTabOrder(txtEmpNo2, chkIncludeInactiveEmps);
    setTabOrder(chkIncludeInactiveEmps, spnYr);
    setTabOrder(spnYr, chkVacation);
    setTabOrder(chkVacation, chkHoliday);
    setTabOrder(chkHoliday, cmdPrint);
    setTabOrder(cmdPrint, cmdExit);

    connect(chkVacation, &QCheckBox::toggled, this, [this](bool on) {
        if (on) chkHoliday->setChecked(false);
    });
    connect(chkHoliday, &QCheckBox::toggled, this, [this](bool on) {
        if (on) chkVacation->setChecked(false);
    });
    return true;
}

bool py300frm::print_report() {
    const framework::AppGlobals& g = app()->globals();
    VacationReportRequest request;
    request.employees = {txtEmpNo1->value().toStdString(), txtEmpNo2->value().toStdString()};
    if (request.employees.reversed()) return false;
    request.report = chkVacation->isChecked()  ? VacationReport::YearToDateVacation
                     : chkHoliday->isChecked() ? VacationReport::YearToDateHoliday
                                               : VacationReport::Ledger;
    request.company = company_;
    request.companyName = g.gcdealername.toStdString();
    request.address = g.gcaddress.toStdString();
    request.includeInactive = chkIncludeInactiveEmps->isChecked();
    request.year = int(spnYr->value());
    request.today = Date::today();
    request.payrollManager = isPayrollManager(g.gcaccessoptions.toStdString());
    db::Session& data = *session();
    struct Closer {
        db::Session& data;
        ~Closer() { closeVacationReport(data); }
    } closer{data};
    const long long rows = buildVacationReport(data, request);
    const QString title = QString::fromStdString(vacationReportTitle(request.report));
    if (rows == 0) {
        this->note(title + ": nothing to list.");
        return true;
    }
    previewReport(*this, vacationReportLayout(request.report), "empList");
    this->note(title + ": " + QString::number(rows) + (rows == 1 ? " row." : " rows."));
    return true;
}

void registerPy300Form(FormRegistry& registry) {
    registry.add<py300frm>("misc/py300");
}

void addPy300Screen(shell::ScreenRegistry& screens) {
    screens.add(
        {.group = "Payroll", .caption = "Employee Vacation Pay Report", .formClass = "misc/py300"});
}

}  // namespace torq::payroll::ui
