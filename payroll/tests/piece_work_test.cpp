// The time and piece-work entries over the tables, on a fixture of an open
// file, a second open file and a registered one: the assignment of pending
// entries with what it adds to the lines, the entries the piece-work screen
// stores, changes, removes and brings to a rate, and the refusals that
// write nothing.
#include <gtest/gtest.h>

#include <string>

#include "payroll/line_save.h"
#include "payroll/payroll_file_edit.h"
#include "payroll/piece_work.h"
#include "payroll/tax_year_table.h"
#include "platform/db/cursor.h"
#include "platform/testing/program_files.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

// Six characters each, the width at which they go into the key that stored() puts together without
// padding.
constexpr const char* kOpen = "200001";
constexpr const char* kOther = "200002";
constexpr const char* kRegistered = "200003";

// Loaded from the program's tax file on the first call and kept for the rest of the run. The
// static lifetime matters: the fixture stores a pointer to this table in calculation_.
const TaxYearTable& figures() {
    static const TaxYearTable table =
        TaxYearTable::load(torq::testing::programFiles() / "tax" / "payroll_deductions.txt");
    return table;
}

class PieceWorkTest : public PayrollTest {
  protected:
    // The order counts. Employees must exist and have a province with figures before line()
    // calculates a payroll line for them, and the headers and calculation_.figures must be in
    // place by then too.
    void SetUp() override {
        PayrollTest::SetUp();
        addEmployees();
        addWeeklyEmployee();
        {
            db::Cursor& e = session_->use("py001", "provinces");
            // Gives all employees one province that has figures, so a calculation fails just where
            // a test changes the province on purpose. The value is padded to three characters.
            for (e.goTop(); !e.eof(); e.skip()) e.replace("py167", Value::character("ON "));
            session_->close("provinces");
        }
        // The three headers differ in nothing but number and register number. A register number
        // that is not blank is what makes the third file count as locked in the tests below.
        header(kOpen, "", Date::fromYmd(2024, 3, 15));
        header(kOther, "", Date::fromYmd(2024, 3, 15));
        header(kRegistered, "300001", Date::fromYmd(2024, 3, 15));
        calculation_.figures = &figures();
        // The weekly employee has a line in the open file at 20.00 an hour;
        // kFirst has a line only in the other file, at 0.
        line(kOpen, kWeekly, "20.00");
        line(kOther, kFirst, "0.00");
        // Appended directly and not through line(), so no calculation runs and the registered
        // file's line holds just the values given here.
        append("py004", {{"py400", Value::character(kCompany)},
                         {"py401", Value::character(kRegistered)},
                         {"py402", Value::character(kWeekly)},
                         {"py404", Value::numeric(money("20.00"))}});
    }

