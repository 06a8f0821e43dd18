// The business object protocol: `cbizobj` owns the data environment and
// data behaviour of one screen area and drives its main cursor through
// them, turning the engine's commit errors into messages; `conetomanybizobj`
// adds one child whose rows follow the parent and are saved with it.
//
// Every save runs as one unit of work in the owner's data session: the
// object's rows and those of its children land together or not at all, and
// a failure leaves every edit pending. No message is shown while the unit
// is open: it is rolled back first, then the failing object reports.
#pragma once

#include <map>

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "framework/container.h"
#include "framework/data_behaviours.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
class Cursor;
}  // namespace torq::db

namespace torq::framework {

class capplication;
class cdataenvironment;
class MessageService;

// The data controls of a business object, as the protocol reaches them:
// the container that holds them implements this (framework/ui). Without
// one the protocol works on its cursors alone.
class BizObjControls {
  public:
    virtual ~BizObjControls() = default;
    // Focus to the first enabled control by tab order; false when none.
    virtual bool focusFirst() = 0;
    // Focus to the control bound to `field` (a control source "field", or
    // "alias.field" with `alias` the selected cursor); false when none is.
    virtual bool focusField(const QString& field, const QString& alias) = 0;
    virtual void setControlsEnabled(bool enabled) = 0;
    virtual void setControlsReadOnly(bool readOnly) = 0;
    // Every control re-reads its control source.
    virtual void refreshControls() = 0;
};

class cbizobj;

// A form or container that business objects register with. A form keeps
// its current business object (oBizObj) and the New and Delete
// permissions its rights set; a container only keeps the list.
class BizObjHost {
  public:
    virtual ~BizObjHost() = default;
    virtual bool isForm() const = 0;
    // The business objects registered with the host, in registration order.
    virtual QList<QPointer<cbizobj>>& bizObjs() = 0;
    // The form's oBizObj; containers keep none.
    virtual cbizobj* currentBizObj() const { return nullptr; }
    virtual void setCurrentBizObj(cbizobj*) {}
    virtual void setAllowNew(bool) {}
    virtual void setAllowDelete(bool) {}
    // The form's toolbar refreshes its buttons.
    virtual void refreshToolbar() {}
    // A screen container that is the face of a business object hosts that
    // object's children, never the object itself.
    virtual const cbizobj* hostedObject() const { return nullptr; }
    // What a key handler that belongs to a form asks of it: to close (its
    // target cursor is not open) and to read its view again. Containers do
    // neither.
    virtual void releaseHost() {}
    virtual void requeryHost() {}
    // An update conflict answered by reloading: the business object has put
    // its rows back as stored; the form shows them, holds no edit of them
    // any more and says on the status bar what happened. Containers do
    // nothing.
    virtual void rowsReloaded() {}
};

// `object`'s nearest ancestor that is a BizObjHost (pages and page frames
// are none, so they are passed over) other than the container whose
// business object `object` is; null when none is.
BizObjHost* nearestHost(const QObject* object, QObject** hostObject = nullptr);

class cbizobj : public ccontainer {
    Q_OBJECT
    Q_PROPERTY(QString cBehavior MEMBER cBehavior)
    Q_PROPERTY(QString cdataenvironment MEMBER cdataenvironmentclass)
    Q_PROPERTY(QString cInsertTriggerMsg MEMBER cInsertTriggerMsg)
    Q_PROPERTY(QString cUpdateTriggerMsg MEMBER cUpdateTriggerMsg)
    Q_PROPERTY(QString cDeleteTriggerMsg MEMBER cDeleteTriggerMsg)
    Q_PROPERTY(QString cmenupad MEMBER cmenupad)
    Q_PROPERTY(bool lSetFocusOnNew MEMBER lSetFocusOnNew)
    Q_PROPERTY(bool lOnSaveNew MEMBER lOnSaveNew)
    Q_PROPERTY(bool lConfirmOnDelete MEMBER lConfirmOnDelete)
    Q_PROPERTY(bool lIgnoreRecordRuleViolations MEMBER lIgnoreRecordRuleViolations)
    Q_PROPERTY(bool lAllowForcedUpdates MEMBER lAllowForcedUpdates)
    Q_PROPERTY(bool lAllowSelectAll MEMBER lAllowSelectAll)

  public:
    explicit cbizobj(QObject* parent = nullptr);
    ~cbizobj() override;

    // Creates the data environment of class `cdataenvironment` (it fails
    // without one) and the behaviour of class `cBehavior`, then registers
    // as the child of a parent business object with a child slot.
    bool init() override;

