// Several running copies of the program on one company database, seen
// through sessions and cursors: each test drives helper processes (this test
// program again, running only ConcurrencyChild) line by line over two pipes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/db_error.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A unit of work over three tables, in this order: the balance of account
// row 1 of gl001 goes up by one, a line of one is appended to gl003 and a
// cheque row to pa008. `unit` numbers the lines.
void postUnit(Session& session, int unit) {
    Session::Transaction work(session);
    Cursor& accounts = session.cursor("gl001");
    accounts.go(1);
    accounts.replace("gl104", accounts.decimal("gl104") + Decimal::fromInt(1));
    session.cursor("gl003").append({{"gl303", Value::numeric(Decimal::fromInt(unit))},
                                    {"gl307", Value::numeric(Decimal::fromInt(1))}});
    session.cursor("pa008").append({{"pa802", Value::character(std::to_string(unit))}});
    work.commit();
}

// The value of a command's last word for the field: a number for N fields,
// a text otherwise.
Value valueFor(const Cursor& cursor, const std::string& field, const std::string& text) {
    const int f = cursor.fieldIndex(field);
    if (f >= 0 && cursor.structure().fields[f].type == Type::Numeric)
        return Value::numeric(Decimal::parse(text));
    return Value::character(text);
}

// The helper's side: one installation, location and session, driven line by line.
//   open <root> <backend>            the installation at root, location LOC1
//   use <table> [exclusive] | close <alias>
//   go <alias> <recno> | lock <alias> | locktable <alias> | unlock <alias>
//   multilocks on|off | begin | commit | rollback
//   replace <alias> <field> <value> | read <alias> <field> | delete <alias>
//   raise <alias> <recno> <field> <times>   times: lock, add one, unlock
//   post <units>                     units of postUnit (gl001, gl003, pa008 open)
// Every command answers one line: "ok" (and a value), "refused" for a lock
// not granted, or "error <number> <detail>".
void serve() {
    using torq::testing::reply;
    std::optional<torq::testing::OpenedCompany> opened;
    db::Session* session = nullptr;
    torq::testing::serveCommands([&](const std::string& command, std::istringstream& words) {
        std::string alias, field, text;
        try {
            if (command == "open") {
                std::string root, backend;
                words >> root >> backend;
                session = &opened.emplace(root, sampleCatalogue(), backend).session;
                reply("ok");
            } else if (command == "use") {
                std::string table, mode;
                words >> table >> mode;
                session->use(table, "",
                             mode == "exclusive" ? OpenMode::Exclusive : OpenMode::Shared);
                reply("ok");
            } else if (command == "close") {
                words >> alias;
                session->close(alias);
                reply("ok");
            } else if (command == "go") {
                long long recno = 0;
                words >> alias >> recno;
                session->cursor(alias).go(recno);
                reply("ok");
            } else if (command == "lock") {
                words >> alias;
                reply(session->cursor(alias).lock() ? "ok" : "refused");
            } else if (command == "locktable") {
                words >> alias;
                reply(session->cursor(alias).lockTable() ? "ok" : "refused");
            } else if (command == "unlock") {
                words >> alias;
                session->cursor(alias).unlock();
                reply("ok");
            } else if (command == "multilocks") {
                words >> text;
                session->setMultiLocks(text == "on");
                reply("ok");
            } else if (command == "begin") {
                session->begin();
                reply("ok");
            } else if (command == "commit") {
                session->commit();
                reply("ok");
            } else if (command == "rollback") {
                session->rollback();
                reply("ok");
            } else if (command == "replace") {
                words >> alias >> field >> text;
                Cursor& c = session->cursor(alias);
                c.replace(field, valueFor(c, field, text));
                reply("ok");
            } else if (command == "delete") {
                words >> alias;
                session->cursor(alias).markDeleted();
                reply("ok");
            } else if (command == "read") {
                words >> alias >> field;
                const Value v = session->cursor(alias).value(field);
                reply("ok " + (v.isNumber() ? v.asDecimal().toString()
                                            : session->cursor(alias).text(field)));
            } else if (command == "raise") {
                long long recno = 0;
                int times = 0;
                words >> alias >> recno >> field >> times;
                Cursor& c = session->cursor(alias);
                for (int i = 0; i < times; ++i) {
                    c.go(recno);
                    // A refusal is what the user's "try again" answers.
                    while (!c.lock()) {
                    }
                    c.replace(field, c.decimal(field) + Decimal::fromInt(1));
                    c.unlock();
                }
                reply("ok");
            } else if (command == "post") {
                int units = 0;
                words >> units;
                for (int u = 1; u <= units; ++u) postUnit(*session, u);
                reply("ok");
            } else {
                reply("error 0 unknown command " + command);
            }
        } catch (const DbError& e) {
            reply("error " + std::to_string(e.number()) + " " + e.detail());
        } catch (const std::exception& e) {
            reply(std::string("error 0 ") + e.what());
        }
    });
}

