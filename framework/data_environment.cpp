// Data environments, their cursor and relation objects, and classes
// defined as data.
#include "framework/data_environment.h"

#include <exception>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "framework/application.h"
#include "framework/data_owner.h"
#include "framework/error_handler.h"
#include "framework/error_handler_trace.h"
#include "framework/message_service.h"
#include "framework/object_registry.h"
#include "framework/procedures.h"
#include "framework/result_codes.h"
#include "framework/string_table.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

// Names typed into properties may carry blanks at either end, so names and expressions pass
// through here before they reach the engine. QString::toStdString gives UTF-8.
std::string text(const QString& value) {
    return value.trimmed().toStdString();
}

// Used by members that may be created under some other parent, where environment() is null.
MessageService& messagesOf(const cdataenvironment* environment) {
    return environment ? environment->messages() : defaultMessageService();
}

// The database file is there. On a server the database is a schema that
// the installation opened; no one removes it as a folder is removed.
bool databaseExists(const db::Database& database) {
    // An empty server schema means a database kept in files, and only then is the path on disk
    // tested.
    if (database.serverSchema().empty()) return std::filesystem::exists(database.path());
    return true;
}

}  // namespace

// --- cursors -------------------------------------------------------------------

DECursor::DECursor(QObject* parent, QString className)
    : ccustom(parent), cclass_(std::move(className)) {}

// The cast gives null both without a parent and with a parent of another kind, so callers must
// test the result.
cdataenvironment* DECursor::environment() const {
    return qobject_cast<cdataenvironment*>(parent());
}

QString DECursor::GetDefaultDatabase() const {
    const cdataenvironment* env = environment();
    return env ? env->cdefaultdatabase : QString();
}

// An Alias of blanks counts as empty. Opening, closing and the open test must agree on this one
// name: with Alias empty and CursorSource " orders " all of them mean "orders".
std::string DECursor::aliasName() const {
    return text(Alias.trimmed().isEmpty() ? CursorSource : Alias);
}

// The test goes by alias alone: a cursor that something else opened in the same session under this
// name counts as open here too.
bool DECursor::isOpenIn(const db::Session& session) const {
    const std::string alias = aliasName();
    return !alias.empty() && session.isOpen(alias);
}

void DECursor::close(db::Session& session) {
    session.close(aliasName());
}

bool DECursor::sourceDeclared() const {
    const cdataenvironment* env = environment();
    if (!env || !env->database()) return false;
    db::TableDecl decl;
    return env->database()->findTable(text(CursorSource), decl);
}

void DECursor::open(db::Session& session) {
    // Exclusive outranks ReadOnly: with both set the table is opened exclusively, and ReadOnly has
    // no effect on the mode.
    const db::OpenMode mode = Exclusive  ? db::OpenMode::Exclusive
                              : ReadOnly ? db::OpenMode::ReadOnly
                                         : db::OpenMode::Shared;
    db::Cursor& cursor = session.use(text(CursorSource), text(Alias), mode);
    configure(cursor);
}

// Shared by the table and view openings, which call it right after the engine hands over the
// cursor.
void DECursor::configure(db::Cursor& cursor) const {
    // Only modes 2 to 5 are applied. The default 1, like a value outside the range such as 0 or 6,
    // leaves the cursor with the buffering the session gave it.
    if (BufferModeOverride >= db::buffering::kRowPessimistic &&
        BufferModeOverride <= db::buffering::kTableOptimistic)
        cursor.setBuffering(BufferModeOverride);
    if (!Order.trimmed().isEmpty()) cursor.setOrder(text(Order));
    if (!Filter.trimmed().isEmpty()) cursor.setFilter(db::Condition(text(Filter)));
    // This must come after the order and the filter, since both decide which row is the first one.
    cursor.goTop();
}

CCursor::CCursor(QObject* parent, QString className) : DECursor(parent, std::move(className)) {
    BufferModeOverride = db::buffering::kRowOptimistic;
}

