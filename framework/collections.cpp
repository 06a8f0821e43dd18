// Child, reference and toolbar collections.
#include "framework/collections.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <algorithm>

#include "framework/object_registry.h"

namespace torq::framework {

namespace {

// QChar and QByteArray count as text beside QString, so they take the upper-cased comparison in
// matches() instead of the typed one.
bool isText(const QVariant& value) {
    const int type = value.typeId();
    return type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar;
}

// A property of the object by name without regard to case, declared ones
// first, then dynamic ones. Invalid when the object has none of that name.
QVariant propertyOf(const QObject* object, const QString& name) {
    // propertyCount() includes inherited properties and the index runs from the base class
    // upwards, so when two names differ only in case the one declared nearest the base is found
    // first.
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (QString::fromLatin1(property.name()).compare(name, Qt::CaseInsensitive) == 0) {
            const QVariant value = property.read(object);
            // A declared property that reads as invalid comes back as an empty variant of its
            // declared type. matches() takes an invalid result to mean that the member has no such
            // property, so the two cases must stay apart.
            return value.isValid() ? value : QVariant(property.metaType());
        }
    }
    for (const QByteArray& dynamic : object->dynamicPropertyNames()) {
        if (QString::fromLatin1(dynamic).compare(name, Qt::CaseInsensitive) == 0)
            return object->property(dynamic.constData());
    }
    return QVariant();
}

// Tries a writable property first and a one-argument bool method second, both by name without
// regard to case. ccollection::setenabled is invokable, so a collection held as a member can be
// reached through the second way and pass the state on to its own members.
bool setEnabledOf(QObject* object, bool on) {
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        QMetaProperty property = meta->property(i);
        if (property.isWritable() &&
            QString::fromLatin1(property.name()).compare("enabled", Qt::CaseInsensitive) == 0)
            return property.write(object, on);
    }
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.parameterCount() == 1 && method.parameterType(0) == QMetaType::Bool &&
            QString::fromLatin1(method.name()).compare("setenabled", Qt::CaseInsensitive) == 0)
            return method.invoke(object, Q_ARG(bool, on));
    }
    return false;
}

QString defaultMemberName(const QString& className) {
    return QLatin1String("o") + className;
}

}  // namespace

// --- ccollection -------------------------------------------------------------

ccollection::ccollection(QObject* parent) : ccontainer(parent) {}

// With no property the class name is tested first and the member name second: "omain" finds a
// member named oMain whatever its class. The position must be valid, since the accessors do not
// check it.
bool ccollection::matches(int position, const QVariant& value, const QString& property) const {
    const QString text = isText(value) ? value.toString().toUpper() : QString();
    const QString prop = property.toUpper();
    if (prop.isEmpty() || prop == QLatin1String("CLASS")) {
        if (memberClass(position).toUpper() == text) return true;
        // An explicit "Class" ends here; only a search without a property goes on to the member
        // name.
        if (!prop.isEmpty()) return false;
    }
    if (prop.isEmpty() || prop == QLatin1String("NAME"))
        return memberName(position).toUpper() == text;

    const QObject* member = memberAt(position);
    if (!member) return false;
    const QVariant actual = propertyOf(member, property);
    if (!actual.isValid()) return false;
    // Text matches only text: the value "5" does not match a property holding the number 5.
    if (isText(value)) return isText(actual) && actual.toString().toUpper() == text;
    // QVariant converts between number types when comparing, so an int 5 equals a double 5.0.
    return actual == value;
}

int ccollection::scan(const QVariant& value, const QString& property, int direction) const {
    const int count = getobjectcount();
    // A zero step would never leave the first position, so it finds nothing.
    if (count == 0 || direction == 0) return 0;
    // Without a property there is no field to compare a non-text value with, so an object is
    // searched by identity and other values give 0.
    if (property.isEmpty() && !isText(value)) {
        if (value.canConvert<QObject*>()) return scan(value.value<QObject*>(), direction);
        return 0;
    }
    if (direction > 0) {
        for (int i = 1; i <= count; i += direction)
            if (matches(i, value, property)) return i;
    } else {
        // The step is the direction itself: with 5 members, -1 visits 5, 4, 3, 2, 1 and -2 visits
        // only 5, 3, 1.
        for (int i = count; i >= 1; i += direction)
            if (matches(i, value, property)) return i;
    }
    return 0;
}

