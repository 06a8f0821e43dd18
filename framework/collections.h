// Child and reference collections: the application object and the menus own
// their members as a child collection; the open forms (`oForms`) and the
// shared toolbars (`oToolbars`) are reference collections. Both kinds find,
// fetch and remove members by position, class name, member name, any
// property, or the object itself.
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "framework/container.h"

namespace torq::framework {

// Common operations. Positions run from 1 to getobjectcount(); 0 means
// "none". Texts compare whole and without regard to case (no prefix match).
//
// Matching a value (scan, get, remove, ispartof):
// - an object matches only itself;
// - a text with no property matches a member whose class name, or else
//   whose member name, equals it; property "Class" or "Name" (any case)
//   tests only that one;
// - with any other property, the member's property of that name (any case;
//   declared or dynamic) must equal the value; texts are compared upper-cased,
//   other values as values. A member without that property does not match;
// - with no property, a value that is neither text nor object matches
//   nothing.
// `direction` 1 visits the members first to last; a negative direction
// visits them from the last backwards in steps of its size.
class ccollection : public ccontainer {
    Q_OBJECT
  public:
    explicit ccollection(QObject* parent = nullptr);

    virtual int getobjectcount() const = 0;
    bool isempty() const { return getobjectcount() == 0; }

    // Adds a member of a class of objectRegistry(), named "o" + className
    // or `memberName`; true when the member was added. A member name
    // already in use is refused.
    virtual bool add(const QString& className) = 0;
    virtual bool add(const QString& memberName, const QString& className) = 0;

    int scan(const QVariant& value, const QString& property = QString(), int direction = 1) const;
    int scan(const QObject* object, int direction = 1) const;
    bool ispartof(const QVariant& value, const QString& property = QString(),
                  int direction = 1) const {
        return scan(value, property, direction) > 0;
    }
    bool ispartof(const QObject* object) const { return scan(object) > 0; }

    // The member at a position, or null outside 1..getobjectcount().
    QObject* get(int position) const;
    // The first match (see above), or null.
    QObject* get(const QVariant& value, const QString& property = QString(),
                 int direction = 1) const;
    // The last match.
    QObject* getfromback(const QVariant& value, const QString& property = QString()) const {
        return get(value, property, -1);
    }

    // Removes the member at a position; false when there is none.
    virtual bool remove(int position) = 0;
    // Removes the first match; false when nothing matches.
    bool remove(const QVariant& value, const QString& property = QString());
    bool remove(const QObject* object);

    // Sets every member's `enabled` property where it has one, else calls
    // its invokable `setenabled(bool)` where it has one; others are skipped.
    Q_INVOKABLE void setenabled(bool on);

  protected:
    // What a scan sees of the member at a position (1-based).
    virtual QObject* memberAt(int position) const = 0;
    virtual QString memberClass(int position) const = 0;
    virtual QString memberName(int position) const = 0;

  private:
    bool matches(int position, const QVariant& value, const QString& property) const;
};

// A collection that owns its members: they are its QObject children, in the
// order they were added, and are destroyed with it. A subclass lists the
// members to create in `aChildren` from `loadchildren()`; creation (init)
// then adds them in order and fails as soon as one cannot be created.
class cchildcollection : public ccollection {
    Q_OBJECT
  public:
    struct Child {
        QString className;
        QString memberName;  // empty: "o" + className
    };

    explicit cchildcollection(QObject* parent = nullptr);

    // Runs loadchildren(), then createchildren() when it listed any.
    bool init() override;

    int getobjectcount() const override;
    using ccollection::add;
    bool add(const QString& className) override;
    // Creates a contained object of the class under that name.
    bool add(const QString& memberName, const QString& className) override;
    using ccollection::remove;
    // Destroys the member (deleteLater, detached at once).
    bool remove(int position) override;

    // Fills aChildren and returns its row count; the base lists none.
    virtual int loadchildren() { return 0; }
    // Adds one member per row of aChildren; false at the first failure.
    bool createchildren();

  protected:
    QObject* memberAt(int position) const override;
    QString memberClass(int position) const override;
    QString memberName(int position) const override;

    QList<Child> aChildren;
};

// A collection that refers to objects living elsewhere, or that it created
// for others. Rows keep the class name, the member name and the object.
// Objects handed in by add(object) are only referred to; objects the
// collection created by class are owned by it and destroyed when their row
// is removed or the collection goes. A referred object that is destroyed
// elsewhere drops out of the collection by itself.
class creferencecollection : public ccollection {
    Q_OBJECT
  public:
    explicit creferencecollection(QObject* parent = nullptr);
    ~creferencecollection() override;

    int getobjectcount() const override { return int(rows_.size()); }
    using ccollection::add;
    // Creates an object of the class (no parent) named memberName; false
    // when the class is unknown or its creation fails, nothing added then.
    bool add(const QString& className) override;
    bool add(const QString& memberName, const QString& className) override;
    // Refers to an existing object under its own name and class; false for
    // a null object.
    virtual bool add(QObject* object);
    using ccollection::remove;
    bool remove(int position) override;

    // Properties set on every object the collection creates by class,
    // before its init() runs (the creation arguments of ObjectRegistry).
    void setcreationproperties(const QVariantHash& properties) { creation_ = properties; }

  protected:
    struct Row {
        QString className;
        QString memberName;
        QObject* raw = nullptr;  // identity, also after destruction began
        QPointer<QObject> object;
        bool owned = false;
        int uses = 0;
    };

    QObject* memberAt(int position) const override;
    QString memberClass(int position) const override;
    QString memberName(int position) const override;

    bool appendRow(Row row);
    void dropRow(int position);

    QList<Row> rows_;
    QVariantHash creation_;
};

// One toolbar per class, shared by every form that names it: adding a class
// already present raises its use count; removing lowers it, and the last
// remove drops the toolbar.
class ctoolbarcollection : public creferencecollection {
    Q_OBJECT
  public:
    explicit ctoolbarcollection(QObject* parent = nullptr);

    using creferencecollection::add;
    bool add(const QString& className) override;
    bool add(const QString& memberName, const QString& className) override;
    bool add(QObject* object) override;
    using creferencecollection::remove;
    // Lowers the use count of the member; the row (and a toolbar the
    // collection created) goes when the count was 1.
    bool remove(int position) override;

    // The use count of the member at a position (0 when there is none).
    int usecount(int position) const;

  private:
    bool reuse(const QString& className);
};

}  // namespace torq::framework
