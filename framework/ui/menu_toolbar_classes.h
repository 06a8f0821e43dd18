// The menu and toolbar classes the application creates by name: the
// standard menu with its pads, popups and bars, and the toolbar classes that
// forms name in cToolbar and the application in cmaintoolbarclass.
#pragma once

namespace torq::framework {
class ObjectRegistry;
}

namespace torq::framework::ui {

// Registers them (again, harmlessly, on every call): the menu classes of
// registerStandardMenus and the toolbars ctoolbar, cadmintoolbar,
// cnavtoolbar, tbrlocal and tbrDefaultAdminToolBar.
void registerMenuAndToolbarClasses(ObjectRegistry& registry);

}  // namespace torq::framework::ui
