// The payroll tax settings screen `misc/py200`, "Canadian Tax Calculations":
// the company's health insurance rates, workplace-insurance classes and
// rates and account, fixed tax percents and personal exemptions (`py007`),
// the year's fixed pension and insurance figures as text, and Update, which
// gives every active employee the exemptions on the screen as claims.
#pragma once

#include <QVariant>
#include <array>
#include <string>

#include "framework/ui/cbaseform.h"
#include "payroll/tax_settings.h"
#include "platform/value/value.h"

namespace torq::framework::ui {
class ccombobox;
class clabel;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payroll::ui {

// Modal, no argument, no result; every control is reached by Tab. Opening
// makes the company's row when it has none (kept on Cancel too). Save
// writes the thirteen settings when something was edited since opening,
// else nothing, and closes; Cancel and the close box ask before dropping an
// edit. Update asks, then sets the claims of the company's active employees
// to the two exemption boxes as they stand, saved or not, in one unit,
// showing each employee as it goes; the status bar says how many. The
// screen stays open after Update.
class py200 : public framework::ui::cbaseform {
    Q_OBJECT
  public:
    py200(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
    bool QueryUnload() override;

    void save();
    void cancel();
    void update();
    // Fills the fixed texts from the tax-year section in force on `day`,
    // the installation's own file beside the program's, with the file it
    // comes from and whether its figures are provisional; a year without
    // one says so in their place. Opening uses today.
    void showYear(Date day);

    // The settings as the boxes hold them.
    TaxSettings shown() const;

    framework::ui::ctextbox* health = nullptr;        // py701
    framework::ui::ctextbox* healthQuebec = nullptr;  // py702
    std::array<framework::ui::ccombobox*, 3> wsibCode{};
    std::array<framework::ui::ctextbox*, 3> wsibRate{};
    framework::ui::ctextbox* wsibAccount = nullptr;  // py709
    framework::ui::ctextbox* federalFixed = nullptr;
    framework::ui::ctextbox* provincialFixed = nullptr;
    framework::ui::ctextbox* federalExempt = nullptr;
    framework::ui::ctextbox* provincialExempt = nullptr;
    // The fixed texts of the year's figures, and the year's own line.
    std::array<framework::ui::clabel*, 9> figures{};
    framework::ui::clabel* year = nullptr;
    // Which file the year's figures come from (the full path on its tip),
    // and "PROVISIONAL ..." when they were read from copies alone.
    framework::ui::clabel* yearSource = nullptr;
    framework::ui::clabel* yearStatus = nullptr;

  private:
    std::string company_;
};

// The question Update asks, and the one asked before an edit is dropped.
extern const char* const kUpdateClaimsQuestion;
extern const char* const kDropTaxSettingsQuestion;

void registerPy200Form(framework::ui::FormRegistry& forms);
// Its entry on the main menu's Payroll page.
void addPy200Screen(shell::ScreenRegistry& screens);

}  // namespace torq::payroll::ui
