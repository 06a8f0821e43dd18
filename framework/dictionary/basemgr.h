// The extension manager base basemgr: what every manager of
// the data dictionary shares. A manager owns one extension table of the
// installation database, keyed by the row id `iid`, whose every field is a
// property named by the manager's prefix and the field's name. It lives
// only as a member of the meta manager, keeps its table in the meta
// manager's data session, reads and writes typed properties, adds and
// drops properties (Session::addField and dropField, under exclusive use),
// shows and prints one row, and offers the hooks each manager fills in.
// Messages are shown only in the meta manager's debug mode, titled with the
// manager's product name; nothing raises to the caller.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/dictionary/metamgr.h"
#include "framework/dictionary/var.h"
#include "platform/db/catalogue.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::dictionary {

class basemgr {
  public:
    // `className` is the class the factory made it as ("basemgr" for the
    // base itself, which refuses to be created).
    explicit basemgr(QString className = "basemgr");
    virtual ~basemgr();
    basemgr(const basemgr&) = delete;
    basemgr& operator=(const basemgr&) = delete;

    // --- settings ------------------------------------------------------------
    QString cmdxalias;
    QString cmdxtag = "iID";
    QString cproductname;
    QString cprefix;
    QString cdbc;
    bool lclosetables = true;

    const QString& className() const { return className_; }
    // The member name under which the meta manager holds it ("otavkmgr").
    const QString& Name() const { return name_; }
    MetaMgr* parent() const { return parent_; }
    // Made a member of `parent` under `name`; called before Init.
    void attach(MetaMgr* parent, QString name);

    // --- creation and end ---------------------------------------------------------
    // Refuses outside a meta manager, for the base class itself, and when
    // the extension table cannot be opened. A subclass that extends it runs
    // this first.
    virtual bool Init();
    virtual void Destroy();

    // --- names ------------------------------------------------------------------
    virtual QString GetObjectName(const Var& tcObjectName);
    virtual QString GetParentName(const Var& tcObjectName);
    virtual QString GetPropertyName(const Var& tcDataName);
    virtual QString GetDataName(const Var& tcProperty);

    // --- properties -------------------------------------------------------------
    virtual bool MDXGetPropList(const Var& tcCursorName);
    virtual Var MDXGetProp(const Var& tcPropName = {}, const Var& tiKeyId = {},
                           const Var& tlReturnExpr = {});
    virtual bool MDXSetProp(const Var& tcPropName = {}, const Var& tuValue = {},
                            const Var& tiKeyId = {});
    virtual bool SetRow(const Var& tiRow);
    virtual bool MDXGetRowProp(RowArray* taArrayName, const Var& tiKey = {},
                               const Var& tlReturnExpr = {});
    virtual bool MDXSetRowProp(RowArray* taArrayName, const Var& tiKey = {});
    virtual bool MDXDeleteRow(const Var& tiRowId = {});
    virtual QString GetDataType(const Var& tcPropName = {});
    virtual bool MDXCreateProp(const Var& tcName = {}, const Var& tcDataType = {},
                               const Var& tnLen = {}, const Var& tnDecimals = {});
    virtual bool MDXDeleteProp(const Var& tcName = {});
    virtual bool OpenMdxMeta();
    virtual void MDXPackMeta();

    // --- showing and printing ------------------------------------------------------
    virtual bool Show(const Var& tiRowId = {}, const Var& tcCaption = {});
    virtual bool Print(const Var& tiRowId = {});
    // The name of a new show-and-print cursor of this manager's properties,
    // empty when it has none.
    virtual QString GetPrintOrShowInfo(const Var& tiRowId = {});

    // --- hooks ---------------------------------------------------------------------
    virtual bool AddRow(const Var& tnRowId, const Var& tcDbc, const Var& tcObject,
                        const Var& tcObjType);
    virtual void MDXNotify(const Var& tcWhereFrom, const Var& tcMdx, const Change& tuWhat2Change,
                           const Var& tuValue, const Var& tiRowId);
    virtual bool Validate(const Var& tnOptions = {});
    virtual void MDXRemoveOrphan();
    virtual bool MDXCheckCritical(const Var& tnId, const Var& tcDbc, const Var& tcObject,
                                  const Var& tcObjType);
    virtual long long MDXIsDetached(const Var& tcDbc, const Var& tcObject, const Var& tcObjType);
    // AddRow for many new objects, in order, as AddRow would give each its
    // row; the base calls AddRow for each. A manager that builds its rows
    // in memory writes them in a few statements. The ids are fresh (see
    // holdsIdsFrom), so no object has a row or a notice to follow yet.
    virtual void AddRows(const std::vector<NewObject>& objects);
    // Whether the extension table (as the manager's cursor sees it) holds a
    // row whose id is `first` or above; true also when it cannot be read.
    virtual bool holdsIdsFrom(long long first);

