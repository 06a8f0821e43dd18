// The screen `misc/py860`, "Print Federal T4 Summary": the year and "OK",
// which previews the employer's federal summary (federalT4Summary) over the
// slips an all-employee federal run gives, through `PY860`.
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

// Modal, no arguments, no result. "OK" previews and closes; a year without
// a slip says so on the status bar and closes.
class py860frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py860frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cspinner* spnYr = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

    void print_report();

  private:
    std::string company_;
};

void registerPy860Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
