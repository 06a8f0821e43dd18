// The employee combo of the payroll screens: the company's active (or all)
// employees, number and name, read a window at a time when the list first
// opens, with a blank row last.
#pragma once

#include <functional>
#include <string>

#include "framework/ui/ccontrls.h"

namespace torq::db {
class Session;
}

namespace torq::payroll::ui {

// The reader of such a combo; `session` gives the form's session when the
// list is read. A bound number not on file shows no row.
framework::ui::ccombobox::RowReader activeEmployeeRows(std::function<db::Session&()> session,
                                                       std::string company);
// The same over every employee of the company, active or not, when
// `inactiveToo`.
framework::ui::ccombobox::RowReader employeeRows(std::function<db::Session&()> session,
                                                 std::string company, bool inactiveToo);

}  // namespace torq::payroll::ui
