// Data behaviours over five rows under no, row and table buffering: every
// code of the four moves at every position and on an empty cursor, delete,
// new, cancel, save and requery with their codes and pointer rules, a
// failing row-buffered delete, the first key field of a new view row, and
// table maintenance with its status text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/data_behaviours.h"
#include "framework/object_registry.h"
#include "framework/result_codes.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "support/data_fixture.h"

namespace torq::framework {
namespace {

using testing::CoreApplication;
using testing::DataFixture;
using testing::DataOwner;
using testing::RecordingStatus;
using testing::RecordingWait;

// One mode for each kind of buffering: 1 writes at once, 3 buffers the current row, 5 buffers the
// whole table.
constexpr int kModes[] = {1, 3, 5};

// Where the pointer stands before an operation.
enum class At { Row1, Row2, Row3, Row4, Row5, PastEnd, BeforeFirst };

const char* name(At at) {
    // Indexed by the enumerator's value, so the texts must stay in the order of At.
    static const char* names[] = {"row 1", "row 2",        "row 3",           "row 4",
                                  "row 5", "past the end", "before the first"};
    return names[int(at)];
}

// Puts the pointer at a known place, whatever the operation before it left behind.
void place(db::Cursor& c, At at) {
    switch (at) {
        case At::PastEnd:
            c.goBottom();
            // One step beyond the last row gives eof. An empty cursor is there already after
            // goBottom, so it is not moved.
            if (!c.eof()) c.skip(1);
            break;
        case At::BeforeFirst:
            c.goTop();
            // Stepping back from the first row sets bof while row 1 stays current, which is why
            // first() from here finds nothing to do.
            if (!c.bof()) c.skip(-1);
            break;
        default:
            // Row1 has the value 0, so Row4, value 3, becomes record 4. This holds while the five
            // rows are the first enumerators and the table was empty before seeding.
            c.go(int(at) + 1);
    }
}

// Runs the behaviours against a real session. They reach the data through owner and report through
// the recorders handed to the application, so a test can compare codes, pointer, stored rows and
// messages.
class DataBehaviourTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ApplicationEnvironment env;
        env.status = &status;
        env.wait = &wait;
        app = std::make_unique<CoreApplication>(env);
        owner = std::make_unique<DataOwner>(&session(), app.get());
        // The cast gives null when the registry makes an object of another class; the assertions
        // below then stop the test before its body uses the pointer.
        behaviour = qobject_cast<cdatabehavior*>(
            objectRegistry().create("cdatabehavior", "oBehavior", owner.get()));
        table = qobject_cast<ctablebehavior*>(
            objectRegistry().create("ctablebehavior", "oTableBehavior", owner.get()));
        ASSERT_NE(nullptr, behaviour);
        ASSERT_NE(nullptr, table);
    }

    db::Session& session() { return fixture.session(); }
    // tp001 with `rows` rows "A".."E", open under `mode` and selected.
    db::Cursor& rows(int count, int mode, db::OpenMode open = db::OpenMode::Shared) {
        {
            // A second session seeds the table and ends with this block, so the table is released
            // before it is opened below, possibly exclusively. The rows are added to what is
            // already there, so a test that calls rows() repeatedly has to empty tp001 in between.
            auto seed = fixture.newSession();
            db::Cursor& t = seed->use("tp001");
            for (int i = 0; i < count; ++i) {
                const std::string key(1, char('A' + i));
                t.append(
                    {{"tp100", Value::character(key)}, {"tp101", Value::character("name " + key)}});
            }
        }
        db::Cursor& c = session().use("tp001", "tp001", open);
        c.setBuffering(mode);
        // Gives the tests a fixed start: row 1, or eof when count is 0.
        c.goTop();
        return c;
    }
    long long storedCount(const char* table = "tp001") {
        // Another session does not see changes still held in the buffer of the session under test,
        // so this counts what has really been committed.
        auto other = fixture.newSession();
        return other->use(table).count();
    }

    // Members are destroyed in reverse order, so the session and the recorders outlive app and
    // owner, which were given pointers to them.
    DataFixture fixture;
    RecordingStatus status;
    RecordingWait wait;
    std::unique_ptr<CoreApplication> app;
    std::unique_ptr<DataOwner> owner;
    cdatabehavior* behaviour = nullptr;
    ctablebehavior* table = nullptr;
};