bool CCursor::init() {
    cdataenvironment* env = environment();
    if (IsAbstract(cclass(), QStringLiteral("CCursor"), messagesOf(env))) return false;
    // The path is copied once, at creation, so the environment must have its cdefaultdatabase
    // before it creates its members; cdataenvironment::init keeps that order.
    Database = env ? env->cdefaultdatabase : QString();
    return !Database.isEmpty();
}

CTableCursor::CTableCursor(QObject* parent, QString className)
    : CCursor(parent, std::move(className)) {}

bool CTableCursor::init() {
    if (Alias.trimmed().isEmpty()) Alias = CursorSource;
    return CCursor::init();
}

CBufferedTableCursor::CBufferedTableCursor(QObject* parent, QString className)
    : CTableCursor(parent, std::move(className)) {
    // The CCursor constructor has already set row buffering. Base constructors run first, so the
    // value set here is the one that stays; the view classes below replace NoDataOnLoad in the
    // same way.
    BufferModeOverride = db::buffering::kTableOptimistic;
}

CDynamicViewCursor::CDynamicViewCursor(QObject* parent, QString className)
    : CCursor(parent, std::move(className)) {
    NoDataOnLoad = true;
}

// With "V_CUST" the result is "lV_CUST" for local data and "rV_CUST" for remote; "v_cust" gives
// "lv_cust", as the case of the name is kept. "CUST" comes back unchanged.
QString CDynamicViewCursor::viewSource(const QString& name, bool localData) {
    const QString trimmed = name.trimmed();
    if (!trimmed.startsWith(QLatin1String("V_"), Qt::CaseInsensitive)) return trimmed;
    return (localData ? QLatin1String("l") : QLatin1String("r")) + trimmed;
}

bool CDynamicViewCursor::init() {
    cdataenvironment* env = environment();
    if (IsAbstract(cclass(), QStringLiteral("CDynamicViewCursor"), messagesOf(env))) return false;
    // The environment's choice replaces a value set on the cursor earlier; without an environment
    // the cursor's own value stands.
    if (env) luselocaldata = env->luselocaldata;
    // The alias is taken from the name without its variant letter. Were it left empty, aliasName()
    // would fall back on CursorSource, and the same view would be known as "lV_CUST" or "rV_CUST"
    // depending on where its data lives.
    const QString alias = Alias.trimmed().isEmpty() ? ccursorsource.trimmed() : Alias;
    CursorSource = viewSource(ccursorsource, luselocaldata);
    Alias = alias;
    return CCursor::init();
}

bool CDynamicViewCursor::sourceDeclared() const {
    const cdataenvironment* env = environment();
    if (!env || !env->database()) return false;
    // The local variant is looked up even when luselocaldata is false, so the answer does not
    // depend on which variant will be opened.
    return env->database()->catalogue().findView(text(viewSource(ccursorsource, true))) != nullptr;
}

void CDynamicViewCursor::open(db::Session& session) {
    const std::string source = text(CursorSource);
    std::vector<Value> parameters;
    // Each declared parameter gets one empty value of its own type, in the order of the
    // declaration. A view that the catalogue does not find leaves the list empty, and useView is
    // still called.
    if (const db::ViewDecl* view =
            session.location().companyDatabase()->catalogue().findView(source)) {
        for (const db::ViewParameter& p : view->parameters)
            parameters.push_back(Value::empty(p.type));
    }
    db::Cursor& cursor = session.useView(source, parameters, text(Alias), !NoDataOnLoad);
    configure(cursor);
}

CStaticViewCursor::CStaticViewCursor(QObject* parent, QString className)
    : CDynamicViewCursor(parent, std::move(className)) {
    NoDataOnLoad = false;
}

CReportDynamicViewCursor::CReportDynamicViewCursor(QObject* parent, QString className)
    : CDynamicViewCursor(parent, std::move(className)) {
    NoDataOnLoad = false;
    ReadOnly = true;
}

bool CReportDynamicViewCursor::init() {
    // The abstract test of this class has to be made here, because the inherited init tests only
    // the names of its own class and of CCursor.
    if (IsAbstract(cclass(), QStringLiteral("CReportDynamicViewCursor"), messagesOf(environment())))
        return false;
    return CDynamicViewCursor::init();
}