    // An empty registerNumber leaves the file open; "300001" marks it as taken into a register.
    void header(const char* number, const char* registerNumber, Date deposit) {
        append("py003", {{"py300", Value::character(kCompany)},
                         {"py301", Value::character(number)},
                         {"py306", Value::date(deposit)},
                         {"py307", Value::character(registerNumber)}});
    }
    // Adds the line through the program's own addPayrollLine and then overwrites the rate. The
    // other amounts stay as that call left them, which is why the tests compare against a snapshot
    // and not against fixed figures. A failed assertion here leaves this helper but not the
    // calling test.
    void line(const char* number, const char* employee, const char* rate) {
        ASSERT_EQ(LineSaveStatus::saved,
                  addPayrollLine(*session_, kCompany, number, employee, calculation_).status);
        db::Cursor& l = stored(number, employee);
        l.replace("py404", Value::numeric(money(rate)));
        session_->close("stored_line");
    }
    // Returns the cursor open under the alias "stored_line", and the caller has to close it. The
    // key follows py400+py401+py402: the company padded to five characters, then file number and
    // employee. The result of the seek is not checked, so the line must exist.
    db::Cursor& stored(const char* number, const char* employee) {
        db::Cursor& c = session_->use("py004", "stored_line");
        c.setOrder("PY004A");
        c.seek(std::string("ABC  ") + number + employee);
        return c;
    }
    // Copies the values into a map and closes the cursor, so a snapshot taken before an assignment
    // keeps its old figures. Two snapshots can also be compared whole with ==.
    std::map<std::string, Value> lineOf(const char* number, const char* employee) {
        db::Cursor& l = stored(number, employee);
        std::map<std::string, Value> row;
        for (const char* f : {"py403", "py410", "py411", "py412", "py405", "py407", "py408"})
            row[f] = l.value(f);
        session_->close("stored_line");
        return row;
    }
    // An entry with a blank file number is pending; that is the default. Passing a number stores
    // the entry as already belonging to that file, without touching the file's line. The result is
    // the record number that entryAt() takes.
    long long pending(const char* company, const char* employee, const char* at15,
                      const char* pieceWork, const char* number = "") {
        return append("py008", {{"py800", Value::character(company)},
                                {"py801", Value::character(number)},
                                {"py803", Value::character(employee)},
                                {"py804", Value::date(Date::fromYmd(2024, 3, 12))},
                                {"py806", Value::numeric(money(at15))},
                                {"py809", Value::numeric(money(pieceWork))}});
    }
    // Goes by record number and not by key, so it still finds an entry whose company has been
    // blanked or whose record is marked deleted. The "deleted" value is added from the record's
    // mark and is no field of the table.
    std::map<std::string, Value> entryAt(long long recno) {
        db::Cursor& c = session_->use("py008", "entry_at");
        c.go(recno);
        std::map<std::string, Value> row;
        for (const char* f : {"py800", "py801", "py802", "py810", "py811"}) row[f] = c.value(f);
        row["deleted"] = Value::logical(c.isDeleted());
        session_->close("entry_at");
        return row;
    }

    // Shared by the helpers and the calls under test, so both calculate with the same figures.
    LineCalculation calculation_;
};

TEST_F(PieceWorkTest, APendingEntryIsAssignedAtItsLinesRateAndAddsToTheLine) {
    // Taken before the entry is assigned; the checks below are differences against it.
    const auto before = lineOf(kOpen, kWeekly);
    const long long entry = pending(kCompany, kWeekly, "2.00", "15.00");
    const PendingAssignment r = assignPendingEntries(*session_, kCompany, kOpen, calculation_);
    // Streams the reason when there is one, and stops here because the figures below mean nothing
    // after a refusal.
    ASSERT_FALSE(r.refused) << *r.refused;
    EXPECT_EQ(1, r.assigned);
    const auto e = entryAt(entry);
    EXPECT_EQ(kOpen, textOf(e.at("py801")));
    // 2.00 hours x 1.5 x the line's 20.00 = 60.00; with the 15.00 of piece work the entry comes to
    // 75.00.
    EXPECT_EQ("60.00", textOf(e.at("py810")));
    EXPECT_EQ("75.00", textOf(e.at("py811")));
    const auto after = lineOf(kOpen, kWeekly);
    EXPECT_EQ(before.at("py410").asDecimal() + money("2.00"), after.at("py410").asDecimal());
    // The hours went into py410 alone; the hours at the plain rate in py403 must not move.
    EXPECT_EQ(before.at("py403").asDecimal(), after.at("py403").asDecimal());
    // The salary gains the earned amount; it is not recomputed from the hours.
    EXPECT_EQ(before.at("py405").asDecimal() + money("60.00"), after.at("py405").asDecimal());
    EXPECT_EQ(before.at("py407").asDecimal() + money("15.00"), after.at("py407").asDecimal());
    // Calculated afresh: the net pay follows the larger pay.
    EXPECT_GT(after.at("py408").asDecimal(), before.at("py408").asDecimal());
}