TEST_F(DataBehaviourTest, TheFourMovesGiveTheirCodeAtEveryPosition) {
    // The codes read: 0 moved to a row inside, -1 arrived at or stayed on the first row, -2 the
    // last row or the end, -3 nothing to do. For example, next from row 4 reaches row 5 and gives
    // -2, not 0.
    struct Case {
        const char* op;
        At at;
        int code;
        long long recno;  // afterwards; 6 is past the end
        bool bof;
    } cases[] = {
        {"first", At::Row1, -3, 1, false},
        {"first", At::Row3, -1, 1, false},
        {"first", At::Row5, -1, 1, false},
        {"first", At::PastEnd, -1, 1, false},
        {"first", At::BeforeFirst, -3, 1, false},
        {"last", At::Row1, -2, 5, false},
        {"last", At::Row4, -2, 5, false},
        {"last", At::Row5, -3, 5, false},
        {"last", At::PastEnd, -2, 5, false},
        {"last", At::BeforeFirst, -2, 5, false},
        {"next", At::Row1, 0, 2, false},
        {"next", At::Row3, 0, 4, false},
        {"next", At::Row4, -2, 5, false},  // from the second to last
        {"next", At::Row5, -2, 5, false},  // again: the last row stays current
        {"next", At::PastEnd, -2, 6, false},
        {"next", At::BeforeFirst, 0, 2, false},
        {"prior", At::Row1, -1, 1, true},
        {"prior", At::Row2, -1, 1, true},  // from the second: the first, bof set
        {"prior", At::Row3, 0, 2, false},
        {"prior", At::Row5, 0, 4, false},
        {"prior", At::PastEnd, 0, 5, false},
        {"prior", At::BeforeFirst, -1, 1, true},  // again: nothing moves
    };
    cdatabehavior* b = behaviour;
    // Anything other than the first three names runs prior, so a misspelt op in the table would
    // not be noticed here.
    const auto run = [b](const std::string& op) {
        if (op == "first") return b->first();
        if (op == "last") return b->last();
        if (op == "next") return b->next();
        return b->prior();
    };
    // Opened and seeded once: the moves change no data, so switching the mode is enough between
    // rounds.
    db::Cursor& c = rows(5, 1);
    for (const int mode : kModes) {
        c.setBuffering(mode);
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.op) + " from " + name(k.at) + ", mode " +
                         std::to_string(mode));
            place(c, k.at);
            EXPECT_EQ(k.code, run(k.op));
            EXPECT_EQ(k.recno, c.recno());
            EXPECT_EQ(k.bof, c.bof());
            // Five rows make 6 the number past the end, so eof must be set for exactly those
            // cases.
            EXPECT_EQ(k.recno == 6, c.eof());
        }
    }
}

TEST_F(DataBehaviourTest, OnAnEmptyCursorTheMovesStayPastTheEnd) {
    struct Case {
        // Calls the free functions with the session instead of the methods of the behaviour
        // object.
        int (*op)(db::Session&);
        int code;
    } cases[] = {
        {behavior::first, -3}, {behavior::last, -3}, {behavior::next, -2}, {behavior::prior, -1}};
    db::Cursor& c = rows(0, 1);
    for (const int mode : kModes) {
        c.setBuffering(mode);
        for (const Case& k : cases) {
            c.goTop();
            EXPECT_EQ(k.code, k.op(session())) << "mode " << mode;
            EXPECT_TRUE(c.eof());
        }
    }
}

TEST_F(DataBehaviourTest, FirstWithNoVisibleRowGivesLastRowFromARowAndNothingFromTheEnd) {
    db::Cursor& c = rows(5, 3);
    c.go(3);
    // Hides all five rows while the pointer still stands on row 3. The first call therefore moves,
    // to the end, and gives kLastRow; the second starts at the end and has nowhere to go.
    c.setFilter(db::Condition("tp100 = 'Z'"));
    EXPECT_EQ(result::kLastRow, behaviour->first());
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(result::kNothingDone, behaviour->first());
}

