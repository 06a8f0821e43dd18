// Installations on a database server: how a server is named and reached,
// and several workstations sharing one installation there.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <string>

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

// Tests server installations from two sides: addresses turned into libpq connection strings, which
// needs no server, and whole installations opened through Installation, Location and Session. The
// fixture's tests skip themselves on the sqlite backend, while the plain tests run with either.
// Temporary directories play the workstations' own data folders and the rows live on the server,
// so a second installation or a fresh session is used to check what was really stored there.
TEST(ServerAddress, TlsIsCheckedForAnyServerNotOnThisMachineUnlessTheAdministratorSaysOtherwise) {
    // An empty sslMode leaves the choice to the host: names and addresses of other machines get
    // verify-full, loopback ones get prefer, and a path, which libpq takes as a Unix socket
    // directory, gets disable. The last case repeats the first host with an explicit mode, which
    // has to win.
    struct Case {
        std::string host, sslMode, expected;
    } cases[] = {
        {"db.dealer.example", "", "verify-full"},
        {"10.1.2.3", "", "verify-full"},
        {"localhost", "", "prefer"},
        {"127.0.0.1", "", "prefer"},
        {"::1", "", "prefer"},
        {"/run/postgresql", "", "disable"},
        {"db.dealer.example", "require", "require"},
    };
    for (const Case& c : cases) {
        ServerAddress server;
        server.host = c.host;
        server.sslMode = c.sslMode;
        EXPECT_EQ(c.expected, server.effectiveSslMode()) << c.host;
        EXPECT_NE(std::string::npos, server.conninfo().find("sslmode='" + c.expected + "'"));
    }
}

TEST(ServerAddress, ValuesAreQuotedSoNoneCanAddAnotherKeyword) {
    ServerAddress server;
    server.host = "db";
    // Within a quoted connection string value, a backslash escapes a quote or another backslash.
    // Unescaped, this name would end at its own quote and the rest would be read as a password
    // keyword.
    server.database = "a' password='x";
    server.user = "back\\slash";
    const std::string text = server.conninfo();
    EXPECT_NE(std::string::npos, text.find("dbname='a\\' password=\\'x'")) << text;
    EXPECT_NE(std::string::npos, text.find("user='back\\\\slash'")) << text;
    // The escaped text does contain the word password, but followed by =\' and not by =', so this
    // search finds only a keyword that broke out of its value.
    EXPECT_EQ(std::string::npos, text.find(" password='x'")) << text;
}

TEST(ServerAddress, AServerThatCannotBeReachedIsRefusedWithAClearMessageAndNothingIsCreated) {
    TempDir dir;
    DatabaseOptions options;
    options.backend = "postgres";
    options.create = true;
    // A path inside a fresh directory names a socket directory that does not exist, so the
    // connection fails locally, without a name lookup or a network timeout.
    options.server.host = (dir.path() / "no-server-here").string();
    options.server.database = "torq";
    try {
        Installation installation(dir.path(), sampleCatalogue(), options);
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kFileAccessDenied, e.number());
        EXPECT_NE(std::string::npos, std::string(e.what()).find("cannot be reached")) << e.what();
        EXPECT_EQ(std::string::npos, std::string(e.what()).find("password")) << e.what();
    }
    // Even with create set, a failed server connection must not fall back to a local database
    // file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "install.db"));
}

// Skipping in SetUp keeps the test body from running at all, so these tests can assume a server
// backend.
class ServerInstallationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (torq::testing::testBackend() == "sqlite")
            GTEST_SKIP() << "a server installation is tested in the server run";
    }
};

TEST_F(ServerInstallationTest, TwoWorkstationsNamingOneServerShareItsInstallation) {
    TempDir first, second;
    DatabaseOptions options = torq::testing::databaseOptions(first.path(), true);
    Installation here(first.path(), sampleCatalogue(), options);
    // The other workstation's data folder is its own; the server names the installation.
    Installation there(second.path(), sampleCatalogue(), options);
    // The order counts: the first Location passes the extra flag, and the second comes after it
    // and has to find the same LOC1 through the server.
    Location a(here, "LOC1", true);
    Location b(there, "LOC1");
    Session mine(a), theirs(b);
    Cursor& accounts = mine.use("gl001");
    {
        Session::Transaction unit(mine);
        addAccount(accounts, "00001", "1000", "CASH", "12.34");
        unit.commit();
    }
    Cursor& seen = theirs.use("gl001");
    seen.goTop();
    ASSERT_FALSE(seen.eof());
    EXPECT_EQ("1000", seen.text("gl101"));
    EXPECT_EQ("12.34", seen.decimal("gl104").toString());
    // Users, rights and counters live in the shared system database too.
    mine.use("appusers").append({{"cuserid", text("BOB")}});
    EXPECT_EQ(1, theirs.use("appusers").recordCount());
}

