// The close-out: a document moves whole, unchanged, once; bad years and
// missing documents move nothing; the void and the appointment removal.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/lock_manager.h"
#include "service/appointments.h"
#include "service/oe100.h"
#include "service/repair_orders.h"
#include "support/service_fixture.h"

namespace torq::service {
namespace {

using testing::closedDocument;
using testing::kCompany;
using testing::kCurrentYear;
using testing::kOtherCompany;
using testing::Presence;
using testing::whereIs;
using testing::writeDocument;

using Where = std::map<std::string, Presence>;

// Fixture for the tests that move or void whole documents. Each test compares the result of
// whereIs, which gives per generation the number of header, labour, parts and product rows, with a
// complete expected map, so a row left behind in a generation the test did not list also fails it.
class CloseOutTest : public testing::ServiceTest {
  protected:
    // Every row of a document in one generation, field by field, in order.
    std::vector<std::vector<Value>> rowsOf(const Generation& g, const std::string& number) {
        // A missing header adds no row, but the lines are still read, so lines stranded without
        // their header would show up in the comparison.
        std::vector<std::vector<Value>> out;
        RepairOrderStore store(*session_, kCompany, g);
        if (store.find(number)) out.push_back(store.header().rowValues());
        for (RoTable t : {RoTable::Labour, RoTable::Parts, RoTable::Products})
            store.eachLine(t, number, [&](db::Cursor& c) { out.push_back(c.rowValues()); });
        return out;
    }
};

// The neighbours are chosen to differ in one key part each: 42 shares the company, and the other
// 41 shares the number. A move that matched on only one of the two would take them along.
TEST_F(CloseOutTest, YearZeroMovesTheHeaderAndEveryLineToHistoryUnchanged) {
    writeDocument(*session_, closedDocument("41", Date::fromYmd(2024, 3, 5), false, 3));
    writeDocument(*session_, closedDocument("42", Date::fromYmd(2024, 3, 5), false, 2));
    writeDocument(*session_, closedDocument("41", Date::fromYmd(2024, 3, 5), false, 1),
                  Generation::current(), kOtherCompany);
    // Read before the move, because afterwards the current tables no longer hold the document to
    // compare with.
    const auto before = rowsOf(Generation::current(), "41");
    const CloseOutResult r = oe100(*session_, context(), "41", 0);
    EXPECT_EQ(CloseOutOutcome::Moved, r.outcome) << r.message;
    // Only lines are counted: 3 labour, 3 parts and 3 product rows make 9, and the header is left
    // out.
    EXPECT_EQ(9, r.linesMoved);
    reopen();
    // The map has no "current" entry, so this checks the removal from the source as well as the
    // arrival in history.
    EXPECT_EQ((Where{{"history", {1, 3, 3, 3}}}), whereIs(*session_, "41"));
    EXPECT_EQ(before, rowsOf(Generation::history(), "41"));
    // The neighbours stay where they were.
    EXPECT_EQ((Where{{"current", {1, 2, 2, 2}}}), whereIs(*session_, "42"));
    EXPECT_EQ((Where{{"current", {1, 1, 1, 1}}}),
              whereIs(*session_, "41", kCurrentYear, kOtherCompany));
}

TEST_F(CloseOutTest, AYearMovesFromHistoryIntoThatYearsSetMadeWhenMissing) {
    writeDocument(*session_, closedDocument("7", Date::fromYmd(2022, 12, 31), true),
                  Generation::history());
    const auto before = rowsOf(Generation::history(), "7");
    // The 2022 set must not exist yet, otherwise the move would not show that it creates the set.
    // The second argument of ArchiveYear::of is the current year, here 2024.
    ASSERT_FALSE(generationExists(*session_, Generation::archive(*ArchiveYear::of(2022, 2024))));
    // The number is given padded here and as "7" elsewhere, and both forms have to reach the same
    // document.
    const CloseOutResult r = oe100(*session_, context(), "0000007", 2022);
    EXPECT_EQ(CloseOutOutcome::Moved, r.outcome) << r.message;
    reopen();
    EXPECT_EQ((Where{{"2022", {1, 2, 2, 2}}}), whereIs(*session_, "7"));
    EXPECT_EQ(before, rowsOf(Generation::archive(*ArchiveYear::of(2022, 2024)), "7"));
}

TEST_F(CloseOutTest, AYearOutsideTheArchiveYearsIsRefusedAndMovesNothing) {
    writeDocument(*session_, closedDocument("8", Date::fromYmd(2022, 1, 1), true),
                  Generation::history());
    // 1990 and 2024 sit just outside the accepted range 1991 to 2023, and the others are far out
    // or negative. Zero is not among them because it selects the move from current to history.
    for (int year : {1990, 1, 2024, 2025, -2022, 20222}) {
        const CloseOutResult r = oe100(*session_, context(), "8", year);
        EXPECT_EQ(CloseOutOutcome::BadYear, r.outcome) << year;
        EXPECT_NE(std::string::npos, r.message.find("1991 to 2023")) << r.message;
    }
    EXPECT_EQ((Where{{"history", {1, 2, 2, 2}}}), whereIs(*session_, "8"));
    // History is still the only generation listed, so a refused year has not left an empty archive
    // set behind.
    EXPECT_EQ(std::vector<Generation>{Generation::history()},
              allHistoryGenerations(*session_, kCurrentYear));
}

TEST_F(CloseOutTest, ADocumentNotInTheSourceMovesNothingAndTheCallerIsTold) {
    writeDocument(*session_, closedDocument("9", Date::fromYmd(2024, 2, 2), false),
                  Generation::history());
    // Year 0 takes the document from the current tables, and this one is in history, so it is not
    // found even though it exists.
    const CloseOutResult r = oe100(*session_, context(), "9", 0);  // not current
    EXPECT_EQ(CloseOutOutcome::NotFound, r.outcome);
    EXPECT_EQ("Document 0000009 is not in the current tables.", r.message);
    // 2023 is an acceptable year, so the call gets past the year check and fails because history
    // has no document 404.
    EXPECT_EQ(CloseOutOutcome::NotFound, oe100(*session_, context(), "404", 2023).outcome);
    EXPECT_EQ((Where{{"history", {1, 2, 2, 2}}}), whereIs(*session_, "9"));
}

TEST_F(CloseOutTest, ADocumentCanLeaveATableAgainAfterComingBack) {
    writeDocument(*session_, closedDocument("13", Date::fromYmd(2024, 2, 2), true),
                  Generation::history());
    const Generation set = Generation::archive(*ArchiveYear::of(2023, kCurrentYear));
    CloseOut closeOut(*session_, context());
    // Six moves in all. From the second round on, each move meets whatever the earlier moves of
    // the same document left in both tables, which a single round trip would not show.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(CloseOutOutcome::Moved, closeOut.move("13", Generation::history(), set).outcome);
        ASSERT_EQ(CloseOutOutcome::Moved, closeOut.move("13", set, Generation::history()).outcome);
    }
    EXPECT_EQ((Where{{"history", {1, 2, 2, 2}}}), whereIs(*session_, "13"));
}

TEST_F(CloseOutTest, TwoCallersClosingOutOneDocumentMoveItOnce) {
    writeDocument(*session_, closedDocument("10", Date::fromYmd(2024, 2, 2), false));
    auto other = newSession();
    CloseOut first(*session_, context());
    // Each caller has its own session, so the second one can learn of the first move only from the
    // tables.
    CloseOut second(*other, context());
    // The second caller has the document in view before the first moves it.
    RepairOrderStore view(*other, kCompany, Generation::current());
    ASSERT_TRUE(view.find("10"));
    EXPECT_EQ(CloseOutOutcome::Moved, first.run("10", 0).outcome);
    // The row seen through the view earlier must not count: the second caller has to look the
    // document up again and find it gone, or it would be moved twice.
    EXPECT_EQ(CloseOutOutcome::NotFound, second.run("10", 0).outcome);
    EXPECT_EQ((Where{{"history", {1, 2, 2, 2}}}), whereIs(*session_, "10"));
}

TEST_F(CloseOutTest, ACallerWaitingForTheHeaderLockFindsTheDocumentGone) {
    writeDocument(*session_, closedDocument("12", Date::fromYmd(2024, 2, 2), false));
    auto other = newSession();
    CloseOut second(*other, context());
    // Declared outside the block because the thread writes it. It is read only after join, so the
    // two threads never touch it at the same time.
    CloseOutResult late;
    {
        // This outer unit encloses the move made by oe100, so the move stays uncommitted, and its
        // header lock held, until the commit below.
        db::Session::Transaction unit(*session_);
        ASSERT_EQ(CloseOutOutcome::Moved, oe100(*session_, context(), "12", 0).outcome);
        // The second caller finds the header still there, as committed, and
        // waits for its lock until the first unit ends.
        std::thread waiter([&] { late = second.run("12", 0); });
        // Gives the thread time to reach the lock. A thread that starts later than this still ends
        // in NotFound, because the move is committed by then.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The commit has to come before the join: the waiter cannot go on until this unit ends, so
        // joining first would leave each side waiting for the other.
        unit.commit();
        waiter.join();
    }
    EXPECT_EQ(CloseOutOutcome::NotFound, late.outcome) << late.message;
    EXPECT_EQ((Where{{"history", {1, 2, 2, 2}}}), whereIs(*session_, "12"));
}

TEST_F(CloseOutTest, TheHeaderLockComesFirstAndAHeldHeaderMovesNothing) {
    writeDocument(*session_, closedDocument("11", Date::fromYmd(2024, 2, 2), false));
    auto holder = newSession();
    RepairOrderStore held(*holder, kCompany, Generation::current());
    ASSERT_TRUE(held.find("11"));
    // The lock is taken from another session, so the close-out meets it as someone else's.
    ASSERT_TRUE(held.header().lock());
    try {
        oe100(*session_, context(), "11", 0);
        // Reached only if oe100 returns normally. A held header is reported by an exception and
        // not by an outcome, so a plain return is a failure here.
        ADD_FAILURE() << "moved a held document";
    } catch (const db::DbError& e) {
        EXPECT_EQ(db::err::kRecordInUse, e.number());
    }
    held.header().unlock();
    EXPECT_EQ((Where{{"current", {1, 2, 2, 2}}}), whereIs(*session_, "11"));
    // The same call succeeds once the lock is released, which shows that the lock alone stopped it
    // and that the failed attempt left nothing in the way.
    EXPECT_EQ(CloseOutOutcome::Moved, oe100(*session_, context(), "11", 0).outcome);
}

TEST_F(CloseOutTest, AVoidTakesAClosedUnpostedDocumentWholeAndNothingElse) {
    writeDocument(*session_, closedDocument("20", Date::fromYmd(2019, 4, 4), false),
                  Generation::history());
    writeDocument(*session_, closedDocument("21", Date::fromYmd(2024, 4, 4), true),
                  Generation::history());
    testing::TestDocument open = closedDocument("22", Date(), false);
    // Blanking the second header value makes the document count as not closed. This relies on the
    // order of the fields that closedDocument fills.
    open.header[1].second = Value::character("");
    writeDocument(*session_, open, Generation::history());
    EXPECT_EQ(VoidOutcome::Posted, voidDocument(*session_, kCompany, "21"));
    EXPECT_EQ(VoidOutcome::NotClosed, voidDocument(*session_, kCompany, "22"));
    // Document 20 exists, but under another company, so the void must look by company and number
    // together. It runs before the real void so that NotFound cannot come from the row being gone.
    EXPECT_EQ(VoidOutcome::NotFound, voidDocument(*session_, kOtherCompany, "20"));
    EXPECT_EQ(VoidOutcome::Voided, voidDocument(*session_, kCompany, "20"));
    // A repeated void finds nothing, since the first one took the document out of sight.
    EXPECT_EQ(VoidOutcome::NotFound, voidDocument(*session_, kCompany, "20"));
    reopen();
    EXPECT_EQ(Where{}, whereIs(*session_, "20"));
    EXPECT_EQ((Where{{"history", {1, 2, 2, 2}}}), whereIs(*session_, "21"));
    EXPECT_EQ((Where{{"history", {1, 2, 2, 2}}}), whereIs(*session_, "22"));
    // The voided rows are marked deleted with their company code blanked.
    session_->setDeleted(false);
    long long blanked = 0;
    for (const char* table : {"oe001h", "oe002h", "oe003h", "oe004h"}) {
        db::Cursor& c = session_->use(table);
        c.scan([&](db::Cursor& row) {
            // The first field of each of the four tables is the company code, so one test serves
            // them all.
            if (row.isDeleted() && row.text(c.structure().fields[0].name).empty()) ++blanked;
        });
        session_->close(table);
    }
    // One header and two lines in each of the three line tables: 1 + 2 + 2 + 2 = 7. The two
    // refused documents add nothing.
    EXPECT_EQ(7, blanked);
}

TEST_F(CloseOutTest, ARemovedAppointmentOrLineLeavesEveryCompanyKey) {
    db::Cursor& ap = session_->use("ap002");
    for (const char* time : {"08:00", "09:15"})
        ap.append({{"ap200", Value::character(kCompany)},
                   {"ap201", Value::date(Date::fromYmd(2024, 5, 6))},
                   {"ap202", Value::numeric(Decimal::fromInt(3))},
                   {"ap203", Value::character(time)},
                   {"ap204", Value::character("VIN1")}});
    db::Cursor& lines = session_->use("ap003");
    for (int line = 1; line <= 2; ++line)
        lines.append({{"ap300", Value::character(kCompany)},
                      {"ap301", Value::numeric(Decimal::fromInt(55))},
                      {"ap302", Value::numeric(Decimal::fromInt(line))}});
    ap.setOrder("AP002A");
    // The key is built by hand: the company with two blanks of padding, the date as 20240506, the
    // number 3 right-aligned in two places, then the time 08:00.
    ASSERT_TRUE(ap.seek(std::string(kCompany) + "  " + "20240506 308:00"));
    removeAppointmentRow(ap);
    // Goes by record number, so it picks the first line appended, and the second stays as the
    // control checked at the end.
    lines.go(1);
    removeAppointmentRow(lines);
    // The removal must release any lock it took on the row, or other sessions would stay blocked.
    EXPECT_FALSE(ap.isLocked());
    reopen();
    db::Cursor& after = session_->use("ap002");
    after.setOrder("AP002D");
    // With deleted rows hidden, only the 09:15 appointment is counted.
    EXPECT_EQ(1, after.count());
    session_->setDeleted(false);
    after.setOrder("AP002D");
    // The count is 2 again once deleted rows are visible: the removal marks the row and does not
    // take it out of the table.
    EXPECT_EQ(2, after.count());
    after.go(1);
    EXPECT_TRUE(after.isDeleted());
    EXPECT_EQ("", after.text("ap200"));
    // Only the company code is blanked. The time and the other values of the removed row are left
    // as they were.
    EXPECT_EQ("08:00", after.text("ap203"));
    db::Cursor& lineRows = session_->use("ap003");
    lineRows.go(1);
    EXPECT_TRUE(lineRows.isDeleted());
    EXPECT_EQ("", lineRows.text("ap300"));
    lineRows.go(2);
    EXPECT_FALSE(lineRows.isDeleted());
}

}  // namespace
}  // namespace torq::service
