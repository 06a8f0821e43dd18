// The application's class of the application object.
#include "app/velcaro.h"

#include "framework/object_registry.h"
#include "shell/ui/torqmenus.h"

namespace torq::app {

velcaro::velcaro(const framework::ApplicationEnvironment& env, const Screen& screen)
    : qvxapplication(env, screen) {
    lsecurity = true;
    // The application's menu: the standard pads with the department pads.
    shell::ui::registerCompanyMenus(framework::objectRegistry());
    cmainmenuclass = "torqmenu";
}

}  // namespace torq::app
