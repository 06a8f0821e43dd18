// Data environments and the database catalogue: the local-tables and
// screen environments over a test company, a missing database, exclusive
// use against another running copy (this test program again, as a
// helper), the order and errors of closing, the view-name rule, the
// relations of the catalogue's shapes, the error log's environment and the
// abstract classes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/data_behaviours.h"
#include "framework/data_environment.h"
#include "framework/database_catalogue.h"
#include "framework/error_handler.h"
#include "framework/errorlog.h"
#include "framework/object_registry.h"
#include "framework/utility.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/data_fixture.h"
#include "support/error_fixture.h"

namespace torq::framework {
namespace {

using testing::CoreApplication;
using testing::DataFixture;
using testing::DataOwner;
using testing::RecordingHandler;
using testing::RecordingMessages;

// Kept in the order the session reports its aliases, which the tests compare as whole lists, so a
// cursor opened out of turn fails a test just as a missing one does.
QStringList aliases(const db::Session& session) {
    QStringList out;
    for (const std::string& a : session.aliases()) out << QString::fromStdString(a);
    return out;
}

// Asks hasSelected() first, so an environment that opens nothing gives an empty string, which the
// case tables below write as "".
QString selected(const db::Session& session) {
    return session.hasSelected() ? QString::fromStdString(session.selected().alias()) : QString();
}

// The ERRORLOG rows of a location: error number and method.
std::vector<std::pair<int, QString>> logRows(const db::Location& location) {
    std::vector<std::pair<int, QString>> rows;
    // The log is read through a session of its own, under the alias readlog, so reading it adds
    // nothing to the alias list of the session under test.
    db::Session session(location);
    db::Cursor& log = session.use(kErrorLogTable, "readlog");
    for (log.goTop(); !log.eof(); log.skip())
        rows.emplace_back(int(log.integer("nerror")), QString::fromStdString(log.text("cmethod")));
    return rows;
}

// --- test classes ------------------------------------------------------------

QStringList closed;  // aliases in the order the recording cursors closed them

// Stands in for a table or a view cursor according to Base, and notes its alias in closed each
// time an environment closes it. The environment tests read that list to learn the order of
// closing.
template <class Base>
class RecordingCursor : public Base {
  public:
    // The name serves as object name and alias alike; source is the table, or the view's base name
    // before any local or remote prefix.
    RecordingCursor(QObject* parent, QString name, QString source, bool alreadyClosed = false)
        : Base(parent, name), alreadyClosed_(alreadyClosed) {
        // A view gets its base name in ccursorsource, from which its CursorSource is worked out
        // (v_x becomes lv_x or rv_x), while a table names its source directly. The test is made at
        // compile time, so the branch for the other kind of base need not compile.
        if constexpr (std::is_base_of_v<CDynamicViewCursor, Base>)
            this->ccursorsource = source;
        else
            this->CursorSource = source;
        this->Alias = name;
    }
    void close(db::Session& session) override {
        // Noted before the base class closes, so a close that throws is still in the list.
        closed << QString::fromStdString(this->aliasName());
        Base::close(session);
        // Goes straight to the base class, not through this override, so the second close adds no
        // second entry to closed.
        if (alreadyClosed_) Base::close(session);  // the engine's 13
    }

