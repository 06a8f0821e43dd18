// `progs/profit`, the profit and loss statement's program as the financial
// statement setup starts it: its fifteen values, the refusals, the
// statement composed under the run progress with Cancel, and its delivery
// (preview, files or e-mail) on the mode's layout GL600, GL600A or GL600B.
#pragma once

#include <QVariant>
#include <filesystem>

namespace torq::framework {
class RunRegistry;
}
namespace torq::framework::ui {
class cbaseform;
}

namespace torq::glreports::ui {

// Runs the profit and loss statement of `arguments` from the screen `form`.
// False when the user cancelled the run: nothing was shown, written or sent.
bool runProfitLoss(framework::ui::cbaseform& form, const QVariantList& arguments,
                   const std::filesystem::path& graphics);

// Registers the statement's run ("profit_loss", caption "Profit & Loss
// Statement"): period 12 of the current year with the budget, the last year
// and the foreign exchange restatement, written as GL600B.pdf in the run's
// folder.
void registerProfitLossRun(framework::RunRegistry& runs);

}  // namespace torq::glreports::ui
