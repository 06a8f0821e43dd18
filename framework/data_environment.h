// Data environments: the tables and views one business object or form works
// with, named by class, and the relations among them. Creating an
// environment finds its database, makes one cursor object per table or view
// and one relation object per relation (members named "o" + class), and
// opens them all in the owner's data session; releasing it closes them.
//
// Every class here is created by name through the object registry (names
// compare without regard to case). The owner is the environment's nearest
// ancestor that owns a data session (data_owner.h): a form, or a business
// object inside one. "AUTO" is the company database of the owner's
// session's location (the connected company), "QXSYS" the installation's
// system database; no database-location setting is read.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "framework/container.h"

namespace torq::db {
class Cursor;
class Database;
class Session;
}  // namespace torq::db

namespace torq::framework {

class capplication;
class cdataenvironment;
class DataSessionOwner;
class MessageService;
class ObjectRegistry;

// --- cursors -----------------------------------------------------------------

// The cursor object of the forms toolkit: one table or view that an
// environment opens under its alias. The properties are read when it opens.
class DECursor : public ccustom {
    Q_OBJECT
    Q_PROPERTY(QString CursorSource MEMBER CursorSource)
    Q_PROPERTY(QString Alias MEMBER Alias)
    Q_PROPERTY(QString Database MEMBER Database)
    Q_PROPERTY(QString Order MEMBER Order)
    Q_PROPERTY(QString Filter MEMBER Filter)
    Q_PROPERTY(bool NoDataOnLoad MEMBER NoDataOnLoad)
    Q_PROPERTY(bool ReadOnly MEMBER ReadOnly)
    Q_PROPERTY(bool Exclusive MEMBER Exclusive)
    Q_PROPERTY(int BufferModeOverride MEMBER BufferModeOverride)
    Q_PROPERTY(QString cclass READ cclass CONSTANT)

  public:
    QString CursorSource;       // the table or view in the database, or the free table
    QString Alias;              // the alias it opens under
    QString Database;           // the database it belongs to (its full path); empty: a free table
    QString Order;              // index tag set after opening; empty: none
    QString Filter;             // filter expression; empty: none
    bool NoDataOnLoad = false;  // a view opens without rows (they come with its first requery)
    bool ReadOnly = false;
    bool Exclusive = false;  // open for exclusive use; false: shared
    // 1: the session's own buffering (the engine's, none); 3: optimistic
    // row buffering; 5: optimistic table buffering (2 and 4 are taken too).
    int BufferModeOverride = 1;

    // The class the object was created as ("de001", "CTableCursor").
    const QString& cclass() const { return cclass_; }
    // The environment whose member it is (its parent), or null.
    cdataenvironment* environment() const;
    // The environment's cdefaultdatabase; empty for a free table.
    Q_INVOKABLE virtual QString GetDefaultDatabase() const;
    Q_INVOKABLE void Release() { release(); }

    // True for a view (source kind 1 or 2).
    virtual bool isView() const { return false; }
    // The standard opening: CursorSource under Alias, exclusive or shared
    // (read-only when ReadOnly), then the buffering, Order and Filter, and
    // the first row. Throws db::DbError as the engine does (1 unknown
    // table, 3 exclusive use refused, 24 alias in use, 108 another user
    // holds the table exclusively).
    virtual void open(db::Session& session);
    // Closes its alias in `session`; throws db::DbError as Session::close
    // does (1545 pending buffered changes, 13 the alias is not open).
    virtual void close(db::Session& session);
    // The alias it opens under (Alias, else CursorSource), trimmed.
    std::string aliasName() const;
    // The alias is open in `session`.
    bool isOpenIn(const db::Session& session) const;
    // True when the environment's database declares the source: the table
    // CursorSource; for a view the local variant of its name.
    virtual bool sourceDeclared() const;

  protected:
    DECursor(QObject* parent, QString className);
    // Buffering, order and filter on a cursor just opened; then the top.
    void configure(db::Cursor& cursor) const;