  private:
    // True makes close() run the base close twice, so that the second one finds its alias gone.
    bool alreadyClosed_;
};

// A table whose opening is denied (the engine's 1705).
class DeniedCursor : public CTableCursor {
  public:
    DeniedCursor(QObject* parent, QString name) : CTableCursor(parent, name) {
        CursorSource = "tx001";
    }
    // Throws before any table is opened, so no alias appears in the session and the environment
    // has to carry on without this cursor.
    void open(db::Session&) override {
        throw db::DbError(db::err::kFileAccessDenied, "tx001: cannot be read");
    }
};

// Runs before each test of the fixture, so the registry has to accept the same names again. A
// cursor entry gives the class name, kind, source, buffering, order and filter; an environment
// entry gives its name, database, cursor classes in opening order, and relations.
void addTestClasses() {
    ObjectRegistry& r = objectRegistry();
    addCursorClass(r, {"v_x", CursorBase::StaticView, "v_x", 3, {}, {}});
    addCursorClass(r, {"px", CursorBase::StaticView, "px", 3, {}, {}});
    // The class name and the source differ here, so a test can tell the alias (v_dyn) from the
    // view that is opened for it (lv_x with local data).
    addCursorClass(r, {"v_dyn", CursorBase::DynamicView, "v_x", 3, {}, {}});
    addCursorClass(r, {"tp001", CursorBase::Table, "tp001", 3, {}, {}});
    // Buffering 5 lets an appended row stay pending, which is what makes closing this cursor fail
    // in the tests of close errors.
    addCursorClass(r, {"tpbuffered", CursorBase::BufferedTable, "tp001", 5, {}, {}});
    // The one entry with both an order and a filter; its buffering of 1 also differs from the 3
    // used by its neighbours, so a setting that was ignored would show.
    addCursorClass(r, {"tpordered", CursorBase::Table, "tp001", 1, "TP001N", "tp100 > 'B'"});
    r.add("tstrectable",
          [](QObject* p) { return new RecordingCursor<CTableCursor>(p, "tstrectable", "tp001"); });
    r.add("tstrecview", [](QObject* p) {
        return new RecordingCursor<CStaticViewCursor>(p, "tstrecview", "v_x");
    });
    // The final true asks for the double close; co001 is listed before de001 in tstGoneEnv, so the
    // error arises while another cursor is still to be dealt with.
    r.add("tstgone", [](QObject* p) {
        return new RecordingCursor<CTableCursor>(p, "tstgone", "co001", true);
    });
    r.add("tstdenied", [](QObject* p) { return new DeniedCursor(p, "tstdenied"); });
    addEnvironmentClass(r, {"tstViewEnv", "AUTO", {"v_x", "px", "tp001"}, {}});
    // The table is declared before the view that reads it, so closing in the declared order would
    // be wrong and the test can see the difference.
    addEnvironmentClass(r, {"tstCloseEnv", "AUTO", {"tstrectable", "tstrecview"}, {}});
    // The cursor that will refuse to close stands between two plain tables, so the test shows that
    // the one after it and the one before it are both closed.
    addEnvironmentClass(r, {"tstBufferedEnv", "AUTO", {"co001", "tpbuffered", "de001"}, {}});
    addEnvironmentClass(r, {"tstGoneEnv", "AUTO", {"tstgone", "de001"}, {}});
    addEnvironmentClass(r, {"tstDeniedEnv", "AUTO", {"tstdenied", "cu001"}, {}});
    // An unknown class and an abstract one come before the good one, so cu001 opens only if both
    // failures are passed over.
    addEnvironmentClass(r, {"tstMissingEnv", "AUTO", {"nosuchcursor", "CCursor", "cu001"}, {}});
    addEnvironmentClass(r, {"tstOrderedEnv", "AUTO", {"tpordered"}, {}});
    addEnvironmentClass(r, {"tstDynamicEnv", "AUTO", {"v_dyn"}, {}});
}

// Gives each test a fresh test company, an application that points at it, and an owner holding its
// data session. Environments are made as children of that owner and open their tables in that
// session, which the tests then examine.
class DataEnvironmentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        addTestClasses();
        closed.clear();
        // The earlier service is kept so that TearDown can put it back; messages shown without an
        // application at hand are recorded as well.
        previous_ = setDefaultMessageService(&messages);
        ApplicationEnvironment env;
        env.messages = &messages;
        // The application keeps to the fixture's own location, so the databases it looks for are
        // those of the test company.
        env.location = &fixture.location();
        app = std::make_unique<CoreApplication>(env);
        owner = std::make_unique<DataOwner>(&fixture.session(), app.get());
    }
    // messages is destroyed with the test object, so the default service must stop pointing at it
    // first.
    void TearDown() override { setDefaultMessageService(previous_); }

    // Creates by class name and uses that name as the object name too. The result is null when
    // creation is refused or the object is not an environment. Properties passed here take effect
    // before the tables open: lexclusive gives exclusive tables at once, and autoopentables set to
    // false leaves them closed.
    cdataenvironment* create(const QString& cls, const QVariantHash& properties = {}) {
        return qobject_cast<cdataenvironment*>(
            objectRegistry().create(cls, cls, owner.get(), properties));
    }
    db::Session& session() { return fixture.session(); }
    // Appends through a separate session, so the table does not turn up among the aliases of the
    // session under test. Rows are added before the environment is created, so its cursors and
    // relations start out on them.
    void add(const char* table, const db::FieldValues& values) {
        auto s = fixture.newSession();
        s->use(table).append(values);
    }

    // The members depend on those above them: app points at messages and the fixture's location,
    // and owner at the fixture's session. They are destroyed in reverse, so the owner goes first;
    // keep this order.
    DataFixture fixture;
    RecordingMessages messages;
    MessageService* previous_ = nullptr;
    std::unique_ptr<CoreApplication> app;
    std::unique_ptr<DataOwner> owner;
};

// --- the catalogue ---------------------------------------------------------------

TEST(DatabaseCatalogue, ListsEveryTableAndScreenEnvironmentByName) {
    // The count, the first name and the last name together pin the list, so adding, dropping or
    // moving a table at either end has to be matched here.
    EXPECT_EQ(90, autoCatalogueTables().size());
    EXPECT_EQ("de001", autoCatalogueTables().first());
    EXPECT_EQ("mk003", autoCatalogueTables().last());
    EXPECT_EQ(QStringList({"appusers", "appnames", "apprites", "appinfo", "applogin", "appaudit",
                           "appids"}),
              qxsysCatalogueTables());
    EXPECT_EQ(53, screenEnvironmentClasses().size());
    // Each name is looked up in capitals although the lists hold mixed case, which checks that the
    // registry finds classes whatever their case.
    for (const QString& name :
         autoCatalogueTables() + qxsysCatalogueTables() + screenEnvironmentClasses() +
             QStringList{"users", "v_cu100", "v_re100", "Sr001Sr002ServiceRelation",
                         "Pr002Pr001Price_QuotationRelation", "AppUsersAppRitesRelation",
                         "AutoEnvironment", "QxsysEnvironment", "AutoLocalTablesEnvironment",
                         "QxsysLocalTablesEnvironment", "ErrorLogEnvironment",
                         "KeyGenerationEnvironment"})
        EXPECT_TRUE(objectRegistry().contains(name.toUpper())) << name.toStdString();
}

