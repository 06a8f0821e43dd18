// The screen `misc/py830`, "Print T4 Journal for Calendar Year": the year,
// the box that lists the employees left off the remittance form too, and
// "OK", which previews the journal (t4JournalLines) through `PY830`.
#pragma once

#include "payroll/ui/t4_form_layout.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::payroll::ui {

// Modal, no arguments, no result. "OK" previews and closes; a year without
// a T4 to list says so on the status bar and closes.
class py830frm : public T4YearForm {
    Q_OBJECT

  public:
    py830frm(const framework::ui::FormContext& context, QVariant* argument);

    framework::ui::ccheckbox* chkNonPayrollT4s = nullptr;

    void print_report();

  protected:
    void run() override;
};

void registerPy830Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
