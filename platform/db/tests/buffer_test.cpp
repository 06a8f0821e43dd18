// Buffered cursors against every backend: field states, pending rows seen
// by their own cursor only, commits with their conflict and uniqueness
// checks, reverts, refresh, and commits undone with their unit of work
// (pessimistic rows staying locked).
#include <gtest/gtest.h>

#include "platform/db/backend.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "support/db_fixture.h"

namespace torq::db::testing {
namespace {

// The field comes back padded with blanks to its width, so they are cut here. For an all-blank
// value find_last_not_of gives npos, npos + 1 wraps to 0, and the result is the empty string.
std::string oldText(const Cursor& c, std::string_view field) {
    std::string s = c.oldValue(field).asString();
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// The GL001A key of an account of company 01.
std::string key(const std::string& account) {
    // The company part of the key is five characters wide, so "01" is followed by three blanks:
    // account 0500 gives "01   0500". With fewer blanks the seeks below would miss.
    return "01   " + account;
}

// Each test starts from the same five accounts and runs once per backend. Checks on what is stored
// go through a second session, because a cursor of the buffer under test would show its own
// pending values.
class BufferTest : public BackendTest {
  protected:
    // Writes records 1 to 5 as accounts 1000 to 5000, named "Account 1" to "Account 5", with
    // amounts 1 to 5 in gl104. Record order and key order therefore agree until a test moves a key
    // or appends a row.
    void SetUp() override {
        BackendTest::SetUp();
        Cursor& gl = session_->use("gl001");
        for (int i = 1; i <= 5; ++i)
            addAccount(gl, "01", std::to_string(i * 1000), "Account " + std::to_string(i),
                       std::to_string(i));
        gl.setOrder("GL001A");
        gl.goTop();
    }
    Cursor& gl() { return session_->cursor("gl001"); }
    // The stored name of an account, as a second session reads it (deleted
    // rows included).
    std::string storedName(const std::string& account) {
        // The lookup goes by the stored key, so a row whose account number was changed is found
        // under the new number, and the old one gives "(none)".
        auto other = newSession();
        other->setDeleted(false);
        Cursor& c = other->use("gl001");
        c.setOrder("GL001A");
        return c.seek(key(account)) ? c.text("gl102") : "(none)";
    }
    // Counts the stored rows through a session of its own, so rows still pending in the test's
    // cursor are left out.
    long long storedCount() {
        auto other = newSession();
        Cursor& c = other->use("gl001");
        other->setDeleted(false);
        return c.recordCount();
    }
};

// The states of one field and of the deletion mark after each step, with
// oldValue and isAdding, under each buffering mode.
TEST_P(BufferTest, FieldStatesFollowEditAppendDeleteRevertAndCommit) {
    struct Step {
        const char* what;
        int fieldState, deletionState;
        bool adding;
    };
    // Mode 1 writes at once, mode 3 holds one row until the cursor moves off it, and mode 5 holds
    // rows until they are committed or reverted.
    for (int mode : {1, 3, 5}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Cursor& c = gl();
        c.setBuffering(mode);
        c.goTop();
        bool buffered = mode > 1;
        // Without buffering nothing is ever pending, so the expected states collapse to 1 and
        // isAdding to false, whatever the step says.
        auto expect = [&](const Step& s) {
            SCOPED_TRACE(s.what);
            EXPECT_EQ(buffered ? s.fieldState : 1, c.fieldState("gl102"));
            EXPECT_EQ(buffered ? s.deletionState : 1, c.deletionState());
            EXPECT_EQ(buffered && s.adding, c.isAdding());
        };
        expect({"untouched", 1, 1, false});
        // From here field state 2 means a pending edit of a stored row. An appended row has 3
        // while a field is untouched and 4 once it is edited.
        c.replace("gl102", "Edited");
        expect({"edited", 2, 1, false});
        EXPECT_EQ(buffered ? "Account 1" : "Edited", oldText(c, "gl102"));
        EXPECT_EQ("Edited", c.text("gl102"));
        c.revertBuffer();
        // In mode 1 the edit is already stored and the revert has nothing to take back, so the
        // name stays "Edited".
        EXPECT_EQ(buffered ? "Account 1" : "Edited", c.text("gl102"));
        expect({"reverted", 1, 1, false});
        c.markDeleted();
        // The deletion mark has a state of its own: marking the row moves that to 2 and leaves the
        // field at 1.
        expect({"deleted", 1, 2, false});
        c.revertBuffer();
        c.appendBlank();
        expect({"appended", 3, 3, true});
        EXPECT_EQ("", c.text("gl102"));
        EXPECT_EQ("", oldText(c, "gl102"));
        c.replace("gl102", "New");
        expect({"appended, edited", 4, 3, true});
        c.markDeleted();
        // On an appended row the mark follows the same scheme as a field, going from 3 to 4.
        expect({"appended, deleted", 4, 4, true});
        c.recall();
        c.commitBuffer();
        expect({"committed", 1, 1, false});
        EXPECT_FALSE(c.hasPendingChanges());
        EXPECT_EQ("New", c.text("gl102"));
        // The commit leaves the cursor on the new row, which is the last record of the table.
        EXPECT_EQ(c.recordCount(), c.recno());
        // Back to five visible rows for the next mode.
        c.setBuffering(1);
        // The row just committed has a blank key, which sorts before "01   1000". Left visible it
        // would be where the next round's goTop lands, instead of record 1.
        c.markDeleted();
        // In mode 1 both the edit and the deletion of record 1 were stored, so its name and mark
        // are put back by hand.
        c.go(1);
        c.replace("gl102", "Account 1");
        c.recall();
    }
}

TEST_P(BufferTest, OldValueIsTheStoredValueUntilTheCommit) {
    Cursor& c = gl();
    c.setBuffering(5);
    c.go(2);
    c.replace("gl104", number("20.50"));
    // A second edit of the same field must not make the first one the old value: it stays 2, not
    // 20.50.
    c.replace("gl104", number("30"));
    EXPECT_EQ(Decimal::parse("2"), c.oldValue("gl104").asDecimal());
    EXPECT_EQ(Decimal::parse("30"), c.decimal("gl104"));
    c.commitBuffer();
    EXPECT_EQ(Decimal::parse("30"), c.oldValue("gl104").asDecimal());
}

TEST_P(BufferTest, PendingRowsShowInTheirOwnCursorOnly) {
    Cursor& c = gl();
    c.setBuffering(5);
    auto other = newSession();
    Cursor& seen = other->use("gl001");
    // Same session, other alias: the buffer belongs to the cursor, not to the session, so this one
    // must not see the pending rows either.
    Cursor& second = session_->use("gl001", "again");
    c.appendBlank();
    // This becomes record 6, but its key 0500 sorts ahead of account 1000.
    c.replace({{"gl100", text("01")}, {"gl101", text("0500")}, {"gl102", text("Petty cash")}});
    c.go(3);
    c.markDeleted();
    c.go(4);
    c.replace("gl101", "9999");

    // Five stored rows and one appended. recordCount includes the row marked deleted, while count
    // leaves it out.
    EXPECT_EQ(6, c.recordCount());
    EXPECT_EQ(5, c.count());  // the deleted row is hidden, the appended one counts
    EXPECT_EQ(5, seen.recordCount());
    EXPECT_EQ(5, second.recordCount());
    EXPECT_EQ(5, second.count());
    // Order and seek see the appended row first and the moved key last.
    c.goTop();
    EXPECT_EQ("0500", c.text("gl101"));
    EXPECT_EQ(6, c.recno());
    c.goBottom();
    EXPECT_EQ("9999", c.text("gl101"));
    EXPECT_TRUE(c.seek(key("0500")));
    EXPECT_TRUE(c.isAdding());
    // The pending key 9999 has replaced 4000 for this cursor, while the other cursor of the
    // session still finds the row under its stored key.
    EXPECT_FALSE(c.seek(key("4000")));
    second.setOrder("GL001A");
    EXPECT_TRUE(second.seek(key("4000")));
    EXPECT_FALSE(second.seek(key("0500")));
    // A filter runs over the pending values.
    c.setFilter("gl102 = 'Petty'");
    // Only the appended row matches. The filter's = is content with the start of the field, so
    // 'Petty' matches "Petty cash".
    EXPECT_EQ(1, c.count());
    c.clearFilter();

    c.commitBuffer(BufferedRows::All);
    EXPECT_FALSE(c.hasPendingChanges());
    // The second session's cursor was opened before the commit and still counts the new row
    // without being reopened.
    EXPECT_EQ(6, seen.recordCount());
    // Now six rows less the deleted one, where before the commit it was the five stored rows with
    // nothing deleted.
    EXPECT_EQ(5, second.count());
    EXPECT_EQ("Petty cash", storedName("0500"));
    EXPECT_EQ("(none)", storedName("4000"));
    EXPECT_EQ("Account 4", storedName("9999"));
}

// The cursor's walks and counts follow its buffer through edits between
// them, edits of rows already walked over, partial commits and reverts.
TEST_P(BufferTest, WalksFollowTheBufferThroughEditsCommitsAndReverts) {
    // The buffer has to be merged into the walk each time, so a walk that kept rows from an
    // earlier pass would show up here as an outdated name.
    Cursor& c = gl();
    c.setBuffering(5);
    auto walk = [&] {
        std::string out;
        // substr(8) drops "Account ", so "Account B1" adds "B1;". Names used in this test must
        // keep that prefix, since substr throws on a text shorter than eight characters.
        for (c.goTop(); !c.eof(); c.skip()) out += c.text("gl102").substr(8) + ";";
        return out;
    };
    auto edit = [&](long long recno, const std::string& name) {
        c.go(recno);
        c.replace("gl102", "Account " + name);
    };
    edit(2, "B1");
    EXPECT_EQ("1;B1;3;4;5;", walk());
    // Record 2 was already pending and already walked over, so the second edit must replace the
    // first in the next walk.
    edit(2, "B2");
    edit(4, "D1");
    EXPECT_EQ("1;B2;3;D1;5;", walk());
    c.appendBlank();
    c.replace({{"gl100", text("01")}, {"gl101", text("6000")}, {"gl102", text("Account F1")}});
    EXPECT_EQ(6, c.count());
    EXPECT_EQ("1;B2;3;D1;5;F1;", walk());
    c.go(4);
    // Stores record 4 alone. Records 2 and 6 stay pending, and the next walk has to mix stored and
    // buffered rows without losing or repeating one.
    c.commitBuffer(BufferedRows::Current);
    EXPECT_EQ("Account D1", storedName("4000"));
    EXPECT_EQ("1;B2;3;D1;5;F1;", walk());
    // A new edit on top of a committed one: the revert below must lead back to the stored D1, not
    // to the name from before the commit.
    edit(4, "D2");
    c.go(5);
    c.markDeleted();
    EXPECT_EQ("1;B2;3;D2;F1;", walk());
    EXPECT_EQ(5, c.count());
    // Drops B2, D2, the deletion of record 5 and the appended F1 together, so both counts are back
    // at five.
    c.revertBuffer(BufferedRows::All);
    EXPECT_EQ("1;2;3;D1;5;", walk());
    EXPECT_EQ(5, c.count());
    EXPECT_EQ(5, c.recordCount());
    edit(3, "C1");
    EXPECT_EQ("1;2;C1;D1;5;", walk());
    c.commitBuffer(BufferedRows::All);
    EXPECT_EQ("1;2;C1;D1;5;", walk());
    EXPECT_EQ("Account C1", storedName("3000"));
    // B2 was reverted, so the later commit of C1 must not carry it along.
    EXPECT_EQ("Account 2", storedName("2000"));
}

TEST_P(BufferTest, ChangesByOthersSinceTheReadAreConflicts) {
    Cursor& c = gl();
    c.setBuffering(5);
    auto other = newSession();
    Cursor& b = other->use("gl001");
    c.go(2);
    // The edit has to come before the other session's write: the commit compares the stored row
    // with the one this cursor read.
    c.replace("gl102", "Mine");
    b.go(2);
    b.replace("gl102", "Theirs");
    EXPECT_EQ(err::kUpdateConflict, errorOf([&] { c.commitBuffer(); }));
    EXPECT_TRUE(c.hasPendingChanges());
    EXPECT_EQ("Mine", c.text("gl102"));
    EXPECT_EQ("Theirs", storedName("2000"));
    // The second argument forces the commit, writing over the other user's change instead of
    // reporting a conflict.
    c.commitBuffer(BufferedRows::Current, true);
    EXPECT_EQ("Mine", storedName("2000"));

    c.go(3);
    c.replace("gl102", "Mine too");
    b.go(3);
    // A deletion mark set by another user counts as a change of the row, just as an edited field
    // does.
    b.markDeleted();
    EXPECT_EQ(err::kUpdateConflict, errorOf([&] { c.commitBuffer(BufferedRows::All); }));
    EXPECT_EQ("Account 3", storedName("3000"));
    // Refresh takes the stored row as the one to check against.
    c.refresh();
    // The pending name survives the refresh, while the deletion mark, which was not edited here,
    // is taken from the stored row. The plain commit then goes through without force.
    EXPECT_EQ("Mine too", c.text("gl102"));
    EXPECT_TRUE(c.isDeleted());
    c.commitBuffer();
    EXPECT_EQ("Mine too", storedName("3000"));

    // Rows checked together: the one another user changed is named among
    // them, and none of the others is written.
    for (long long r : {1, 2, 4, 5}) {
        c.go(r);
        c.replace("gl102", "Batch " + std::to_string(r));
    }
    b.go(4);
    // The other user changes gl104 and this cursor only gl102. It is still a conflict, because the
    // check covers the row and not just the edited fields.
    b.replace("gl104", number("44"));
    // Stays empty if the commit does not throw, so the search for "record 4" below then fails the
    // test.
    std::string detail;
    try {
        c.commitBuffer(BufferedRows::All);
    } catch (const DbError& e) {
        EXPECT_EQ(err::kUpdateConflict, e.number());
        detail = e.detail();
    }
    EXPECT_NE(std::string::npos, detail.find("record 4")) << detail;
    EXPECT_EQ("Account 1", storedName("1000"));
    EXPECT_EQ("Account 5", storedName("5000"));
    c.commitBuffer(BufferedRows::All, true);
    EXPECT_EQ("Batch 1", storedName("1000"));
    EXPECT_EQ("Batch 4", storedName("4000"));
}

// A grid edited row after row reads its rows ahead: what this session
// writes and what a commit stores shows at once, and a row another user
// changed after it was read is a conflict at the commit.
TEST_P(BufferTest, RowsEditedInOrderShowEveryStoredChangeOfTheSession) {
    Cursor& c = gl();
    c.setBuffering(buffering::kTableOptimistic);
    for (long long r = 1; r <= 5; ++r) {
        c.go(r);
        c.replace("gl102", "Run " + std::to_string(r));
    }
    c.commitBuffer(BufferedRows::All);
    for (long long r = 1; r <= 5; ++r) {
        c.go(r);
        EXPECT_EQ("Run " + std::to_string(r), c.text("gl102")) << "record " << r;
    }
    // Another cursor of this session writes a row read ahead.
    Cursor& mine = session_->use("gl001", "mine");
    // Two moves in record order set off the reading ahead, so record 3 may already be held when
    // the other cursor writes it.
    c.go(1);
    c.go(2);
    mine.go(3);
    // This cursor is unbuffered, so the name is stored at once, and c must show it in place of any
    // copy it read earlier.
    mine.replace("gl102", "Same session");
    c.go(3);
    EXPECT_EQ("Same session", c.text("gl102"));
    // Another user does.
    auto other = newSession();
    Cursor& theirs = other->use("gl001");
    c.go(1);
    c.go(2);
    theirs.go(4);
    theirs.replace("gl102", "Other user");
    c.go(3);
    c.go(4);
    // The edit rests on record 4 as it was read before the other user's write. Were the row read
    // afresh on arrival, the commit would find no difference and no conflict.
    c.replace("gl104", number("40"));
    EXPECT_EQ(err::kUpdateConflict, errorOf([&] { c.commitBuffer(BufferedRows::All); }));
    c.revertBuffer(BufferedRows::All);
    c.go(4);
    // With the pending edit gone the row is read again and shows what the other user stored.
    EXPECT_EQ("Other user", c.text("gl102"));
}

TEST_P(BufferTest, AFailingCommitWritesNothingAndKeepsEveryChange) {
    Cursor& c = gl();
    auto other = newSession();
    Cursor& b = other->use("gl001");
    // The second round commits inside a transaction that is already open, where the failing commit
    // must still undo its own writes.
    for (bool inUnit : {false, true}) {
        SCOPED_TRACE(inUnit ? "in the session's unit" : "in its own unit");
        c.setBuffering(5);
        c.go(1);
        c.replace("gl102", "First");
        c.go(5);
        c.replace("gl102", "Fifth");
        b.go(5);
        // The value differs between the rounds, since writing "y" twice would leave the row
        // unchanged and might give no conflict the second time.
        b.replace("gl103", inUnit ? "x" : "y");  // the last row conflicts
        std::optional<Session::Transaction> unit;
        if (inUnit) unit.emplace(*session_);
        EXPECT_EQ(err::kUpdateConflict, errorOf([&] { c.commitBuffer(BufferedRows::All); }));
        // Ends the unit without a commit, which rolls it back. In the first round the optional is
        // empty and this does nothing.
        unit.reset();
        EXPECT_EQ("Account 1", storedName("1000"));
        c.go(1);
        // The row that had no conflict is pending again too, with state 2 and its new value, so
        // the commit can be retried as a whole.
        EXPECT_EQ(2, c.fieldState("gl102"));
        EXPECT_EQ("First", c.text("gl102"));
        c.revertBuffer(BufferedRows::All);
        EXPECT_FALSE(c.hasPendingChanges());
        EXPECT_EQ("Account 1", c.text("gl102"));
    }
}

TEST_P(BufferTest, AUniqueTagRefusesTheCommitAndTheRowStaysPending) {
    Cursor& cu = session_->use("cu001");
    // Stored at once, as buffering is not yet on. It holds the key that the second appended row
    // repeats.
    cu.append({{"cu100", text("01")}, {"cu101", text("A")}});
    cu.setBuffering(5);
    cu.appendBlank();
    cu.replace({{"cu100", text("01")}, {"cu101", text("B")}});
    cu.appendBlank();
    cu.replace({{"cu100", text("01")}, {"cu101", text("A")}});
    EXPECT_EQ(err::kUniquenessViolated, errorOf([&] { cu.commitBuffer(BufferedRows::All); }));
    auto other = newSession();
    // B alone would have been accepted, but it is refused along with the duplicate, leaving the
    // one stored row.
    EXPECT_EQ(1, other->use("cu001").recordCount());
    EXPECT_EQ(3, cu.recordCount());
    // The cursor is still on the duplicate row, so the replace below corrects that row and the
    // same commit can be repeated.
    EXPECT_TRUE(cu.isAdding());
    cu.replace("cu101", "C");
    cu.commitBuffer(BufferedRows::All);
    EXPECT_EQ(3, other->cursor("cu001").recordCount());
}

TEST_P(BufferTest, ARolledBackUnitLeavesItsCommittedRowsPending) {
    Cursor& parent = gl();
    Cursor& child = session_->use("cu001");
    child.append({{"cu100", text("01")}, {"cu101", text("A")}});
    parent.setBuffering(5);
    child.setBuffering(5);
    parent.go(2);
    parent.replace("gl102", "Saved twice");
    child.appendBlank();
    child.replace({{"cu100", text("01")}, {"cu101", text("A")}});  // refused at the commit
    {
        Session::Transaction unit(*session_);
        parent.commitBuffer(BufferedRows::All);
        // Within the unit the parent's commit counts as done. Its rows become pending again only
        // when the unit goes without a commit.
        EXPECT_FALSE(parent.hasPendingChanges());
        EXPECT_EQ(err::kUniquenessViolated,
                  errorOf([&] { child.commitBuffer(BufferedRows::All); }));
    }
    EXPECT_EQ("Account 2", storedName("2000"));
    auto other = newSession();
    EXPECT_EQ(1, other->use("cu001").recordCount());
    EXPECT_TRUE(parent.hasPendingChanges());
    parent.go(2);
    EXPECT_EQ("Saved twice", parent.text("gl102"));
    EXPECT_EQ(2, parent.fieldState("gl102"));
    child.goBottom();
    // Must be the appended row, because the replace below would otherwise change the stored one.
    ASSERT_TRUE(child.isAdding());
    child.replace("cu101", "B");
    {
        Session::Transaction unit(*session_);
        parent.commitBuffer(BufferedRows::All);
        child.commitBuffer(BufferedRows::All);
        // Without this call the end of the block would roll both commits back, as it did in the
        // first unit.
        unit.commit();
    }
    EXPECT_EQ("Saved twice", storedName("2000"));
    EXPECT_EQ(2, other->cursor("cu001").recordCount());
}

TEST_P(BufferTest, RowBufferingCommitsWhenMovingOffAndAFailedCommitStopsTheMove) {
    Cursor& c = gl();
    c.setBuffering(3);
    c.go(1);
    c.replace("gl102", "Moved off");
    // Moving off record 1 is what commits it, with no call to commitBuffer.
    c.skip();
    EXPECT_FALSE(c.hasPendingChanges());
    EXPECT_EQ("Moved off", storedName("1000"));
    EXPECT_EQ(2, c.recno());

    auto other = newSession();
    Cursor& b = other->use("gl001");
    c.replace("gl102", "Refused");
    b.go(2);
    b.replace("gl102", "Theirs");
    EXPECT_EQ(err::kUpdateConflict, errorOf([&] { c.skip(); }));
    // The commit comes before the move, so when it fails the cursor stays on record 2 with its
    // change. goTop is held back in the same way.
    EXPECT_EQ(2, c.recno());
    EXPECT_EQ(err::kUpdateConflict, errorOf([&] { c.goTop(); }));
    EXPECT_EQ("Refused", c.text("gl102"));
    // Changing another row commits the pending one first, here by force.
    c.commitBuffer(BufferedRows::Current, true);
    EXPECT_EQ("Refused", storedName("2000"));
}

TEST_P(BufferTest, PessimisticBufferingLocksTheRowAtItsFirstChange) {
    Cursor& c = gl();
    c.setBuffering(2);
    auto other = newSession();
    Cursor& b = other->use("gl001");
    c.go(3);
    // Moving to a row takes no lock. The first change does, and the commit releases it.
    EXPECT_FALSE(c.isLocked());
    c.replace("gl102", "Held");
    EXPECT_TRUE(c.isLocked());
    b.go(3);
    // The other user is refused at the edit itself, not at a later commit as under the optimistic
    // modes.
    EXPECT_EQ(err::kRecordInUse, errorOf([&] { b.replace("gl102", "Theirs"); }));
    c.commitBuffer();
    EXPECT_FALSE(c.isLocked());
    b.replace("gl102", "Theirs");
    EXPECT_EQ("Theirs", storedName("3000"));
    // A row another user holds cannot be changed under buffering either.
    ASSERT_TRUE(b.lock());
    c.refresh();
    EXPECT_EQ(err::kRecordInUse, errorOf([&] { c.replace("gl102", "Mine"); }));
    // The lock is sought before the value is buffered, so a refused change leaves nothing to
    // revert.
    EXPECT_FALSE(c.hasPendingChanges());
}

// A commit that its unit takes back leaves the row pending again, and under
// the pessimistic modes still locked against other users until it is saved.
TEST_P(BufferTest, APessimisticRowPendingAgainAfterARollbackStaysLocked) {
    auto other = newSession();
    Cursor& b = other->use("gl001");
    for (int mode : {2, 4}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        Cursor& c = gl();
        c.setBuffering(mode);
        c.go(3);
        std::string mine = "Held " + std::to_string(mode);
        c.replace("gl102", mine);
        {
            // The unit ends without a commit, so the row saved in it is rolled back and becomes
            // pending once more.
            Session::Transaction unit(*session_);
            c.commitBuffer(BufferedRows::All);
            EXPECT_FALSE(c.hasPendingChanges());
        }
        ASSERT_TRUE(c.hasPendingChanges());
        // If the lock had gone with the commit inside the unit, another user could now change a
        // row this cursor still means to save.
        EXPECT_TRUE(c.isLocked());
        b.go(3);
        EXPECT_FALSE(b.lock());
        EXPECT_EQ(err::kRecordInUse, errorOf([&] { b.replace("gl102", "Theirs"); }));
        c.commitBuffer(BufferedRows::All);
        EXPECT_FALSE(c.isLocked());
        EXPECT_EQ(mine, storedName("3000"));
        ASSERT_TRUE(b.lock());
        // The next round edits the same record, and with this lock still held its replace would
        // fail with kRecordInUse.
        b.unlock();
    }
}

TEST_P(BufferTest, RefusedModesAndValuesBufferNothing) {
    Cursor& c = gl();
    EXPECT_EQ(err::kInvalidArgument, errorOf([&] { c.setBuffering(6); }));
    EXPECT_EQ(1, c.buffering());
    c.setBuffering(5);
    c.go(1);
    // Width and type are checked when the value is assigned, so an unfit value is refused without
    // waiting for the commit.
    EXPECT_EQ(err::kStringTooLong, errorOf([&] { c.replace("gl100", "too long"); }));
    EXPECT_EQ(err::kDataTypeMismatch, errorOf([&] { c.replace("gl104", "text"); }));
    EXPECT_FALSE(c.hasPendingChanges());
    c.replace("gl102", "Pending");
    EXPECT_EQ(err::kStringTooLong, errorOf([&] { c.replace("gl100", "too long"); }));
    // A refused value leaves the edits already pending on the row as they were.
    EXPECT_EQ("Pending", c.text("gl102"));
    // Turning buffering off has no way to tell whether pending changes should be saved or dropped,
    // so they must be committed or reverted first.
    EXPECT_EQ(err::kPendingChanges, errorOf([&] { c.setBuffering(1); }));
    c.revertBuffer();
    c.setBuffering(1);
    EXPECT_EQ(1, c.buffering());
}

TEST_P(BufferTest, RevertingAnAppendedRowLeavesTheCursorAtEndOfFile) {
    Cursor& c = gl();
    c.setBuffering(5);
    c.appendBlank();
    EXPECT_EQ(6, c.recno());
    c.revertBuffer();
    EXPECT_TRUE(c.eof());
    EXPECT_EQ(5, c.recordCount());
    c.appendBlank();
    // The reverted row gives its record number back: the next append is record 6 again, not 7.
    EXPECT_EQ(6, c.recno());
    c.commitBuffer();
    EXPECT_EQ(6, storedCount());
}

// Closing a cursor, closing all, zap and pack would each lose pending
// changes without a word: they are refused, the changes stay, and go
// through once the changes are committed.
TEST_P(BufferTest, ClosingZapAndPackAreRefusedWhileChangesArePending) {
    const struct {
        const char* what;
        std::function<void(Session&, Cursor&)> act;
    } cases[] = {
        {"close", [](Session& s, Cursor&) { s.close("gl001"); }},
        {"close all", [](Session& s, Cursor&) { s.closeAll(); }},
        {"pack", [](Session&, Cursor& c) { c.pack(); }},
        {"zap", [](Session&, Cursor& c) { c.zap(); }},  // last: it empties the table
    };
    // SetUp opened the table without asking for exclusive use, so that cursor is closed before
    // each case opens it with OpenMode::Exclusive.
    session_->close("gl001");
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Cursor& c = session_->use("gl001", "", OpenMode::Exclusive);
        c.setBuffering(buffering::kTableOptimistic);
        c.go(1);
        // From the second case on the stored name is already "Pending", left by the commit of the
        // case before. Assigning the same value still counts as a pending change.
        c.replace("gl102", "Pending");
        try {
            k.act(*session_, c);
            // Reached only when the action did not throw.
            ADD_FAILURE() << "pending changes dropped";
        } catch (const DbError& e) {
            EXPECT_EQ(err::kPendingChanges, e.number());
            EXPECT_EQ("gl001", e.detail());
        }
        // Fatal on purpose, since the checks after it use c, which must not be touched once its
        // cursor is closed.
        ASSERT_TRUE(session_->isOpen("gl001"));
        EXPECT_TRUE(c.hasPendingChanges());
        EXPECT_EQ("Pending", c.text("gl102"));
        EXPECT_EQ(5, c.recordCount());
        c.commitBuffer(BufferedRows::All);
        EXPECT_NO_THROW(k.act(*session_, c));
        // Pack and zap leave the cursor open, and it has to go before the table is opened again.
        // The two close cases have already closed it.
        if (session_->isOpen("gl001")) session_->close("gl001");
    }
    // A session that ends drops them.
    auto other = newSession();
    Cursor& c = other->use("gl001");
    c.setBuffering(buffering::kTableOptimistic);
    c.appendBlank();
    // Ending the session is the exception to the refusal: the appended row is dropped and no error
    // is raised. c must not be used after this.
    EXPECT_NO_THROW(other.reset());
}

// Runs each test of the suite once for each backend that backendsUnderTest returns.
INSTANTIATE_TEST_SUITE_P(Backends, BufferTest,
                         ::testing::ValuesIn(torq::testing::backendsUnderTest()));

}  // namespace
}  // namespace torq::db::testing
