// The integration record screen `misc/gl_int`, "G/L Integration File": the
// supervisor's view of the company's `gl005` (current period, retained
// earnings, the default accounts and the percentage) and of the folder's
// period-closed flags `gl008`.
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

namespace torq::ledger::ui {

// Opened modally, without arguments or with the account field ("gl536") to
// open on: its page shown, the focus in its box; returns nothing. Refuses to open for
// any user but "SUPERVISOR". Each account is picked from the company's
// accounts or left blank; a closed period cannot be opened again. Save
// writes only what changed (saveIntegrationRecord) and closes the screen;
// a refusal shows its messages and keeps it open.
class gl_int : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    gl_int(const framework::ui::FormContext& context, QVariant* argument);
    ~gl_int() override;

    bool Init() override;
    void save();
    // Closing with accounts picked and not saved asks before dropping them.
    bool QueryUnload() override;

  private:
    struct State;
    std::unique_ptr<State> d_;
};

void registerGlIntForm(framework::ui::FormRegistry& registry);
// Its entry on the main menu's Accounting page; the screen itself lets only
// the supervisor in.
void registerGlIntScreen(shell::ScreenRegistry& screens);

}  // namespace torq::ledger::ui