  private:
    QString cclass_;
};

// The base of the cursors of a database; abstract. Its database is the
// environment's cdefaultdatabase: without one the creation fails.
// Optimistic row buffering.
class CCursor : public DECursor {
    Q_OBJECT
  public:
    CCursor(QObject* parent, QString className = QStringLiteral("CCursor"));
    bool init() override;
};

// One table: an empty Alias becomes CursorSource.
class CTableCursor : public CCursor {
    Q_OBJECT
  public:
    CTableCursor(QObject* parent, QString className = QStringLiteral("CTableCursor"));
    bool init() override;
};

// A table whose changed rows are all held until saving (mode 5).
class CBufferedTableCursor : public CTableCursor {
    Q_OBJECT
  public:
    CBufferedTableCursor(QObject* parent,
                         QString className = QStringLiteral("CBufferedTableCursor"));
};

// A view, named without its prefix in `ccursorsource`; abstract. A name
// beginning with "V_" (either case) opens the local variant "l" + name, or
// the remote one "r" + name when the environment does not use local data;
// any other name opens as it is. The alias is Alias, else ccursorsource.
// Opens without rows (NoDataOnLoad).
class CDynamicViewCursor : public CCursor {
    Q_OBJECT
    Q_PROPERTY(QString ccursorsource MEMBER ccursorsource)
    Q_PROPERTY(bool luselocaldata MEMBER luselocaldata)
  public:
    CDynamicViewCursor(QObject* parent, QString className = QStringLiteral("CDynamicViewCursor"));
    bool init() override;
    bool isView() const override { return true; }
    // Opens the view with the empty value of each of its parameters'
    // types, with its rows unless NoDataOnLoad; then as a table.
    void open(db::Session& session) override;
    bool sourceDeclared() const override;

    QString ccursorsource;
    bool luselocaldata = true;

    // The source the view-name rule gives for `name`.
    static QString viewSource(const QString& name, bool localData);
};

// A view opened with its rows.
class CStaticViewCursor : public CDynamicViewCursor {
    Q_OBJECT
  public:
    CStaticViewCursor(QObject* parent, QString className = QStringLiteral("CStaticViewCursor"));
};

// A read-only view for reports, opened with its rows; abstract.
class CReportDynamicViewCursor : public CDynamicViewCursor {
    Q_OBJECT
  public:
    CReportDynamicViewCursor(QObject* parent,
                             QString className = QStringLiteral("CReportDynamicViewCursor"));
    bool init() override;
};

// A table of no database; no buffering.
class CFreeTableCursor : public DECursor {
    Q_OBJECT
  public:
    CFreeTableCursor(QObject* parent, QString className = QStringLiteral("CFreeTableCursor"));
    QString GetDefaultDatabase() const override { return QString(); }
};

// The error log, optimistic row buffering.
class ErrorLog : public CFreeTableCursor {
    Q_OBJECT
  public:
    ErrorLog(QObject* parent, QString className = QStringLiteral("ErrorLog"));
};

// --- relations ---------------------------------------------------------------

// The relation object of the forms toolkit, and its framework base;
// abstract. Opening it makes the child follow the parent: after each move
// of the parent the child stands, in ChildOrder, on its first row whose key
// begins with RelationalExpr over the parent's row (an engine relation).
class CRelation : public ccustom {
    Q_OBJECT
    Q_PROPERTY(QString ParentAlias MEMBER ParentAlias)
    Q_PROPERTY(QString ChildAlias MEMBER ChildAlias)
    Q_PROPERTY(QString RelationalExpr MEMBER RelationalExpr)
    Q_PROPERTY(QString ChildOrder MEMBER ChildOrder)
    Q_PROPERTY(bool OneToMany MEMBER OneToMany)
    Q_PROPERTY(QString cclass READ cclass CONSTANT)
  public:
    CRelation(QObject* parent, QString className = QStringLiteral("CRelation"));
    bool init() override;
    Q_INVOKABLE void Release() { release(); }
    const QString& cclass() const { return cclass_; }

