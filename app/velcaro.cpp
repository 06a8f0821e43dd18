// The application's class of the application object.
#include "app/velcaro.h"

namespace torq::app {

velcaro::velcaro(const framework::ApplicationEnvironment& env, const Screen& screen)
    : qvxapplication(env, screen) {
    lsecurity = true;
}

}  // namespace torq::app
