// What the data environments and data behaviours reach through the object
// that owns them (a form, a business object): the owner's data session, in
// which the environment opens its tables and the behaviour finds the
// selected cursor, and the application object goApp.
#pragma once

#include <QObject>

namespace torq::db {
class Session;
}

namespace torq::framework {

class capplication;

class DataSessionOwner {
  public:
    virtual ~DataSessionOwner() = default;
    // The owner's data session; null when it has none (no connected company).
    virtual db::Session* dataSession() = 0;
    // goApp; null without one.
    virtual capplication* application() const { return nullptr; }
};

// `object` itself or its nearest ancestor that owns a data session; null
// when none does.
inline QObject* dataOwnerObject(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent()) {
        if (dynamic_cast<const DataSessionOwner*>(o)) return const_cast<QObject*>(o);
    }
    return nullptr;
}

inline DataSessionOwner* dataOwnerOf(const QObject* object) {
    return dynamic_cast<DataSessionOwner*>(dataOwnerObject(object));
}

}  // namespace torq::framework
