// The application menu `MainMenu`: the standard pads with a File pad that
// also changes the password and opens the framework's report list, and the
// administration pads: System (users and rights, login journal, error log,
// audit trail), Options (find, list, order, filter and clear filter on the
// active form; cascade; new window) and, in debug builds only, the
// developer pad with debug notes and the error-handling switches.
#pragma once

#include "framework/ui/menu_system.h"

namespace torq::framework {
class ObjectRegistry;
}

namespace torq::framework::ui {

class qvxmainmenu : public cmenu {
    Q_OBJECT

  public:
    explicit qvxmainmenu(QObject* parent = nullptr);
    int loadchildren() override;
};

// Registers "MainMenu" as qvxmainmenu and every pad, popup and bar it uses
// under its class name (qvxsystempad, cqvxfilterbar ...). Runs after the
// standard menus are registered, whose "MainMenu" it replaces.
void registerQvxMenus(ObjectRegistry& registry);

}  // namespace torq::framework::ui
