// The screen `misc/py780`, "Update Payroll Register": the company's open
// payroll files that have a register number, one row per file in
// payroll-number order, the fiscal period and year to post into, and
// "Update", which posts the register of the highlighted file
// (post_payroll_register) and says on the status bar what it posted.
#pragma once

#include <QVariant>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "ledger/fiscal_year.h"
#include "shell/fiscal_calendar.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class cgrid;
class clabel;
class cspinner;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

class RegisterFileRows;

// Modal, no arguments, no result. The period starts at the company's
// current period (1 when outside 1 to 12); the two year boxes exclude each
// other. A closed period or the ledger integration off is refused with its
// message and the screen stays open; otherwise the question, then the run.
// A run refused (an account unset or missing from the chart, an employee
// not on file) shows why and writes nothing; the screen stays open.
class py780frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py780frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::cgrid* Grid1 = nullptr;
    framework::ui::clabel* lblPeriod = nullptr;
    framework::ui::cspinner* spn_period = nullptr;
    framework::ui::clabel* lblYear = nullptr;
    // Where the posting goes, and the pay's own period when it differs.
    framework::ui::clabel* lblPosting = nullptr;
    framework::ui::ccheckbox* chkPreviousYear = nullptr;
    framework::ui::ccheckbox* chkFutureYear = nullptr;
    framework::ui::ccommandbutton* cmdUpdate = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;  // "Cancel": no action
    framework::ui::ccommandbutton* cmdExit = nullptr;

    void post_payroll_register();

  private:
    ledger::FiscalYear chosenYear() const;
    void showPosting();

    std::shared_ptr<RegisterFileRows> rows_;
    std::optional<shell::FiscalCalendar> calendar_;
    std::string company_;
};

void registerPy780Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
