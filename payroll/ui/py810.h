// The screen `misc/py810`, "Calculate T4s for Calendar Year": the year, the
// overwrite box and "OK", which asks, runs the calculation (calculateT4s)
// and says on the status bar how many T4s it wrote for the year.
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class cspinner;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

// Modal, no arguments, no result. "OK" answered No closes writing nothing;
// answered Yes, calculates and closes.
class py810frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py810frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cspinner* spnYr = nullptr;
    framework::ui::ccheckbox* chkCalculatedT4s = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

    void calculate();

  private:
    std::string company_;
};

void registerPy810Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