TEST_F(PieceWorkTest, AnEntryWithoutALineStaysPendingUntilAFileWithItsLineTakesIt) {
    // Three entries the run has to pass over, each for its own reason: no line for the employee in
    // this file, another company, and a blanked company. The valid entry is added after them, so
    // the run must get past them to reach it.
    const long long noLine = pending(kCompany, kFirst, "1.00", "10.00");
    const long long otherCompany = pending(kOtherCompany, kWeekly, "1.00", "10.00");
    const long long removed = pending(kCompany, kWeekly, "1.00", "10.00");
    {
        db::Cursor& c = session_->use("py008", "remove_one");
        c.go(removed);
        // Blanks the company without deleting the record, so it is the blank company that keeps
        // this entry out and not a deletion mark.
        c.replace("py800", Value::character(""));
        session_->close("remove_one");
    }
    const long long mine = pending(kCompany, kWeekly, "1.00", "10.00");

    PendingAssignment r = assignPendingEntries(*session_, kCompany, kOpen, calculation_);
    // Of the four entries on file just the last fits; the other three are then read back one by
    // one to see that their file number is still blank.
    EXPECT_EQ(1, r.assigned);
    EXPECT_EQ(kOpen, textOf(entryAt(mine).at("py801")));
    EXPECT_EQ("", textOf(entryAt(noLine).at("py801")));
    EXPECT_EQ("", textOf(entryAt(otherCompany).at("py801")));
    EXPECT_EQ("", textOf(entryAt(removed).at("py801")));

    // A second run finds nothing more to place and changes no line.
    const auto line = lineOf(kOpen, kWeekly);
    r = assignPendingEntries(*session_, kCompany, kOpen, calculation_);
    EXPECT_EQ(0, r.assigned);
    // Compares the whole snapshot, so hours or pay added a second time would show even with a
    // count of 0.
    EXPECT_EQ(line, lineOf(kOpen, kWeekly));
    // 1.00 x 1.5 x 20.00, as the first run left it.
    EXPECT_EQ("30.00", textOf(entryAt(mine).at("py810")));

    // The file in which the employee has a line (at rate 0) takes it: no
    // earned amount, the actual pay is the piece work.
    r = assignPendingEntries(*session_, kCompany, kOther, calculation_);
    // The entry passed over twice for the open file is taken now because kFirst has a line in this
    // one. It needed no change in between: staying pending is enough.
    EXPECT_EQ(1, r.assigned);
    const auto e = entryAt(noLine);
    EXPECT_EQ(kOther, textOf(e.at("py801")));
    EXPECT_EQ("0.00", textOf(e.at("py810")));
    EXPECT_EQ("10.00", textOf(e.at("py811")));
    // The full amount and not a difference: the line had no hours at this factor before.
    EXPECT_EQ(money("1.00"), lineOf(kOther, kFirst).at("py410").asDecimal());
}

TEST_F(PieceWorkTest, EveryPendingEntryOfAnEmployeeIsAssignedOnce) {
    const auto before = lineOf(kOpen, kWeekly);
    // Three entries alike in company, employee, date and amounts. They must be told apart as
    // records, or some would be skipped or counted twice.
    for (int i = 0; i < 3; ++i) pending(kCompany, kWeekly, "1.00", "5.00");
    EXPECT_EQ(3, assignPendingEntries(*session_, kCompany, kOpen, calculation_).assigned);
    EXPECT_EQ(before.at("py410").asDecimal() + money("3.00"),
              lineOf(kOpen, kWeekly).at("py410").asDecimal());
    const PieceWorkSums sums = pieceWorkSums(*session_, kCompany, kOpen, kWeekly);
    // 3 x 1.00 x 1.5 x 20.00 = 90.00 earned and 3 x 5.00 = 15.00 of piece work, summed from the
    // entries now carrying this file's number.
    EXPECT_EQ(money("90.00"), sums.earned);
    EXPECT_EQ(money("15.00"), sums.pieceWork);
    EXPECT_EQ(money("3.00"), sums.hours.at15);
}

