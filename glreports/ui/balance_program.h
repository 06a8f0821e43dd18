// The balance sheet's programs as the financial statement setup starts
// them: `progs/balance` (fourteen values, layout GL500), `progs/balancex`
// over several periods (thirteen, GL500X) and `progs/balancey`, the
// comparison of two period ranges (twenty, GL500Y): the refusals, the
// statement composed under the run progress with Cancel, and its delivery
// (preview, files or e-mail).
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

bool runBalancePeriods(framework::ui::cbaseform& form, const QVariantList& arguments,
                       const std::filesystem::path& graphics);
bool runBalanceComparison(framework::ui::cbaseform& form, const QVariantList& arguments,
                          const std::filesystem::path& graphics);

// Registers the balance sheet's runs, each the complete year-to-date
// statement of period 12 of the current year with the inventory movement,
// written as its layout's PDF in the run's folder: "balance_sheet"
// ("Balance Sheet", with the last year, GL500.pdf), "balance_periods"
// ("Balance Sheet Over Several Periods", GL500X.pdf) and
// "balance_comparison" ("Balance Sheet Comparison", periods 1 to 12 of the
// current year against the previous year, GL500Y.pdf).
void registerBalanceSheetRun(framework::RunRegistry& runs);

}  // namespace torq::glreports::ui