TEST_F(ServerInstallationTest, AMissingServerDatabaseIsRefusedWithAClearMessage) {
    TempDir dir;
    DatabaseOptions options = torq::testing::databaseOptions(dir.path(), true);
    // The server itself stays reachable and only the name is wrong, which is a different failure
    // from an unknown host. The create option does not make the missing database appear.
    options.server.database = "no_such_database";
    try {
        Installation installation(dir.path(), sampleCatalogue(), options);
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kFileAccessDenied, e.number());
        EXPECT_NE(std::string::npos, std::string(e.what()).find("no_such_database")) << e.what();
    }
}

TEST_F(ServerInstallationTest, AUnitOverTwoDatabasesIsOneServerTransaction) {
    TempDir dir;
    Installation installation(dir.path(), sampleCatalogue(),
                              torq::testing::databaseOptions(dir.path(), true));
    Location location(installation, "LOC1", true);
    Session session(location);
    {
        Session::Transaction unit(session);
        // The sample catalogue declares gl001 as a Company table and appusers as a System one, so
        // these two appends fall into different databases.
        addAccount(session.use("gl001"), "00001", "1000", "CASH");
        session.use("appusers").append({{"cuserid", text("BOB")}});
        // Never committed: both databases lose the unit's rows.
    }
    Session other(location);
    EXPECT_EQ(0, other.use("gl001").recordCount());
    EXPECT_EQ(0, other.use("appusers").recordCount());
}

// Ends every connection the server names `application`, as a dropped
// network or an administrator would.
void endConnections(const ServerAddress& server, const std::string& application) {
    // The admin connection needs an application name of its own; under the shared one the query
    // below would match its own connection and end it too.
    ServerAddress admin = server;
    admin.application = "torq-admin";
    PGconn* conn = PQconnectdb(admin.conninfo().c_str());
    ASSERT_EQ(CONNECTION_OK, PQstatus(conn)) << PQerrorMessage(conn);
    const char* values[] = {application.c_str()};
    PGresult* r = PQexecParams(conn,
                               "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity "
                               "WHERE application_name = $1",
                               1, nullptr, values, nullptr, nullptr, 0);
    EXPECT_EQ(PGRES_TUPLES_OK, PQresultStatus(r)) << PQerrorMessage(conn);
    PQclear(r);
    PQfinish(conn);
}

TEST_F(ServerInstallationTest,
       AConnectionLostInTheMiddleOfASaveKeepsNothingOfItAndTheSessionWorksAgain) {
    TempDir dir;
    DatabaseOptions options = torq::testing::databaseOptions(dir.path(), true);
    // The process id keeps the name apart from those of other test runs on the same server, whose
    // connections would otherwise be ended as well.
    options.server.application = "torq-lost-" + std::to_string(getpid());
    Installation installation(dir.path(), sampleCatalogue(), options);
    Location location(installation, "LOC1", true);
    Session session(location);
    Cursor& accounts = session.use("gl001");
    try {
        // When the catch is reached, this unit has been destroyed with its connection already
        // gone. Its destructor has to get through that without throwing, since a second exception
        // during unwinding would terminate the program.
        Session::Transaction unit(session);
        addAccount(accounts, "00001", "1000", "CASH");
        // Placed between the append and the commit, so the row belongs to an open server
        // transaction that dies with the connection.
        endConnections(options.server, options.server.application);
        unit.commit();
        ADD_FAILURE() << "a save whose connection was lost was reported done";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kFileAccessDenied, e.number()) << e.what();
        EXPECT_NE(std::string::npos, std::string(e.what()).find("connection")) << e.what();
    }
    Session other(location);
    EXPECT_EQ(0, other.use("gl001").recordCount());
    // The next save of the same session reaches the server again.
    addAccount(accounts, "00001", "1000", "CASH");
    EXPECT_EQ(1, other.cursor("gl001").recordCount());
}

}  // namespace
}  // namespace torq::db::testing
