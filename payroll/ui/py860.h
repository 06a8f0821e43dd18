// The screen `misc/py860`, "Print Federal T4 Summary": the year and "OK",
// which previews the employer's federal summary (federalT4Summary) over the
// slips an all-employee federal run gives, through `PY860`.
#pragma once

#include "payroll/ui/t4_form_layout.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::payroll::ui {

// Modal, no arguments, no result. "OK" previews and closes; a year without
// a slip says so on the status bar and closes; an employer without its
// business number, contact name or telephone (t4SummaryRefusals) is shown
// in a stop box naming where each is set, said on the status bar, and
// nothing is printed.
class py860frm : public T4YearForm {
    Q_OBJECT

  public:
    py860frm(const framework::ui::FormContext& context, QVariant* argument);

    void print_report();

  protected:
    void run() override;
};

void registerPy860Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
