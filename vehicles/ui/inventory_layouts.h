// The layouts of the vehicle inventory reports, files in `output/`: the
// price lists, cost lists and gross-profit lists of the four families
// VE100, VE200, VE300 and VE700 with their "c", "p" and "bt" variants, the
// stock list VE400, the brochure VE500 and the aged list VE900. Each prints
// header1 in its page header and the rows of Inventory_Report in their
// order.
#pragma once

#include <string>

#include "platform/report/layout.h"

namespace torq::db {
class Location;
}

namespace torq::vehicles::ui {

// The layout of that name (letter case aside), from the installation's
// layouts of `location` (may be null) or the program's. Throws
// report::LayoutError for a name no folder holds.
report::Layout inventoryLayout(const db::Location* location, const std::string& name);

}  // namespace torq::vehicles::ui
