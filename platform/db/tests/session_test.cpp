// Sessions against every backend: settings and their guard, units of work,
// work cursors, the row source over aliases, and locks between sessions.
#include "platform/db/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/db_error.h"
#include "platform/db/lock_probe.h"
#include "platform/db/query.h"
#include "platform/db/unit_of_work.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

using SessionTest = BackendTest;

// Checks sessions on each backend that backendsUnderTest() names, through the instantiation at the
// end. The fixture supplies session_, and newSession() opens further sessions on the same location
// to play other users. What one session writes, locks or holds open is judged by what the other
// one reads, by whether its lock() succeeds, or by the DbError number that errorOf() hands back.
// Each cursor keeps its own record position, so the tests place both sides explicitly before
// comparing them.
TEST_P(SessionTest, SettingsGuardRestoresEverySetting) {
    EXPECT_FALSE(session_->settings().exact);
    EXPECT_TRUE(session_->settings().deleted);
    {
        // The guard has to stand before the setters, because it brings back the values in force
        // when it was made. Its destructor runs at the end of the block and covers both what
        // settings() and what valueSettings() report.
        Session::SettingsGuard guard(*session_);
        session_->setExact(true);
        session_->setDeleted(false);
        session_->setNear(true);
        session_->setCentury(true);
        session_->setDateFormat(DateFormat::British);
        EXPECT_TRUE(session_->valueSettings().exact);
        EXPECT_TRUE(session_->valueSettings().century);
    }
    EXPECT_FALSE(session_->settings().exact);
    EXPECT_TRUE(session_->settings().deleted);
    EXPECT_FALSE(session_->settings().nearSeek);
    EXPECT_FALSE(session_->valueSettings().century);
    EXPECT_EQ(DateFormat::American, session_->valueSettings().dateFormat);
}

