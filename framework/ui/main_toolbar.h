// The main toolbar `tbrDefaultAdminToolBar`, captioned "Torq Toolbar": every
// user works with it from login to logout. Its buttons reopen the main-menu
// form, open the reminder agenda, the master reports, the report layout
// designer and the splash form, and log the user out.
#pragma once

#include <functional>

#include "framework/ui/toolbar_base.h"

namespace torq::framework::ui {

// The main-menu procedures the main toolbar calls.
struct MainMenuProcedures {
    // mainmenu_open(): opens the main-menu form of the connected company's
    // dealer type when none is open; does nothing (no restore either) when
    // one is open.
    std::function<void(const FormContext&)> mainmenu_open;
    // mainmenu(nWindowState): puts every open main-menu form in the window
    // state 0 normal, 1 minimised or 2 maximised.
    std::function<void(const FormContext&, int)> mainmenu;
};

// The procedures in force. They start as the rules above, where a form is a
// main-menu form when the first 9 characters of its upper-cased name are
// "MAIN_FORM" for dealer type "MA" and "KOVI_FORM" for any other; the
// company shell may put its own in place at start-up.
MainMenuProcedures& mainMenuProcedures();

// Opens the main-menu form when none is open, and brings an open one
// forward, also from where another button minimised it: the toolbar's
// "Main Menu" button and the Window menu's "Main Menu" bar.
void bringBackMainMenu(const FormContext& context);

class tbrDefaultAdminToolBar : public cadmintoolbar {
    Q_OBJECT

  public:
    explicit tbrDefaultAdminToolBar(QWidget* parent = nullptr);

    // Places the buttons, then docks at the top edge whatever position was
    // stored (the position is still stored when the toolbar goes).
    bool init() override;

    // "Main Menu": opens the main-menu form when none is open, and restores
    // and activates an open one, minimised or not.
    cadmintoolbarbutton* cmdTorqMenu = nullptr;
    cadmintoolbarbutton* cmdReminder = nullptr;
    cadmintoolbarbutton* cmdPrintReports = nullptr;
    ctoolbarbutton* cmdReportDesigner = nullptr;
    cadmintoolbarbutton* cmdHelp = nullptr;
    cadmintoolbarbutton* cmdLogout = nullptr;

  protected:
    void addmembers() override;
};

}  // namespace torq::framework::ui