TEST_F(DataBehaviourTest, DeleteLeavesTheNextRowOrTheNewLastRowCurrent) {
    // The row after the deleted one becomes current: deleting 2 of 5 leaves 3. Deleting 5 has no
    // row after it, so the pointer falls back to 4.
    struct Case {
        int rows;
        long long at;
        int code;
        long long current;  // 0: none is left
    } cases[] = {
        {1, 1, result::kNoRow, 0},  // the only row
        {5, 5, result::kDone, 4},   // the last of several: the new last row
        {5, 2, result::kDone, 3},
        {5, 1, result::kDone, 2},
    };
    for (const int mode : kModes) {
        for (const Case& k : cases) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", row " + std::to_string(k.at) + " of " +
                         std::to_string(k.rows));
            db::Cursor& c = rows(k.rows, mode);
            c.go(k.at);
            EXPECT_EQ(k.code, behaviour->Delete());
            EXPECT_EQ(QString("tp001"), QString::fromStdString(session().selected().alias()));
            if (k.current) {
                EXPECT_EQ(k.current, c.recno());
                EXPECT_FALSE(c.bof());
            } else {
                EXPECT_TRUE(c.bof());
            }
            // The count leaves out the deleted row in all three modes, even while table buffering
            // has not yet committed the deletion.
            EXPECT_EQ(k.rows - 1, c.count());
            // Row buffering commits at once; table buffering at the save of all rows.
            EXPECT_EQ(mode == 5 ? k.rows : k.rows - 1, storedCount());
            // With five rows the other users still see 5 until this save of all rows, and 4 after
            // it.
            if (mode == 5) {
                EXPECT_EQ(result::kDone, behaviour->save(true));
                EXPECT_EQ(k.rows - 1, storedCount());
            }
            // The wipe needs the table exclusively, so this session has to let go of it first.
            // Emptying it makes the next round start at record 1 again.
            session().close("tp001");
            auto wipe = fixture.newSession();
            wipe->use("tp001", {}, db::OpenMode::Exclusive).zap();
        }
    }
}

TEST_F(DataBehaviourTest, ARowBufferedDeleteWhoseCommitFailsIsRevertedAndGivesItsNumber) {
    {
        auto seed = fixture.newSession();
        db::Cursor& s = seed->use("tq001");
        // The trigger refuses to delete the middle row, KEEP; it has a neighbour on each side, so
        // a pointer that moved would show.
        for (const char* v : {"ONE", "KEEP", "TWO"}) s.append({{"tq100", Value::character(v)}});
    }
    for (const int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        db::Cursor& c = session().use("tq001");
        c.setBuffering(mode);
        c.go(2);
        // Row buffering commits within Delete, so the engine's error number comes back as the
        // result instead of an exception.
        EXPECT_EQ(db::err::kTriggerFailed, behaviour->Delete());
        EXPECT_EQ(2, c.recno());
        EXPECT_FALSE(c.isDeleted());
        // The deletion state is back to 1 and nothing is pending, so a later save will not try the
        // refused deletion again.
        EXPECT_EQ(1, c.deletionState());
        EXPECT_FALSE(c.hasPendingChanges());
        EXPECT_EQ(3, storedCount("tq001"));
        session().close("tq001");
    }
    // Under table buffering the deletion waits; the save of all rows fails.
    db::Cursor& c = session().use("tq001");
    c.setBuffering(5);
    c.go(2);
    EXPECT_EQ(result::kDone, behaviour->Delete());
    EXPECT_EQ(db::err::kTriggerFailed, behaviour->save(true));
    EXPECT_EQ(3, storedCount("tq001"));
    // The failed save leaves the deletion waiting in the buffer; this drops it for all rows.
    EXPECT_EQ(result::kDone, behaviour->cancel(true));
}

