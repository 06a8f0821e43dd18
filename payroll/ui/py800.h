// The screen `misc/py800`, "Employee T4s": the T4 control panel. One of six
// choices and "OK": the panel hides, opens the chosen screen, and closes
// when it has closed.
#pragma once

#include <QVariant>
#include <array>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccommandbutton;
class coptiongroup;
class FormRegistry;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payroll::ui {

// Modal, no arguments, no result. The first choice is chosen on opening;
// the file boxes are shown but disabled.
class py800frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    static constexpr int kChoices = 6;
    // The screen each choice opens, in the order of the choices.
    static const std::array<const char*, kChoices> kScreens;

    py800frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    framework::ui::coptiongroup* optT4s = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccommandbutton* cmdOK = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

    void cmdOkClick();
};

void registerPy800Form(framework::ui::FormRegistry& registry);
// Its entry on the main menu's Payroll page.
void addPy800Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
