// The company's lookup tables, kept beside the postal codes below every
// subsystem that reads them. For now the make and model types `mt001`:
// `mt100` company C(5), `mt101` code C(5), `mt102` description C(100) and
// its 24 G/L account fields C(8) (`mt115` to `mt129`, `mt145`, `mt146`,
// `mt148` to `mt154`), order `MT001A` = company + code; schema step 3.
#pragma once

namespace torq::db {
class Catalogue;
}

namespace torq::shell {

void declareLookupTables(db::Catalogue& catalogue);

}  // namespace torq::shell