TEST_F(DataEnvironmentTest, LocalTablesOpenEveryDeclaredCatalogueTableRowBufferedAndSelectDe001) {
    // The opened list serves three checks: the session's aliases in order, the number of cursor
    // objects, and the settings of each cursor. An empty list goes with an empty selection.
    struct Case {
        const char* environment;
        QStringList opened;  // the declared catalogue tables, in catalogue order
        const char* selected;
    } cases[] = {
        {"AutoLocalTablesEnvironment",
         {"de001", "co001", "cu001", "pr001", "sr001", "sr002", "pr002"},
         "de001"},
        {"QxsysLocalTablesEnvironment",
         {"appusers", "appnames", "apprites", "applogin", "appaudit", "appids"},
         "appusers"},
        {"AutoEnvironment", {}, ""},
        {"QxsysEnvironment", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        cdataenvironment* env = create(c.environment);
        ASSERT_NE(nullptr, env);
        EXPECT_EQ(c.opened, aliases(session()));
        EXPECT_EQ(QString(c.selected), selected(session()));
        // Cursor objects are expected for the opened tables and no others, so a catalogue table
        // that is not declared must leave no object behind.
        EXPECT_EQ(c.opened.size(), env->cursors().size());
        for (const QString& alias : c.opened) {
            const db::Cursor& cursor = session().cursor(alias.toStdString());
            EXPECT_EQ(3, cursor.buffering()) << alias.toStdString();
            EXPECT_FALSE(cursor.isExclusive());
            // The environment names each cursor object with an "o" before its alias, so de001 is
            // found as ode001. Later tests rely on the same rule.
            EXPECT_NE(nullptr, env->findChild<DECursor*>("o" + alias));
        }
        EXPECT_FALSE(env->cdefaultdatabase.isEmpty());
        EXPECT_TRUE(std::filesystem::path(env->cdefaultdatabase.toStdString()).is_absolute());
        // Release must leave the session empty, because the next case compares the whole alias
        // list and would otherwise see these tables too.
        env->Release();
        EXPECT_TRUE(aliases(session()).isEmpty());
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DataEnvironmentTest, ScreenEnvironmentsOpenTheirDeclaredCursorsAndSelectTheFirst) {
    // relations counts the relation objects, not the links set in the session, so Marketing has
    // one although just one of its tables opens.
    struct Case {
        const char* environment;
        QStringList opened;
        const char* selected;
        int relations;
    } cases[] = {
        {"Customer", {"cu001"}, "cu001", 0},
        // hi001 is not declared in this build: the relation is a member, left unopened.
        {"Marketing", {"cu001"}, "cu001", 1},
        {"Dealer", {"de001"}, "de001", 0},
        {"Comment", {"co001"}, "co001", 0},
        {"Service", {"sr001", "sr002"}, "sr001", 1},
        {"Service2", {"sr002"}, "sr002", 0},
        {"Price_Quotation", {"pr002", "pr001"}, "pr002", 1},
        {"Price_Quotation_Detail", {"pr001"}, "pr001", 0},
        {"GL", {}, "", 0},               // gl001 is not declared in this build
        {"ChangeOfAddress", {}, "", 0},  // nor is the view lv_cu100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        cdataenvironment* env = create(c.environment);
        ASSERT_NE(nullptr, env);
        EXPECT_TRUE(IsA(env, "AutoEnvironment"));
        EXPECT_EQ(QString(c.environment), env->objectName());
        EXPECT_EQ(c.opened, aliases(session()));
        EXPECT_EQ(QString(c.selected), selected(session()));
        EXPECT_EQ(c.relations, env->relations().size());
        env->Release();
    }
    // Every screen environment is created, opening what is declared of it.
    for (const QString& name : screenEnvironmentClasses()) {
        cdataenvironment* env = create(name);
        ASSERT_NE(nullptr, env) << name.toStdString();
        env->Release();
        // Checked after each environment, so a table left open is blamed on the class that left it
        // and not on a later one.
        EXPECT_TRUE(aliases(session()).isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DataEnvironmentTest, ACursorThatCannotBeCreatedIsLeftOutAndTheRestOpen) {
    cdataenvironment* env = create("tstMissingEnv");
    ASSERT_NE(nullptr, env);
    EXPECT_EQ(QStringList{"cu001"}, aliases(session()));
    EXPECT_EQ(1, env->cursors().size());
    // CCursor is abstract: its own notice; an unknown class says nothing.
    EXPECT_EQ(QStringList{"Cannot instantiate class 'CCursor' directly!"}, messages.notices);
    // The initial alias stays the first declared cursor even though it could not be made; the
    // selection itself falls to cu001, the first one that opened.
    EXPECT_EQ(QString("nosuchcursor"), env->InitialSelectedAlias);
    EXPECT_EQ(QString("cu001"), selected(session()));
}

TEST_F(DataEnvironmentTest, TheAbstractClassesRefuseToBeCreatedUnderTheirOwnNames) {
    for (const char* name : {"cdataenvironment", "CCursor", "CDynamicViewCursor",
                             "CReportDynamicViewCursor", "CRelation"}) {
        // Cleared for each class, so the single notice compared below must come from the class
        // just tried.
        messages.notices.clear();
        EXPECT_EQ(nullptr, objectRegistry().create(name, name, owner.get())) << name;
        EXPECT_EQ(QStringList{QString("Cannot instantiate class '%1' directly!").arg(name)},
                  messages.notices);
    }
    // A refused object must not stay behind as a child of its intended owner.
    EXPECT_TRUE(owner->children().isEmpty());
}

// The filter tp100 > 'B' drops row A and leaves C and D. TP001N then sorts by tp101 without regard
// to case, so "ape" (D) comes before "Yak" (C); comparing by character code would put the capital
// Y first.
TEST_F(DataEnvironmentTest, OrderAndFilterAreSetAfterOpening) {
    add("tp001", {{"tp100", Value::character("A")}, {"tp101", Value::character("zed")}});
    add("tp001", {{"tp100", Value::character("C")}, {"tp101", Value::character("Yak")}});
    add("tp001", {{"tp100", Value::character("D")}, {"tp101", Value::character("ape")}});
    cdataenvironment* env = create("tstOrderedEnv");
    ASSERT_NE(nullptr, env);
    db::Cursor& c = session().cursor("tpordered");
    EXPECT_EQ("TP001N", c.order());
    EXPECT_EQ(1, c.buffering());
    EXPECT_EQ(2, c.count());
    EXPECT_EQ("D", c.text("tp100"));  // "ape" first of the rows passing the filter
}

// --- where the database is -----------------------------------------------------------

TEST_F(DataEnvironmentTest, WithoutADatabaseTheMessageShowsAndNothingIsCreated) {
    // With no session to go by, the environment cannot tell where its database is, although the
    // application has a location.
    DataOwner orphan(nullptr, app.get());  // an owner with no data session
    struct Case {
        const char* environment;
        const char* message;
    } cases[] = {
        {"AutoEnvironment", "Cannot find the database AUTO"},
        {"Customer", "Cannot find the database AUTO"},
        {"AutoLocalTablesEnvironment", "Cannot find the database AUTO"},
        {"QxsysEnvironment", "Cannot find the database QXSYS"},
        {"UserInfoEnvironment", "Cannot find the database QXSYS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        // Each case must show exactly one message of its own, so those of the previous case are
        // dropped first.
        messages.shown.clear();
        // The failure has to pass through two objects: the environment refuses to be created, and
        // the loader then fails as well, so the caller gets null.
        QObject* loader = objectRegistry().create("cdeloader", "oLoader", &orphan,
                                                  {{"cdataenvironment", c.environment}});
        EXPECT_EQ(nullptr, loader);  // the loader fails
        ASSERT_EQ(1u, messages.shown.size());
        EXPECT_EQ(QString(c.message), messages.shown[0].text);
        EXPECT_EQ(mb::kExclamation, messages.shown[0].type);
        EXPECT_EQ(QString("Torq"), messages.shown[0].title);
        // Neither the loader nor a half-made environment may remain under the owner.
        EXPECT_TRUE(orphan.children().isEmpty());
    }
    // The error log's environment looks for no database and shows nothing.
    messages.shown.clear();
    // Created under the same owner without a session, so the silence is due to the environment's
    // class and not to a better owner.
    EXPECT_NE(nullptr, objectRegistry().create("ErrorLogEnvironment", "e", &orphan));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DataEnvironmentTest, ACompanyFolderRemovedMeansNoCompanyDatabase) {
    if (torq::testing::testBackend() != "sqlite") GTEST_SKIP() << "a folder's files only";
    // Removed after the fixture is built, so the session is good and the missing folder is the
    // sole reason for the failure.
    std::filesystem::remove_all(fixture.root() / "COMPANY");
    QObject* loader = objectRegistry().create("cdeloader", "oLoader", owner.get(),
                                              {{"cdataenvironment", "Dealer"}});
    EXPECT_EQ(nullptr, loader);
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(QString("Cannot find the database AUTO"), messages.shown[0].text);
    EXPECT_TRUE(owner->children().isEmpty());
    // The system database is still there.
    EXPECT_NE(nullptr, create("QxsysEnvironment"));
}

TEST_F(DataEnvironmentTest, TheLoaderHandsTheEnvironmentToItsOwner) {
    // The class is asked for as "customer" while it is registered as Customer; the lookup ignores
    // case, but the object keeps the name as the caller wrote it.
    QObject* made = objectRegistry().create("cdeloader", "oLoader", owner.get(),
                                            {{"cdataenvironment", "customer"}});
    auto* loader = qobject_cast<cdeloader*>(made);
    ASSERT_NE(nullptr, loader);
    auto* env = qobject_cast<cdataenvironment*>(loader->oDataEnvironment());
    ASSERT_NE(nullptr, env);
    // The parent is the loader's owner rather than the loader, so by Qt's ownership rule deleting
    // the loader does not delete the environment.
    EXPECT_EQ(owner.get(), env->parent());
    EXPECT_EQ(QString("customer"), env->objectName());
    EXPECT_EQ(QStringList{"cu001"}, aliases(session()));
    EXPECT_FALSE(session().cursor("cu001").isExclusive());
}

// --- exclusive use against another running copy -------------------------------------

constexpr const char* kHelperRoot = "TORQ_DATAENV_ROOT";

// The helper's side: on "shared T" or "exclusive T" it opens table T in a
// session of its own and answers "opened" (closing it again) or the
// engine's error number.
TEST(DataEnvironmentHelper, DISABLED_OpensWhenTold) {
    // The variable carries the root folder of the parent's test company. Without it the test
    // skips, so running disabled tests by hand does no harm.
    const char* root = std::getenv(kHelperRoot);
    if (!root) GTEST_SKIP() << "only runs as a helper of the data environment tests";
    const db::Location location = DataFixture::reopen(root);
    using torq::testing::reply;
    // Tells the parent that the location is open and commands will be answered; the parent waits
    // for this word before it creates its environment.
    reply("ready");
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        std::string table;
        words >> table;
        // A new session for each command, closed when the command ends, so one command never holds
        // a table against the next. Commands are served in turn, so the table is released before
        // the next one is read.
        db::Session session(location);
        try {
            // Any word other than "exclusive" opens shared.
            session.use(table, {},
                        command == "exclusive" ? db::OpenMode::Exclusive : db::OpenMode::Shared);
            reply("opened");
        } catch (const db::DbError& e) {
            // A refusal is an ordinary answer here: the number goes back as text, to be compared
            // with the parent's table, and the helper carries on.
            reply(std::to_string(e.number()));
        }
    });
}

TEST_F(DataEnvironmentTest, CreatedExclusiveNoOtherCopyOpensItsTablesUntilReopenedShared) {
    // Starts this test program again with just the helper test chosen, and hands it the fixture's
    // root so that both processes work on the same tables.
    torq::testing::ChildProcess other("DataEnvironmentHelper.DISABLED_*",
                                      {std::string(kHelperRoot) + "=" + fixture.root().string()});
    ASSERT_EQ("ready", other.answer());
    cdataenvironment* env = create("Service", {{"lexclusive", true}});
    ASSERT_NE(nullptr, env);
    for (const DECursor* cursor : env->cursors()) EXPECT_TRUE(cursor->Exclusive);
    EXPECT_TRUE(session().cursor("sr001").isExclusive());
    EXPECT_TRUE(session().cursor("sr002").isExclusive());
    EXPECT_EQ(1u, session().relations("sr001").size());
    // The same commands are sent twice, while the environment holds its tables exclusively and
    // after it has reopened them shared. "exclusive sr001" is refused both times, since the
    // environment has the table open either way; cu001 shows that other tables are untouched.
    struct Case {
        const char* command;
        const char* whileExclusive;
        const char* whileShared;
    } cases[] = {
        {"shared sr001", "108", "opened"},
        {"shared sr002", "108", "opened"},
        {"exclusive sr001", "3", "3"},
        {"shared cu001", "opened", "opened"},  // not the environment's
    };
    for (const Case& c : cases) EXPECT_EQ(c.whileExclusive, other.send(c.command)) << c.command;
    // Reopens the tables of an environment already in use, so the checks below ask that the flags,
    // the relation and the selected alias come through the change.
    env->OpenExclusive(false);
    for (const DECursor* cursor : env->cursors()) EXPECT_FALSE(cursor->Exclusive);
    // The cursor is looked up afresh, since a reference taken before the tables were reopened
    // might no longer be good.
    EXPECT_FALSE(session().cursor("sr001").isExclusive());
    EXPECT_EQ(1u, session().relations("sr001").size());
    EXPECT_EQ(QString("sr001"), selected(session()));
    for (const Case& c : cases) EXPECT_EQ(c.whileShared, other.send(c.command)) << c.command;
}

// --- errors reach the handler ---------------------------------------------------------

TEST_F(DataEnvironmentTest, ADeniedOpeningIsPassedOverSilentlyByTheHandler) {
    // Must exist before the environment is created, because the opening error arises inside
    // create(). While it is in scope, errors go to it and not to the caller.
    RecordingHandler handler({&messages, &fixture.location(), nullptr, app.get()});
    cdataenvironment* env = create("tstDeniedEnv");
    ASSERT_NE(nullptr, env);
    // The denied cursor comes first in the environment, so cu001 being open shows that opening
    // went on after the error.
    EXPECT_EQ(QStringList{"cu001"}, aliases(session()));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(handler.quits.empty());
    const auto rows = logRows(fixture.location());
    ASSERT_EQ(1u, rows.size());
    // The denial is logged even though no message is shown, under the environment's method and not
    // the cursor's.
    EXPECT_EQ(1705, rows[0].first);
    EXPECT_EQ(QString("cdataenvironment.OpenTables"), rows[0].second);
}

TEST_F(DataEnvironmentTest, ARefusedExclusiveOpeningGoesToTheHandler) {
    // Kept in a variable for the whole test: its open cu001 is what makes the exclusive opening
    // fail.
    auto other = fixture.newSession();
    other->use("cu001");  // another user has the table open
    RecordingHandler handler({&messages, &fixture.location(), nullptr, app.get()});
    // OperationAbandoned, not the engine's own error, comes out of create(), because the handler
    // has already dealt with the DbError and given the operation up.
    EXPECT_THROW(create("Customer", {{"lexclusive", true}}), OperationAbandoned);
    const auto rows = logRows(fixture.location());
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(db::err::kFileInUse, rows[0].first);
    EXPECT_EQ(QString("cdataenvironment.OpenTables"), rows[0].second);
    // Not put right: the handler ends the program.
    EXPECT_EQ(std::vector<int>{kErrorExitCode}, handler.quits);
    // The environment whose creation was broken off must not remain as a child of the owner.
    EXPECT_TRUE(owner->children().isEmpty());
}

// --- closing ----------------------------------------------------------------------------

TEST_F(DataEnvironmentTest, AViewOverATableClosesFirst) {
    add("tp001", {{"tp100", Value::character("A")}});
    cdataenvironment* env = create("tstCloseEnv");
    ASSERT_NE(nullptr, env);
    EXPECT_EQ(QStringList({"tstrectable", "tstrecview"}), aliases(session()));
    EXPECT_EQ(1, session().cursor("tstrecview").count());
    env->CloseTables();
    // The tables opened in the order table, view and close the other way round, since the view
    // reads tp001, the table beneath the other cursor.
    EXPECT_EQ(QStringList({"tstrecview", "tstrectable"}), closed);
    EXPECT_TRUE(aliases(session()).isEmpty());
}

TEST_F(DataEnvironmentTest, ACloseErrorReachesTheHandlerOnceEveryOtherCursorIsClosed) {
    RecordingHandler handler({&messages, &fixture.location(), nullptr, app.get()});
    cdataenvironment* env = create("tstBufferedEnv");
    ASSERT_NE(nullptr, env);
    db::Cursor& pending = session().cursor("tpbuffered");
    EXPECT_EQ(5, pending.buffering());
    // The blank row is not written to the table, so tpbuffered holds a pending change when it is
    // asked to close.
    pending.appendBlank();
    env->CloseTables();
    // co001 and de001 are gone and tpbuffered alone is still open. As its close failed, the
    // reference taken above stays good for the revert below.
    EXPECT_EQ(QStringList{"tpbuffered"}, aliases(session()));
    const auto rows = logRows(fixture.location());
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(db::err::kPendingChanges, rows[0].first);
    EXPECT_EQ(QString("cdataenvironment.CloseTables"), rows[0].second);
    // Drops the pending row, so that the cursor can be closed without the same error when the
    // environment and the session are taken down.
    pending.revertBuffer(db::BufferedRows::All);
}

TEST_F(DataEnvironmentTest, WithoutAHandlerACloseErrorGoesToTheCaller) {
    cdataenvironment* env = create("tstBufferedEnv");
    ASSERT_NE(nullptr, env);
    session().cursor("tpbuffered").appendBlank();
    try {
        // With no handler in place the DbError itself reaches the caller, but still after the
        // other cursors are closed, as the alias check below shows.
        env->CloseTables();
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(db::err::kPendingChanges, e.number());
    }
    EXPECT_EQ(QStringList{"tpbuffered"}, aliases(session()));
    session().cursor("tpbuffered").revertBuffer(db::BufferedRows::All);
}

TEST_F(DataEnvironmentTest, ClosingWhatIsAlreadyClosedRaisesNothing) {
    RecordingHandler handler({&messages, &fixture.location(), nullptr, app.get()});
    cdataenvironment* env = create("tstGoneEnv");
    ASSERT_NE(nullptr, env);
    env->CloseTables();  // tstgone finds its alias gone when it closes it again
    EXPECT_TRUE(aliases(session()).isEmpty());
    // One entry, because the second close bypasses the recording override. That close raised the
    // error for the missing alias, and the empty log further down shows it was dropped.
    EXPECT_EQ(QStringList({"tstgone"}), closed);
    // Opens the environment again for a second way of losing the aliases: here the session closes
    // them behind the environment's back, and Release must cope.
    env->OpenTables();
    session().closeAll();  // the owner closed the tables itself
    env->Release();
    EXPECT_TRUE(logRows(fixture.location()).empty());
    EXPECT_TRUE(handler.quits.empty());
}

// --- the view-name rule -------------------------------------------------------------------

TEST(ViewNameRule, VPrefixedNamesTakeTheLocalOrRemotePrefix) {
    // The rule trims the name and looks for v_ in either case; the prefix goes in front and the
    // name keeps its own case, so V_CU100 becomes lV_CU100. The second character must be an
    // underscore: vx_1 and a lone v stay as they are.
    struct Case {
        const char* name;
        bool local;
        const char* source;
    } cases[] = {
        {"v_x", true, "lv_x"},         {"v_x", false, "rv_x"},
        {"V_CU100", true, "lV_CU100"}, {" v_re100 ", false, "rv_re100"},
        {"users", true, "users"},      {"users", false, "users"},
        {"vx_1", true, "vx_1"},        {"v", false, "v"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QString(c.source), CDynamicViewCursor::viewSource(c.name, c.local))
            << c.name << " " << c.local;
}

TEST_F(DataEnvironmentTest, ViewCursorsTakeTheirSourceFromTheApplicationsLocalDataSwitch) {
    add("tp001", {{"tp100", Value::character("A")}});
    struct Case {
        bool local;
        const char* cls;
        const char* source;
    } cases[] = {
        {true, "v_x", "lv_x"},
        {false, "v_x", "rv_x"},
        {true, "px", "px"},
        {false, "px", "px"},
    };
    for (const Case& c : cases) {
        // Set before the environment is created, as the environment takes the switch from the
        // application and its view cursors work out their source from it.
        app->luselocaldata = c.local;
        // Nothing is opened, so the remote names can be checked without there being any remote
        // view to open.
        cdataenvironment* env = create("tstViewEnv", {{"autoopentables", false}});
        ASSERT_NE(nullptr, env);
        EXPECT_EQ(c.local, env->luselocaldata);
        // The classes v_x and px are registered as static views, yet they are found as
        // CDynamicViewCursor, the class whose CursorSource and NoDataOnLoad are read here.
        auto* cursor = env->findChild<CDynamicViewCursor*>(QString("o") + c.cls);
        ASSERT_NE(nullptr, cursor) << c.cls;
        EXPECT_EQ(QString(c.source), cursor->CursorSource) << c.cls << " " << c.local;
        EXPECT_EQ(QString(c.cls), cursor->Alias);
        EXPECT_FALSE(cursor->NoDataOnLoad);
        EXPECT_TRUE(aliases(session()).isEmpty());
        // Deleted directly, as no tables were opened; the next case then finds no second object of
        // the same name under the owner.
        delete env;
    }
    // With local data the views open under their own aliases, with rows.
    app->luselocaldata = true;
    cdataenvironment* env = create("tstViewEnv");
    ASSERT_NE(nullptr, env);
    // The aliases carry no prefix: v_x is the alias although lv_x is the view that was opened.
    EXPECT_EQ(QStringList({"v_x", "px", "tp001"}), aliases(session()));
    EXPECT_EQ(1, session().cursor("v_x").kind());
    EXPECT_EQ(3, session().cursor("v_x").buffering());
    EXPECT_EQ(1, session().cursor("v_x").count());
    EXPECT_EQ(QString("v_x"), selected(session()));
    env->Release();
    EXPECT_TRUE(aliases(session()).isEmpty());
}

TEST_F(DataEnvironmentTest, ADynamicViewOpensWithoutRowsUntilItsFirstRequery) {
    add("tp001", {{"tp100", Value::character("A")}});
    cdataenvironment* env = create("tstDynamicEnv");
    ASSERT_NE(nullptr, env);
    auto* cursor = env->findChild<CDynamicViewCursor*>("ov_dyn");
    ASSERT_NE(nullptr, cursor);
    EXPECT_TRUE(cursor->NoDataOnLoad);
    EXPECT_EQ(QString("lv_x"), cursor->CursorSource);
    db::Cursor& view = session().cursor("v_dyn");
    // tp001 already holds a row, so the empty view comes from NoDataOnLoad and not from an empty
    // table.
    EXPECT_EQ(0, view.count());
    // requery() is given the session and no alias; v_dyn is the environment's one cursor. The
    // reference view stays good, and the same cursor then shows the row.
    EXPECT_EQ(1, behavior::requery(session()));
    EXPECT_EQ(1, view.count());
}

// --- relations -------------------------------------------------------------------------------

TEST_F(DataEnvironmentTest, TheUsersRightsFollowTheCurrentUserAfterEachMove) {
    for (const char* user : {"BOB", "ann", "CAROL"})
        add("appusers", {{"cuserid", Value::character(user)}});
    // Entered out of order and with ann in two spellings. The IDNAME order sorts by user without
    // regard to case and then by resource, so BOB starts at Accounts, ann at Bank Files before
    // Payroll, and CAROL has no rights.
    const std::pair<const char*, const char*> rights[] = {
        {"ANN", "Payroll"}, {"BOB", "Reports"}, {"ann", "Bank Files"}, {"BOB", "Accounts"}};
    for (const auto& [user, resource] : rights)
        add("apprites", {{"cuserid", Value::character(user)},
                         {"cresource", Value::character(resource)},
                         {"nrights", Value::integer(1)}});
    cdataenvironment* env = create("UserInfoEnvironment");
    ASSERT_NE(nullptr, env);
    EXPECT_EQ(QStringList({"appusers", "apprites", "appnames"}), aliases(session()));
    EXPECT_EQ(1, env->relations().size());
    EXPECT_EQ(QString("appusers"), selected(session()));
    // Asked for by the mixed-case name while the alias list says apprites, so aliases too are
    // found whatever their case.
    db::Cursor& rites = session().cursor("AppRites");
    EXPECT_EQ("IDNAME", rites.order());
    ASSERT_EQ("BOB", session().cursor("AppUsers").text("cuserid"));
    EXPECT_EQ("Accounts", rites.text("cresource"));
    // Moves follow on from one another, starting at BOB. Coming back from CAROL by first and by
    // prior checks that the child finds its place again after standing past its end.
    struct Case {
        int (*move)(db::Session&);
        const char* user;
        const char* resource;  // empty: the rights stand past their end
    } cases[] = {
        {behavior::next, "ann", "Bank Files"},  {behavior::next, "CAROL", ""},
        {behavior::first, "BOB", "Accounts"},   {behavior::last, "CAROL", ""},
        {behavior::prior, "ann", "Bank Files"}, {behavior::prior, "BOB", "Accounts"},
    };
    for (const Case& c : cases) {
        // The move acts on the selected alias, appusers; the rights are never moved by hand, so
        // any change in rites is the relation's doing.
        c.move(session());
        EXPECT_EQ(c.user, session().cursor("AppUsers").text("cuserid"));
        EXPECT_EQ(c.resource, rites.text("cresource")) << c.user;
        // An empty resource alone could be a blank field, so the end-of-file flag is checked with
        // it.
        EXPECT_EQ(*c.resource == 0, rites.eof()) << c.user;
    }
}

TEST_F(DataEnvironmentTest, AThreeFieldCompoundRelationFollowsItsParent) {
    // The first two orders differ in sr102 alone, so the relation must use the third field of the
    // key to tell their lines apart.
    const char* orders[][4] = {
        {"AAAAA", "RO000001", "001", "first order"},
        {"AAAAA", "RO000001", "002", "second visit"},
        {"BBBBB", "RO000002", "001", "no lines"},
        {"AAAAA", "RO000003", "001", "other order"},
    };
    for (const auto& o : orders)
        add("sr001", {{"sr100", Value::character(o[0])},
                      {"sr101", Value::character(o[1])},
                      {"sr102", Value::character(o[2])},
                      {"sr103", Value::character(o[3])}});
    const char* lines[][5] = {
        {"AAAAA", "RO000001", "002", "002", "visit 2 line 2"},
        {"AAAAA", "RO000003", "001", "001", "other line"},
        {"AAAAA", "RO000001", "001", "002", "line 2"},
        {"AAAAA", "RO000001", "002", "001", "visit 2 line 1"},
        {"AAAAA", "RO000001", "001", "001", "line 1"},
    };
    for (const auto& l : lines)
        add("sr002", {{"sr100", Value::character(l[0])},
                      {"sr101", Value::character(l[1])},
                      {"sr102", Value::character(l[2])},
                      {"sr203", Value::character(l[3])},
                      {"sr204", Value::character(l[4])}});
    cdataenvironment* env = create("Service");
    ASSERT_NE(nullptr, env);
    EXPECT_EQ(QString("sr001"), selected(session()));
    db::Cursor& parent = session().cursor("sr001");
    db::Cursor& child = session().cursor("sr002");
    // Compared in capitals, so the case in which the relation names its order does not matter.
    EXPECT_EQ("SR002B", QString::fromStdString(child.order()).toUpper().toStdString());
    // One entry for each order, in the sequence they were added. The third order has no lines, so
    // its child must stand past the end with blank text.
    const char* expected[] = {"line 1", "visit 2 line 1", "", "other line"};
    int row = 0;
    for (parent.goTop(); !parent.eof(); parent.skip(), ++row) {
        SCOPED_TRACE(parent.text("sr103"));
        EXPECT_EQ(expected[row], child.text("sr204"));
        EXPECT_EQ(*expected[row] == 0, child.eof());
    }
    // Makes sure the loop ran over the four orders; an empty parent would otherwise pass without a
    // check.
    EXPECT_EQ(4, row);
}

// The header's fields pair with the detail's in a different sequence: pr201 with pr102, and pr202
// with pr101. The two details differ in pr102 alone, so the header's 002 must lead to the second;
// pairing the fields by position would not find it.
TEST_F(DataEnvironmentTest, ThePriceQuotationDetailFollowsTheScrambledKeyOfItsHeader) {
    add("pr002", {{"pr200", Value::character("AAAAA")},
                  {"pr201", Value::character("002")},
                  {"pr202", Value::character("Q0000001")},
                  {"pr203", Value::character("01")}});
    add("pr001", {{"pr100", Value::character("AAAAA")},
                  {"pr101", Value::character("Q0000001")},
                  {"pr102", Value::character("001")},
                  {"pr103", Value::character("01")},
                  {"pr104", Value::character("001")}});
    add("pr001", {{"pr100", Value::character("AAAAA")},
                  {"pr101", Value::character("Q0000001")},
                  {"pr102", Value::character("002")},
                  {"pr103", Value::character("01")},
                  {"pr104", Value::character("001")}});
    cdataenvironment* env = create("Price_Quotation");
    ASSERT_NE(nullptr, env);
    EXPECT_EQ(QString("pr002"), selected(session()));
    // Read straight after creation with no move made, so the relation must already have placed the
    // child when the tables were opened.
    EXPECT_EQ("002", session().cursor("pr001").text("pr102"));
}

// --- the error log's environment ---------------------------------------------------------------

TEST_F(DataEnvironmentTest, TheErrorLogOpensSharedRowBufferedEvenWhenExclusiveIsAsked) {
    // Both values of the switch must give the same result, since a log held exclusively could not
    // be written by another session.
    for (const bool exclusive : {false, true}) {
        cdataenvironment* env = create("ErrorLogEnvironment", {{"lexclusive", exclusive}});
        ASSERT_NE(nullptr, env);
        EXPECT_TRUE(env->cdefaultdatabase.isEmpty());
        EXPECT_EQ(QStringList{"errorlog"}, aliases(session()));
        EXPECT_EQ(QString("errorlog"), selected(session()));
        const db::Cursor& log = session().cursor("errorlog");
        EXPECT_EQ(3, log.buffering());
        EXPECT_FALSE(log.isExclusive());
        // A real second opening, beyond the flag read above, while the environment still has the
        // log open.
        auto other = fixture.newSession();
        EXPECT_NO_THROW(other->use("errorlog"));
        // Closes the log, so the second round opens it anew with exclusive use asked for.
        env->Release();
    }
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace torq::framework
