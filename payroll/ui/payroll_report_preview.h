// What the payroll report screens share: the From and To employee lists
// over every employee, and the preview of a report layout over a cursor the
// report built, with its note on the status bar.
#pragma once

#include <string>

namespace torq::framework::ui {
class cbaseform;
class ccombobox;
}  // namespace torq::framework::ui
class QWidget;

namespace torq::payroll::ui {

// A two-column employee list (number, name) named `name`, reading the
// company's employees through the form's session when it first opens.
framework::ui::ccombobox* employeeRangeList(framework::ui::cbaseform& form, QWidget* parent,
                                            const char* name, const std::string& company);

// Previews the layout `layout` over the cursor `alias` of the form's
// session; the status bar then says what was shown.
void previewReport(framework::ui::cbaseform& form, const std::string& layout,
                   const std::string& alias);

}  // namespace torq::payroll::ui