CFreeTableCursor::CFreeTableCursor(QObject* parent, QString className)
    : DECursor(parent, std::move(className)) {}

ErrorLog::ErrorLog(QObject* parent, QString className)
    : CFreeTableCursor(parent, std::move(className)) {
    BufferModeOverride = db::buffering::kRowOptimistic;
    CursorSource = QStringLiteral("errorlog");
}

// --- relations -------------------------------------------------------------------

CRelation::CRelation(QObject* parent, QString className)
    : ccustom(parent), cclass_(std::move(className)) {}

bool CRelation::init() {
    auto* env = qobject_cast<cdataenvironment*>(parent());
    return !IsAbstract(cclass_, QStringLiteral("CRelation"), messagesOf(env));
}

void CRelation::open(db::Session& session) const {
    session.setRelation(text(ParentAlias), text(ChildAlias), text(RelationalExpr),
                        text(ChildOrder));
}

// --- environments ------------------------------------------------------------------

cdataenvironment::cdataenvironment(QObject* parent, QString className)
    : ccontainer(parent), cclass_(std::move(className)) {}

// The member cursors are children and still exist here, since QObject deletes children only in its
// own destructor, which runs later.
cdataenvironment::~cdataenvironment() {
    if (autoclosetables) closeQuietly();
}

// The owner is kept twice: as a QObject, whose QPointer turns null when it is destroyed, and as
// the interface that the calls go through. Until this has run, dataSession() and application()
// give null and messages() gives the default service.
void cdataenvironment::findOwner() {
    owner_ = dataOwnerObject(parent());
    ownerSession_ = dataOwnerOf(parent());
}

// ownerSession_ is a plain pointer that may dangle once the owner is gone, so it is used only
// while owner_ is not null. When the owner deletes this environment as its child, the QPointer is
// already cleared and null comes back.
db::Session* cdataenvironment::dataSession() const {
    return owner_ && ownerSession_ ? ownerSession_->dataSession() : nullptr;
}

capplication* cdataenvironment::application() const {
    return owner_ && ownerSession_ ? ownerSession_->application() : nullptr;
}

MessageService& cdataenvironment::messages() const {
    const capplication* app = application();
    return app ? app->messages() : defaultMessageService();
}

bool cdataenvironment::init() {
    // The owner must be known first: the message service, the session and so the database are all
    // reached through it.
    findOwner();
    if (IsAbstract(cclass_, QStringLiteral("CDataEnvironment"), messages())) return false;
    cdefaultdatabase = GetDefaultDatabase();
    // Both the path and database_ are required, so an override that returns a path of its own
    // without a database fails the creation as well.
    if (cdefaultdatabase.isEmpty() || !database_ || !databaseExists(*database_)) {
        // After a failed creation database() answers null, not a database that is not there.
        database_.reset();
        ErrorMsg(messages(), getstring(QStringLiteral("CANNOTFINDDATABASE_LOC")) +
                                 QLatin1Char(' ') + cdefaultdatabasename.trimmed());
        return false;
    }
    // The members read cdefaultdatabase and luselocaldata in their own init, so they can be made
    // only after GetDefaultDatabase has set both.
    addMembers();
    if (autoopentables) {
        if (lexclusive)
            OpenExclusive(true);
        else
            OpenTables();
    }
    return true;
}

// Besides returning the path it keeps the database in database_, dropping the earlier one first.
// As database_ is private, an override has to call this method for init to succeed. The name is
// compared trimmed and in capitals, so " auto " finds the company database.
QString cdataenvironment::GetDefaultDatabase() {
    database_.reset();
    const QString name = cdefaultdatabasename.trimmed().toUpper();
    if (name.isEmpty()) return QString();
    if (const capplication* app = application()) luselocaldata = app->luselocaldata;
    const db::Session* session = dataSession();
    if (!session) return QString();
    const db::Location& location = session->location();
    if (name == QLatin1String("AUTO"))
        database_ = location.companyDatabase();
    else if (name == QLatin1String("QXSYS"))
        database_ = location.installation().systemDatabase();
    if (!database_) return QString();
    return QString::fromStdString(std::filesystem::absolute(database_->path()).string());
}

