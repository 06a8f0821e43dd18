// The year-end screen `misc/gl_yr` ("Year-End Procedure"): OK runs the
// rollover of the current fiscal year after a question; the supervisor's
// wider screen also offers Reverse, which gives the last rollover back while
// the new year holds no journal line at all.
#pragma once

#include <QVariant>
#include <functional>
#include <memory>

#include "framework/ui/cbaseform.h"
#include "ledger/period_end.h"

namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::ledger::ui {

// Opened modally without arguments; returns nothing. Reverse is shown only
// to "SUPERVISOR" and enabled only when gl003 held no row when the screen
// opened (the reversal tests it again). Both questions come before the run;
// any answer but Yes leaves the screen open. Each runs under the progress
// window, whose Cancel before the commit changes nothing. After OK the
// screen closes, also after a refusal; after a refused reversal it stays
// open.
class frm_YrEnd : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frm_YrEnd(const framework::ui::FormContext& context, QVariant* argument);
    ~frm_YrEnd() override;

    bool Init() override;
    void clickOk();
    void clickReverse();
    void clickCheckList();

  private:
    // The rollover or its reversal under the run's progress window, its
    // note `done` when it ran through.
    PeriodEndResult underProgress(
        const std::function<PeriodEndResult(const PeriodEndContext&)>& run, const QString& done);
    struct State;
    std::unique_ptr<State> d_;
};

void registerGlYrForm(framework::ui::FormRegistry& registry);
// Its entry on the main menu's Accounting page, under the period-end right.
void registerGlYrScreen(shell::ScreenRegistry& screens);

}  // namespace torq::ledger::ui
