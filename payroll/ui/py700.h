// The screen `misc/py700`, "Payroll Entry Setup": the one door to the
// pay-run screens. The user ticks one of twelve boxes and presses "OK"; the
// panel hides, opens that box's screen, and closes when it has closed.
#pragma once

#include <QVariant>
#include <array>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payroll::ui {

// Modal, no arguments, no result. Ticking a box unticks the others; boxes 9
// and 10 are for "SUPERVISOR" only. "OK" with no box ticked closes and
// opens nothing. "LAST" shows the first three characters of the company's
// last internal number (lastInternalNumber).
class py700frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    static constexpr int kBoxes = 12;
    // The screen each box opens, in the order "OK" tests them.
    static const std::array<const char*, kBoxes> kScreens;

    py700frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    std::array<framework::ui::ccheckbox*, kBoxes> boxes{};
    framework::ui::ctextbox* txtLast = nullptr;
    framework::ui::ccommandbutton* cmdOk = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;

    // The box ticked (0-based), or -1.
    int ticked() const;
    void cmdOkClick();
};

void registerPy700Form(framework::ui::FormRegistry& registry);
// Its entry on the main menu's Payroll page.
void addPy700Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