void cdataenvironment::addMembers() {
    LoadCursors();
    for (const QString& entry : acursors)
        objectRegistry().create(entry, QStringLiteral("o") + entry, this);
    // ninitialselectedalias counts from 1: the value 1 picks acursors.at(0). With an empty list or
    // a number outside it, such as 0, InitialSelectedAlias keeps what it had. The entry is a class
    // name, which serves as the alias for classes added by addCursorClass.
    if (!acursors.isEmpty() && ninitialselectedalias >= 1 &&
        ninitialselectedalias <= acursors.size())
        InitialSelectedAlias = acursors.at(ninitialselectedalias - 1);
    LoadRelations();
    for (const QString& entry : arelations)
        objectRegistry().create(entry, QStringLiteral("o") + entry, this);
}

// The members are found by name at each call, so a changed acursors takes effect at once, and a
// cursor no longer listed is neither opened nor closed. Entries whose creation failed are left
// out. An entry listed twice yields the same object twice; opening and closing skip the second, as
// they test isOpenIn first.
QList<DECursor*> cdataenvironment::cursors() const {
    QList<DECursor*> out;
    for (const QString& entry : acursors) {
        if (auto* c = findChild<DECursor*>(QStringLiteral("o") + entry, Qt::FindDirectChildrenOnly))
            out << c;
    }
    return out;
}

QList<CRelation*> cdataenvironment::relations() const {
    QList<CRelation*> out;
    for (const QString& entry : arelations) {
        if (auto* r =
                findChild<CRelation*>(QStringLiteral("o") + entry, Qt::FindDirectChildrenOnly))
            out << r;
    }
    return out;
}

void cdataenvironment::OpenTables() {
    MethodFrame frame("cdataenvironment.OpenTables");
    db::Session* session = dataSession();
    if (!session) return;
    for (DECursor* cursor : cursors()) {
        // An alias already open is kept as it is, including its mode, order and filter; this also
        // makes a repeated call harmless to cursors in use.
        if (cursor->isOpenIn(*session)) continue;
        retryOnError([&] { cursor->open(*session); }, session);
    }
    for (CRelation* relation : relations()) {
        // A cursor whose opening failed leaves its alias closed; its relations are passed over
        // instead of raising a second error.
        if (!session->isOpen(text(relation->ParentAlias)) ||
            !session->isOpen(text(relation->ChildAlias)))
            continue;
        retryOnError([&] { relation->open(*session); }, session);
    }
    // The selection comes last, so that it holds whatever cursor the openings and relations above
    // left selected.
    const std::string initial = text(InitialSelectedAlias);
    if (!initial.empty() && session->isOpen(initial)) session->select(initial);
}

// Errors are held back until every cursor has been tried, so one that refuses to close does not
// keep the others open.
void cdataenvironment::CloseTables() {
    MethodFrame frame("cdataenvironment.CloseTables");
    db::Session* session = dataSession();
    if (!session) return;
    std::exception_ptr last;
    int lastNumber = 0;
    const QList<DECursor*> members = cursors();
    // The first pass skips tables. The second takes whatever is still open, which means the tables
    // and also any view that failed to close in the first pass and so gets another try.
    for (const bool views : {true, false}) {
        for (DECursor* cursor : members) {
            if (!cursor->isOpenIn(*session)) continue;
            if (views && session->cursor(cursor->aliasName()).kind() == cursor_kind::kTable)
                continue;
            try {
                cursor->close(*session);
            } catch (const db::DbError& e) {
                last = std::current_exception();
                lastNumber = e.number();
            } catch (...) {
                last = std::current_exception();
                // An error that is not the engine's gets -1, so that it cannot pass for
                // kAliasNotFound below and be dropped.
                lastNumber = -1;
            }
        }
    }
    if (!last || lastNumber == db::err::kAliasNotFound) return;
    if (!goErrorHandler()) std::rethrow_exception(last);
    handleCaughtError(last, session);
}

void cdataenvironment::OpenExclusive(bool tlExclusive) {
    // Exclusive is read only while a cursor opens, and OpenTables skips open ones, so the cursors
    // must be closed first for the new mode to take hold.
    CloseTables();
    for (DECursor* cursor : cursors()) cursor->Exclusive = tlExclusive;
    OpenTables();
}

