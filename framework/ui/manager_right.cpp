// The administrator's and the group manager's right to save managed settings.
#include "framework/ui/manager_right.h"

#include <QWidget>

#include "framework/app_globals.h"
#include "framework/app_users.h"
#include "framework/application.h"

namespace torq::framework::ui {

bool mayChangeManagedSettings(const capplication* app) {
    if (!app || !app->lsecurity) return true;
    if (isSupervisor(app->globals().gcid)) return true;
    return mayManageUsers(app->oSecurity());
}

bool offerSaveToManagers(const capplication* app, QWidget* save) {
    if (mayChangeManagedSettings(app)) return true;
    save->setEnabled(false);
    save->setToolTip(QString::fromUtf8(kManagersOnlyReason));
    return false;
}

}  // namespace torq::framework::ui