TEST_P(SessionTest, CommittedWorkIsSeenByOthersAndRolledBackWorkIsGone) {
    Cursor& gl = session_->use("gl001");
    auto other = newSession();
    // This cursor is opened before the writer begins, so the counts below show that an open cursor
    // picks up a commit without being reopened.
    Cursor& seen = other->use("gl001");
    {
        Session::Transaction unit(*session_);
        addAccount(gl, "01", "1000", "Cash");
        addAccount(gl, "01", "2000", "Bank");
        EXPECT_EQ(2, gl.recordCount());
        EXPECT_EQ(0, seen.recordCount());  // not before the commit
        unit.commit();
    }
    EXPECT_EQ(2, seen.recordCount());
    try {
        Session::Transaction unit(*session_);
        addAccount(gl, "01", "3000", "Payables");
        // The failing unit holds both an append and a change to an existing row, so the rollback
        // has to remove record 3 and give record 1 its old name back.
        gl.go(1);
        gl.replace("gl102", "Changed");
        // Leaves the block without a commit; unwinding destroys the unit, and that rolls it back.
        throw std::runtime_error("posting failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(session_->inTransaction());
    EXPECT_EQ(2, gl.recordCount());
    gl.go(1);
    EXPECT_EQ("Cash", gl.text("gl102"));
    addAccount(gl, "01", "3000", "Payables");
    EXPECT_EQ(3, gl.recno());  // the rolled back row left no gap
    // Units do not nest: the first begin() succeeds and the second one throws. The first unit is
    // still open afterwards, hence the rollback() that follows.
    EXPECT_EQ(err::kStorageError, errorOf([&] {
                  session_->begin();
                  session_->begin();
              }));
    session_->rollback();
}

// Whatever a unit of work locked and let go of, or opened and closed, is
// free for other users once the unit ends, committed or rolled back.
TEST_P(SessionTest, RowsAndTablesAUnitLetGoOfAreFreeOnceItEnds) {
    {
        Cursor& gl = session_->use("gl001");
        addAccount(gl, "01", "1000", "Cash");
        session_->close("gl001");
    }
    auto other = newSession();
    // The second pass never calls commit(), so the unit's destructor rolls it back. Both endings
    // must free the same row and tables.
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        {
            Session::Transaction unit(*session_);
            Cursor& gl = session_->use("gl001");
            gl.go(1);
            ASSERT_TRUE(gl.lock());
            gl.unlock();
            session_->close("gl001");
            session_->use("gl003");
            session_->close("gl003");
            if (commit) unit.commit();
        }
        Cursor& seen = other->use("gl001");
        seen.go(1);
        EXPECT_TRUE(seen.lock());
        seen.unlock();
        other->close("gl001");
        // Exclusive use is refused while any other open exists, so this succeeds only if the ended
        // unit kept no hold on gl003, which it had opened and closed.
        EXPECT_NO_THROW(other->use("gl003", "", OpenMode::Exclusive));
        // Without closing here, the exclusive hold would make session_->use("gl003") fail in the
        // next pass.
        other->close("gl003");
    }
}

TEST_P(SessionTest, WorkCursorsArePrivateWritableIndexableAndGoWithTheSession) {
    // The alias given to createCursor() names the cursor; the name inside the declaration plays no
    // part, as its text says.
    TableDecl layout{"ignored",
                     {FieldDecl::character("tmp100", 40), FieldDecl::numeric("tmp101", 10, 2)}};
    Cursor& work = session_->createCursor("finance_table", layout);
    EXPECT_TRUE(work.isWorkCursor());
    // Zed goes in first, so record order and name order differ, and finding Acme at the top shows
    // that the tag is really used.
    work.append({{"tmp100", text("Zed Bank")}, {"tmp101", number("2.00")}});
    work.append({{"tmp100", text("Acme Credit")}, {"tmp101", number("1.00")}});
    work.addTag({"byname", "UPPER(tmp100)"});
    work.setOrder("byname");
    work.goTop();
    EXPECT_EQ("Acme Credit", work.text("tmp100"));
    // The search value is only the start of the key ZED BANK; with exact off, which is the
    // default, a leading part is enough.
    EXPECT_TRUE(work.seek("ZED"));
    work.markDeleted();
    work.pack();  // work cursors are always in exclusive use
    EXPECT_EQ(1, work.recordCount());
    EXPECT_FALSE(work.seek("ZED"));
    EXPECT_TRUE(work.seek("ACME"));
    // Acme was record 2; packing away the deleted record 1 renumbered it.
    EXPECT_EQ(1, work.recno());
    auto other = newSession();
    EXPECT_FALSE(other->isOpen("finance_table"));
    // The same alias in two sessions gives two separate cursors, so this one starts empty although
    // the first still holds a row.
    Cursor& theirs = other->createCursor("finance_table", layout);
    EXPECT_EQ(0, theirs.recordCount());
    EXPECT_EQ(err::kAliasInUse, errorOf([&] { session_->createCursor("FINANCE_TABLE", layout); }));
    session_->close("finance_table");
    Cursor& again = session_->createCursor("finance_table", layout);
    EXPECT_EQ(0, again.recordCount());
    EXPECT_EQ(err::kAliasNotFound, errorOf([&] { session_->cursor("nothing"); }));
}

// A wide work cursor, as the deal forms fill three of: a blank row and a
// row given a few fields read every other field empty, and a pack keeps
// what is left. On the server its table carries no default per field,
// each one a catalogue object that made creating and dropping it slow.
TEST_P(SessionTest, AWideWorkCursorReadsUnsetFieldsEmptyAndCarriesNoDefaultPerField) {
    TableDecl layout{"ignored", {}};
    // Four fields in each of 100 rounds and one memo make 401 fields.
    for (int i = 0; i < 100; ++i) {
        const std::string n = std::to_string(i);
        layout.fields.push_back(FieldDecl::character("c" + n, 30));
        layout.fields.push_back(FieldDecl::numeric("n" + n, 12, 2));
        layout.fields.push_back(FieldDecl::date("d" + n));
        layout.fields.push_back(FieldDecl::logical("l" + n));
    }
    layout.fields.push_back(FieldDecl::memo("notes"));
    const auto unset = [](const Cursor& c, const std::vector<std::string>& fields) {
        for (const std::string& f : fields) EXPECT_TRUE(c.value(f).isEmpty()) << f;
    };
    // The second round creates the same alias again after the close, so anything left behind by
    // the first table would show up as an error or as extra rows.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Cursor& wide = session_->createCursor("wide", layout);
        wide.appendBlank();
        wide.append({{"c7", text("SEVEN")}, {"n99", number("12.50")}, {"l3", Value::logical(true)}});
        wide.goTop();
        unset(wide, {"c0", "c7", "n0", "n99", "d0", "d99", "l0", "l3", "notes"});
        wide.skip(1);
        EXPECT_EQ("SEVEN", wide.text("c7"));
        EXPECT_EQ(number("12.50"), wide.value("n99"));
        EXPECT_EQ(Value::logical(true), wide.value("l3"));
        unset(wide, {"c8", "n98", "d3", "l2", "notes"});
        // Deleting the blank first record leaves the partly filled one, which must come through
        // the pack with both its given and its empty fields intact.
        wide.goTop();
        wide.markDeleted();
        wide.pack();
        ASSERT_EQ(1, wide.recordCount());
        wide.goTop();
        EXPECT_EQ("SEVEN", wide.text("c7"));
        unset(wide, {"c0", "n0", "d0", "l0", "notes"});
        // The catalogue query is PostgreSQL's own. A temporary schema belongs to one connection,
        // so it has to run on a connection taken from this session. The coalesce turns a schema
        // without any defaults into 0, and one default per table is the most allowed.
        if (GetParam() == "postgres") {
            backend::Connection& c = connectionHolding(*session_, "gl001");
            // The most defaults any table of the session's private schema has.
            EXPECT_GE(1, std::stoll(firstValue(
                             c, "SELECT coalesce(max(n), 0) FROM (SELECT count(*) AS n FROM "
                                "pg_catalog.pg_attrdef d JOIN pg_catalog.pg_class t ON t.oid = "
                                "d.adrelid WHERE t.relnamespace = pg_my_temp_schema() "
                                "GROUP BY d.adrelid) per_table")));
        }
        session_->close("wide");
    }
}

