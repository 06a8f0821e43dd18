// Case-insensitive access to the declared and dynamic properties of a control.
#include "framework/dictionary/control_properties.h"

#include <QMetaProperty>
#include <QObject>

namespace torq::dictionary {

namespace {

// A property spelt exactly as asked wins over one that differs only in
// case (a toolkit's "inputMask" is not the dictionary's "InputMask").
int declaredIndex(const QMetaObject* meta, const char* name) {
    if (const int exact = meta->indexOfProperty(name); exact >= 0) return exact;
    // The count takes in inherited properties, base class first, so where two names differ from
    // the one asked only in case, the base class's property is found.
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (qstricmp(meta->property(i).name(), name) == 0) return i;
    return -1;
}

// Gives the name as the object spells it, because QObject::property and setProperty match dynamic
// names letter for letter. An empty result means no match.
QByteArray dynamicName(const QObject* object, const char* name) {
    for (const QByteArray& dynamic : object->dynamicPropertyNames())
        if (qstricmp(dynamic.constData(), name) == 0) return dynamic;
    return {};
}

}  // namespace

bool hasControlProperty(const QObject* object, const char* name) {
    if (!object) return false;
    return declaredIndex(object->metaObject(), name) >= 0 || !dynamicName(object, name).isEmpty();
}

QVariant controlProperty(const QObject* object, const char* name) {
    if (!object) return {};
    const QMetaObject* meta = object->metaObject();
    if (const int i = declaredIndex(meta, name); i >= 0) {
        const QVariant v = meta->property(i).read(object);
        // An invalid result is kept for "no such property", so a declared property that reads
        // nothing answers with an empty text.
        return v.isValid() ? v : QVariant(QString());
    }
    const QByteArray dynamic = dynamicName(object, name);
    return dynamic.isEmpty() ? QVariant() : object->property(dynamic.constData());
}

bool setControlProperty(QObject* object, const char* name, const QVariant& value) {
    if (!object) return false;
    const QMetaObject* meta = object->metaObject();
    if (const int i = declaredIndex(meta, name); i >= 0) {
        QMetaProperty p = meta->property(i);
        QVariant v = value;
        // A value of another type is converted before the write: the text "12" reaches an integer
        // property as 12, while "abc" is refused here. A property declared as QVariant takes the
        // value unconverted.
        if (p.metaType() != value.metaType() && p.metaType().id() != QMetaType::QVariant &&
            !v.convert(p.metaType()))
            return false;
        return p.write(object, v);
    }
    const QByteArray dynamic = dynamicName(object, name);
    // setProperty would create a dynamic property under an unknown name, so a missing one must be
    // refused first.
    if (dynamic.isEmpty()) return false;
    object->setProperty(dynamic.constData(), value);
    // setProperty returns false for a dynamic property even when it stored the value, so its
    // result says nothing here.
    return true;
}

bool isEmptyProperty(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return true;
    switch (value.metaType().id()) {
        case QMetaType::QString:
            return value.toString().trimmed().isEmpty();
        case QMetaType::Bool:
            return !value.toBool();
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return value.toDouble() == 0;
        default:
            // Other types are judged by their text form; one that QVariant cannot turn into text
            // counts as empty.
            return value.toString().trimmed().isEmpty();
    }
}

}  // namespace torq::dictionary
