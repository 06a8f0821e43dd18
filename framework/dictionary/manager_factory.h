// The compiled-in extension manager classes, by class name. A registry row
// of MdxReg only picks one of them by its cClassName: no file it names is
// ever loaded (mLibPath and cLibName are not read), and a class that is not
// registered here leaves the meta manager without that member.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace torq::dictionary {

class basemgr;

using ManagerMaker = std::function<std::unique_ptr<basemgr>()>;

// Adds or replaces a class; names compare without regard to case. The base
// class "basemgr" is always there (it refuses to be created).
void registerManagerClass(const QString& className, ManagerMaker maker);
void unregisterManagerClass(const QString& className);
// A new manager of the class, or null for an unknown class.
std::unique_ptr<basemgr> makeManager(const QString& className);

}  // namespace torq::dictionary
