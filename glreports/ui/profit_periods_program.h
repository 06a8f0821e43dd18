// The profit and loss statement's programs over several periods and for two
// period ranges, as the financial statement setup starts them:
// `progs/profitx` (the first fourteen values of `progs/profit`, layout
// GL600X) and `progs/profity` (twenty-one values, GL600Y): the refusals,
// the statement composed under the run progress with Cancel, and its
// delivery (preview, files or e-mail with "-PL.PDF").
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

// False when the user cancelled the run: nothing was shown, written or sent.
bool runProfitPeriods(framework::ui::cbaseform& form, const QVariantList& arguments,
                      const std::filesystem::path& graphics);
bool runProfitComparison(framework::ui::cbaseform& form, const QVariantList& arguments,
                         const std::filesystem::path& graphics);

// Registers their runs, period 12 of the current year restated, written as
// the layout's PDF in the run's folder: "profit_periods" ("Profit & Loss
// Statement Over Several Periods", GL600X.pdf) and "profit_comparison"
// ("Profit & Loss Statement Comparison", periods 1 to 12 of the current
// year against the previous year, GL600Y.pdf).
void registerProfitPeriodsRuns(framework::RunRegistry& runs);

}  // namespace torq::glreports::ui
