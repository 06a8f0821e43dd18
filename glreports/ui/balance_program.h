// `progs/balance`, the balance sheet's program as the financial statement
// setup starts it: its fourteen values, the refusals, the statement
// composed under the run progress with Cancel, and its delivery (preview,
// files or e-mail) on layout GL500.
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

// Runs the balance sheet of `arguments` from the screen `form` (its session,
// messages and progress window). False when the user cancelled the run:
// nothing was shown, written or sent.
bool runBalanceSheet(framework::ui::cbaseform& form, const QVariantList& arguments,
                     const std::filesystem::path& graphics);

// Registers the balance sheet's run ("balance_sheet", caption "Balance
// Sheet"): the complete year-to-date statement of period 12 of the current
// year with the last year and the inventory movement, written as GL500.pdf
// in the run's folder.
void registerBalanceSheetRun(framework::RunRegistry& runs);

}  // namespace torq::glreports::ui
