// The screen `misc/py810`, "Calculate T4s for Calendar Year": the year, the
// overwrite box and "OK", which asks, runs the calculation (calculateT4s)
// and says on the status bar how many T4s it wrote for the year.
#pragma once

#include "payroll/ui/t4_form_layout.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::payroll::ui {

// Modal, no arguments, no result. "OK" answered No closes writing nothing;
// answered Yes, calculates and closes.
class py810frm : public T4YearForm {
    Q_OBJECT

  public:
    py810frm(const framework::ui::FormContext& context, QVariant* argument);

    framework::ui::ccheckbox* chkCalculatedT4s = nullptr;

  protected:
    void run() override;
};

void registerPy810Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
