// The base container and non-visual object, and the class-name tests.
#include "framework/container.h"

#include <QMetaObject>

namespace torq::framework {

namespace {

QString stripNamespace(const char* qualified) {
    const QString name = QString::fromLatin1(qualified);
    // For "torq::framework::ccustom" the last separator is at 15, so the name starts at 17. A name
    // without a separator is returned whole.
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    return colon < 0 ? name : name.mid(colon + 2);
}

// Deletion is deferred so that the member function calling release() can still finish on a live
// object.
void releaseObject(QObject* object) {
    object->setParent(nullptr);
    object->deleteLater();
}

}  // namespace

ccustom::ccustom(QObject* parent) : QObject(parent) {}

void ccustom::release() {
    releaseObject(this);
}

ccontainer::ccontainer(QObject* parent) : QObject(parent) {}

void ccontainer::release() {
    releaseObject(this);
}

QString className(const QObject* object) {
    return object ? stripNamespace(object->metaObject()->className()) : QString();
}

bool IsA(const QObject* object, const QString& name) {
    if (!object) return false;
    const QString wanted = name.trimmed();
    // The walk includes QObject itself. A class lacking Q_OBJECT has no entry of its own and is
    // seen under its nearest base that has one.
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (stripNamespace(meta->className()).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace torq::framework
