// The meta manager MetaMgr: the data dictionary's one
// entry point. It opens the registry MdxReg, creates one member manager per
// registered product (compiled-in classes only, see manager_factory.h),
// builds the property list MdxProps, hands out row ids under the lock of
// the registry's system record, finds the catalogue objects and tags them,
// routes every property call to the owning manager, fans rows and notices
// out to all managers, validates the dictionary against the catalogue, and
// shows and prints the properties of a row.
//
// The operations keep their classic names, arguments and failure values:
// arguments are Vars (left out, null or any value), a wrong one gives the
// operation's failure value, and in debug mode (`ldebugmode`) a warning box
// through the message service, titled "MDx Manager", with the message, a
// carriage return and "Program: " followed by the operation
// ("MetaMgr.NewID"). Nothing raises to the caller.
//
// The registry, the catalogue (MdxDbc) and the managers' extension tables
// are tables of the installation database, opened in the meta manager's own
// data session (`session()`), apart from the forms' sessions; a stored "="
// expression is evaluated over the active form's session (hook
// `activeSession`) or as a constant.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/dictionary/var.h"

namespace torq::db {
class Cursor;
class Location;
class Session;
}  // namespace torq::db

namespace torq::framework {
class MessageService;
}

namespace torq::dictionary {

class basemgr;
class MetaMgr;

// One new catalogue object of a fill that gives many objects their rows at
// once: its fresh row id (no row of any manager holds it yet) and AddRow's
// other arguments.
struct NewObject {
    long long id = 0;
    Var dbc;
    Var object;
    Var type;
};

// What MDXNotify's third argument carries: a property name, or a row array
// (after a row write).
class Change {
  public:
    Change(const Var& name) : name_(name) {}
    Change(const char* name) : name_(name) {}
    Change(RowArray* array) : array_(array) {}
    const Var& name() const { return name_; }
    RowArray* array() const { return array_; }

  private:
    Var name_;
    RowArray* array_ = nullptr;
};

// What the meta manager needs of the screen; each is optional, and without
// one the meta manager shows nothing. The program's screen layer sets them
// (framework/ui/dictionary_viewer.h).
struct MetaMgrHooks {
    // The data session of the active form, for "=" expressions; null when none.
    std::function<db::Session*()> activeSession;
    // Shows the property viewer `showform` modally over the selected
    // show-and-print cursor of the meta manager's session.
    std::function<void(MetaMgr& meta, long long id, const std::optional<QString>& caption)>
        showForm;
    // Prints the selected show-and-print cursor (the listing of PrintForm).
    std::function<void(MetaMgr& meta)> printForm;
    // A browse window of rows (ShowProps).
    std::function<void(const QString& title, const QStringList& columns,
                       const QList<QStringList>& rows)>
        browse;
    // A non-blocking wait window; an empty text clears it.
    std::function<void(const QString& text)> waitWindow;
};
// The hooks every new meta manager starts with.
MetaMgrHooks& defaultMetaMgrHooks();

class MetaMgr : public QObject {
    Q_OBJECT

  public:
    // The meta manager of one company location; `messages` null: the
    // default message service. Call Init before anything else.
    explicit MetaMgr(const db::Location& location, framework::MessageService* messages = nullptr);
    ~MetaMgr() override;

    // Creates and initialises one; null when Init refuses.
    static std::unique_ptr<MetaMgr> create(const db::Location& location,
                                           framework::MessageService* messages = nullptr,
                                           const Var& debugMode = {}, const Var& registryPath = {});

    // --- properties -------------------------------------------
    QString cpropcursorname = "MdxProps";
    QString cregistryname = "MdxReg";
    QString cregistrytag = "cProdName";
    QString cregistrypath;
    QString cclassname = "MDx Manager";
    QString ccurrentdbc;
    // The database current in the meta manager's session: the company
    // database "AUTO.DBC" (empty: none is current).
    QString cdatabase = "AUTO.DBC";
    bool ldebugmode = false;
    bool lregistryopen = false;
    std::optional<long long> imaxid;
    QStringList amanagers;
    bool lshowstatus = false;
    // Validation gives new objects that no manager holds a detached row for
    // their ids and rows together, in a few statements; false: one object
    // at a time through AddRow, as when the rows cannot be made together
    // (a lock another copy holds). Both give the same rows.
    bool lnewrowsatonce = true;
    // What is read of the dictionary's tables is kept (readsStamp); false:
    // every read goes to the tables, what the kept reads must agree with.
    bool lkeepreads = true;
    MetaMgrHooks hooks;
    // The property viewer while it is open.
    QPointer<QObject> loshowform;

    db::Session& session() const;
    framework::MessageService& messages() const;
    // What the meta manager and its members read of the dictionary's tables
    // (rows by id, the owners of property names, catalogue keys) is kept
    // for this meta manager and read again once any session of this program
    // has written the registry, the catalogue or an extension table: this
    // stamp, the sum of those tables' write counts (db::writeCount), moves.
    // Another running program's writes show in a meta manager made after
    // them (this program's next sign-in).
    std::uint64_t readsStamp() const;
    // The member manager of that name (trimmed, any case), or null.
    basemgr* member(const QString& name) const;
    // The member a Var names (text only), or null.
    basemgr* managerNamed(const Var& name) const;
    // The members in amanagers order (present ones only).
    std::vector<basemgr*> members() const;
    // The debug message of an operation (shown only in debug mode).
    void message(const QString& text, const QString& method) const;
    void message(const QString& text, const QString& method, const QString& title) const;

