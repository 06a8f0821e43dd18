// The report-writer dictionary managers: zrmgr, their common base, and the
// join manager zrjnmgr (member ozrjnmgr, product "Zephrin! Joins v3.0",
// table Rpt_Join) and the data-item manager zrdimgr (ozrdimgr, "Zephrin!
// Data Items v3.0", Rpt_Ditem), prefix ZR. They keep the report writer's
// dictionary in step with the catalogue and the core layer: a new field
// gets a data item, a new relation a join, and the core layer's headings,
// size and type reach the data item. Every addition and change is written
// as a request into the cursor ZRDDEDIT and applied by the compiled-in
// batch editor (zrddedit.h); only deletions write the tables directly.
#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/dictionary/basemgr.h"
#include "framework/dictionary/zrddedit.h"
#include "platform/db/cursor.h"

namespace torq::dictionary {

class zrmgr : public basemgr {
  public:
    explicit zrmgr(QString className);
    ~zrmgr() override;

    // The contract's creation, then the batch editor and the table.
    bool Init() override;
    void Destroy() override;

    // Empties the request cursor, creating it when it is not open.
    bool CreateZRDDEditCursor();
    // Runs the batch editor on the request cursor and closes the cursor;
    // the editor's answer (false when it logged a refusal).
    bool CallZRDDEdit();
    // Makes a table of the current container available under `tcAlias` and
    // selects it; an alias already open is only selected. False when the
    // container declares no such table.
    bool OpenCursor(const Var& tcTableName, const Var& tcAlias);
    // Restricts the manager's table to the rows of the current database.
    void FilterOnDBC();
    bool MDXSetProp(const Var& tcPropName = {}, const Var& tuValue = {},
                    const Var& tiKeyId = {}) override;
    bool MDXSetProp(const Var& tcPropName, const Var& tuValue, const Var& tiKeyId,
                    bool tlNoCallZRDDEdit);
    bool MDXGetPropList(const Var& tcCursorName) override;
    bool MDXSetRowProp(RowArray* taArrayName, const Var& tiKey = {}) override;
    void MDXNotify(const Var& tcWhereFrom, const Var& tcMdx, const Change& tuWhat2Change,
                   const Var& tuValue, const Var& tiRowId) override;
    // The mapping of one core-layer property to the data item's.
    bool MDXSetOnNotify(const QString& tcProperty, const Var& tuValue, const Var& tiRowId,
                        bool tlNoCallZRDDEdit);

    // The managers' own last step of a validation run: the item adds it
    // gathered are applied in one batch.
    bool Validate(const Var& tnOptions = {}) override;

    ZrddEdit& editor() { return *editor_; }
    // The current database's name ("AUTO").
    QString databaseName() const;
    // The value text of a request: "T"/"F", numbers 12 wide with 4
    // decimals, any other value unchanged.
    static QString valueText(const Var& value);

  protected:
    // During a validation run (lclosetables off) new items are gathered in
    // the request cursor and applied together when the run ends or the
    // cursor is wanted for another request, with the tables they name
    // opened again for the batch.
    void deferAdd(const db::FieldValues& request);
    void flushAdds();
    // The field whose "<database>!" prefix tells the row's database.
    virtual const char* fileField() const = 0;
    // The row ids of the current container's catalogue, and marks deleted
    // the current database's rows whose id is not among them.
    void removeOrphans();
    // Aliases opened since `before` go when lclosetables is on.
    void closeOpened(const std::vector<std::string>& before);

  private:
    std::unique_ptr<ZrddEdit> editor_;
    std::vector<db::FieldValues> pendingAdds_;
};

class zrjnmgr : public zrmgr {
  public:
    zrjnmgr();

    // The key of a tag of `tcAlias` with qualified, capitalised names.
    QString ZRTagExp(const QString& tcTagName, const QString& tcAlias);
    Var GetJoinProp(const Var& tcProperty, const Var& tcObject, const Var& tcParentTable,
                    const Var& tuDefault);
    Var GetTagProp(const Var& tcProperty, const Var& tcTagName, const Var& tcTable,
                   const Var& tuDefault);
    long long MDXIsDetached(const Var& tcDbc, const Var& tcObject, const Var& tcObjType) override;
    bool MDXCheckCritical(const Var& tnId, const Var& tcDbc, const Var& tcObject,
                          const Var& tcObjType) override;
    // Arguments left out give the argument-count message (debug mode).
    bool AddRow(const Var& tnRowId = {}, const Var& tcDbc = {}, const Var& tcObject = {},
                const Var& tcObjType = {}) override;
    void MDXRemoveOrphan() override;

  protected:
    const char* fileField() const override { return "alias1file"; }
};

class zrdimgr : public zrmgr {
  public:
    zrdimgr();

    void SetCritical(const Var& tnId, const Var& tcDbc, const Var& tcObject, const Var& tcObjType,
                     RowArray* taProps);
    long long MDXIsDetached(const Var& tcDbc, const Var& tcObject, const Var& tcObjType) override;
    bool AddRow(const Var& tnRowId, const Var& tcDbc, const Var& tcObject,
                const Var& tcObjType) override;
    bool MDXCheckCritical(const Var& tnId, const Var& tcDbc, const Var& tcObject,
                          const Var& tcObjType) override;
    void MDXRemoveOrphan() override;
    // The fields' items, as AddRow adds each (no look-up of the fresh ids).
    void AddRows(const std::vector<NewObject>& objects) override;
    bool Validate(const Var& tnOptions = {}) override;

  protected:
    const char* fileField() const override { return "rdi_file1"; }

  private:
    // AddRow's item request for a field whose id has no item yet.
    void addItem(const Var& tnRowId, const Var& tcObject);
    // During a validation run: the record of the first item with an id of
    // each upper-cased report expression of the current database, read at
    // the run's first search and dropped by its last step.
    std::optional<QHash<QString, long long>> detached_;
};

}  // namespace torq::dictionary
