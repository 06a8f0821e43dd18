// The class registry and the framework core's creatable classes.
#include "framework/object_registry.h"

#include <QHash>
#include <QMetaMethod>
#include <QObject>

#include "framework/cbizness.h"
#include "framework/collections.h"
#include "framework/data_behaviours.h"
#include "framework/database_catalogue.h"
#include "framework/environment.h"
#include "framework/utility.h"
#include "framework/vbizness.h"

namespace torq::framework {

struct ObjectRegistry::Impl {
    QHash<QString, ObjectFactory> factories;  // by upper-cased class name
};

ObjectRegistry::ObjectRegistry() : impl_(std::make_unique<Impl>()) {}
ObjectRegistry::~ObjectRegistry() = default;

void ObjectRegistry::add(const QString& className, ObjectFactory factory) {
    impl_->factories.insert(className.trimmed().toUpper(), std::move(factory));
}

bool ObjectRegistry::contains(const QString& className) const {
    return impl_->factories.contains(className.trimmed().toUpper());
}

QObject* ObjectRegistry::create(const QString& className, const QString& name, QObject* parent,
                                const QVariantHash& properties) const {
    const auto it = impl_->factories.constFind(className.trimmed().toUpper());
    if (it == impl_->factories.cend()) return nullptr;
    QObject* object = (*it)(parent);
    if (!object) return nullptr;
    object->setObjectName(name);
    for (auto p = properties.cbegin(); p != properties.cend(); ++p)
        object->setProperty(p.key().toLatin1().constData(), p.value());
    const int init = object->metaObject()->indexOfMethod("init()");
    if (init >= 0) {
        bool ok = false;
        bool invoked = false;
        const QMetaMethod method = object->metaObject()->method(init);
        try {
            invoked = method.returnType() == QMetaType::Bool &&
                      method.invoke(object, Qt::DirectConnection, Q_RETURN_ARG(bool, ok));
        } catch (...) {
            // A second step that fails by an error leaves no half-made
            // object behind, neither a member of `parent` nor an orphan.
            delete object;
            throw;
        }
        if (!invoked || !ok) {
            delete object;
            return nullptr;
        }
    }
    return object;
}

namespace {

void addCoreClasses(ObjectRegistry& r) {
    r.add(QStringLiteral("CChildCollection"),
          [](QObject* parent) { return new cchildcollection(parent); });
    r.add(QStringLiteral("CReferenceCollection"),
          [](QObject* parent) { return new creferencecollection(parent); });
    r.add(QStringLiteral("CToolbarCollection"),
          [](QObject* parent) { return new ctoolbarcollection(parent); });
    r.add(QStringLiteral("CGlobalEnvironment"), [](QObject* parent) {
        const auto* host = dynamic_cast<const EnvironmentHost*>(parent);
        return new cglobalenvironment(host ? host->environmentSources() : EnvironmentSources{},
                                      parent);
    });
    r.add(QStringLiteral("cfiletools"), [](QObject* parent) { return new cfiletools(parent); });
    r.add(QStringLiteral("cdeloader"), [](QObject* parent) { return new cdeloader(parent); });
    addDataEnvironmentClasses(r);
    addDataBehaviourClasses(r);
    addBusinessObjectClasses(r);
    addFrameworkBusinessObjectClasses(r);
}

}  // namespace

ObjectRegistry& objectRegistry() {
    static ObjectRegistry registry;
    static const bool filled = (addCoreClasses(registry), true);
    (void)filled;
    return registry;
}

}  // namespace torq::framework
