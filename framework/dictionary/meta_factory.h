// How the application object gets its meta manager: a factory, set once at
// start-up, that creates MetaMgr with no arguments (debug mode off, the
// installation's registry) on the application's location and message
// service. Without a location, or when MetaMgr refuses, the application
// goes on without one.
#pragma once

#include <functional>

namespace torq::framework {
class capplication;
}

namespace torq::dictionary {

class MetaMgr;

// Sets capplication's meta manager factory; `configure` (optional) runs on
// each new meta manager, for the screen layer's hooks.
void installMetaManagerFactory(
    std::function<void(MetaMgr& meta, framework::capplication& app)> configure = {});
// Takes the factory away again.
void removeMetaManagerFactory();

// The application's meta manager, or null.
MetaMgr* metaManagerOf(const framework::capplication* app);

}  // namespace torq::dictionary