TEST_F(PieceWorkTest, AssigningIntoALockedOrMissingFileWritesNothing) {
    // The entry would fit the registered file, which has a line for this employee, so the refusal
    // there comes from the lock and not from a missing line.
    const long long entry = pending(kCompany, kWeekly, "2.00", "15.00");
    struct Case {
        const char* number;
        std::string message;
    } cases[] = {{kRegistered, kFileLockedMessage}, {"999999", kSelectPayrollMessage}};
    // Both refusals must come with their own message and a count of 0. The entry is looked at
    // once, after both, and is still pending.
    for (const Case& c : cases) {
        const PendingAssignment r =
            assignPendingEntries(*session_, kCompany, c.number, calculation_);
        ASSERT_TRUE(r.refused) << c.number;
        EXPECT_EQ(c.message, *r.refused);
        EXPECT_EQ(0, r.assigned);
    }
    EXPECT_EQ("", textOf(entryAt(entry).at("py801")));
}

TEST_F(PieceWorkTest, ALineTheFiguresRefuseUndoesTheWholeAssignment) {
    // Added while the province still has figures, because addPayrollLine calculates too and line()
    // expects it to succeed.
    line(kOpen, kFirst, "10.00");
    // The employee's province has no figures now: the second entry's line
    // cannot be calculated, and the first entry's assignment goes too.
    {
        db::Cursor& e = session_->use("py001", "no_figures");
        e.setOrder("PY001A");
        e.seek(std::string("ABC  ") + kFirst);
        e.replace("py167", Value::character("ZZ "));
        session_->close("no_figures");
    }
    // The entry that can be placed is stored ahead of the one that cannot, so there is work to
    // undo when the second fails.
    const long long weekly = pending(kCompany, kWeekly, "1.00", "5.00");
    const long long first = pending(kCompany, kFirst, "1.00", "5.00");
    // Taken after the entries are stored and before the run; equality at the end shows that the
    // weekly employee's line got its old amounts back.
    const auto line = lineOf(kOpen, kWeekly);
    const PendingAssignment r = assignPendingEntries(*session_, kCompany, kOpen, calculation_);
    ASSERT_TRUE(r.refused);
    // A refusal reports 0, even though one of the two entries could have been placed by itself.
    EXPECT_EQ(0, r.assigned);
    EXPECT_EQ("", textOf(entryAt(weekly).at("py801")));
    EXPECT_EQ("", textOf(entryAt(first).at("py801")));
    EXPECT_EQ(line, lineOf(kOpen, kWeekly));
}

