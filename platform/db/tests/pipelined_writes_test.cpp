// Writes a unit sends ahead of its next read: a refused row names itself and
// leaves nothing of the unit, a read sees the writes queued before it, a
// failed queued write makes the commit refuse, and a server connection lost
// with writes in flight keeps none of them.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <string>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/session_impl.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db {
namespace {

using testing::addAccount;
using testing::BackendTest;
using testing::errorOf;
using testing::number;
using testing::text;

class PipelinedWritesTest : public BackendTest {
  protected:
    // The first connection of the session: the company database's.
    backend::Connection& connection() { return *session_->impl().connections.front()->connection; }
    // A company of accounts 1000, 1001, ... with zero balances.
    void addAccounts(int count) {
        Cursor& a = session_->use("gl001");
        Session::Transaction unit(*session_);
        for (int i = 0; i < count; ++i)
            addAccount(a, "01", std::to_string(1000 + i), "ACCOUNT " + std::to_string(i));
        unit.commit();
        session_->close("gl001");
    }
    std::string balance(Session& session, int account) {
        Cursor& a = session.isOpen("gl001") ? session.cursor("gl001") : session.use("gl001");
        a.setOrder("GL001A");
        if (!a.seek(std::string("01   ") + std::to_string(account))) return "missing";
        return a.decimal("gl104").toString(2);
    }
};

TEST_P(PipelinedWritesTest, AnAppendWhoseRowBreaksAUniqueKeyLeavesNothingAndNamesTheRow) {
    Cursor& c = session_->use("cu001");
    std::vector<std::vector<Value>> rows;
    for (int i = 1; i <= 1000; ++i)
        rows.push_back({text("01"), text(std::to_string(100000 + (i == 700 ? 123 : i))),
                        text("CUSTOMER " + std::to_string(i))});
    for (const bool inUnit : {true, false}) {
        SCOPED_TRACE(inUnit ? "in the session's unit" : "in a unit of its own");
        std::string message;
        try {
            std::optional<Session::Transaction> unit;
            if (inUnit) unit.emplace(*session_);
            c.appendRows(rows);
            ADD_FAILURE() << "the append was taken";
        } catch (const DbError& e) {
            EXPECT_EQ(err::kUniquenessViolated, e.number()) << e.what();
            message = e.what();
        }
        EXPECT_NE(std::string::npos, message.find("CU001A")) << message;
        EXPECT_NE(std::string::npos, message.find("row 700")) << message;
        EXPECT_NE(std::string::npos, message.find("100123")) << message;
        EXPECT_EQ(0, newSession()->use("cu001").recordCount());
        EXPECT_EQ(0, c.recordCount());
    }
}

TEST_P(PipelinedWritesTest, AReadInTheUnitSeesItsQueuedWritesAndNoOtherUserDoesBeforeTheCommit) {
    addAccounts(3);
    Cursor& a = session_->use("gl001");
    a.setOrder("GL001A");
    auto other = newSession();
    Session::Transaction unit(*session_);
    ASSERT_TRUE(a.seek("01   1000"));
    a.replace("gl104", Decimal::parse("12.50"));
    a.replaceEach({{2, {{"gl104", number("7.25")}}}, {3, {{"gl104", number("-3.00")}}}});
    // A seek, a set read and a sum all run after the queued writes.
    EXPECT_EQ("12.50", balance(*session_, 1000));
    const auto found =
        a.seekEach({text("01   1001"), text("01   1002"), text("01   9999")}, {"gl104", "gl102"});
    ASSERT_EQ(3u, found.size());
    EXPECT_EQ(2, found[0].recno);
    EXPECT_EQ(Decimal::parse("7.25"), found[0].values[0].asDecimal());
    EXPECT_EQ(3, found[1].recno);
    EXPECT_EQ(Decimal::parse("-3.00"), found[1].values[0].asDecimal());
    EXPECT_EQ(0, found[2].recno);
    EXPECT_EQ("0.00", balance(*other, 1001));
    unit.commit();
    EXPECT_EQ("7.25", balance(*other, 1001));
    EXPECT_EQ("-3.00", balance(*other, 1002));
}

TEST_P(PipelinedWritesTest, AQueuedWriteThatFailsFailsTheUnitAndItsCommitIsRefused) {
    addAccounts(2);
    // The database refuses a balance of 999.00 (stored scaled by 100).
    if (GetParam() == "postgres")
        connection().exec("ALTER TABLE gl001 ADD CONSTRAINT refused CHECK (gl104 <> 99900)");
    else
        connection().exec(
            "CREATE TRIGGER refused BEFORE UPDATE ON gl001 WHEN NEW.gl104 = 99900 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Cursor& a = session_->use("gl001");
    {
        Session::Transaction unit(*session_);
        a.replaceEach({{1, {{"gl104", number("5.00")}}}});
        std::string message;
        try {
            // Refused at once, or at the read that follows it on a server.
            a.replaceEach({{2, {{"gl104", number("999.00")}}}});
            a.go(1);
            ADD_FAILURE() << "the refused write went unnoticed";
        } catch (const DbError& e) {
            EXPECT_EQ(err::kStorageError, e.number()) << e.what();
            message = e.what();
        }
        EXPECT_NE(std::string::npos, message.find("gl001: update of record 2")) << message;
        EXPECT_EQ(err::kStorageError, errorOf([&] { unit.commit(); }));
    }
    EXPECT_FALSE(session_->inTransaction());
    EXPECT_EQ("0.00", balance(*newSession(), 1000));
    // The session goes on: its next unit is written.
    a.replaceEach({{1, {{"gl104", number("6.00")}}}});
    EXPECT_EQ("6.00", balance(*newSession(), 1000));
}

TEST_P(PipelinedWritesTest, AServerConnectionLostWithWritesInFlightKeepsNoneOfThem) {
    if (GetParam() != "postgres") GTEST_SKIP() << "a connection to a server only";
    addAccounts(40);
    Cursor& a = session_->use("gl001");
    auto pid = connection().prepare("SELECT pg_backend_pid()");
    ASSERT_TRUE(pid->step());
    const std::string server = std::to_string(pid->columnInt(0));
    pid.reset();
    std::vector<std::pair<long long, FieldValues>> writes;
    for (long long r = 1; r <= 40; ++r) writes.push_back({r, {{"gl104", number("1.00")}}});
    std::string message;
    try {
        Session::Transaction unit(*session_);
        a.replaceEach(writes);
        PGconn* admin = PQconnectdb(options().server.conninfo().c_str());
        ASSERT_EQ(CONNECTION_OK, PQstatus(admin)) << PQerrorMessage(admin);
        const char* values[] = {server.c_str()};
        PQclear(PQexecParams(admin, "SELECT pg_terminate_backend($1::int4, 10000)", 1, nullptr,
                             values, nullptr, nullptr, 0));
        PQfinish(admin);
        unit.commit();
        ADD_FAILURE() << "a unit whose connection was lost was reported done";
    } catch (const DbError& e) {
        EXPECT_EQ(err::kFileAccessDenied, e.number()) << e.what();
        message = e.what();
    }
    EXPECT_NE(std::string::npos, message.find("connection")) << message;
    auto other = newSession();
    for (int account = 1000; account < 1040; ++account)
        EXPECT_EQ("0.00", balance(*other, account)) << account;
}

INSTANTIATE_TEST_SUITE_P(Backends, PipelinedWritesTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db
