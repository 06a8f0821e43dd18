// The payroll tables, declared once as data: for now the company field and
// the G/L account fields of the employees `py001`, the payroll register
// history `py005` and the payroll G/L accounts `py006`, which renaming an
// account rewrites, and the bank settings `py002` whole. The payroll screens
// complete the others.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::payroll {

// Declares in the company database (schema step 3), each with its company
// field C(5) first and its account fields C(5), the width payroll keeps:
// - `py001`: `py125`, `py143`, `py159` to `py162`, `py1b1` to `py1b4`;
// - `py005`: `py512`, `py551` to `py554`;
// - `py006`: `py601` to `py624` (`py620` to `py624` the accrued accounts).
// - `py002` (schema step 9), one row per company, order PY002A = `py200`
//   company: the payroll block `py201` originator id C(10), `py202` file
//   creation number N(4), `py203` data centre C(5), `py204` short name
//   C(15), `py205` long name C(30), `py206` transit C(5), `py207` account
//   C(12); `py208` employer business number C(15); the payables block
//   `py209` originator id C(10), `py210` file creation number N(4), `py211`
//   to `py215` as `py203` to `py207`. The widths are those of the bank
//   file records.
void declareTables(db::Catalogue& catalogue);

// The schema step of `py002`.
inline constexpr int kBankSettingsStep = 9;

}  // namespace torq::payroll