void cdataenvironment::Release() {
    if (autoclosetables) CloseTables();
    // The tables have had their closing, so the destructor must not try again.
    autoclosetables = false;
    release();
}

// The destructor's counterpart of CloseTables, which can rethrow or call the error handler. An
// exception leaving a destructor ends the program, so here the work on each cursor is caught and
// its error dropped, and the loop goes on with the next.
void cdataenvironment::closeQuietly() {
    db::Session* session = dataSession();
    if (!session) return;
    for (const bool views : {true, false}) {
        for (DECursor* cursor : cursors()) {
            try {
                if (!cursor->isOpenIn(*session)) continue;
                if (views && session->cursor(cursor->aliasName()).kind() == cursor_kind::kTable)
                    continue;
                cursor->close(*session);
            } catch (...) {
                // The end of the session drops what cannot be closed now.
            }
        }
    }
}

AutoEnvironment::AutoEnvironment(QObject* parent, QString className)
    : cdataenvironment(parent, std::move(className)) {
    cdefaultdatabasename = QStringLiteral("AUTO");
}

QxsysEnvironment::QxsysEnvironment(QObject* parent, QString className)
    : cdataenvironment(parent, std::move(className)) {
    cdefaultdatabasename = QStringLiteral("QXSYS");
}

ErrorLogEnvironment::ErrorLogEnvironment(QObject* parent, QString className)
    : cdataenvironment(parent, std::move(className)) {}

void ErrorLogEnvironment::LoadCursors() {
    // The registry ignores case, so this entry creates the ErrorLog class, as the member
    // "oerrorlog".
    acursors = {QStringLiteral("errorlog")};
}

// This replaces the inherited creation without calling it, so it has to find the owner itself. The
// database path stays empty, which the free table cursor does not need, and the creation succeeds
// even when nothing could be opened.
bool ErrorLogEnvironment::init() {
    findOwner();
    cdefaultdatabase.clear();
    addMembers();
    if (autoopentables) OpenTables();
    return true;
}

void ErrorLogEnvironment::OpenTables() {
    const db::Session* session = dataSession();
    db::TableDecl declared;
    // Only the answer of findTable counts here; the declaration it fills in is not used.
    if (!session ||
        !session->location().installation().systemDatabase()->findTable("errorlog", declared))
        return;
    // The system database's ERRORLOG, always there: shared, whatever the
    // environment was given, under its own name.
    for (DECursor* cursor : cursors()) cursor->Exclusive = false;
    cdataenvironment::OpenTables();
}

// --- classes defined as data -------------------------------------------------------

namespace {

// Turns a CursorClass record into a live cursor of the chosen base. It has no Q_OBJECT, as moc
// does not handle class templates; findChild still matches it as a DECursor through the
// meta-object of its base. The class name passed on is the definition's, so the abstract tests see
// that name and not the base's.
template <class Base>
class DefinedCursor final : public Base {
  public:
    DefinedCursor(QObject* parent, const CursorClass& definition) : Base(parent, definition.name) {
        const QString source = definition.source.isEmpty() ? definition.name : definition.source;
        // Only view bases have ccursorsource, so the branch must be dropped at compile time for
        // tables. A view's CursorSource is worked out from it later, in init.
        if constexpr (std::is_base_of_v<CDynamicViewCursor, Base>)
            this->ccursorsource = source;
        else
            this->CursorSource = source;
        this->Alias = definition.name;
        // This replaces the mode the base constructor chose, so a BufferedTable definition holds
        // changes for the whole table only when its bufferMode says so; the default 3 gives row
        // buffering.
        this->BufferModeOverride = definition.bufferMode;
        this->Order = definition.order;
        this->Filter = definition.filter;
    }
    // The base init runs first because it settles the source name that the declaration test looks
    // up for tables.
    bool init() override { return Base::init() && this->sourceDeclared(); }
};

class DefinedRelation final : public CRelation {
  public:
    DefinedRelation(QObject* parent, const RelationClass& definition)
        : CRelation(parent, definition.name) {
        ParentAlias = definition.parent;
        ChildAlias = definition.child;
        ChildOrder = definition.childOrder;
        RelationalExpr = definition.expression;
        OneToMany = definition.oneToMany;
    }
};

// The lists are handed over through the two hooks, which addMembers calls during init, when the
// object is fully built and the virtual calls reach this class.
template <class Base>
class DefinedEnvironment final : public Base {
  public:
    DefinedEnvironment(QObject* parent, const EnvironmentClass& definition)
        : Base(parent, definition.name), definition_(definition) {}
    void LoadCursors() override { this->acursors = definition_.cursors; }
    void LoadRelations() override { this->arelations = definition_.relations; }

