// The screen `misc/py830`, "Print T4 Journal for Calendar Year": the year,
// the box that lists the employees left off the remittance form too, and
// "OK", which previews the journal (t4JournalLines) through `PY830`.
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
// a T4 to list says so on the status bar and closes.
class py830frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py830frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cspinner* spnYr = nullptr;
    framework::ui::ccheckbox* chkNonPayrollT4s = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

    void print_report();

  private:
    std::string company_;
};

void registerPy830Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