    // --- the operations on the main cursor (selected around each) ----------
    Q_INVOKABLE virtual int first();
    Q_INVOKABLE virtual int prior();
    Q_INVOKABLE virtual int next();
    Q_INVOKABLE virtual int last();
    // 0, -6 after a reported error, or an engine error number nobody
    // recognised (then nothing was shown).
    Q_INVOKABLE virtual int save(bool tlAllRows = false, bool tlForce = false);
    Q_INVOKABLE virtual int cancel(bool tlAllRows = false);
    // `delete` and `new` are C++ words.
    Q_INVOKABLE virtual int Delete();
    Q_INVOKABLE virtual int New();
    Q_INVOKABLE virtual int requery();
    Q_INVOKABLE virtual bool ischanged();
    Q_INVOKABLE virtual bool isnewandempty();
    // Whether the main cursor's new row holds nothing typed but `field`:
    // what isnewandempty asks of that row, `field` left out.
    bool isnewandemptybut(const QString& field);
    Q_INVOKABLE QString getalias() const;
    cdataenvironment* getdataenvironment() const;
    Q_INVOKABLE bool isfield(const QVariant& tcField) const;
    Q_INVOKABLE virtual bool setfocustofirst();
    // `toContainer` null: the object's own controls.
    Q_INVOKABLE bool setchildfocus(const QString& tcField, BizObjControls* toContainer = nullptr);

    // Dispatches an engine error (the last error record, see
    // behavior::lastError) to its handler; true when recognised.
    Q_INVOKABLE bool handleerror(int tnError);
    void errorfieldrule();
    void errorrecordrule();
    void errortrigger();
    void errorupdateconflict();
    void erroruniqueindexviolated(bool tlSkipMessage = false);

    // Hooks.
    virtual bool allownew() { return true; }
    virtual void onsavenew() {}
    virtual bool beforechildrequery() { return true; }
    virtual int ondeletelastrecord() { return -4; }
    // The values a new row starts with: the key of a view row from its base
    // table's default, and whatever a subclass fills in. A new row whose
    // fields still hold these counts as untouched.
    virtual void onnew();

    QObject* oBehavior() const { return oBehavior_; }
    void setControls(BizObjControls* controls) { controls_ = controls; }
    BizObjControls* controls() const { return controls_; }

    // The owner's data session; null without one.
    db::Session* dataSession() const;
    capplication* application() const;
    MessageService& messages() const;

    QString cBehavior = QStringLiteral("cdatabehavior");
    QString cdataenvironmentclass;
    QString cInsertTriggerMsg = QStringLiteral("Cannot add record. Insert trigger failed!");
    QString cUpdateTriggerMsg = QStringLiteral("Cannot save record. Update trigger failed!");
    QString cDeleteTriggerMsg = QStringLiteral("Cannot delete record. Delete trigger failed!");
    QString cmenupad;
    bool lSetFocusOnNew = true;
    bool lOnSaveNew = true;
    bool lConfirmOnDelete = true;
    bool lIgnoreRecordRuleViolations = false;
    bool lAllowForcedUpdates = false;
    bool lAllowSelectAll = false;

  protected:
    // The failure of a unit of work: the object whose commit failed and
    // the error record it left.
    struct Failure {
        cbizobj* object = nullptr;
        EngineError error;
    };
    // Commits this object's rows, then its children's, inside the unit the
    // caller holds; no message. The first non-zero result, with `failure`
    // filled in.
    virtual int commitRows(bool allRows, bool force, Failure& failure);
    // After a unit that succeeded: onsavenew for a new row, the children's
    // requery.
    virtual void afterSave(bool wasNew);
    // The behaviour's operation on the main cursor, selected around it.
    int behave(const char* operation, bool a = false, bool b = false);
    static int commitRowsOf(cbizobj* object, bool allRows, bool force, Failure& failure);
    bool createEnvironment();
    bool createBehaviour();
    db::Cursor* mainCursor() const;
    // Whether `field` of the new row still holds the value New gave it.
    bool holdsNewRowDefault(const db::Cursor& c, const std::string& field) const;

    QPointer<cdataenvironment> oDataEnvironment_;
    QPointer<QObject> oBehavior_;
    BizObjControls* controls_ = nullptr;
    // While a failure of a unit is reported: the object whose save ran it,
    // and its arguments, for a save again by force.
    QPointer<cbizobj> unitOwner_;
    bool unitAllRows_ = false;
    // The fields New filled in, with their values, in the new row they stand in.
    std::map<std::string, Value> newRowDefaults_;
    long long newRowRecno_ = 0;
};

class conetomanybizobj : public cbizobj {
    Q_OBJECT
    Q_PROPERTY(bool lRequeryChildOnSave MEMBER lRequeryChildOnSave)
    Q_PROPERTY(bool lNewChildOnNew MEMBER lNewChildOnNew)
  public:
    explicit conetomanybizobj(QObject* parent = nullptr);
    ~conetomanybizobj() override;

    int first() override;
    int prior() override;
    int next() override;
    int last() override;
    int New() override;
    int cancel(bool tlAllRows = false) override;
    int Delete() override;
    int requery() override;
    bool ischanged() override;
    bool isnewandempty() override;

    cbizobj* oChildBizObj() const { return child_.data(); }
    void setChildBizObj(cbizobj* child) { child_ = child; }

    bool lRequeryChildOnSave = true;
    bool lNewChildOnNew = true;

  protected:
    int commitRows(bool allRows, bool force, Failure& failure) override;
    void afterSave(bool wasNew) override;

  private:
    QPointer<cbizobj> child_;
};

class ObjectRegistry;
// Registers "cbizobj" and "conetomanybizobj".
void addBusinessObjectClasses(ObjectRegistry& registry);

}  // namespace torq::framework