TEST_F(PieceWorkTest, TheScreensEntriesAreStoredAtTheRateGivenAndRemovedForGood) {
    TimeEntry e;
    e.date = Date::fromYmd(2024, 3, 11);
    // Hours at 1.0, 1.5, 2.0 and 2.5 times the rate, in that order, as the worked sum further down
    // uses them.
    e.hours = {money("1.00"), money("2.00"), money("0.50"), money("0.25")};
    e.pieceWork = money("12.50");
    e.earned = money("999.00");  // never read
    e.serial = "1FTEW1EP5JFA12345";
    e.description = "BRAKE JOB";
    // With recno still 0 the call adds a new entry and writes the record number and the earned
    // amount back into e, which is why the rest of the test can go on using e.
    ASSERT_EQ(EntryWrite::done,
              saveTimeEntry(*session_, kCompany, kOpen, kWeekly, e, money("20.00")));
    ASSERT_GT(e.recno, 0);
    // (1 + 3 + 1 + 0.625) x 20.00
    EXPECT_EQ(money("112.50"), e.earned);
    std::vector<TimeEntry> listed = timeEntries(*session_, kCompany, kOpen, kWeekly);
    ASSERT_EQ(1u, listed.size());
    // 112.50 earned + 12.50 of piece work.
    EXPECT_EQ(money("125.00"), listed[0].actual);
    EXPECT_EQ("BRAKE JOB", listed[0].description);
    EXPECT_EQ("1FTEW1EP5JFA12345", listed[0].serial);

    // Changed, then brought to another rate: only entries off it are written.
    e.hours.at10 = money("2.00");
    // Now e.recno is set, so the same call changes the stored entry and adds none. The weighted
    // hours rise from 5.625 to 6.625, and 6.625 x 20.00 = 132.50.
    ASSERT_EQ(EntryWrite::done,
              saveTimeEntry(*session_, kCompany, kOpen, kWeekly, e, money("20.00")));
    EXPECT_EQ(money("132.50"), timeEntries(*session_, kCompany, kOpen, kWeekly)[0].earned);
    // Starts at -1 so that a call which never sets the count cannot pass for one that reports 0.
    int changed = -1;
    EXPECT_EQ(EntryWrite::done,
              priceTimeEntries(*session_, kCompany, kOpen, kWeekly, money("20.00"), changed));
    // The entry already stands at 20.00 an hour, so nothing is written.
    EXPECT_EQ(0, changed);
    EXPECT_EQ(EntryWrite::done,
              priceTimeEntries(*session_, kCompany, kOpen, kWeekly, money("0.00"), changed));
    // At a rate of 0 the earned amount drops to 0.00 and the actual pay is just the 12.50 of piece
    // work.
    EXPECT_EQ(1, changed);
    listed = timeEntries(*session_, kCompany, kOpen, kWeekly);
    EXPECT_EQ(money("0.00"), listed[0].earned);
    EXPECT_EQ(money("12.50"), listed[0].actual);

    // Another employee's number does not reach the entry.
    EXPECT_EQ(EntryWrite::missing, removeTimeEntry(*session_, kCompany, kOpen, kFirst, e.recno));
    // The right employee removes it, which also shows that the refused attempt before left the
    // entry in place.
    EXPECT_EQ(EntryWrite::done, removeTimeEntry(*session_, kCompany, kOpen, kWeekly, e.recno));
    EXPECT_TRUE(timeEntries(*session_, kCompany, kOpen, kWeekly).empty());
    const auto gone = entryAt(e.recno);
    // Removal leaves a record that can still be read by number, marked deleted and with its
    // company blank. Either trace alone would not pass.
    EXPECT_TRUE(gone.at("deleted").asBool());
    EXPECT_EQ("", textOf(gone.at("py800")));
    // A second removal by the old record number reports it missing, since the number still leads
    // to a record but not to an entry.
    EXPECT_EQ(EntryWrite::missing, removeTimeEntry(*session_, kCompany, kOpen, kWeekly, e.recno));
    EXPECT_EQ(0, assignPendingEntries(*session_, kCompany, kOpen, calculation_).assigned);
}

TEST_F(PieceWorkTest, ARegisteredFileRefusesTheScreensWrites) {
    // Stored straight under the registered file's number, to give the change and the removal
    // something real to be refused on.
    const long long stored = pending(kCompany, kWeekly, "1.00", "5.00", kRegistered);
    TimeEntry e;
    e.date = Date::fromYmd(2024, 3, 11);
    EXPECT_EQ(EntryWrite::fileLocked,
              saveTimeEntry(*session_, kCompany, kRegistered, kWeekly, e, money("20.00")));
    // A refused new entry gets no record number, so the caller can tell that nothing was stored.
    EXPECT_EQ(0, e.recno);
    // From here the same call is an attempt to change an entry and no longer to add one; both ways
    // must be refused.
    e.recno = stored;
    EXPECT_EQ(EntryWrite::fileLocked,
              saveTimeEntry(*session_, kCompany, kRegistered, kWeekly, e, money("20.00")));
    EXPECT_EQ(EntryWrite::fileLocked,
              removeTimeEntry(*session_, kCompany, kRegistered, kWeekly, stored));
    int changed = 0;
    EXPECT_EQ(EntryWrite::fileLocked,
              priceTimeEntries(*session_, kCompany, kRegistered, kWeekly, money("1.00"), changed));
    // An unknown number is told apart from a locked file, although neither lets anything be
    // written.
    EXPECT_EQ(EntryWrite::noFile,
              saveTimeEntry(*session_, kCompany, "999999", kWeekly, e, money("20.00")));
    // Still the one entry: the refused save added none and the refused removal took none away.
    EXPECT_EQ(1u, timeEntries(*session_, kCompany, kRegistered, kWeekly).size());
    // pending() stores no earned amount, so 0.00 means that neither the save at 20.00 nor the
    // pricing at 1.00 reached the entry.
    EXPECT_EQ("0.00", textOf(entryAt(stored).at("py810")));
}

}  // namespace
}  // namespace torq::payroll
