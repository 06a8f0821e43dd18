// qxmgr, the framework layer's metadata manager (member oQXMgr, product
// "Quorvex", prefix QX): one row of QXMeta per row id of Corvanth, holding
// the framework's settings of the object (description, sort-order offer,
// query-builder flags, look-up, rules, control and cursor classes). Rows are
// made when the meta manager hands out an id (AddRow) or when the core
// layer adds a view parameter (its row notice), refreshed by validation,
// re-attached through the core layer's detached id and removed with their
// Corvanth twin.
//
// The development environment (oQVX, GetPref) never exists in the running
// program: new field rows take the control class "TXTMDX" and the class
// library "libs/mdxobjs", and QXCUSER stays blank. QXCOBJTYPE names keys of
// the compiled-in cursor and control registries, never a file. No further
// extension is registered, so its caption, select and filter notices change
// nothing here.
#pragma once

#include <QString>

#include "framework/dictionary/basemgr.h"

class QObject;

namespace torq::dictionary {

class tavkmgr;

class qxmgr : public basemgr {
  public:
    qxmgr();

    // Arguments left out give the argument-count message (debug mode).
    bool AddRow(const Var& tnRowId = {}, const Var& tcDbc = {}, const Var& tcObject = {},
                const Var& tcObjType = {}) override;
    void MDXNotify(const Var& tcWhereFrom, const Var& tcMdx, const Change& tuWhat2Change,
                   const Var& tuValue, const Var& tiRowId) override;
    bool MDXCheckCritical(const Var& tnId, const Var& tcDbc, const Var& tcObject,
                          const Var& tcObjType) override;
    // The core layer's last detached id (it searched just before).
    long long MDXIsDetached(const Var& tcDbc, const Var& tcObject, const Var& tcObjType) override;
    void MDXRemoveOrphan() override;

    // The row id whose metadata configures a control: its iMDXId, else the
    // field its ControlSource (or cControlSource) names, without making an
    // id; then one level of QXMINHERIT. 0 when none.
    long long GetObjectMDXID(const QObject* toObject, const Var& tcDbc = {});
    Var GetJoinProp(const Var& tcProperty, const Var& tcObject, const Var& tcParentTable,
                    const Var& tuDefault);
    void tavkrownotify(const RowArray* taChanged, const Var& tiId);
    void AddParameter(const Var& tnRowId);
    // The 1-based position of the field of "cursor.field", -1 when the
    // table or view or the field is not found. Only an open alias or a
    // declared table or view is looked at.
    long long GetFieldNumber(const Var& tcFieldName);
    // Kind 1 the control class, any other the class library.
    QString GetObjectInfo(const Var& tnId, const Var& tnReturnType);
    void SetCritical(const Var& tnRowId, const Var& tcDbc, const Var& tcObject,
                     const Var& tcObjType, RowArray* taProps);
    // Whether a combo, text or list box with a cLookupCursor gets a look-up.
    bool HasLookup(const Var& tnMdxId = {}, const QObject* toObject = nullptr,
                   const Var& tlActive = {}, const Var& tlSensitive = {});
    // "lv_customer" and "rv_customer" become "v_customer"; other names stay.
    static QString SetCursorName(const QString& tcCursorName);

    // The generated description of an object (QXCDESCRIPT).
    static QString describe(const QString& object, const QString& type);

  private:
    tavkmgr* core() const;
    bool viewSendsUpdates(const QString& view) const;
};

}  // namespace torq::dictionary