    // --- creation -------------------------------------------------
    bool Init(const Var& tlDebugMode = {}, const Var& tcRegPath = {});
    void Destroy();
    void GetManagers();
    bool CreatePropCursor();
    bool FindProperty(const Var& name = {});

    // --- registry, row ids and the catalogue ----------------------
    bool OpenMdxMeta();
    long long NewID();
    bool IsGoodID(const Var& id) const;
    QString GetDBC(const Var& dbc = {}) const;
    QString OpenDBC(const Var& dbc = {}, const Var& alias = {});
    Var MDXFindInDBC(const Var& alias = {}, const Var& parentId = {}, const Var& type = {},
                     const Var& name = {});
    long long GetMDXID(const Var& alias = {});
    void PutMDXID(const Var& id = {}, const Var& alias = {});
    bool StripMDXID(const Var& id = {}, const Var& alias = {});
    long long DBGetDBCKey(const Var& dbc = {}, const Var& type = {}, const Var& object = {},
                          const Var& noAddRow = {});
    QString GetObject(const Var& name = {}, const Var& parentId = {}, const Var& type = {});
    QString GetRelation(const Var& dbcFile = {}, const Var& childTable = {},
                        const Var& property = {});
    QString GetRelDetail(const Var& what = {}, const Var& property = {});
    // The property block of the current row of a catalogue alias, in the
    // catalogue's byte form (ids 13, 18 and 19 from childtag, parenttable
    // and parenttag); empty for a row that is no relation.
    std::string PropertyBlock(const QString& alias) const;

    // --- routing and fan-out ----------------------------------------
    Var MDXGetProp(const Var& name = {}, const Var& id = {}, const Var& returnExpr = {});
    bool MDXSetProp(const Var& name = {}, const Var& value = {}, const Var& id = {});
    Var GetDataType(const Var& name = {});
    bool MDXCreateProp(const Var& name = {}, const Var& manager = {}, const Var& type = {},
                       const Var& length = {}, const Var& decimals = {});
    bool MDXDeleteProp(const Var& name = {}, const Var& manager = {});
    bool MDXGetRowProp(RowArray* array, const Var& id = {}, const Var& returnExpr = {},
                       const Var& manager = {});
    bool MDXSetRowProp(RowArray* array, const Var& id = {}, const Var& manager = {});
    bool MDXDeleteRow(const Var& id = {});
    void MDXNotify(const Var& fromWhere, const Var& defaultMgr, const Change& what2Change,
                   const Var& value, const Var& id);
    bool AddRow(const Var& id = {}, const Var& dbc = {}, const Var& object = {},
                const Var& type = {});
    bool Validate(const Var& manager = {}, const Var& options = {});
    void RemoveIDRow(RowArray* array, const Var& id);
    void Add2MasterArray(RowArray* newArray, RowArray* masterArray);
    void CloseTables(const QStringList* before, const QStringList* now);

    // --- showing and printing ----------------------------------------
    Var GetPrintOrShowInfo(const Var& id = {}, const Var& manager = {});
    bool Show(const Var& id = {}, const Var& manager = {}, const Var& caption = {});
    bool Print(const Var& id = {}, const Var& manager = {});
    void ShowForm(const Var& id = {}, const Var& caption = {});
    void PrintForm();
    void ShowProps(const Var& showObject = {}, const Var& extension = {});
    void ShowStatus(const Var& message = {}, const Var& number = {}, const Var& total = {});
    QString ConvertToChar(const Var& value) const;
    // The text ShowStatus shows for its arguments.
    static QString statusText(const Var& message, const Var& number, const Var& total);

    // The passes Validate runs for its options: 1, 2, 3.
    static std::vector<int> validationPasses(const Var& options, bool optionsPassed);
    // A unique name for a new cursor of the meta manager's session.
    QString uniqueAlias(const QString& stem) const;
    // The container (AUTO, QXSYS) of a catalogue alias OpenDBC opened; empty
    // for any other alias.
    QString containerOf(const QString& alias) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;

    bool raiseCounter(long long id);
    void validatePass1(const std::vector<basemgr*>& managers);
    // The checks AddRow makes of its arguments (with their debug messages).
    bool addRowArguments(const Var& id, const Var& dbc, const Var& object, const Var& type);
    // Gives the new objects of the catalogue rows (record numbers in
    // `dbc`) their ids, one block of the registry's counter, and every
    // member its rows at once (AddRows), under one lock of the catalogue;
    // rows that got an id meanwhile are left alone. False, having written
    // nothing, when it cannot: a lock another copy holds, or an id of the
    // block already in use in an extension table.
    bool addNewObjects(db::Cursor& dbc, const QString& alias,
                       std::vector<std::pair<long long, NewObject>>& batch);
    // Keeps what DBGetDBCKey would answer for every field of a table or
    // view (`ownerId` its object id in the catalogue cursor `c`), and has
    // every member keep those fields' rows: a form's controls mostly show
    // fields of a few tables, read this way in a few statements each.
    void keepFieldsOf(db::Cursor& c, const QString& file, const QString& table, long long ownerId);
    // The catalogue cursor of an alias, or null.
    db::Cursor* catalogueCursor(const QString& alias) const;
    db::Cursor* registry() const;
};

// The viewer's conversion of its text to a property's type
// (`converttodatatype`): "C" and "M" the text; "N", "B", "Y" the number it
// begins with; "L" true only for ".T."; "D" and "T" the date or date-time it
// spells in `settings`' format (empty when none); anything else empty text.
Var convertToDataType(const QString& text, const QString& dataType, const ValueSettings& settings);

}  // namespace torq::dictionary
