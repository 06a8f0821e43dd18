// The company's payroll tax settings `py007`: its provincial health
// insurance rates, its workplace-insurance codes and rates and the personal
// exemptions it gives its employees' claims.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::payroll {

// Declares `py007` in the company database (schema step 17), one row per
// company, order PY007A = `py700`: `py700` company C(5); `py701` and
// `py702` the health insurance rates in percent outside and in Quebec
// N(7,3); `py703`, `py705`, `py707` the workplace-insurance classification
// codes C(8), each followed by its rate per $100 (`py704`, `py706`,
// `py708`, N(7,3)); `py709` the workplace-insurance account C(15);
// `py710` and `py711` the federal and provincial fixed tax percents
// N(7,3); `py712` and `py713` the federal and provincial personal
// exemptions in whole dollars N(6).
void declareTaxSettings(db::Catalogue& catalogue);

inline constexpr int kTaxSettingsStep = 17;

}  // namespace torq::payroll