TORQ_CHILD(ConcurrencyChild) {
    serve();
}

// The test's side: one helper process, another running copy of the program.
class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"ConcurrencyChild"}) {}
};

class ConcurrencyTest : public BackendTest {
  protected:
    // Two accounts in gl001, balances 10 and 20.
    void SetUp() override {
        BackendTest::SetUp();
        Cursor& gl = session_->use("gl001");
        addAccount(gl, "01", "1000", "Cash", "10");
        addAccount(gl, "01", "2000", "Bank", "20");
    }

    // Another running copy with its own session on this test's location,
    // the tables named open in it.
    std::unique_ptr<Child> child(std::initializer_list<const char*> tables = {}) {
        auto c = std::make_unique<Child>();
        EXPECT_EQ("ok", c->send("open " + dir_.path().string() + " " + GetParam()));
        for (const char* table : tables) EXPECT_EQ("ok", c->send(std::string("use ") + table));
        return c;
    }

    Cursor& gl001() { return session_->cursor("gl001"); }
};

TEST_P(ConcurrencyTest, LocksOfAnotherProcessHoldUntilItClosesTheTableEndsOrIsKilled) {
    enum class End { Close, Exit, Kill };
    const struct {
        const char* what;
        const char* command;
        End end;
    } cases[] = {
        {"row, table closed", "lock gl001", End::Close},
        {"row, helper exits", "lock gl001", End::Exit},
        {"row, helper killed", "lock gl001", End::Kill},
        {"table, helper killed", "locktable gl001", End::Kill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = child({"gl001"});
        ASSERT_EQ("ok", other->send("go gl001 1"));
        ASSERT_EQ("ok", other->send(c.command));
        Cursor& gl = gl001();
        gl.go(1);
        EXPECT_FALSE(gl.lock());
        EXPECT_FALSE(gl.isLocked());
        EXPECT_EQ(err::kRecordInUse, errorOf([&] { gl.replace("gl102", "Mine"); }));
        if (c.end == End::Close)
            EXPECT_EQ("ok", other->send("close gl001"));
        else if (c.end == End::Exit)
            EXPECT_TRUE(other->finish());
        else
            other->killHard();
        gl.go(1);
        EXPECT_TRUE(gl.lock());
        EXPECT_EQ("Cash", gl.text("gl102"));  // nothing of the refused writes landed
        gl.unlock();
    }
}

TEST_P(ConcurrencyTest, ARowLockedHereIsRefusedThereAndOtherRowsStayFree) {
    auto other = child({"gl001"});
    Cursor& gl = gl001();
    gl.go(1);
    ASSERT_TRUE(gl.lock());
    gl.go(2);
    ASSERT_TRUE(gl.lock());  // several rows at once
    ASSERT_EQ("ok", other->send("go gl001 1"));
    EXPECT_EQ("refused", other->send("lock gl001"));
    EXPECT_EQ("error 109 gl001 record 1", other->send("replace gl001 gl102 Theirs"));
    EXPECT_EQ("refused", other->send("locktable gl001"));
    gl.unlock();
    EXPECT_EQ("ok", other->send("lock gl001"));
    ASSERT_EQ("ok", other->send("go gl001 2"));
    EXPECT_EQ("ok", other->send("lock gl001"));
}

TEST_P(ConcurrencyTest, LockingARowReadsWhatAnotherProcessCommitted) {
    auto other = child({"gl001"});
    Cursor& gl = gl001();
    gl.go(1);
    ASSERT_EQ(Decimal::fromInt(10), gl.decimal("gl104"));
    ASSERT_EQ("ok", other->send("go gl001 1"));
    ASSERT_EQ("ok", other->send("lock gl001"));
    ASSERT_EQ("ok", other->send("replace gl001 gl104 15"));
    ASSERT_EQ("ok", other->send("unlock gl001"));

    ASSERT_TRUE(gl.lock());
    EXPECT_EQ(Decimal::fromInt(15), gl.decimal("gl104"));
    gl.replace("gl104", gl.decimal("gl104") + Decimal::fromInt(1));
    gl.unlock();
    ASSERT_EQ("ok", other->send("lock gl001"));
    EXPECT_EQ("ok 16.00", other->send("read gl001 gl104"));
}

TEST_P(ConcurrencyTest, ProcessesRaisingOneRowUnderItsLockLoseNoRaise) {
    constexpr int kProcesses = 4, kTimes = 100;
    std::vector<std::unique_ptr<Child>> others;
    for (int i = 0; i < kProcesses; ++i) others.push_back(child({"gl001"}));
    for (auto& o : others) o->post("raise gl001 1 gl104 " + std::to_string(kTimes));
    for (auto& o : others) EXPECT_EQ("ok", o->answer(std::chrono::seconds(120)));
    Cursor& gl = gl001();
    gl.go(1);
    EXPECT_EQ(Decimal::fromInt(10 + kProcesses * kTimes), gl.decimal("gl104"));
}

// However the session releases a row it wrote inside a unit of work, the
// row stays locked until the unit ends: until then another user who locked
// it would read it as it was before the unit and overwrite the change.
TEST_P(ConcurrencyTest, RowsAnotherProcessWroteInAnOpenUnitStayLockedWhateverReleasesThem) {
    const struct {
        const char* what;
        std::vector<std::string> release;
        const char* end;
        const char* balance;
    } cases[] = {
        {"unlock, then commit", {"unlock gl001"}, "commit", "11.00"},
        {"close, then commit", {"close gl001"}, "commit", "11.00"},
        {"another lock with MULTILOCKS off, then roll back",
         {"go gl001 2", "lock gl001"},
         "rollback",
         "10.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = child({"gl001"});
        ASSERT_EQ("ok", other->send("multilocks off"));
        ASSERT_EQ("ok", other->send("begin"));
        ASSERT_EQ("ok", other->send("go gl001 1"));
        ASSERT_EQ("ok", other->send("lock gl001"));
        ASSERT_EQ("ok", other->send("replace gl001 gl104 11"));
        for (const std::string& command : c.release) ASSERT_EQ("ok", other->send(command));

        Cursor& gl = gl001();
        gl.go(1);
        EXPECT_FALSE(gl.lock());
        EXPECT_EQ(err::kRecordInUse, errorOf([&] { gl.replace("gl102", "Mine"); }));

        ASSERT_EQ("ok", other->send(c.end));
        gl.go(1);
        EXPECT_TRUE(gl.lock());
        EXPECT_EQ(Decimal::parse(c.balance), gl.decimal("gl104"));
        gl.replace("gl104", Decimal::fromInt(10));
        gl.unlock();
        EXPECT_TRUE(other->finish());
    }
}

TEST_P(ConcurrencyTest, RowsOfALongUnitStayLockedWhenItCannotTakeTheTableInstead) {
    Cursor& gl = gl001();
    for (int i = 3; i <= 80; ++i) addAccount(gl, "01", std::to_string(3000 + i), "More");
    gl.go(80);
    ASSERT_TRUE(gl.lock());  // the unit cannot lock the table instead of its rows
    auto other = child({"gl001"});
    ASSERT_EQ("ok", other->send("begin"));
    for (int r = 1; r <= 70; ++r) {
        ASSERT_EQ("ok", other->send("go gl001 " + std::to_string(r)));
        ASSERT_EQ("ok", other->send("replace gl001 gl102 Changed"));
    }
    for (long long r : {1, 70}) {
        gl.go(r);
        EXPECT_FALSE(gl.lock()) << "row " << r;
    }
    ASSERT_EQ("ok", other->send("commit"));
    gl.go(70);
    EXPECT_TRUE(gl.lock());
    EXPECT_EQ("Changed", gl.text("gl102"));
}

TEST_P(ConcurrencyTest, AReleaseAskedInsideAUnitIsCarriedOutWhenItEnds) {
    auto other = child({"gl001"});
    ASSERT_EQ("ok", other->send("multilocks off"));
    ASSERT_EQ("ok", other->send("begin"));
    ASSERT_EQ("ok", other->send("go gl001 1"));
    ASSERT_EQ("ok", other->send("lock gl001"));
    ASSERT_EQ("ok", other->send("replace gl001 gl104 11"));
    ASSERT_EQ("ok", other->send("go gl001 2"));
    ASSERT_EQ("ok", other->send("lock gl001"));  // gives up row 1 once the unit ends
    ASSERT_EQ("ok", other->send("commit"));
    Cursor& gl = gl001();
    gl.go(1);
    EXPECT_TRUE(gl.lock());
    EXPECT_EQ(Decimal::fromInt(11), gl.decimal("gl104"));
    gl.go(2);
    EXPECT_FALSE(gl.lock());  // the row it locked last stays its own
}

TEST_P(ConcurrencyTest, LocksTheSessionTookItselfOutliveAUnitUnlessReleasedInIt) {
    auto form = newSession();
    Cursor& theirs = form->use("gl001");
    Cursor& gl = gl001();
    gl.go(1);
    ASSERT_TRUE(gl.lock());
    {
        Session::Transaction unit(*session_);
        gl.replace("gl102", "Written in a unit");
        unit.commit();
    }
    theirs.go(1);
    EXPECT_FALSE(theirs.lock());  // still this session's own lock
    gl.unlock();

    ASSERT_TRUE(gl.lockTable());
    {
        Session::Transaction unit(*session_);
        gl.go(2);
        gl.replace("gl102", "Written under the table lock");
        gl.unlock();
        theirs.go(2);
        EXPECT_FALSE(theirs.lock());  // the table stays locked until the unit ends
        unit.commit();
    }
    theirs.go(2);
    EXPECT_TRUE(theirs.lock());
    EXPECT_EQ("Written under the table lock", theirs.text("gl102"));
}

TEST_P(ConcurrencyTest, ExclusiveUseIsRefusedWhileAnyOtherOpenExists) {
    const struct {
        const char* what;
        bool process;
        bool kill;
    } cases[] = {
        {"another process, closed", true, false},
        {"another process, killed", true, true},
        {"another session of this process, closed", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Child> other;
        std::unique_ptr<Session> form;
        if (c.process) {
            other = child({"gl003"});
        } else {
            form = newSession();
            form->use("gl003");
        }
        try {
            session_->use("GL003", "", OpenMode::Exclusive);
            ADD_FAILURE() << "exclusive use granted beside another open";
        } catch (const DbError& e) {
            EXPECT_EQ(err::kFileInUse, e.number());
            EXPECT_EQ("GL003", e.detail());
        }
        EXPECT_FALSE(session_->isOpen("gl003"));
        if (c.kill)
            other->killHard();
        else if (other)
            ASSERT_EQ("ok", other->send("close gl003"));
        else
            form->close("gl003");

        // A killed process's open goes once the server sees its connection
        // close (a lock file's at once): asked again for up to ten seconds.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        Cursor* opened = nullptr;
        while (!opened) {
            try {
                opened = &session_->use("GL003", "", OpenMode::Exclusive);
            } catch (const DbError& e) {
                if (!c.kill || e.number() != err::kFileInUse ||
                    std::chrono::steady_clock::now() > until)
                    throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        Cursor& exclusive = *opened;
        EXPECT_TRUE(exclusive.isExclusive());
        if (c.process && !c.kill) {
            EXPECT_EQ("error 108 gl003", other->send("use gl003"));
            EXPECT_EQ("error 3 gl003", other->send("use gl003 exclusive"));
        } else if (form) {
            EXPECT_EQ(err::kFileInUseByAnother, errorOf([&] { form->use("gl003"); }));
        }
        session_->close("gl003");
        if (c.process && !c.kill) {
            EXPECT_EQ("ok", other->send("use gl003"));
        } else if (form) {
            EXPECT_NO_THROW(form->use("gl003", "again"));
        }
    }
}

TEST_P(ConcurrencyTest, AReaderInAnotherProcessNeverSeesHalfAUnit) {
    constexpr int kUnits = 200;
    Cursor& accounts = gl001();
    Cursor& lines = session_->use("gl003");
    Cursor& cheques = session_->use("pa008");
    auto other = child({"gl001", "gl003", "pa008"});
    other->post("post " + std::to_string(kUnits));
    // Read in the order the units write: a later read can only see as much
    // or more, so fewer lines than raises would be half a unit.
    int reads = 0;
    std::string done;
    do {
        done = other->answer(std::chrono::milliseconds(0));
        accounts.go(1);
        const long long raised = accounts.integer("gl104") - 10;
        const long long lineCount = lines.count();
        const long long chequeCount = cheques.count();
        ASSERT_LE(raised, lineCount);
        ASSERT_LE(lineCount, chequeCount);
        ++reads;
    } while (done == "timeout");
    EXPECT_EQ("ok", done);
    EXPECT_LT(1, reads);
    accounts.go(1);
    EXPECT_EQ(10 + kUnits, accounts.integer("gl104"));
    EXPECT_EQ(kUnits, lines.count());
    EXPECT_EQ(kUnits, cheques.count());
}

TEST_P(ConcurrencyTest, AWriterBlockedByAnotherProcessesLongUnitGetsABoundedError) {
    auto other = child({"gl001"});
    ASSERT_EQ("ok", other->send("begin"));
    ASSERT_EQ("ok", other->send("go gl001 2"));
    ASSERT_EQ("ok", other->send("replace gl001 gl102 Pending"));  // holds the database's writes

    Cursor& gl = gl001();
    gl.go(1);
    EXPECT_EQ("Cash", gl.text("gl102"));  // reading goes on
    EXPECT_TRUE(gl.lock());               // another row is free
    const auto start = Clock::now();
    EXPECT_EQ(err::kFileInUseByAnother, errorOf([&] { gl.replace("gl102", "Till"); }));
    EXPECT_EQ(err::kFileInUseByAnother, errorOf([&] {
                  Session::Transaction unit(*session_);
                  addAccount(gl, "01", "3000", "Sales");
                  unit.commit();
              }));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));

    // A copy starting now opens the tables and reads without waiting.
    Installation another(dir_.path(), catalogue_, options(false));
    Location location(another, "LOC1");
    Session session(location);
    EXPECT_EQ(2, session.use("gl001").recordCount());

    ASSERT_EQ("ok", other->send("commit"));
    gl.go(1);
    gl.replace("gl102", "Till");  // the user's "try again"
    gl.unlock();
    gl.go(2);
    EXPECT_EQ("Pending", gl.text("gl102"));
    gl.go(1);
    EXPECT_EQ("Till", gl.text("gl102"));
    EXPECT_EQ(2, gl.recordCount());
}

// A buffered cursor here against unbuffered writes of another process: the
// commit finds a row changed or deleted there since this cursor read it,
// refuses it without writing, and writes over it only when forced.
TEST_P(ConcurrencyTest, ABufferedCommitFindsWhatAnotherProcessChangedSinceTheRead) {
    const struct {
        const char* what;
        int mode;
        const char* theirs;  // their write to row 1, committed before ours
        const char* stored;  // the row's name after our refused commit
    } cases[] = {
        {"row buffering, changed", buffering::kRowOptimistic, "replace gl001 gl102 Theirs",
         "Theirs"},
        {"table buffering, changed", buffering::kTableOptimistic, "replace gl001 gl102 Theirs",
         "Theirs"},
        {"row buffering, deleted", buffering::kRowOptimistic, "delete gl001", "Cash"},
        {"table buffering, deleted", buffering::kTableOptimistic, "delete gl001", "Cash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto other = child({"gl001"});
        Cursor& gl = gl001();
        gl.setBuffering(c.mode);
        gl.go(1);
        const std::string before = gl.text("gl102");
        gl.replace("gl102", "Mine");
        ASSERT_EQ("ok", other->send("go gl001 1"));
        ASSERT_EQ("ok", other->send(c.theirs));

        EXPECT_EQ(err::kUpdateConflict, errorOf([&] { gl.commitBuffer(BufferedRows::All); }));
        EXPECT_TRUE(gl.hasPendingChanges());
        EXPECT_EQ("Mine", gl.text("gl102"));
        ASSERT_EQ("ok", other->send("go gl001 1"));
        EXPECT_EQ(std::string("ok ") + c.stored, other->send("read gl001 gl102"));
        EXPECT_EQ("ok 10.00", other->send("read gl001 gl104"));

        if (std::string(c.theirs).starts_with("replace")) {
            gl.commitBuffer(BufferedRows::All, true);
            EXPECT_FALSE(gl.hasPendingChanges());
            ASSERT_EQ("ok", other->send("go gl001 1"));
            EXPECT_EQ("ok Mine", other->send("read gl001 gl102"));
            gl.replace("gl102", before);
            gl.commitBuffer(BufferedRows::All);
        } else {
            gl.revertBuffer(BufferedRows::All);
            session_->setDeleted(false);
            gl.go(1);
            gl.recall();
            gl.commitBuffer(BufferedRows::All);
            session_->setDeleted(true);
        }
        EXPECT_FALSE(gl.hasPendingChanges());
        gl.setBuffering(buffering::kNone);
    }
}

// Pessimistic buffering locks a row at its first change: another process's
// write to it is refused (after its bounded wait) until the commit.
TEST_P(ConcurrencyTest, ARowChangedUnderPessimisticBufferingIsLockedAgainstAnotherProcess) {
    auto other = child({"gl001"});
    Cursor& gl = gl001();
    gl.setBuffering(buffering::kRowPessimistic);
    gl.go(1);
    gl.replace("gl102", "Mine");
    ASSERT_EQ("ok", other->send("go gl001 1"));
    EXPECT_EQ("error 109 gl001 record 1", other->send("replace gl001 gl102 Theirs"));
    ASSERT_EQ("ok", other->send("go gl001 2"));
    EXPECT_EQ("ok", other->send("replace gl001 gl102 Free"));  // other rows stay free

    gl.commitBuffer();
    ASSERT_EQ("ok", other->send("go gl001 1"));
    EXPECT_EQ("ok Mine", other->send("read gl001 gl102"));
    EXPECT_EQ("ok", other->send("replace gl001 gl102 Theirs"));  // released by the commit
    ASSERT_EQ("ok", other->send("go gl001 1"));
    EXPECT_EQ("ok Theirs", other->send("read gl001 gl102"));
}

INSTANTIATE_TEST_SUITE_P(Backends, ConcurrencyTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