TEST_P(SessionTest, AliasesAreFoundInAnyCaseAmongManyAndAClosedOneIsFreeAgain) {
    TableDecl layout{"ignored", {FieldDecl::character("tmp100", 10)}};
    const std::vector<std::string> aliases = {"first_one", "Second", "THIRD_3", "x", "last_of_all"};
    for (const std::string& a : aliases) session_->createCursor(a, layout);
    struct Case {
        const char* asked;
        const char* found;  // null: no cursor
    };
    // Besides changes of case, the list asks for near misses: first is a leading part of an alias,
    // first_one_ is one character longer, and the last is empty. None of them may match.
    const Case cases[] = {{"FIRST_ONE", "first_one"},     {"second", "Second"},
                          {"third_3", "THIRD_3"},         {"X", "x"},
                          {"Last_Of_All", "last_of_all"}, {"first", nullptr},
                          {"first_one_", nullptr},        {"", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(c.found != nullptr, session_->isOpen(c.asked));
        if (c.found) {
            // alias() keeps the spelling used at creation, whatever case the lookup used.
            EXPECT_EQ(c.found, session_->cursor(c.asked).alias());
        }
    }
    session_->close("SECOND");
    EXPECT_FALSE(session_->isOpen("Second"));
    EXPECT_EQ(err::kAliasNotFound, errorOf([&] { session_->cursor("second"); }));
    for (const char* kept : {"first_one", "third_3", "X", "last_of_all"})
        EXPECT_TRUE(session_->isOpen(kept)) << kept;
    // The freed name takes the spelling of its new cursor: second, where the closed one was
    // Second.
    EXPECT_EQ("second", session_->createCursor("second", layout).alias());
    EXPECT_EQ(err::kAliasInUse, errorOf([&] { session_->createCursor("SECOND", layout); }));
    session_->closeAll();
    for (const std::string& a : aliases) EXPECT_FALSE(session_->isOpen(a)) << a;
}

TEST_P(SessionTest, TwoSessionsAppendingInTurnGetConsecutiveRecordNumbers) {
    Cursor& a = session_->use("gl001");
    auto other = newSession();
    Cursor& b = other->use("gl001");
    std::vector<long long> numbers;
    for (int i = 0; i < 10; ++i) {
        // Even turns go to a and odd ones to b, so a single shared numbering is needed for the
        // list to come out as 1 to 10. Numbers counted per session would repeat.
        Cursor& c = i % 2 ? b : a;
        addAccount(c, "01", std::to_string(i), i % 2 ? "b" : "a");
        numbers.push_back(c.recno());
    }
    EXPECT_EQ((std::vector<long long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), numbers);
    EXPECT_EQ(10, a.count());
    a.setOrder("GL001A");
    // The key is gl100+gl101 and gl100 is 5 wide, so company 01 is padded with three spaces before
    // the account. Account 9 was appended by the other session, yet a finds it through its own
    // cursor.
    EXPECT_TRUE(a.seek("01   9"));
    EXPECT_EQ("b", a.text("gl102"));
}

TEST_P(SessionTest, FieldNamesThatAreSqlWordsAreJustNames) {
    // A field named select, a field named group and a tag named order would each break a statement
    // that used them unquoted.
    Cursor& work = session_->createCursor(
        "words", TableDecl{"words",
                           {FieldDecl::character("select", 5), FieldDecl::numeric("group", 5)},
                           {{"order", "select"}}});
    // The row with b goes in first, so a at the top proves the order. The filter then leaves just
    // this row, the one whose group is 2.
    work.append({{"select", text("b")}, {"group", number("2")}});
    work.append({{"select", text("a")}, {"group", number("1")}});
    work.setOrder("order");
    work.goTop();
    EXPECT_EQ("a", work.text("select"));
    work.setFilter("group > 1");
    EXPECT_EQ(1, work.count());
}

TEST_P(SessionTest, RowSourceReadsFieldsOfEveryOpenAlias) {
    Cursor& gl = session_->use("gl001");
    addAccount(gl, "01", "1000", "Cash", "7.50");
    Cursor& header = session_->createCursor(
        "header1", TableDecl{"header1", {FieldDecl::character("rpt100", 60)}});
    header.append({{"rpt100", text("TRIAL BALANCE")}});
    // Makes gl001 the selected alias, which is where the unqualified gl101 in the expression is
    // looked up; header1 is named outright.
    session_->select("gl001");
    auto e = expr::Expression::parse("TRIM(header1.rpt100) + ' ' + TRIM(gl101)");
    // Binding fixes where the fields come from, not their values, so the replace below shows in
    // the next evaluate() without binding again.
    auto bound = e.bind(session_->rowSource());
    EXPECT_EQ("TRIAL BALANCE 1000", bound.evaluate().asString());
    gl.replace("gl101", "1001");
    EXPECT_EQ("TRIAL BALANCE 1001", bound.evaluate().asString());
    // Exact is off, so TRIAL BALANCE counts as equal to its leading part TRIAL. With 7.50 above 1
    // the row passes both halves.
    gl.setFilter("gl104 > 1 AND header1.rpt100 = 'TRIAL'");  // another alias: row by row
    EXPECT_EQ(1, gl.count());
}

TEST_P(SessionTest, ARowLockedByOneSessionCannotBeWrittenByAnother) {
    Cursor& mine = session_->use("gl001");
    addAccount(mine, "01", "1000", "Cash");
    addAccount(mine, "01", "2000", "Bank");
    auto other = newSession();
    Cursor& theirs = other->use("gl001");
    mine.go(1);
    ASSERT_TRUE(mine.lock());
    EXPECT_TRUE(mine.isLocked());
    // A second alias of the same table is opened and closed while row 1 is locked. Had its close
    // dropped the session's locks, the attempts by the other session below would succeed.
    session_->use("gl001", "gl001x");
    session_->close("gl001x");  // the lock belongs to the session's other alias too
    theirs.go(1);
    EXPECT_FALSE(theirs.lock());
    // A lock that cannot be had makes lock() return false, whereas a write to the same row throws.
    EXPECT_EQ(err::kRecordInUse, errorOf([&] { theirs.replace("gl102", "Theirs"); }));
    EXPECT_EQ(err::kRecordInUse, errorOf([&] { theirs.markDeleted(); }));
    theirs.go(2);
    theirs.replace("gl102", "Other row");  // other rows stay writable
    mine.replace("gl102", "Mine");
    mine.unlock();
    theirs.go(1);
    EXPECT_TRUE(theirs.lock());
    EXPECT_EQ("Mine", theirs.text("gl102"));  // locking re-reads the row
    other->close("gl001");
    mine.go(1);
    EXPECT_TRUE(mine.lock());  // closing released their lock
    // With multiple locks off, locking row 2 lets go of row 1, which was locked just above.
    session_->setMultiLocks(false);
    mine.go(2);
    EXPECT_TRUE(mine.lock());
    mine.go(1);
    EXPECT_FALSE(mine.isLocked());  // one row at a time
}

// Asking who holds a row neither waits nor takes it: the holder keeps it,
// and a row nobody holds stays free for the next to lock.
TEST_P(SessionTest, HeldByAnotherTellsAnotherUsersRowOrTableLockWithoutTakingIt) {
    Cursor& mine = session_->use("gl001");
    addAccount(mine, "01", "1000", "Cash");
    addAccount(mine, "01", "2000", "Bank");
    auto other = newSession();
    Cursor& theirs = other->use("gl001");
    struct Case {
        const char* held;  // what `mine` holds
        long long row;     // the row `theirs` asks about
        bool expected;
    };
    const Case cases[] = {
        {"nothing", 1, false}, {"row 1", 1, true},    {"row 1", 2, false},
        {"table", 2, true},    {"nothing", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + ", row " + std::to_string(c.row));
        // Drops row and table locks alike, so no case depends on the one before it. The last case
        // relies on this, as it follows a table lock.
        mine.unlock();
        if (std::string(c.held) == "row 1") {
            mine.go(1);
            ASSERT_TRUE(mine.lock());
        } else if (std::string(c.held) == "table") {
            ASSERT_TRUE(mine.lockTable());
        }
        theirs.go(c.row);
        EXPECT_EQ(c.expected, heldByAnother(theirs));
        EXPECT_FALSE(theirs.isLocked());
        // The holder asks about the same row. In the table case it holds row 2 only through the
        // table lock, and that too must not count as another's.
        mine.go(c.row);
        EXPECT_FALSE(heldByAnother(mine));  // its own locks are no other's
    }
    mine.go(1);
    ASSERT_TRUE(mine.lock());
    theirs.go(1);
    // The other cursor stays on row 1 from here, so the change of answer after unlock() comes from
    // asking afresh, not from moving.
    EXPECT_TRUE(heldByAnother(theirs));
    mine.unlock();
    EXPECT_FALSE(heldByAnother(theirs));
    EXPECT_TRUE(theirs.lock());
    // Skipping once past the last row puts the cursor at end of file.
    theirs.goBottom();
    theirs.skip(1);
    EXPECT_FALSE(heldByAnother(theirs));  // at end of file there is no row
}

TEST_P(SessionTest, RowsWrittenInAUnitStayLockedUntilItEnds) {
    Cursor& mine = session_->use("gl001");
    for (int i = 0; i < 100; ++i) addAccount(mine, "01", std::to_string(i), "Account");
    auto other = newSession();
    Cursor& theirs = other->use("gl001");
    {
        Session::Transaction unit(*session_);
        mine.go(1);
        // No lock() is called here: the write itself takes the row and keeps it until the unit
        // ends. Row 2, which was not written, stays free for others.
        mine.replace("gl102", "Changed");
        theirs.go(1);
        EXPECT_FALSE(theirs.lock());  // until the change is committed
        theirs.go(2);
        EXPECT_TRUE(theirs.lock());
        theirs.unlock();
        unit.commit();
    }
    theirs.go(1);
    EXPECT_TRUE(theirs.lock());
    EXPECT_EQ("Changed", theirs.text("gl102"));
    // The next unit writes every row, and this lock on row 1 would make its first replace fail.
    theirs.unlock();
    {
        // Many rows: the unit holds the table instead of each row.
        Session::Transaction unit(*session_);
        for (mine.goTop(); !mine.eof(); mine.skip()) mine.replace("gl104", number("1"));
        theirs.go(100);
        EXPECT_FALSE(theirs.lock());
        unit.commit();
    }
    // The cursor has stood on row 100 since the refused attempt; the lock succeeds now and brings
    // in the committed value.
    EXPECT_TRUE(theirs.lock());
    EXPECT_EQ(Decimal::parse("1"), theirs.decimal("gl104"));
}

TEST_P(SessionTest, ExclusiveUseFailsWhileAnyOtherOpenExists) {
    Cursor& shared = session_->use("gl001");
    (void)shared;
    auto other = newSession();
    EXPECT_EQ(err::kFileInUse, errorOf([&] { other->use("gl001", "", OpenMode::Exclusive); }));
    // The session's own shared open stands in the way as much as another user's does.
    EXPECT_EQ(err::kFileInUse,
              errorOf([&] { session_->use("gl001", "gl001x", OpenMode::Exclusive); }));
    session_->close("gl001");
    Cursor& exclusive = other->use("gl001", "", OpenMode::Exclusive);
    EXPECT_TRUE(exclusive.isExclusive());
    // The two refusals carry different numbers: kFileInUse when exclusive use is asked for and
    // others have the table open, kFileInUseByAnother when a shared open meets an exclusive one.
    EXPECT_EQ(err::kFileInUseByAnother, errorOf([&] { session_->use("gl001"); }));
}

// A report reading in a snapshot sees the tables as they stood when it
// first read them, while another user posts meanwhile without waiting for
// it; its own work cursors stay writable and keep their rows afterwards.
TEST_P(SessionTest, AReadSnapshotSeesNoCommitMadeWhileItIsOpen) {
    Cursor& gl = session_->use("gl001");
    addAccount(gl, "01", "1000", "Cash", "100.00");
    auto reader = newSession();
    // Runs a new query on each call, so it shows what the reader can see at that moment.
    const auto total = [&] {
        Decimal sum;
        Query(*reader).from("gl001").select("gl104").each(
            [&](const std::vector<Value>& row) { sum = sum + row[0].asDecimal(); });
        return sum.toString();
    };
    TableDecl layout{"ignored", {FieldDecl::numeric("tmp100", 12, 2)}};
    inSnapshot(*reader, [&] {
        EXPECT_TRUE(reader->inSnapshot());
        // This first read fixes the state the snapshot shows, so it must come before the writer's
        // commit.
        EXPECT_EQ("100.00", total());
        Cursor& seen = reader->use("gl001", "seen");
        {
            // The writer neither waits for the reader nor shows through.
            Session::Transaction unit(*session_);
            // The posting moves 30.00 from one account to the other, so the total is 100.00 before
            // and after it, and a half-seen posting would give 70.00 or 130.00. Which state the
            // reader is in shows in the record count, 1 or 2, and in the first balance, 100.00 or
            // 70.00.
            gl.goTop();
            gl.replace("gl104", number("70.00"));
            addAccount(gl, "01", "2000", "Bank", "30.00");
            unit.commit();
        }
        EXPECT_EQ("100.00", total());
        EXPECT_EQ(1, seen.recordCount());
        seen.goTop();
        EXPECT_EQ("100.00", seen.decimal("gl104").toString());
        Cursor& work = reader->createCursor("figures", layout);
        work.append({{"tmp100", number("12.50")}});
        // Neither a unit nor a second snapshot can begin inside an open one; only the inSnapshot()
        // helper joins it.
        EXPECT_EQ(err::kStorageError, errorOf([&] { reader->begin(); }));
        EXPECT_EQ(err::kStorageError, errorOf([&] { reader->beginSnapshot(); }));
        // A nested run joins the open snapshot.
        inSnapshot(*reader, [&] { EXPECT_EQ("100.00", total()); });
        // The nested run must not have ended the snapshot it joined.
        EXPECT_TRUE(reader->inSnapshot());
    });
    EXPECT_FALSE(reader->inSnapshot());
    EXPECT_EQ("100.00", total());
    // The cursor opened inside the snapshot stays open after it and now counts the writer's new
    // row as well.
    EXPECT_EQ(2, reader->cursor("seen").recordCount());
    ASSERT_TRUE(reader->isOpen("figures"));
    reader->cursor("figures").goTop();
    EXPECT_EQ("12.50", reader->cursor("figures").decimal("tmp100").toString());
    EXPECT_EQ(err::kStorageError, errorOf([&] { reader->endSnapshot(); }));
    // A unit of work can begin again.
    Session::Transaction unit(*reader);
    unit.commit();
}

// A snapshot that ends by a throw leaves the session free for the next unit.
TEST_P(SessionTest, ASnapshotEndedByAThrowLeavesTheSessionFree) {
    Cursor& gl = session_->use("gl001");
    addAccount(gl, "01", "1000", "Cash", "100.00");
    auto reader = newSession();
    EXPECT_THROW(inSnapshot(*reader,
                            [&]() -> int {
                                // Reads before throwing, so there is a snapshot in use to be
                                // ended. The callback returns int, so this also takes inSnapshot()
                                // through a callback with a result.
                                reader->use("gl001").goTop();
                                throw std::runtime_error("stopped");
                            }),
                 std::runtime_error);
    EXPECT_FALSE(reader->inSnapshot());
    {
        Session::Transaction unit(*session_);
        // Writes the very row the reader had read, which shows that the abandoned snapshot holds
        // nothing back.
        gl.goTop();
        gl.replace("gl104", number("5.00"));
        unit.commit();
    }
    // The reader's cursor outlived the throw, and it now sees a commit made after the snapshot
    // ended.
    reader->cursor("gl001").goTop();
    EXPECT_EQ("5.00", reader->cursor("gl001").decimal("gl104").toString());
}

// The parameter is the backend's name, which the fixture passes on to its database options and
// which tests can compare, for instance with postgres.
INSTANTIATE_TEST_SUITE_P(Backends, SessionTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
