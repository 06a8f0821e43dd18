// The application's own class of the application object, goApp: the screen
// layer with the application's settings (a login is always required).
#pragma once

#include "framework/ui/qvxapplication.h"

namespace torq::app {

class velcaro : public framework::ui::qvxapplication {
    Q_OBJECT

  public:
    velcaro(const framework::ApplicationEnvironment& env, const Screen& screen);

    QString csplashbmp = "GRAPHICS\\LOGO.BMP";
    QString cwallpaperbmp;
    bool lfillwallpaper = true;
};

}  // namespace torq::app