TEST_F(DataBehaviourTest, NewAppendsABlankRowOrAnswersNothingDone) {
    // Unbuffered, the blank row is stored at once, so others see 6 rows. Buffered, they still see
    // 5 until a save. A read-only cursor gets no row and no exception, just kNothingDone.
    struct Case {
        int mode;
        db::OpenMode open;
        int code;
        long long stored;  // rows of the table for the other users afterwards
    } cases[] = {
        {1, db::OpenMode::Shared, result::kDone, 6},
        {3, db::OpenMode::Shared, result::kDone, 5},
        {5, db::OpenMode::Shared, result::kDone, 5},
        {1, db::OpenMode::ReadOnly, result::kNothingDone, 5},
        {3, db::OpenMode::ReadOnly, result::kNothingDone, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        db::Cursor& c = rows(5, k.mode, k.open);
        EXPECT_EQ(k.code, behaviour->New());
        EXPECT_EQ(k.code == result::kDone ? 6 : 5, c.recordCount());
        // An unbuffered append is already stored and does not count as adding, although New
        // succeeded.
        EXPECT_EQ(k.code == result::kDone && k.mode != 1, c.isAdding());
        EXPECT_EQ(k.stored, storedCount());
        // Discards the buffered new row, so that closing the cursor has nothing pending to deal
        // with.
        if (c.hasPendingChanges()) c.revertBuffer(db::BufferedRows::All);
        session().close("tp001");
        auto wipe = fixture.newSession();
        wipe->use("tp001", {}, db::OpenMode::Exclusive).zap();
    }
}

TEST_F(DataBehaviourTest, CancelOfANewLastRowLeavesThePreviousLastRowCurrent) {
    for (const int mode : {3, 5}) {
        SCOPED_TRACE(mode);
        db::Cursor& c = rows(5, mode);
        // The pointer starts on row 2 to show that cancel does not return there: record 6 is
        // dropped and row 5, the last one left, becomes current.
        c.go(2);
        ASSERT_EQ(result::kDone, behaviour->New());
        EXPECT_EQ(result::kDone, behaviour->cancel());
        EXPECT_EQ(5, c.recno());
        EXPECT_FALSE(c.eof());
        EXPECT_EQ(5, c.recordCount());
        // Nothing pending: cancel changes nothing.
        c.go(3);
        EXPECT_EQ(result::kDone, behaviour->cancel(true));
        EXPECT_EQ(3, c.recno());
        session().close("tp001");
        auto wipe = fixture.newSession();
        wipe->use("tp001", {}, db::OpenMode::Exclusive).zap();
    }
}

TEST_F(DataBehaviourTest, SaveCommitsOrGivesTheEnginesNumber) {
    db::Cursor& c = rows(5, 3);
    c.go(2);
    c.replace("tp101", "changed");
    EXPECT_EQ(result::kDone, behaviour->save());
    {
        auto other = fixture.newSession();
        db::Cursor& o = other->use("tp001");
        o.go(2);
        EXPECT_EQ("changed", o.text("tp101"));
        // Both sessions now change the same row. The first edit waits in the buffer while the
        // second changes the stored row, so the save finds a value other than the one it read.
        c.replace("tp101", "mine");
        o.replace("tp101", "theirs");  // another user, meanwhile
    }
    EXPECT_EQ(db::err::kUpdateConflict, behaviour->save());
    // The refused save keeps the edit, which lets the forced save below send it without entering
    // it again.
    EXPECT_TRUE(c.hasPendingChanges());
    EXPECT_EQ(result::kDone, behaviour->save(false, true));  // forced over theirs
    EXPECT_EQ("mine", c.text("tp101"));
}

TEST_F(DataBehaviourTest, ANewViewRowHasItsFirstKeyFieldMarkedChangedAtSave) {
    rows(2, 1);
    db::Cursor& v = session().useView("lv_x", {}, "v_x");
    EXPECT_EQ("tp100,tp101", v.keyFieldList());
    const long long before = fixture.newSession()->use("tp001").count();
    ASSERT_EQ(result::kDone, behaviour->New());
    // Both fields still have state 3 after New, so the marking belongs to save and not to New.
    EXPECT_EQ(3, v.fieldState("tp100"));
    EXPECT_EQ(3, v.fieldState("tp101"));
    // The first key field counts as changed, so the view's commit sends it
    // and the base table gets the new row.
    EXPECT_EQ(result::kDone, behaviour->save());
    EXPECT_FALSE(v.hasPendingChanges());
    EXPECT_EQ(before + 1, fixture.newSession()->use("tp001").count());
    // Saving the view writes to tp001 but must leave the view selected.
    EXPECT_EQ(QString("v_x"), QString::fromStdString(session().selected().alias()));
}

TEST_F(DataBehaviourTest, RequeryGivesOneForATableAndForARerunViewElseZero) {
    db::Cursor& t = rows(2, 3);
    t.go(2);
    EXPECT_EQ(result::kRequeryDone, behaviour->requery());
    EXPECT_EQ(2, t.recno());  // a table: nothing changes
    db::Cursor& v = session().useView("lv_x", {}, "v_x");
    EXPECT_EQ(2, v.count());
    // New and save work on the selected cursor, so the base table is selected to add a third row
    // and the view again to rerun it.
    session().select("tp001");
    behaviour->New();
    behaviour->save();
    session().select("v_x");
    EXPECT_EQ(result::kRequeryDone, behaviour->requery());
    EXPECT_EQ(3, v.count());
    // A pending edit makes the requery fail instead of being thrown away by the rerun.
    v.replace("tp101", "pending");
    EXPECT_EQ(result::kRequeryFailed, behaviour->requery());
    v.revertBuffer(db::BufferedRows::All);
}

TEST_F(DataBehaviourTest, WithoutADataSessionTheMovesFindNoTable) {
    DataOwner orphan(nullptr);
    // The object is a cviewbehavior, yet the cast succeeds because that class derives from
    // cdatabehavior.
    auto* lone = qobject_cast<cdatabehavior*>(
        objectRegistry().create("cviewbehavior", "oBehavior", &orphan));
    ASSERT_NE(nullptr, lone);
    EXPECT_TRUE(IsA(lone, "cdatabehavior"));
    try {
        lone->next();
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(db::err::kNoTableSelected, e.number());
    }
    EXPECT_EQ(result::kNothingDone, lone->New());  // new never raises
    for (const char* cls : {"clocalviewbehavior", "cremoteviewbehavior"})
        EXPECT_TRUE(IsA(objectRegistry().create(cls, cls, &orphan), "cviewbehavior")) << cls;
}

// --- table maintenance -------------------------------------------------------

TEST_F(DataBehaviourTest, MaintenanceWorksOnAnExclusiveTableAndRefusesASharedOne) {
    // One of the five rows is marked deleted before each run. Packing removes it and leaves 4; the
    // other two operations keep all 5, the marked one included.
    struct Case {
        const char* op;
        bool exclusive;
        const char* message;
        long long records;  // afterwards; -1: refused with 110
    } cases[] = {
        {"pack", true, "Removing deleted records from tp001", 4},
        {"reindex", true, "Reindexing tp001", 5},
        {"packmemo", true, "Compacting the memo file of tp001", 5},
        {"pack", false, "Removing deleted records from tp001", -1},
        {"reindex", false, "Reindexing tp001", -1},
        {"packmemo", false, "Compacting the memo file of tp001", -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.op) + (k.exclusive ? " exclusive" : " shared"));
        db::Cursor& c = rows(5, 1, k.exclusive ? db::OpenMode::Exclusive : db::OpenMode::Shared);
        c.go(3);
        c.replace("tp102", Value::memo("a memo"));
        c.markDeleted();
        c.setOrder("TP001N");
        status.setText("Earlier text");
        // Cleared after the earlier text is set, so the history holds just what the operation
        // itself shows.
        status.history.clear();
        wait.history.clear();
        const std::string op = k.op;
        const auto run = [&] {
            if (op == "pack") table->pack();
            if (op == "reindex") table->reindex();
            if (op == "packmemo") table->packmemo();
        };
        // The message checks below apply to both branches: the earlier text has to come back even
        // when the operation ends with an exception.
        if (k.records < 0) {
            try {
                run();
                ADD_FAILURE() << "not refused";
            } catch (const db::DbError& e) {
                EXPECT_EQ(db::err::kExclusiveRequired, e.number());
            }
        } else {
            run();
            EXPECT_EQ(k.records, c.recordCount());
        }
        // The text shows for the length of the work, then the earlier one.
        EXPECT_EQ(QStringList({k.message, "Earlier text"}), status.history);
        EXPECT_EQ(QStringList{"<clear>"}, wait.history);  // the empty notice
        session().close("tp001");
        auto wipe = fixture.newSession();
        wipe->use("tp001", {}, db::OpenMode::Exclusive).zap();
    }
}

TEST_F(DataBehaviourTest, WithTheWaitMessageClassTheTextShowsInTheWaitWindow) {
    rows(2, 1, db::OpenMode::Exclusive);
    // The class name is looked up at each operation, so changing it between two calls on the same
    // behaviour redirects the second message.
    app->cmessageclass = "cwaitmessage";
    status.setText("Earlier text");
    status.history.clear();
    table->reindex();
    EXPECT_EQ(QStringList({"Reindexing tp001", "<clear>"}), wait.history);
    EXPECT_TRUE(status.history.isEmpty());
    // Any other class name is a status-bar message, without the empty notice.
    app->cmessageclass = "tstmessage";
    wait.history.clear();
    table->reindex();
    EXPECT_EQ(QStringList({"Reindexing tp001", "Earlier text"}), status.history);
    EXPECT_TRUE(wait.history.isEmpty());
}

}  // namespace
}  // namespace torq::framework
