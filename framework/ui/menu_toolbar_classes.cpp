// Registration of the menu and toolbar classes.
#include "framework/ui/menu_toolbar_classes.h"

#include "framework/object_registry.h"
#include "framework/ui/main_toolbar.h"
#include "framework/ui/qvx_menus.h"
#include "framework/ui/std_menus.h"
#include "framework/ui/toolbar_local.h"
#include "framework/ui/toolbar_qvx.h"

namespace torq::framework::ui {

namespace {

// Toolbars are widgets: the main window becomes their parent when they dock.
template <class Toolbar>
void addToolbar(ObjectRegistry& registry, const char* className) {
    // The factory ignores the parent it is handed, so each toolbar starts without an owner and
    // whoever asks for it must keep it until it docks.
    registry.add(QString::fromLatin1(className), [](QObject*) -> QObject* { return new Toolbar; });
}

}  // namespace

void registerMenuAndToolbarClasses(ObjectRegistry& registry) {
    registerStandardMenus(registry);
    registerQvxMenus(registry);
    // The text is the key the factory is filed under and stands apart from the C++ type: renaming
    // a class here must leave its text alone, or forms that name it no longer find it.
    addToolbar<ctoolbar>(registry, "ctoolbar");
    addToolbar<cadmintoolbar>(registry, "cadmintoolbar");
    addToolbar<cnavtoolbar>(registry, "cnavtoolbar");
    addToolbar<tbrlocal>(registry, "tbrlocal");
    addToolbar<tbrDefaultAdminToolBar>(registry, "tbrDefaultAdminToolBar");
    addToolbar<tbrreadonly>(registry, "tbrreadonly");
    addToolbar<tbrreadonlylocal>(registry, "tbrreadonlylocal");
    addToolbar<tbrqvxlocal>(registry, "tbrqvxlocal");
    addToolbar<tbrqvxlocaltext>(registry, "tbrqvxlocaltext");
}

}  // namespace torq::framework::ui
