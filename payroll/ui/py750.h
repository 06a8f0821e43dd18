// The screen `misc/py750`, "Create Payroll Register": the company's open
// payroll files without a register number in payroll-number order, a tick
// per file, and "Update", which gives every ticked file still free one new
// register number from counter "016" (createPayrollRegister).
#pragma once

#include <QVariant>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccommandbutton;
class cgrid;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::payroll::ui {

class RegisterFileRows;

// Modal, no arguments, no result. Only the tick column can be changed.
// "Update" with nothing ticked (or no ticked file still free) does nothing;
// otherwise it asks, and on Yes numbers the files, says on the status bar
// which register they received and closes. "Cancel" clears the ticks,
// "Exit" closes, asking first while files are ticked.
class py750frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    py750frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;
    bool QueryUnload() override;

    framework::ui::cgrid* Grid1 = nullptr;
    framework::ui::ccommandbutton* cmdCreate = nullptr;  // "Update"
    framework::ui::ccommandbutton* Command1 = nullptr;   // "Cancel"
    framework::ui::ccommandbutton* cmdCancel = nullptr;  // "Exit"

    // Ticks or unticks list row `row` (0-based) as a click in its box does.
    void tick(int row, bool on);
    int ticked() const;
    void cmdCreateClick();
    void Command1Click();

  private:
    std::shared_ptr<RegisterFileRows> rows_;
    std::string company_;
};

void registerPy750Form(framework::ui::FormRegistry& registry);

}  // namespace torq::payroll::ui
