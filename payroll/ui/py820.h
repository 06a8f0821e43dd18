// The screen `misc/py820`, "Modify T4s for Calendar Year": the chooser of
// the year and the employee whose T4 the edit form `misc/py821` opens.
#pragma once

#include "payroll/ui/t4_form_layout.h"

namespace torq::framework::ui {
class ccombobox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Modal, no arguments, no result. The employee list holds every employee of
// the company, active or not, then a blank row, read when it first opens;
// nothing is chosen on opening. "OK" with no employee says on the status
// bar that one is to be chosen and puts the focus in the list; with one it
// opens the edit form and closes when that has closed.
class py820frm : public T4YearForm {
    Q_OBJECT

  public:
    py820frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::ccombobox* cboEmpNo = nullptr;

  protected:
    void run() override;
};

void registerPy820Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
