// The payroll G/L integration accounts screen `misc/py210`, "G/L
// Integration Accounts": 24 drop-downs over the company's record `py006`,
// each offering the chart accounts of its kind and a blank entry, with Save
// and Cancel.
#pragma once

#include <QVariant>
#include <array>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payroll/payroll_gl_accounts.h"

namespace torq::framework::ui {
class ccombobox;
class FormRegistry;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payroll::ui {

// Modal, no result; its argument, a field ("py604") a refused posting
// needs, puts the focus on that field's drop-down. Opening makes the company's record when it
// has none (kept on Cancel too). A stored code that its list no longer
// offers (an account made in-active or deleted since) shows as "<code> (not
// listed)" and stays as it is unless another entry is chosen. Save writes
// all 24 fields when an entry was chosen since opening, else nothing, and
// closes; Cancel and the close box ask before dropping a choice.
class py210 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    py210(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    bool QueryUnload() override;

    void save();
    void cancel();
    // The drop-down of field `n` (0 for py601 .. 23 for py624).
    framework::ui::ccombobox* picker(int n) const { return pickers_[n]; }

  private:
    std::string company_;
    std::string openOn_;
    std::array<framework::ui::ccombobox*, kPayrollAccountCount> pickers_{};
};

// The question asked before a choice is dropped.
extern const char* const kDropAccountsQuestion;

void registerPy210Form(framework::ui::FormRegistry& forms);
// Its entry on the main menu's Payroll page.
void addPy210Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
