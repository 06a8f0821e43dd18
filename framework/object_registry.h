// The compiled-in registry that creates the framework's objects by class
// name: collections add their members by class, the application object its
// children. Only names registered here can be created; no name read from
// data reaches any other code.
#pragma once

#include <QString>
#include <QVariantHash>
#include <functional>
#include <memory>

class QObject;

namespace torq::framework {

// Makes a new object of one class under `parent` (which may be null).
using ObjectFactory = std::function<QObject*(QObject* parent)>;

class ObjectRegistry {
  public:
    ObjectRegistry();
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // Registers (or replaces) the factory of a class; names compare without
    // regard to case.
    void add(const QString& className, ObjectFactory factory);
    bool contains(const QString& className) const;

    // Creates an object of the class under `parent`, names it `name`, sets
    // `properties` (the creation arguments: declared or dynamic properties
    // by name) and runs its invokable `init()` when it has one. Returns
    // null, leaving nothing behind, for an unknown class, a factory that
    // gives no object, or an `init()` that answers false. An error thrown by
    // `init()` goes on to the caller, and the object is destroyed first. The
    // caller (or `parent`) owns the object.
    QObject* create(const QString& className, const QString& name, QObject* parent,
                    const QVariantHash& properties = {}) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The registry of the running program, holding the framework core's own
// classes ("CReferenceCollection", "CToolbarCollection", "CChildCollection"
// and the other creatable core classes, the data environments, cursors and
// relations of the catalogue and the data behaviours); other layers add
// theirs at start.
ObjectRegistry& objectRegistry();

}  // namespace torq::framework
