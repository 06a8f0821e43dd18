// The compiled-in manager classes.
#include "framework/dictionary/manager_factory.h"

#include <QHash>

#include "framework/dictionary/basemgr.h"
#include "framework/dictionary/qxmgr.h"
#include "framework/dictionary/tavkmgr.h"
#include "framework/dictionary/zrmgr.h"

namespace torq::dictionary {

namespace {

// Keeps one process-wide map from class names to maker functions, which registering, unregistering
// and making all go through. The map is filled at its first use, so a registration made during
// static start-up finds it ready. Names are trimmed and lower-cased on the way in, which makes
// "QXMgr " and "qxmgr" one class.
QHash<QString, ManagerMaker>& classes() {
    static QHash<QString, ManagerMaker> all = {
        {"basemgr", [] { return std::make_unique<basemgr>("basemgr"); }},
        {"tavkmgr", [] { return std::make_unique<tavkmgr>(); }},
        {"qxmgr", [] { return std::make_unique<qxmgr>(); }},
        {"zrdimgr", [] { return std::make_unique<zrdimgr>(); }},
        {"zrjnmgr", [] { return std::make_unique<zrjnmgr>(); }}};
    return all;
}

}  // namespace

void registerManagerClass(const QString& className, ManagerMaker maker) {
    classes().insert(className.trimmed().toLower(), std::move(maker));
}

void unregisterManagerClass(const QString& className) {
    // A request to remove the base class is ignored; removing a name that is not registered
    // changes nothing.
    if (className.trimmed().toLower() != "basemgr") classes().remove(className.trimmed().toLower());
}

std::unique_ptr<basemgr> makeManager(const QString& className) {
    auto it = classes().find(className.trimmed().toLower());
    if (it == classes().end()) return nullptr;
    return (*it)();
}

}  // namespace torq::dictionary
