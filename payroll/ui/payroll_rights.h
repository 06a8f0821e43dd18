// Who opens the payroll screens that show or change an employee's social
// insurance number, pay or bank account: a payroll manager (position 31 of
// the user's access options), an administrator or SUPERVISOR. Every other
// user is refused with the right that is missing. While the program runs
// without security (no sign-in), every screen opens.
#pragma once

#include <QString>

namespace torq::framework {
class capplication;
}
namespace torq::framework::ui {
class cbaseform;
}

namespace torq::payroll::ui {

bool mayOpenEmployeePay(const framework::capplication& app);

// "<screen> shows employees' social insurance numbers, pay or bank
// accounts: it opens only for a payroll manager (position 31 of the
// access options on Users and Rights set to 1) or an administrator."
QString employeePayRefusal(const QString& screen);

// For a form's Init: true when the signed-in user may open `screen`;
// otherwise says why in a message and returns false, so that the form does
// not open.
bool openedForPayrollManager(framework::ui::cbaseform& form, const QString& screen);

}  // namespace torq::payroll::ui
