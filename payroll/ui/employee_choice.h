// The employee combos of the payroll screens: the payroll file screens'
// list of the company's active employees, and the From and To lists of the
// payroll reports over every employee; each gives number and name, read a
// window at a time when the list first opens, with a blank row last.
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

// The From and To lists of the payroll reports (`tmp1`): every employee of
// the company that is not deleted, active or not, in number order, the
// name cut at 40 characters (choiceListName), then the blank row that
// stands for no bound. A bound number not on file shows no row.
framework::ui::ccombobox::RowReader employeeRangeRows(std::function<db::Session&()> session,
                                                      std::string company);

}  // namespace torq::payroll::ui