    // Sets the relation in `session`; throws db::DbError (13 an alias that
    // is not open, 10 or 12 a bad expression or tag).
    void open(db::Session& session) const;

    QString ParentAlias;
    QString ChildAlias;
    QString RelationalExpr;
    QString ChildOrder;
    bool OneToMany = false;

  private:
    QString cclass_;
};

// --- environments --------------------------------------------------------------

// The base of the data environments; abstract. The creation argument is
// `lexclusive` (cdeloader passes it): true opens every cursor exclusively.
class cdataenvironment : public ccontainer {
    Q_OBJECT
    Q_PROPERTY(bool lexclusive MEMBER lexclusive)
    Q_PROPERTY(bool autoopentables MEMBER autoopentables)
    Q_PROPERTY(bool autoclosetables MEMBER autoclosetables)
    Q_PROPERTY(QString cdefaultdatabasename MEMBER cdefaultdatabasename)
    Q_PROPERTY(QString cdefaultdatabase MEMBER cdefaultdatabase)
    Q_PROPERTY(bool luselocaldata MEMBER luselocaldata)
    Q_PROPERTY(int ninitialselectedalias MEMBER ninitialselectedalias)
    Q_PROPERTY(QString InitialSelectedAlias MEMBER InitialSelectedAlias)
    Q_PROPERTY(QStringList acursors MEMBER acursors)
    Q_PROPERTY(QStringList arelations MEMBER arelations)
    Q_PROPERTY(QString cclass READ cclass CONSTANT)

  public:
    // Closes the tables still open when autoclosetables is set and the
    // owner is still there, quietly (the end of a session drops the rest).
    ~cdataenvironment() override;

    // Creation, in steps: (1) the abstract test; (2) cdefaultdatabase =
    // GetDefaultDatabase(); (3) no database, or none there: the text of
    // CANNOTFINDDATABASE_LOC, a blank and cdefaultdatabasename, and the
    // creation fails; (4) the database is already open; (5) LoadCursors()
    // and one member per entry, in order, named "o" + entry (a class that
    // cannot be created is left out); (6) InitialSelectedAlias = entry
    // ninitialselectedalias; (7) LoadRelations() and their members; (8)
    // with autoopentables, OpenExclusive(true) when lexclusive, else
    // OpenTables().
    bool init() override;

    // Hooks: a subclass fills acursors (arelations) with class names.
    virtual void LoadCursors() {}
    virtual void LoadRelations() {}

    // Opens every cursor member not open yet, then the relations whose
    // two aliases are open, then selects InitialSelectedAlias. An error of
    // an opening reaches the error handler as raised in
    // "cdataenvironment.OpenTables" (which passes 1705 over silently); a
    // cursor whose opening the handler continues past stays closed.
    // Without a handler the error goes on to the caller.
    Q_INVOKABLE virtual void OpenTables();
    // Closes the open cursors of acursors, views first, then the rest.
    // Every cursor that can be closed is closed; afterwards the last error
    // is raised again to the error handler, unless it was that the cursor
    // was closed already (the engine's 13, the condition of the original
    // platform's 1967). Without a handler it goes on to the caller.
    Q_INVOKABLE void CloseTables();
    // CloseTables, Exclusive = tlExclusive on every cursor, OpenTables.
    Q_INVOKABLE void OpenExclusive(bool tlExclusive);
    // The full path of the database named cdefaultdatabasename in the
    // owner's session ("AUTO": the location's company database, "QXSYS":
    // the system database), or empty: no name, no owner with a session,
    // another name. Takes luselocaldata from goApp when there is one.
    Q_INVOKABLE virtual QString GetDefaultDatabase();
    // Closes the tables (autoclosetables) and releases the environment.
    Q_INVOKABLE void Release();

