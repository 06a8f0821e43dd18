// The roots of the framework's objects: the base container `ccontainer` and
// the base non-visual object `ccustom`, with the class-name tests that the
// collections and the class registry rely on.
#pragma once

#include <QObject>
#include <QString>

namespace torq::framework {

// The class version every framework class reports through `cversion`.
inline constexpr const char* kClassVersion = "01.00.0001";

// Creation protocol shared by every class created by name (see
// object_registry.h): the object is constructed with its container as
// parent, named, and then its invokable `init()` runs; `init()` returning
// false fails the creation and the object is destroyed again.

// The base non-visual object: status messages, scope guards, the select
// saver, the file-name tools and the data behaviours derive from it.
class ccustom : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString cversion READ cversion CONSTANT)
  public:
    explicit ccustom(QObject* parent = nullptr);

    QString cversion() const { return QString::fromLatin1(kClassVersion); }
    // Second step of creation; false fails it. The base accepts.
    Q_INVOKABLE virtual bool init() { return true; }
    // Removes the object from its container at once and destroys it when
    // control returns to the event loop.
    Q_INVOKABLE void release();
};

// The base container: the collections and with them the application
// object, the business objects, the environments, the settings stores and
// the data-environment loader derive from it. It draws nothing: its
// border (none) belongs to the screens that place it.
class ccontainer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString cversion READ cversion CONSTANT)
  public:
    explicit ccontainer(QObject* parent = nullptr);

    QString cversion() const { return QString::fromLatin1(kClassVersion); }
    Q_INVOKABLE virtual bool init() { return true; }
    Q_INVOKABLE void release();
};

// The object's class name without its namespace ("ctoolbarcollection").
QString className(const QObject* object);

// True when `object` is of class `name` or derives from it: whole names,
// compared without regard to case. False for a null object.
bool IsA(const QObject* object, const QString& name);

}  // namespace torq::framework
