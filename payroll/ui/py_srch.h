// The employee picker misc/py_srch (form frmPy_Srch, "Employee Look-Up"),
// opened by the direct cheque screen's "Employee File" with no argument: the
// company's active employees by number with their names, read a window at
// a time. "Select" (or a double click) returns the chosen row's record
// number in `py001` (a qlonglong); "Exit" and closing the window return 0.
#pragma once

#include <QVariant>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccommandbutton;
class FormRegistry;
class cgrid;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

class frmPy_Srch : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frmPy_Srch(const framework::ui::FormContext& context, QVariant* argument);
    ~frmPy_Srch() override;
    bool Init() override;
    void Destroy() override;

    framework::ui::cgrid* lstEmployees = nullptr;
    framework::ui::ccommandbutton *cmdSelect = nullptr, *cmdExit = nullptr;

    void cmdSelectClick();

  private:
    std::string company_;
    bool all_ = false;  // inactive employees listed too
};

// Adds "misc/py_srch" to `registry`.
void registerEmployeePicker(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