int ccollection::scan(const QObject* object, int direction) const {
    const int count = getobjectcount();
    // A null object is turned away before the loop because memberAt() can itself return null in a
    // reference collection, which would otherwise count as a match.
    if (!object || count == 0 || direction == 0) return 0;
    if (direction > 0) {
        for (int i = 1; i <= count; i += direction)
            if (memberAt(i) == object) return i;
    } else {
        for (int i = count; i >= 1; i += direction)
            if (memberAt(i) == object) return i;
    }
    return 0;
}

QObject* ccollection::get(int position) const {
    // The range is checked here because memberAt() indexes its list directly.
    if (position < 1 || position > getobjectcount()) return nullptr;
    return memberAt(position);
}

QObject* ccollection::get(const QVariant& value, const QString& property, int direction) const {
    const int position = scan(value, property, direction);
    return position > 0 ? memberAt(position) : nullptr;
}

bool ccollection::remove(const QVariant& value, const QString& property) {
    const int position = scan(value, property);
    // Goes through the virtual remove(int), so a toolbar collection lowers its use count here too
    // instead of dropping the row outright.
    return position > 0 && remove(position);
}

bool ccollection::remove(const QObject* object) {
    const int position = scan(object);
    return position > 0 && remove(position);
}

void ccollection::setenabled(bool on) {
    const int count = getobjectcount();
    for (int i = 1; i <= count; ++i) {
        if (QObject* member = memberAt(i)) setEnabledOf(member, on);
    }
}

// --- cchildcollection ----------------------------------------------------------

cchildcollection::cchildcollection(QObject* parent) : ccollection(parent) {}

bool cchildcollection::init() {
    if (loadchildren() > 0) return createchildren();
    return true;
}

bool cchildcollection::createchildren() {
    // Works on a copy, so a member that changes aChildren while it is being created does not
    // disturb the loop.
    const QList<Child> rows = aChildren;
    for (const Child& row : rows) {
        const QString name =
            row.memberName.isEmpty() ? defaultMemberName(row.className) : row.memberName;
        // Two rows of the same class without names both get the same "o" name, so the second add
        // is refused and creation fails. Members added before the failure stay in the collection.
        if (!add(name, row.className)) return false;
    }
    return true;
}

int cchildcollection::getobjectcount() const {
    // The QObject child list is the collection itself: an object given this parent by other means
    // is counted and scanned as a member too.
    return int(children().size());
}

bool cchildcollection::add(const QString& className) {
    return add(defaultMemberName(className), className);
}

bool cchildcollection::add(const QString& memberName, const QString& className) {
    if (memberName.isEmpty() || className.isEmpty()) return false;
    // Only the name has to be unique, without regard to case; several members may share a class.
    if (scan(memberName, QStringLiteral("Name")) > 0) return false;
    return objectRegistry().create(className, memberName, this) != nullptr;
}

bool cchildcollection::remove(int position) {
    QObject* member = get(position);
    if (!member) return false;
    // Detaching takes the member out of children() at once, so the count drops and later positions
    // move down by one, while the deletion waits for the event loop. A member can therefore be
    // removed from within its own handler.
    member->setParent(nullptr);
    member->deleteLater();
    return true;
}

QObject* cchildcollection::memberAt(int position) const {
    return children().at(position - 1);
}

QString cchildcollection::memberClass(int position) const {
    return className(memberAt(position));
}

QString cchildcollection::memberName(int position) const {
    return memberAt(position)->objectName();
}

// --- creferencecollection ----------------------------------------------------

creferencecollection::creferencecollection(QObject* parent) : ccollection(parent) {}

creferencecollection::~creferencecollection() {
    // Deleting an object fires the destroyed handler, which edits rows_. Iterating over a copy
    // with rows_ already empty keeps that handler away from the list in use, and the QPointer in
    // each row reads null if an earlier deletion took the object along.
    const QList<Row> rows = rows_;
    rows_.clear();
    for (const Row& row : rows) {
        if (row.owned && row.object) delete row.object.data();
    }
}

bool creferencecollection::add(const QString& className) {
    return add(defaultMemberName(className), className);
}

