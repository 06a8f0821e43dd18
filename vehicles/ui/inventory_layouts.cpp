// The inventory report layouts, loaded by name.
#include "vehicles/ui/inventory_layouts.h"

#include "framework/program_folders.h"
#include "platform/report/layout_file.h"

namespace torq::vehicles::ui {

report::Layout inventoryLayout(const db::Location* location, const std::string& name) {
    return report::LayoutStore(framework::layoutFolders(location)).load(name);
}

}  // namespace torq::vehicles::ui
