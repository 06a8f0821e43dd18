// The application object's meta manager.
#include "framework/dictionary/meta_factory.h"

#include "framework/application.h"
#include "framework/dictionary/metamgr.h"

namespace torq::dictionary {

// Hooks the meta manager into the application object: the installed factory builds one on the
// application's location and runs `configure` on it before handing it over, and a checked cast
// gets it back from the application later.
void installMetaManagerFactory(std::function<void(MetaMgr&, framework::capplication&)> configure) {
    framework::capplication::setMetaManagerFactory(
        [configure](framework::capplication& app) -> QObject* {
            const db::Location* location = app.environment().location;
            if (!location) return nullptr;
            std::unique_ptr<MetaMgr> meta = MetaMgr::create(*location, &app.messages());
            if (!meta) return nullptr;
            if (configure) configure(*meta, app);
            // Ownership leaves the unique_ptr here and passes to the receiver of the raw pointer.
            return meta.release();
        });
}

void removeMetaManagerFactory() {
    framework::capplication::setMetaManagerFactory({});
}

MetaMgr* metaManagerOf(const framework::capplication* app) {
    return app ? qobject_cast<MetaMgr*>(app->oMetaMgr) : nullptr;
}

}  // namespace torq::dictionary
