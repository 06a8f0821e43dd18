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
    // New objects' rows built in memory and written at once; a field's type
    // letter comes from the core manager's rows of the same call.
    void AddRows(const std::vector<NewObject>& objects) override;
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

    // --- configuring controls (qxmgr_objects.cpp) ---------------------------
    // Configures a control from the metadata of its field by its mode: an
    // active control (lActive true, or none) is overwritten, a sensitive one
    // (lSensitive true) takes metadata only into empty properties, any other
    // is left alone. Only properties the control has are touched
    // (control_properties.h); `tcDbc` is the container its field is found
    // in (left out: the meta manager's default).
    void SetObjectProperties(QObject* toObject, const Var& tcDbc = {});
    // Configures a control as if it were active, in the default container.
    void WriteObjectProperties(QObject* toObject);
    // Copies the look-up definition of a row into a control by its mode.
    void SetLUProperties(long long tnMdxId, QObject* toObject, bool tlActive, bool tlSensitive);
    // Whether the current value of "table.field" passes the field's look-up
    // (qvxlookupitem over the active form's session, else the manager's);
    // true when the field has none or is not found.
    bool DataLookup(const Var& tcDBFField);
    // The decimal places of a currency mask (the program's setting).
    int ndecimals = 2;

    // The input mask a field gets when its KWMINFORMAT is empty: "X" per
    // character, nines for numbers; `mask` unchanged for other types.
    static QString defaultInputMask(const QString& type, int size, int decimals,
                                    int currencyDecimals, const QString& mask = QString());
    // The display format: QXCFORMAT, else "K"; a currency field whose
    // format has no "Y" gets "$" appended when `currencyRule`.
    static QString displayFormat(const QString& format, const QString& type,
                                 bool currencyRule = true);
    // The control's cLookupCursor as QXCLUTABLE gives it: the part after the
    // first "!" (the part before is the database), an "LV_"/"RV_" prefix
    // losing its first letter, a name with a blank wrapped as an expression.
    struct LookupTable {
        QString database;
        QString cursor;
    };
    static LookupTable splitLookupTable(const QString& table);

    // The generated description of an object (QXCDESCRIPT).
    static QString describe(const QString& object, const QString& type);

  private:
    tavkmgr* core() const;
    // What AddRow fills in a new row after its critical properties;
    // `fieldType` is the row's KWCTYPE, upper case.
    // `keys`, when given, are the rows' property names, trimmed and upper
    // case (a row made from a new row's shape).
    void fillNewRow(const Var& tnRowId, const Var& tcObject, const Var& tcObjType,
                    const QString& fieldType, RowArray& row,
                    const std::vector<QString>* keys = nullptr);
    void setCritical(const Var& tnRowId, const Var& tcObject, const Var& tcObjType, RowArray& props,
                     const std::vector<QString>* keys);
    void configure(QObject* object, const Var& dbc, bool active, bool sensitive, bool writeMode);
    bool viewSendsUpdates(const QString& view) const;
};

}  // namespace torq::dictionary
