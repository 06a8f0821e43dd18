// tavkmgr, the core layer's metadata manager (member otavkmgr, product
// "Corvanth", prefix KW): one row of Corvanth per catalogue object and per
// view parameter, telling what the object is, its structure as the
// catalogue declares it (the critical properties, refreshed by validation)
// and the texts the screens, dialogs, lists and reports show for it (made
// once from the declared caption, then the users').
//
// Look-ups open only tables and views the current container declares, in
// the meta manager's session under the name with blanks as "_", and reuse a
// cursor already open there; an object the catalogue lacks makes a look-up
// answer its default. Tag positions count from 1; a unique tag is
// "Candidate", any other "Regular"; tags are ascending, fields neither
// binary nor null. A row's KWCDBCNAME is the object's own container ("AUTO"
// or "QXSYS") and KWMPATH stays empty: both containers live in the
// installation, beside Corvanth.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "framework/dictionary/basemgr.h"
#include "platform/db/catalogue.h"

namespace torq::dictionary {

class tavkmgr : public basemgr {
  public:
    tavkmgr();

    // The answer of the last MDXIsDetached, 0 when it found none.
    long long ndetachedid = 0;
    // Field names begin with a one-letter type prefix, which a caption made
    // from the name drops. Nothing sets it.
    bool lnamingconventions = false;

    // --- look-ups of the catalogue ----------------------------------------------
    Var GetTagProp(const Var& tcProperty, const Var& tcTagName, const Var& tcTable,
                   const Var& tuDefault);
    Var GetFieldProp(const Var& tcProperty, const Var& tcFieldName, const Var& tcTable,
                     const Var& tuDefault);
    Var GetJoinProp(const Var& tcProperty, const Var& tcObject, const Var& tcParentTable,
                    const Var& tuDefault);
    // Makes a cursor of a table or view of the current container available
    // under the alias and selects it; an alias already open is used as it
    // is. Nothing without both names, or for a name the container lacks.
    void OpenCursor(const Var& tcTableName, const Var& tcAlias);

    // --- view parameters ------------------------------------------------------------
    void AddViewParam(const Var& tcCursorName);
    void InsertParameter(const Var& tnRowId, const Var& tcCursorName, const Var& tcParamName,
                         const Var& tcParamType);
    // "name,'C';other,'D'", empty when none or the view cannot be opened.
    QString GetParams(const Var& tcViewName);
    // One pair per parameter: name and type letter.
    static std::vector<std::pair<QString, QString>> Params2Array(const QString& tcParamString);
    bool IsDBCParam(const Var& tmPath, const Var& tcDbcName, const Var& tcCursor,
                    const Var& tcField, const Var& tcType);
    // Whether a "P" row exists; with tlReturnId its id (0 when none).
    Var IsMDXParam(const Var& tcCursorName, const Var& tcFieldName, const Var& tcDataType,
                   const Var& tlReturnId = {});

    // --- finding rows -----------------------------------------------------------------
    // The row id of a "Cursor" (its name) or a "Field" ("alias.field"), 0 when
    // none; Corvanth must be open already (it is never opened here).
    long long FindID(const Var& tcType = {}, const Var& tcItem = {});
    // The upper-case name of the table or view behind an alias of the
    // meta manager's session or else of the active form's.
    QString GetCursorName(const Var& tcCursor);

    void SetCritical(const Var& tnId, const Var& tcDbc, const Var& tcObject, const Var& tcObjType,
                     RowArray* taProps);
    bool MoreIndex(const Var& tcCursor, const Var& tcTagName);

    // --- the hooks -----------------------------------------------------------------------
    bool Validate(const Var& tnOptions = {}) override;
    void MDXRemoveOrphan() override;
    long long MDXIsDetached(const Var& tcDbc, const Var& tcObject, const Var& tcObjType) override;
    bool MDXCheckCritical(const Var& tnId, const Var& tcDbc, const Var& tcObject,
                          const Var& tcObjType) override;
    // Arguments left out give the argument-count message (debug mode).
    bool AddRow(const Var& tnRowId = {}, const Var& tcDbc = {}, const Var& tcObject = {},
                const Var& tcObjType = {}) override;

    // New objects' rows built in memory and written at once (a view's row,
    // which brings its parameters' rows, is added by AddRow).
    void AddRows(const std::vector<NewObject>& objects) override;
    // The type letter (KWCTYPE) the last AddRows wrote for an id, as it
    // would be read back; none for an id it did not write.
    std::optional<QString> batchType(long long id) const;

    // The caption of a field name without a declared one: "_" as blanks,
    // each word capitalised (the first letter dropped first when
    // `namingConventions`).
    static QString captionFromName(const QString& field, bool namingConventions);

  private:
    // What AddRow fills in a new row after its critical properties.
    // `keys`, when given, are the rows' property names, trimmed and upper
    // case (a row made from a new row's shape).
    void fillNewRow(const Var& tnRowId, const Var& tcDbc, const Var& tcObject, const Var& tcObjType,
                    RowArray& row, const std::vector<QString>* keys = nullptr);
    std::map<long long, QString> batchTypes_;
    // The container whose objects the look-ups open: the one a hook names
    // while it runs, else the meta manager's current database.
    std::optional<db::DatabaseKind> currentKind() const;
    friend class ContainerScope;
    std::optional<db::DatabaseKind> container_;
    // During a validation run (lclosetables off) MDXIsDetached looks its
    // candidates up here instead of walking Corvanth for every object: the
    // ids of the rows without folder by record type, container and names,
    // in record order, read at the run's first search and dropped by its
    // last step. A candidate is read again before it is answered.
    std::optional<std::multimap<QString, long long>> detachedIndex_;
    static QString detachedKey(const QString& rectype, const QString& dbc, const QString& cursor,
                               const QString& field, const QString& tag, const QString& child);

    // The cursor of the alias after OpenCursor, or null.
    db::Cursor* openForLookUp(const QString& name);
    // The closing rule of the look-ups: aliases opened since `before` go
    // when lclosetables is on.
    void closeOpened(const QStringList& before);
    // The aliases open now, as `before`; none while lclosetables is off,
    // when closeOpened closes nothing (a validation run looks up every
    // field with many tables open).
    QStringList openAliases() const;
    QString containerText() const;
    Var fieldProp(const QString& property, const QString& field, const QString& table,
                  const Var& def);
    // What the property look-ups of one field read: its declaration and its
    // caption, read once for all the properties AddRow fills.
    struct FieldFacts {
        bool found = false;
        db::FieldDecl field;
        QString caption;
    };
    FieldFacts fieldFacts(const QString& field, const QString& table);
    static Var factProp(const FieldFacts& facts, const QString& property, const Var& def);
    // SetCritical, keeping a field's facts once read for what follows.
    void setCritical(const Var& tcDbc, const Var& tcObject, const Var& tcObjType, RowArray& taProps,
                     std::optional<FieldFacts>& facts, const std::vector<QString>* keys = nullptr);
};

}  // namespace torq::dictionary