    const QString& cclass() const { return cclass_; }
    // The owner's data session and goApp; null when there is none.
    db::Session* dataSession() const;
    capplication* application() const;
    // The database GetDefaultDatabase found; null before or without one.
    std::shared_ptr<db::Database> database() const { return database_; }
    // The cursor and relation members, in the order of their lists.
    QList<DECursor*> cursors() const;
    QList<CRelation*> relations() const;

    bool lexclusive = false;
    bool autoopentables = true;
    bool autoclosetables = true;
    QString cdefaultdatabasename;
    QString cdefaultdatabase;
    bool luselocaldata = true;
    int ninitialselectedalias = 1;
    QString InitialSelectedAlias;
    QStringList acursors;    // empty: no cursors
    QStringList arelations;  // empty: no relations

    // goApp's message service, else the default one.
    MessageService& messages() const;

  protected:
    cdataenvironment(QObject* parent, QString className);
    // Steps 5 to 7 of the creation.
    void addMembers();
    // Finds the owner (the nearest ancestor owning a data session).
    void findOwner();

  private:
    void closeQuietly();

    QString cclass_;
    QPointer<QObject> owner_;
    DataSessionOwner* ownerSession_ = nullptr;
    std::shared_ptr<db::Database> database_;
};

// The environment of the company database "AUTO"; it lists no cursors.
class AutoEnvironment : public cdataenvironment {
    Q_OBJECT
  public:
    AutoEnvironment(QObject* parent, QString className = QStringLiteral("AutoEnvironment"));
};

// The environment of the system database "QXSYS"; it lists no cursors.
class QxsysEnvironment : public cdataenvironment {
    Q_OBJECT
  public:
    QxsysEnvironment(QObject* parent, QString className = QStringLiteral("QxsysEnvironment"));
};

// The error log's environment: no database is looked for; its one cursor
// "errorlog" opens ERRORLOG of the system database (a table that always
// exists there) shared, under its own name, with optimistic row
// buffering, and never exclusively, whatever it is given. An installation
// whose catalogue lacks ERRORLOG gets nothing opened, and no message.
class ErrorLogEnvironment : public cdataenvironment {
    Q_OBJECT
  public:
    ErrorLogEnvironment(QObject* parent, QString className = QStringLiteral("ErrorLogEnvironment"));
    bool init() override;
    void LoadCursors() override;
    void OpenTables() override;
};

// --- classes defined as data -----------------------------------------------------

// A cursor class defined by its base and properties. Its creation fails
// without a message when the environment's database does not declare its
// table (for views: the local variant), so each table joins the catalogue
// when its owner declares it.
enum class CursorBase { Table, BufferedTable, DynamicView, StaticView, ReportDynamicView };
struct CursorClass {
    QString name;  // the class name, also the alias
    CursorBase base = CursorBase::Table;
    QString source;  // CursorSource of a table, ccursorsource of a view; empty: the name
    int bufferMode = 3;
    QString order;
    QString filter;
};
// A relation class (base CRelation).
struct RelationClass {
    QString name;
    QString parent;
    QString child;
    QString childOrder;
    QString expression;
    bool oneToMany = false;
};
// An environment class of one database ("AUTO": base AutoEnvironment,
// "QXSYS": base QxsysEnvironment) listing its cursor and relation classes;
// the first cursor is selected after opening.
struct EnvironmentClass {
    QString name;
    QString database;
    QStringList cursors;
    QStringList relations;
};

void addCursorClass(ObjectRegistry& registry, const CursorClass& definition);
void addRelationClass(ObjectRegistry& registry, const RelationClass& definition);
void addEnvironmentClass(ObjectRegistry& registry, const EnvironmentClass& definition);

// The base classes of this file: "cdataenvironment", "AutoEnvironment",
// "QxsysEnvironment", "ErrorLogEnvironment", the cursor classes from
// "CCursor" to "ErrorLog" and "CRelation".
void addDataEnvironmentBaseClasses(ObjectRegistry& registry);

}  // namespace torq::framework
