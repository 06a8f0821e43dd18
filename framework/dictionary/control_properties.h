// The properties a control offers the data dictionary: named QObject
// properties, declared or dynamic, found without regard to letter case. A
// control "has" a property when it declares it or carries it dynamically;
// the managers read and write only what a control has and leave the rest.
#pragma once

#include <QVariant>

class QObject;

namespace torq::dictionary {

// Whether the control has the property.
bool hasControlProperty(const QObject* object, const char* name);
// The property's value; invalid when the control has none (a declared
// property that reads nothing gives an empty text).
QVariant controlProperty(const QObject* object, const char* name);
// Writes a property the control has; false (nothing written) when it has
// none or refuses the value.
bool setControlProperty(QObject* object, const char* name, const QVariant& value);
// Whether a property value counts as empty: invalid, null, blank text,
// zero or false.
bool isEmptyProperty(const QVariant& value);

}  // namespace torq::dictionary
