// The standard menu `cmainmenu`: the pads File, Edit, Administration,
// Navigation, Window and Help with their popups and bars (and Utilities in
// developer builds). The File and Navigation bars work on the active form
// through its toolbar or its own operations; the Edit bars are the toolkit's
// commands on the current control; the Window pad lists the open forms.
#pragma once

#include "framework/ui/menu_system.h"

namespace torq::framework {
class ObjectRegistry;
}

namespace torq::framework::ui {

// The standard menu; "MainMenu", the application's menu class, is one too.
class cmainmenu : public cmenu {
    Q_OBJECT

  public:
    explicit cmainmenu(QObject* parent = nullptr);
    // The pads in menu-bar order; returns their number.
    int loadchildren() override;
};

// The standard menu's pads in menu-bar order, and the File pad's bars, as
// children tables (class and member name): an application menu builds its
// own on them.
QList<cchildcollection::Child> standardPads();
QList<cchildcollection::Child> standardFileBars();

// Registers the menu system's classes (cseparatorbar, CWindowBar), the
// standard menu under "cmainmenu" and "MainMenu", and every standard pad,
// popup and bar under its class name (cfilepad, cfilepopup, cfilenewbar ...,
// and cfilesystembar, a File bar shown only to administrators). The standard
// pads, popups and bars are configured objects of the base classes cpad,
// cpopup and cbar.
void registerStandardMenus(ObjectRegistry& registry);

}  // namespace torq::framework::ui