    // The extension table's cursor in the meta manager's session (opened
    // again when needed), or null when it cannot be opened.
    db::Cursor* table();
    // The name of the extension table, empty before it was opened.
    const QString& tableName() const { return tableName_; }
    // The type letter of a field ("C", "N" for every numeric kind, "M",
    // "D", "T", "L").
    static char typeLetter(const db::FieldDecl& field);
    // The empty value of a field's type.
    static Value emptyValue(const db::FieldDecl& field);
    // True when `value` may be written to `field` (the type rule of writes).
    static bool suits(const db::FieldDecl& field, const Value& value);

  protected:
    // What MDXGetRowProp gives for a new row that holds only its id: the
    // shape is read once for many rows (the table's fields and their
    // property names), each row is a copy with its id.
    struct NewRowShape {
        RowArray blank{1, 3};
        int idRow = -1;
        std::vector<QString> properties;
        std::vector<std::string> propertyTexts;  // the same, as stored
        std::vector<QString> keys;               // the same, trimmed, upper case
        std::string owner;                       // the manager's name, as stored
    };
    NewRowShape newRowShape();
    RowArray blankRow(const NewRowShape& shape, long long id) const;
    // The stored row MDXSetRowProp makes of `row` over a new row holding
    // only its id, by field position: this manager's entries that suit
    // their fields; a single one that does not suit, or a value the table
    // refuses, leaves the row as new. `fromShape`: the row is a copy of the
    // shape's blank row with only its values changed, so entry r is field r.
    std::vector<Value> storedRow(const NewRowShape& shape, const RowArray& row, long long id,
                                 bool fromShape = false);
    void message(const QString& text, const char* method) const;
    db::Session& session() const;
    // A stored value as readers get it: text trimmed, "=" expressions
    // evaluated unless `returnExpr`.
    Value readValue(const db::Cursor& cursor, int field, bool returnExpr, const QString& property);
    Value readValue(const db::FieldDecl& field, const Value& stored, bool returnExpr,
                    const QString& property);
    // The stored values of the row of an id, in field order, as MDXGetProp
    // reads them: read once and kept until a dictionary table is written
    // (MetaMgr::readsStamp). Null when the table holds no such row.
    const std::vector<Value>* storedValues(db::Cursor& t, const Var& tiKeyId);

  public:
    // Reads the rows of those ids not kept yet, together, and keeps them
    // as storedValues would one by one.
    void keepRows(const std::vector<long long>& ids);

  protected:
    // Evaluates the expression after "=" over the active form's session or
    // as a constant; a failure gives empty text (and a debug message).
    Value evaluate(const std::string& expression, const QString& property);

    // The property names of the extension table's fields, in field order
    // (GetPropertyName of each), made once for many rows; made again when
    // the prefix or the table's fields change.
    const std::vector<QString>& propertyNames(const db::Cursor& t);

  private:
    QString className_;
    QString name_;
    MetaMgr* parent_ = nullptr;
    // The table the manager's alias opens (OpenMdxMeta).
    QString tableName_;
    struct ReadRows {
        std::uint64_t stamp = 0;
        bool filled = false;
        std::unordered_map<long long, std::optional<std::vector<Value>>> rows;
    } reads_;
    // The row of an id that is no whole number, read each time.
    std::optional<std::vector<Value>> scratch_;
    struct PropertyNames {
        QString prefix;
        std::vector<std::string> fields;
        std::vector<QString> names;
        // The same names and the manager's name as a row's cells hold them.
        std::vector<Var> cells;
        QString ownerName;
        Var owner;
    } propertyNames_;
};

}  // namespace torq::dictionary
