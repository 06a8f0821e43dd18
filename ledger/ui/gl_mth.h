// The month-end screen `misc/gl_mth` ("Month-End Procedure"): OK closes the
// current period (and past period 12 rolls the year), the check box prints
// the period-end check list instead.
#pragma once

#include <QVariant>
#include <memory>

#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::ledger {
struct PeriodEndContext;
}

namespace torq::ledger::ui {

// Opened modally without arguments; returns nothing. The four-line note on
// the year end that follows shows at period 12. OK runs gl_mth, shows its
// refusals and closes; Cancel closes; the check box previews the check list
// (printCheckList) and closes without a month-end.
class frm_MthEnd : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_MthEnd(const framework::ui::FormContext& context, QVariant* argument);
    ~frm_MthEnd() override;

    bool Init() override;
    void clickOk();
    void clickCheckList();

  private:
    struct State;
    std::unique_ptr<State> d_;
};

// The signed-in user's period-end context (company, user, rights, today,
// progress as a notice of the form's message service).
PeriodEndContext periodEndContext(const framework::ui::cbaseform& form);
// Builds the check list (doc01) and previews the layout `gl_mth` over it.
void printCheckList(framework::ui::cbaseform& form);

void registerGlMthForm(framework::ui::FormRegistry& registry);
// Its entry on the main menu's Accounting page, under the period-end right.
void registerGlMthScreen(shell::ScreenRegistry& screens);

}  // namespace torq::ledger::ui