  private:
    EnvironmentClass definition_;
};

// T needs a public constructor taking a parent and a class name. The name is captured by value, as
// the factory runs long after this call has returned.
template <class T>
void addClass(ObjectRegistry& registry, const char* name) {
    const QString className = QString::fromLatin1(name);
    registry.add(className, [className](QObject* parent) { return new T(parent, className); });
}

}  // namespace

void addCursorClass(ObjectRegistry& registry, const CursorClass& definition) {
    // The factory holds its own copy of the definition, so the caller's record may go away after
    // registration.
    registry.add(definition.name, [definition](QObject* parent) -> QObject* {
        switch (definition.base) {
            case CursorBase::Table:
                return new DefinedCursor<CTableCursor>(parent, definition);
            case CursorBase::BufferedTable:
                return new DefinedCursor<CBufferedTableCursor>(parent, definition);
            case CursorBase::DynamicView:
                return new DefinedCursor<CDynamicViewCursor>(parent, definition);
            case CursorBase::StaticView:
                return new DefinedCursor<CStaticViewCursor>(parent, definition);
            case CursorBase::ReportDynamicView:
                return new DefinedCursor<CReportDynamicViewCursor>(parent, definition);
        }
        // Reached only by a value outside the enumeration; no object is made then.
        return nullptr;
    });
}

void addRelationClass(ObjectRegistry& registry, const RelationClass& definition) {
    registry.add(definition.name, [definition](QObject* parent) -> QObject* {
        return new DefinedRelation(parent, definition);
    });
}

void addEnvironmentClass(ObjectRegistry& registry, const EnvironmentClass& definition) {
    registry.add(definition.name, [definition](QObject* parent) -> QObject* {
        // Case does not matter here. Any name other than QXSYS, an empty one included, gives an
        // environment of the company database.
        if (definition.database.compare(QLatin1String("QXSYS"), Qt::CaseInsensitive) == 0)
            return new DefinedEnvironment<QxsysEnvironment>(parent, definition);
        return new DefinedEnvironment<AutoEnvironment>(parent, definition);
    });
}

namespace {

// The abstract base of the environments; created under its own name it
// refuses through IsAbstract.
class BaseEnvironment final : public cdataenvironment {
  public:
    BaseEnvironment(QObject* parent, QString className)
        : cdataenvironment(parent, std::move(className)) {}
};

}  // namespace

void addDataEnvironmentBaseClasses(ObjectRegistry& registry) {
    addClass<BaseEnvironment>(registry, "cdataenvironment");
    addClass<AutoEnvironment>(registry, "AutoEnvironment");
    addClass<QxsysEnvironment>(registry, "QxsysEnvironment");
    addClass<ErrorLogEnvironment>(registry, "ErrorLogEnvironment");
    addClass<CCursor>(registry, "CCursor");
    addClass<CTableCursor>(registry, "CTableCursor");
    addClass<CBufferedTableCursor>(registry, "CBufferedTableCursor");
    addClass<CDynamicViewCursor>(registry, "CDynamicViewCursor");
    addClass<CStaticViewCursor>(registry, "CStaticViewCursor");
    addClass<CReportDynamicViewCursor>(registry, "CReportDynamicViewCursor");
    addClass<CFreeTableCursor>(registry, "CFreeTableCursor");
    addClass<ErrorLog>(registry, "ErrorLog");
    addClass<CRelation>(registry, "CRelation");
}

}  // namespace torq::framework
