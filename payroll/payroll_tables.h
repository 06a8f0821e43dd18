// The payroll tables, declared once as data: for now the company field and
// the G/L account fields of the employees `py001`, the payroll register
// history `py005` and the payroll G/L accounts `py006`, which renaming an
// account rewrites. The payroll screens complete them.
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
void declareTables(db::Catalogue& catalogue);

}  // namespace torq::payroll