bool creferencecollection::add(const QString& memberName, const QString& className) {
    if (memberName.isEmpty() || className.isEmpty()) return false;
    // Created without a parent, so the owned flag set below is what makes this collection delete
    // it.
    QObject* object = objectRegistry().create(className, memberName, nullptr, creation_);
    if (!object) return false;
    Row row;
    row.className = className;
    row.memberName = memberName;
    row.raw = object;
    row.object = object;
    row.owned = true;
    return appendRow(row);
}

bool creferencecollection::add(QObject* object) {
    if (!object) return false;
    Row row;
    row.className = className(object);
    row.memberName = object->objectName();
    row.raw = object;
    row.object = object;
    return appendRow(row);
}

bool creferencecollection::appendRow(Row row) {
    QObject* raw = row.raw;
    rows_.append(std::move(row));
    // Compares the raw address because the QPointer is already cleared when destroyed is emitted.
    // The loop runs backwards, so removing a row does not shift those still to be visited; one
    // object may stand in several rows.
    connect(raw, &QObject::destroyed, this, [this](QObject* gone) {
        for (int i = int(rows_.size()) - 1; i >= 0; --i)
            if (rows_[i].raw == gone) rows_.removeAt(i);
    });
    return true;
}

bool creferencecollection::remove(int position) {
    if (position < 1 || position > getobjectcount()) return false;
    dropRow(position);
    return true;
}

void creferencecollection::dropRow(int position) {
    const Row row = rows_.takeAt(position - 1);
    if (!row.object) return;
    // While another row refers to the same object, both the destroyed connection and the object
    // must be kept, or that row would not drop out when the object dies.
    const bool stillReferred =
        std::any_of(rows_.cbegin(), rows_.cend(), [&](const Row& r) { return r.raw == row.raw; });
    if (stillReferred) return;
    // Removes every destroyed connection from this object to the collection, including those left
    // by earlier rows for it.
    disconnect(row.object, &QObject::destroyed, this, nullptr);
    if (row.owned) row.object->deleteLater();
}

QObject* creferencecollection::memberAt(int position) const {
    return rows_.at(position - 1).object.data();
}

QString creferencecollection::memberClass(int position) const {
    // Read from the row, not from the object, so it still answers when the object is gone.
    return rows_.at(position - 1).className;
}

QString creferencecollection::memberName(int position) const {
    return rows_.at(position - 1).memberName;
}

// --- ctoolbarcollection --------------------------------------------------------

ctoolbarcollection::ctoolbarcollection(QObject* parent) : creferencecollection(parent) {}

// Finds the class without regard to case and counts one more use of its row; false means the
// caller has to add a row.
bool ctoolbarcollection::reuse(const QString& className) {
    const int position = scan(className, QStringLiteral("Class"));
    if (position == 0) return false;
    ++rows_[position - 1].uses;
    return true;
}

bool ctoolbarcollection::add(const QString& className) {
    return add(QLatin1String("o") + className, className);
}

bool ctoolbarcollection::add(const QString& memberName, const QString& className) {
    if (className.isEmpty()) return false;
    // When the class is present the requested member name is ignored and the existing toolbar
    // keeps its own.
    if (reuse(className)) return true;
    if (!creferencecollection::add(memberName, className)) return false;
    // The base add appends, so the last row is the new one.
    rows_.last().uses = 1;
    return true;
}

bool ctoolbarcollection::add(QObject* object) {
    if (!object) return false;
    // Another instance of a class already present is not stored: the existing row gains a use and
    // the result is still true, so a later search for this object finds nothing.
    if (reuse(className(object))) return true;
    if (!creferencecollection::add(object)) return false;
    rows_.last().uses = 1;
    return true;
}

bool ctoolbarcollection::remove(int position) {
    if (position < 1 || position > getobjectcount()) return false;
    // After three adds of one class the count is 3; two removes bring it to 1 and return true with
    // the row in place, and the third drops the row.
    if (rows_[position - 1].uses > 1) {
        --rows_[position - 1].uses;
        return true;
    }
    return creferencecollection::remove(position);
}

int ctoolbarcollection::usecount(int position) const {
    if (position < 1 || position > getobjectcount()) return 0;
    return rows_.at(position - 1).uses;
}

}  // namespace torq::framework
