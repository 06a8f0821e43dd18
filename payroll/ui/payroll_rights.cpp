// The payroll manager's right to the screens of employees' numbers.
#include "payroll/ui/payroll_rights.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/security.h"
#include "framework/ui/cbaseform.h"
#include "payroll/employees.h"

namespace torq::payroll::ui {

bool mayOpenEmployeePay(const framework::capplication& app) {
    if (!app.lsecurity) return true;
    const framework::AppGlobals& g = app.globals();
    if (framework::isSupervisor(g.gcid)) return true;
    if (const framework::csecurity* security = app.oSecurity())
        if (security->lAdministrator()) return true;
    return isPayrollManager(g.gcaccessoptions.toStdString());
}

QString employeePayRefusal(const QString& screen) {
    return screen +
           " shows employees' social insurance numbers, pay or bank accounts: it opens only for a "
           "payroll manager (position 31 of the access options on Users and Rights set to 1) or "
           "an administrator.";
}

bool openedForPayrollManager(framework::ui::cbaseform& form, const QString& screen) {
    framework::capplication* app = form.app();
    if (!app || mayOpenEmployeePay(*app)) return true;
    const QString why = employeePayRefusal(screen);
    form.messages().messageBox(why, framework::mb::kOk + framework::mb::kStop, screen);
    return false;
}

}  // namespace torq::payroll::ui
