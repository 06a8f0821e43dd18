// The employee picker misc/py_srch (form frmPy_Srch, "Employee Look-Up"),
// opened by the direct cheque screen's "Employee File" with no argument: the
// company's active employees by number with their names, read a window at
// a time. "Select" (or a double click) returns the chosen row's record
// number in `py001` (a qlonglong); "Exit" and closing the window return 0.
#pragma once

#include <QVariant>

#include "framework/ui/record_picker.h"

namespace torq::framework::ui {
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

class frmPy_Srch : public framework::ui::cpickerform {
    Q_OBJECT

  public:
    frmPy_Srch(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cgrid* lstEmployees = nullptr;

  private:
    std::string company_;
    bool all_ = false;  // inactive employees listed too
};

// Adds "misc/py_srch" to `registry`.
void registerEmployeePicker(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
