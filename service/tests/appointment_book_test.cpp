// The appointment book's rules without a display: slot times, the grid's
// drawing and its two overlap tests, the automatic colours, the stores of
// an appointment (save, move, delete) against the table, the document
// numbers, the operation lines and the pick lists; and two running copies
// of the program saving overlapping appointments into one bay at once.
#include "service/appointment_book.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "support/service_fixture.h"

namespace torq::service {
namespace {

using testing::kCompany;

// The first tests exercise the slot arithmetic, the DayGrid, the bay lists and the durations
// purely in memory. The tests built on AppointmentStoreTest run the same rules against the tables
// through saveAppointment, moveAppointment and deleteAppointment, and then count or reread the
// rows. The grid's changed-appointment test goes by colour, while the stores test against the
// appointments in the table. An appointment is linked to its operation lines by its document
// number, not by its place in the book. The last test starts two child processes that save into
// the same bay and day at once.
Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

// The colours hold red in the lowest byte, then green, then blue: 65280 is 255 * 256 and 16711680
// is 255 * 65536.
constexpr long long kRed = 255;
constexpr long long kBlue = 16711680;
constexpr long long kGreen = 65280;

const Date kDay = Date::fromYmd(2024, 3, 14);

TEST(AppointmentSlots, TimesLabelsAndTipsCoverTheDay) {
    EXPECT_EQ("06:00", slotTime(1));
    EXPECT_EQ("06:15", slotTime(2));
    // Slot n starts (n - 1) * 15 minutes after 06:00. For slot 68 that is 1005 minutes, or 16:45
    // later, which gives 22:45; the day ends at 23:00.
    EXPECT_EQ("22:45", slotTime(68));
    EXPECT_EQ("", slotTime(69));
    EXPECT_EQ(1, slotOf(" 06:00 "));
    EXPECT_EQ(68, slotOf("22:45"));
    // A time between two quarter hours is not rounded to a slot. It gives 0, as does a time past
    // the last slot, while blanks around a valid time are ignored.
    EXPECT_EQ(0, slotOf("08:10"));
    EXPECT_EQ(0, slotOf("23:00"));
    const struct {
        int slot;
        const char* tip;
    } tips[] = {{1, "6:00 AM"}, {24, "11:45 AM"}, {25, "12:00 PM"}, {68, "10:45 PM"}};
    for (const auto& t : tips) EXPECT_EQ(t.tip, twelveHour(t.slot)) << t.slot;
    // Half-hour labels have their own count, two slots to a label: label 13 is 12 * 30 minutes
    // after 06:00, which is noon.
    EXPECT_EQ("6:00 am", halfHourLabel(1));
    EXPECT_EQ("12:00 pm", halfHourLabel(13));
    EXPECT_EQ("10:30 pm", halfHourLabel(34));
}

// Lists, in ascending order, the slots that a table row holds after drawing. Slots that a later
// drawing took over no longer count for the earlier row.
std::vector<int> slotsOfRow(const DayGrid& grid, long long row) {
    std::vector<int> out;
    for (int n = 1; n <= kSlots; ++n)
        if (grid.slot(n).row == row) out.push_back(n);
    return out;
}

TEST(AppointmentGrid, DrawsWholeQuarterHours) {
    const struct {
        const char* start;
        int minutes;
        int first, count;
    } cases[] = {
        {"09:00", 45, 13, 3}, {"09:00", 50, 13, 3}, {"06:00", 1020, 1, 68}, {"22:30", 60, 67, 2}};
    for (const auto& c : cases) {
        DayGrid grid;
        EXPECT_EQ(DayGrid::Paint::Done, grid.draw(c.start, c.minutes, kRed, 7));
        std::vector<int> expected;
        for (int j = 0; j < c.count; ++j) expected.push_back(c.first + j);
        EXPECT_EQ(expected, slotsOfRow(grid, 7)) << c.start << " " << c.minutes;
        EXPECT_EQ(kRed, grid.slot(c.first).colour);
    }
    DayGrid grid;
    // Both failures leave the grid untouched and are told apart by the result: a start that is no
    // slot, and a duration too short to fill one.
    EXPECT_EQ(DayGrid::Paint::NoSlot, grid.draw("08:10", 30, kRed, 1));
    EXPECT_EQ(DayGrid::Paint::ShortDuration, grid.draw("08:00", 0, kRed, 2));
    EXPECT_TRUE(slotsOfRow(grid, 1).empty());
    EXPECT_TRUE(slotsOfRow(grid, 2).empty());
}

TEST(AppointmentGrid, OverlappingRowsGiveSharedSlotsToTheLaterStart) {
    const std::vector<DayEntry> day = {{1, "09:00", 60, kRed}, {2, "09:30", 30, kBlue}};
    DayGrid grid;
    // Row 1 would cover slots 13 to 16. Row 2 starts at slot 15 and takes 15 and 16 over, colour
    // included.
    EXPECT_EQ(0, drawDay(grid, day));
    EXPECT_EQ((std::vector<int>{13, 14}), slotsOfRow(grid, 1));
    EXPECT_EQ((std::vector<int>{15, 16}), slotsOfRow(grid, 2));
    EXPECT_EQ(kBlue, grid.slot(15).colour);
    // The result is 0 when both rows above can be drawn and 1 for this day, whose single entry has
    // no duration.
    EXPECT_EQ(1, drawDay(grid, {{3, "10:00", 0, kRed}}));
}

TEST(AppointmentGrid, NewAppointmentTest) {
    DayGrid empty;
    EXPECT_FALSE(empty.newConflict("22:45", 15).conflict);
    EXPECT_FALSE(empty.newConflict("22:30", 30).conflict);
    // 15 minutes from 22:45 end exactly at 23:00 and fit. 30 minutes would end at 23:15, and
    // running past the day counts as a conflict even on an empty grid.
    EXPECT_TRUE(empty.newConflict("22:45", 30).conflict);
    // A zero duration is reported by its own flag and not as a conflict, so a caller has to look
    // at both.
    EXPECT_TRUE(empty.newConflict("09:00", 0).durationMessage);
    EXPECT_FALSE(empty.newConflict("09:00", 0).conflict);

    DayGrid grid;
    grid.draw("10:00", 30, kRed, 1);
    EXPECT_FALSE(grid.newConflict("09:00", 60).conflict);  // ends right before
    EXPECT_TRUE(grid.newConflict("09:00", 75).conflict);   // touches its first slot
    EXPECT_TRUE(grid.newConflict("10:15", 15).conflict);
    EXPECT_FALSE(grid.newConflict("10:30", 15).conflict);  // right after
}

TEST(AppointmentGrid, ChangedAppointmentTestGoesByColour) {
    DayGrid grid;
    grid.draw("09:00", 30, kRed, 1);
    grid.draw("09:30", 30, kBlue, 2);
    grid.draw("10:30", 30, kRed, 3);
    grid.draw("12:00", 30, kRed, 4);
    // 60 minutes from 09:30 cover slots 15 to 18, of which 17 and 18 are free. 90 minutes also
    // reach slots 19 and 20, which the 10:30 row holds in red.
    EXPECT_FALSE(grid.changedConflict("09:30", 60, kBlue).conflict);  // grows into free
    EXPECT_TRUE(grid.changedConflict("09:30", 90, kBlue).conflict);   // into another colour
    // The two hours run over the 12:00 row, which is red too, so the grid sees no obstacle.
    // Telling two rows of one colour apart is left to the table test in saveAppointment.
    EXPECT_FALSE(grid.changedConflict("10:30", 120, kRed).conflict);  // into its own colour
    EXPECT_TRUE(grid.changedConflict("09:00", 60, kRed).conflict);    // into blue
    // 750 minutes are 12 and a half hours, from 10:30 to exactly 23:00. One more quarter hour
    // leaves the day.
    EXPECT_FALSE(grid.changedConflict("10:30", 750, kRed).conflict);  // ends at 23:00
    EXPECT_TRUE(grid.changedConflict("10:30", 765, kRed).conflict);   // past the day
    EXPECT_FALSE(grid.changedConflict("14:00", 30, kRed).conflict);   // no appointment there
    EXPECT_TRUE(grid.changedConflict("08:10", 30, kRed).noSlotMessage);
}

TEST(AppointmentGrid, AutomaticColoursFollowTheNeighbours) {
    DayGrid grid;
    // The three colours are tried in the order given, and the first that neither adjoining
    // appointment has is taken. With no neighbour that is the first, after a red one the second,
    // and between red and blue the third.
    EXPECT_EQ(kRed, grid.chooseColour("09:00", 30, kRed, kBlue, kGreen));
    grid.draw("09:00", 30, kRed, 1);
    EXPECT_EQ(kBlue, grid.chooseColour("09:30", 30, kRed, kBlue, kGreen));
    grid.draw("10:00", 30, kBlue, 2);
    EXPECT_EQ(kGreen, grid.chooseColour("09:30", 30, kRed, kBlue, kGreen));
    // An appointment over the whole day has no slot before or after it, so the first colour is
    // chosen although rows are drawn inside its span.
    EXPECT_EQ(kRed, grid.chooseColour("06:00", 1020, kRed, kBlue, kGreen));
    bool message = false;
    // The message pointer is optional, as the calls above leave it out. It is set here because the
    // duration is zero.
    grid.chooseColour("12:00", 0, kRed, kBlue, kGreen, &message);
    EXPECT_TRUE(message);
}

TEST(AppointmentBays, NavigationSkipsBaysNotOfferedAndDoesNotWrap) {
    std::vector<Bay> bays(kBays);
    for (int i = 0; i < kBays; ++i) bays[size_t(i)] = {i + 1, true, "BAY", "", "", 30, ""};
    // The vector counts from 0, so these are bays 5 and 6, and the next line gives bay 9 its
    // location.
    bays[4].inUse = bays[5].inUse = false;
    bays[8].location = "2";
    EXPECT_EQ(7, nextOfferedBay(bays, 4, +1, ""));
    EXPECT_EQ(4, nextOfferedBay(bays, 7, -1, ""));
    // 0 means that no bay is left in that direction. The search does not start again at the other
    // end.
    EXPECT_EQ(0, nextOfferedBay(bays, 16, +1, ""));
    EXPECT_EQ(0, nextOfferedBay(bays, 1, -1, ""));
    // Bay 9 belongs to location 2 and is skipped for location 1. Bay 10 has a blank location and
    // is offered for any, just as a blank location in the call accepts every bay.
    EXPECT_EQ(10, nextOfferedBay(bays, 8, +1, "1"));
    EXPECT_EQ(9, nextOfferedBay(bays, 8, +1, ""));
    EXPECT_EQ(9, nextOfferedBay(bays, 8, +1, "2"));
    for (Bay& b : bays) b.inUse = false;
    EXPECT_EQ(0, firstOfferedBay(bays, ""));
}

TEST(AppointmentBays, PrintListHoldsBaysWithADescriptionThenABlankRow) {
    std::vector<Bay> bays(kBays);
    for (int i = 0; i < kBays; ++i) bays[size_t(i)].number = i + 1;
    bays[2].description = "ALIGNMENT";
    bays[8].description = "LUBE";
    const auto list = bayDescriptionList(bays);
    ASSERT_EQ(3u, list.size());
    // Bay numbers are right-aligned in two characters, and the closing row is two blanks with a
    // description of 25 blanks. Bays without a description get no row.
    EXPECT_EQ(" 3", list[0].first);
    EXPECT_EQ(" 9", list[1].first);
    EXPECT_EQ("  ", list[2].first);
    EXPECT_EQ(std::string(25, ' '), list[2].second);
}

TEST(AppointmentDurations, FromLinesAndTyped) {
    const auto lines = [](std::initializer_list<const char*> hours) {
        std::vector<OperationLine> out;
        for (const char* h : hours) out.push_back({0, 0, "", "", "", Decimal::parse(h), {}, {}});
        return out;
    };
    // The hours are added before rounding: 0.7 hours are 42 minutes, which go up to 45. Rounding
    // each line first would give 30 + 30 = 60.
    EXPECT_EQ(45, durationFromLines(lines({"0.3", "0.4"})));
    // No lines, or 0.1 hours (6 minutes), still give the smallest duration of one quarter hour.
    EXPECT_EQ(15, durationFromLines(lines({})));
    EXPECT_EQ(15, durationFromLines(lines({"0.1"})));
    EXPECT_EQ(60, durationFromLines(lines({"1.00"})));
    const struct {
        int typed, kept;
    } typed[] = {{20, 30}, {1019, 1020}, {15, 15}, {0, 15}, {2000, 1020}};
    for (const auto& t : typed) EXPECT_EQ(t.kept, roundDuration(t.typed)) << t.typed;
    EXPECT_EQ(Decimal::parse("45.00"), lineAmount(Decimal::parse("0.75"), Decimal::parse("60")));
}

TEST(AppointmentLists, BodyTypesAndMonthKeys) {
    EXPECT_EQ(17u, bodyTypes().size());
    EXPECT_EQ("     ", bodyTypes().front());
    // The first entry is the blank choice, so the sorting is checked from the second on.
    EXPECT_TRUE(std::is_sorted(bodyTypes().begin() + 1, bodyTypes().end()));
    EXPECT_EQ("DEC2026", todoMonthKey(Date::fromYmd(2026, 12, 29)));
    EXPECT_EQ("JAN2027", todoMonthKey(Date::fromYmd(2027, 1, 1)));
    EXPECT_EQ(1234567, numberFromText("1234567"));
    // A number may be padded on the left with blanks or with zeros; both read as 12.
    EXPECT_EQ(12, numberFromText("     12"));
    EXPECT_EQ(12, numberFromText("0000012"));
}

class AppointmentStoreTest : public testing::ServiceTest {
  protected:
    AppointmentFields fields(int minutes, long long colour = kRed, const char* name = "SMITH") {
        return {{"ap207", text(name)}, {"ap218", whole(colour)}, {"ap219", whole(minutes)}};
    }
    // Saves an appointment on kDay without naming a row, which makes it a new one. With draw set,
    // the save takes its document number from the counter; otherwise the number given here goes
    // along.
    StoreResult saveNew(const char* start, int minutes, int bay = 3, bool draw = false,
                        long long number = 0) {
        SaveRequest r;
        r.company = kCompany;
        r.date = kDay;
        r.bay = bay;
        r.start = start;
        r.fields = fields(minutes);
        r.drawNumber = draw;
        r.number = number;
        return saveAppointment(*session_, r);
    }
    int live(const char* table, const char* companyField) {
        db::Cursor& c = session_->use(table, "count");
        int n = 0;
        // Deleted rows can still turn up in the scan, and rows may have a blank company; neither
        // counts as an appointment. The alias is closed again so that the next call can reuse it.
        c.scan([&](db::Cursor& row) {
            if (!row.isDeleted() && !row.text(companyField).empty()) ++n;
        });
        session_->close("count");
        return n;
    }
    // Counts the rows of ap001, of which there is one for each bay and date that a save has
    // touched.
    int bayDays() {
        db::Cursor& c = session_->use("ap001", "count");
        const int n = int(c.count());
        session_->close("count");
        return n;
    }
    // Writes a line straight into ap003, past saveOperationLines, so the tests of delete and move
    // do not depend on that function.
    void addLine(long long number, const char* hours) {
        session_->use("ap003", "lines")
            .append({{"ap300", text(kCompany)},
                     {"ap301", whole(number)},
                     {"ap303", text("LOF")},
                     {"ap307", Value::numeric(Decimal::parse(hours))}});
        session_->close("lines");
    }
};

TEST_F(AppointmentStoreTest, SaveRefusesATakenStartAndAnyOverlapAndWritesNothing) {
    ASSERT_TRUE(saveNew("09:00", 60).stored);
    const struct {
        const char* start;
        int minutes;
        bool stored;
    } cases[] = {{"09:00", 15, false}, {"08:30", 45, false}, {"09:45", 30, false},
                 {"08:30", 30, true},  {"10:00", 15, true},  {"22:45", 30, false},
                 {"22:45", 15, true},  {"08:10", 15, false}, {"12:00", 0, false}};
    for (const auto& c : cases) {
        const StoreResult r = saveNew(c.start, c.minutes);
        EXPECT_EQ(c.stored, r.stored) << c.start << " " << c.minutes;
        if (!c.stored) {
            EXPECT_EQ(kTakenMessage, r.message);
        }
    }
    // The first appointment and the three accepted cases. They share one bay and date, hence the
    // single bay-day row.
    EXPECT_EQ(4, live("ap002", "ap200"));
    EXPECT_EQ(1, bayDays());
    // A refused save on a new bay-day still leaves its row.
    EXPECT_FALSE(saveNew("09:00", 0, 5).stored);
    EXPECT_EQ(2, bayDays());
}

TEST_F(AppointmentStoreTest, ChangedAppointmentIsTestedAgainstTheTableNotTheColour) {
    const StoreResult first = saveNew("09:00", 30);
    ASSERT_TRUE(saveNew("09:30", 30).stored);  // same colour as the first
    SaveRequest change;
    change.company = kCompany;
    change.date = kDay;
    change.bay = 3;
    change.start = "09:00";
    change.row = first.row;
    change.fields = fields(60, kRed, "JONES");
    // 09:00 with 60 minutes runs into the 09:30 row. Both are red, so the grid's colour test would
    // let this pass; the table test refuses it.
    EXPECT_FALSE(saveAppointment(*session_, change).stored);
    // Back to 30 minutes, the change fits: the appointment's own row is not held against it, and
    // the same row is rewritten.
    change.fields = fields(30, kBlue, "JONES");
    const StoreResult kept = saveAppointment(*session_, change);
    ASSERT_TRUE(kept.stored);
    db::Cursor& c = session_->use("ap002", "check");
    c.go(first.row);
    EXPECT_EQ("JONES", c.text("ap207"));
    EXPECT_EQ("09:00", c.text("ap203"));
    EXPECT_EQ(kBlue, c.integer("ap218"));
}

TEST_F(AppointmentStoreTest, NumbersComeFromTheirOwnCountersAndARefusedSaveKeepsNone) {
    EXPECT_EQ("0000001", get_seqno(*session_, kCompany));
    EXPECT_EQ("0000002", get_seqno(*session_, kCompany));
    EXPECT_EQ("0000001", get_ro_number(*session_, kCompany));
    const StoreResult drawn = saveNew("09:00", 30, 3, true);
    ASSERT_TRUE(drawn.stored);
    // A save draws from the same counter as get_seqno, which has already given 1 and 2. The
    // repair-order number above comes from a separate counter and does not move this one.
    EXPECT_EQ(3, drawn.number);
    EXPECT_FALSE(saveNew("09:00", 30, 3, true).stored);
    EXPECT_EQ(4, saveNew("11:00", 30, 3, true).number);  // the refused save drew none
}

TEST_F(AppointmentStoreTest, ACounterPastSevenDigitsIsRefused) {
    db::Cursor& bc = session_->use("bc001", "bc");
    // The counter row holds the last number given, so the next would be 10000000, which has eight
    // digits.
    bc.append({{"bc100", text(kCompany)}, {"bc101", text("005")}, {"bc102", whole(9999999)}});
    session_->close("bc");
    EXPECT_THROW(get_seqno(*session_, kCompany), NumberRangeError);
    // The exception is caught here so that the test can go on to check that the failed save left
    // no appointment behind.
    const StoreResult r = [&] {
        try {
            return saveNew("09:00", 30, 3, true);
        } catch (const NumberRangeError&) {
            return StoreResult{};
        }
    }();
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(0, live("ap002", "ap200"));
    // Two refused draws came before this one. The counter still gives 9999999 + 1, so neither of
    // them advanced it.
    EXPECT_EQ(10000000, shell::nextCounterNumber(*session_, kCompany, "005"));
}

TEST_F(AppointmentStoreTest, DeleteRemovesTheLinesUnlessAnotherLiveRowCarriesTheNumber) {
    ASSERT_TRUE(saveNew("09:00", 30, 3, false, 12).stored);
    ASSERT_TRUE(saveNew("13:00", 30, 3, false, 13).stored);
    addLine(12, "0.3");
    addLine(12, "0.4");
    addLine(13, "1.0");
    EXPECT_TRUE(deleteAppointment(*session_, kCompany, kDay, 3, "09:00"));
    // The second delete finds no live appointment at that start and reports false. The lines of
    // number 13 must outlive the removal of number 12.
    EXPECT_FALSE(deleteAppointment(*session_, kCompany, kDay, 3, "09:00"));
    EXPECT_TRUE(readOperationLines(*session_, kCompany, 12).empty());
    EXPECT_EQ(1u, readOperationLines(*session_, kCompany, 13).size());
    EXPECT_EQ(1, live("ap002", "ap200"));
}

TEST_F(AppointmentStoreTest, MoveKeepsNumberLinesAndClosedFlagAndRefusesACollision) {
    const StoreResult held = saveNew("09:00", 60, 3, false, 21);
    ASSERT_TRUE(held.stored);
    addLine(21, "1.0");
    {
        // Marks the appointment as closed directly in the table, to show further down that a move
        // carries the flag along.
        db::Cursor& c = session_->use("ap002", "close");
        c.go(held.row);
        c.replace("ap222", true);
        session_->close("close");
    }
    ASSERT_TRUE(saveNew("10:00", 30, 7).stored);
    const Date other = kDay.addDays(1);
    // Into its own old slots shifted by a quarter hour: its own row is no obstacle.
    EXPECT_TRUE(moveAppointment(*session_, held.row, kCompany, kDay, 3, "09:15").stored);
    // In bay 7, 09:30 with the kept duration of 60 minutes reaches 10:30 and meets the appointment
    // at 10:00.
    const StoreResult refused = moveAppointment(*session_, held.row, kCompany, kDay, 7, "09:30");
    EXPECT_FALSE(refused.stored);
    EXPECT_EQ(kTakenMessage, refused.message);
    const StoreResult moved =
        moveAppointment(*session_, held.row, kCompany, other, 7, "14:00", kGreen);
    ASSERT_TRUE(moved.stored);
    db::Cursor& c = session_->use("ap002", "check");
    // The move rewrites the row in place, so the old row number still leads to it. Date, bay,
    // start and the colour passed in are new; the number and the closed flag are as before.
    c.go(held.row);
    EXPECT_EQ(other, c.date("ap201"));
    EXPECT_EQ(7, c.integer("ap202"));
    EXPECT_EQ("14:00", c.text("ap203"));
    EXPECT_EQ(21, c.integer("ap220"));
    EXPECT_TRUE(c.logical("ap222"));
    EXPECT_EQ(kGreen, c.integer("ap218"));
    session_->close("check");
    // The lines are found by document number alone, so they need no change when the appointment
    // moves.
    EXPECT_EQ(1u, readOperationLines(*session_, kCompany, 21).size());
    EXPECT_EQ(2, live("ap002", "ap200"));
}

TEST_F(AppointmentStoreTest, MoveOfARowRemovedMeanwhileIsRefused) {
    const StoreResult held = saveNew("09:00", 30);
    ASSERT_TRUE(deleteAppointment(*session_, kCompany, kDay, 3, "09:00"));
    // The row number outlives the delete in the caller's hands, so the move has to notice that the
    // row is gone. It answers with a message of its own, not the one for a taken slot.
    EXPECT_EQ(kGoneMessage,
              moveAppointment(*session_, held.row, kCompany, kDay, 4, "09:00").message);
}

TEST_F(AppointmentStoreTest, OperationLinesAreAddedChangedAndRemoved) {
    saveOperationLines(*session_, kCompany, 5,
                       {{0, 0, "LOF", "OIL CHANGE", "CP", Decimal::parse("0.5"),
                         Decimal::parse("80"), Decimal::parse("40")},
                        {0, 0, "ROT", "ROTATE", "WR", Decimal::parse("0.3"), Decimal::parse("80"),
                         Decimal::parse("24")}});
    auto lines = readOperationLines(*session_, kCompany, 5);
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(1, lines[0].line);
    EXPECT_EQ(2, lines[1].line);
    lines[1].hours = Decimal::parse("1.25");
    // The list stands for the whole set of lines: one that is missing from it is removed from the
    // table by the save.
    lines.erase(lines.begin());
    lines.push_back({0, 0, "ALN", "ALIGN", "IN", Decimal::parse("1"), Decimal::parse("90"),
                     Decimal::parse("90")});
    saveOperationLines(*session_, kCompany, 5, lines);
    reopen();
    const auto stored = readOperationLines(*session_, kCompany, 5);
    ASSERT_EQ(2u, stored.size());
    EXPECT_EQ("ROT", stored[0].code);
    EXPECT_EQ(Decimal::parse("1.25"), stored[0].hours);
    EXPECT_EQ("ALN", stored[1].code);
    EXPECT_EQ(3, stored[1].line);
    EXPECT_EQ("IN", stored[1].payType);
}

TEST_F(AppointmentStoreTest, MakeAndModelListsOfferListedRowsOnly) {
    db::Cursor& mt = session_->use("mt002");
    const auto row = [&](const char* company, const char* make, const char* model, bool listed) {
        mt.append({{"mt200", text(company)},
                   {"mt201", text(make)},
                   {"mt202", text(model)},
                   {"mt203", Value::logical(listed)}});
    };
    // A row with a blank model stands for the make itself. TORINO has two listed rows and must
    // still appear once in the list of makes.
    row(kCompany, "TORINO", "SPYDER", true);
    row(kCompany, "TORINO", "", true);
    row(kCompany, "TORINO", "WAGON", false);
    row(kCompany, "ARDEN", "", true);
    row(kCompany, "BELLAMY", "", false);
    row(kCompany, "", "", true);
    row("OTHER", "ZED", "", true);
    session_->close("mt002");
    const auto trimmedAll = [](const std::vector<std::string>& v) {
        std::vector<std::string> out;
        // For a string of blanks only, find_last_not_of returns npos, and npos + 1 wraps to 0, so
        // the result is an empty string.
        for (const auto& s : v) out.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
        return out;
    };
    // The leading entry is the blank choice. BELLAMY is not listed and ZED belongs to another
    // company, so neither is offered, and the makes come sorted.
    EXPECT_EQ((std::vector<std::string>{"", "ARDEN", "TORINO"}),
              trimmedAll(makeList(*session_, kCompany)));
    // WAGON is not listed, and the make's own row with its blank model adds no second blank entry.
    EXPECT_EQ((std::vector<std::string>{"", "SPYDER"}),
              trimmedAll(modelList(*session_, kCompany, "TORINO")));
    EXPECT_EQ((std::vector<std::string>{""}), trimmedAll(modelList(*session_, kCompany, "ARDEN")));
}

TEST_F(AppointmentStoreTest, AdvisorCaptionFindsTheUsersAdvisor) {
    // Appended out of code order: the user's first advisor in code order
    // is taken; a deleted one and another company's are passed over.
    const struct {
        const char *company, *code, *name, *user;
        bool deleted;
    } rows[] = {{kCompany, "09", "LATER", "CLERK", false},
                {kCompany, "03", "GONE", "CLERK", true},
                {"OTHER", "01", "ELSEWHERE", "CLERK", false},
                {kCompany, "07", "DANA  ", "CLERK", false},
                {kCompany, "05", "MEL", "CLERK2", false}};
    db::Cursor& sp = session_->use("sp003");
    for (const auto& r : rows) {
        sp.append({{"sp300", text(r.company)},
                   {"sp301", text(r.code)},
                   {"sp302", text(r.name)},
                   {"sp304", text(r.user)}});
        // Applies to the row just appended, on which the cursor still stands.
        if (r.deleted) sp.markDeleted();
    }
    session_->close("sp003");
    const struct {
        const char *company, *user, *expected;
    } cases[] = {{kCompany, "CLERK", "(07) DANA"},
                 {kCompany, "CLERK2", "(05) MEL"},
                 {kCompany, "CLER", ""},
                 {kCompany, "OTHER", ""},
                 {"OTHER", "CLERK", "(01) ELSEWHERE"},
                 {"NONE", "CLERK", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, advisorCaption(*session_, c.company, c.user))
            << c.company << " " << c.user;
}

// --- two running copies --------------------------------------------------

// The helper's side: on "save hh:mm minutes" it saves into bay 3 of kDay and
// answers "stored" or "refused".
TORQ_CHILD(AppointmentChild) {
    // Each child opens the shared folder through an installation, location and session of its own,
    // as a separately started program would.
    db::Installation installation(folder, testing::serviceCatalogue(),
                                  torq::testing::databaseOptions(folder, false));
    db::Location location(installation, "LOC1");
    db::Session session(location);
    using torq::testing::reply;
    // Sent only once the database is open, so the parent can wait until both children are able to
    // save.
    reply("ready");
    torq::testing::serveCommands([&](const std::string&, std::istringstream& words) {
        // Five characters for hh:mm and one for the closing null, which matches the width in %5s.
        char start[6] = {};
        int minutes = 0;
        // A command of any other form gets no answer, and the parent would then wait until its
        // time limit runs out.
        if (std::sscanf(words.str().c_str(), "save %5s %d", start, &minutes) != 2) return;
        SaveRequest r;
        r.company = kCompany;
        r.date = kDay;
        r.bay = 3;
        r.start = start;
        r.fields = {{"ap219", whole(minutes)}, {"ap218", whole(kRed)}};
        reply(saveAppointment(session, r).stored ? "stored" : "refused");
    });
}

TEST_F(AppointmentStoreTest, TwoCopiesSavingOverlappingAppointmentsAtOnceLeaveOne) {
    // The test gives up its own session while the two copies work, and takes a new one at the end
    // to read what they left.
    session_.reset();
    const std::string helperFolder = root_.string();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // In round 0 these are 06:00 and 06:15. With 60 minutes each they share three slots but
        // not their start, so a check for equal starts would not be enough. Rounds lie eight
        // slots, or two hours, apart and cannot touch one another.
        const std::string a = slotTime(1 + round * 8), b = slotTime(2 + round * 8);
        torq::testing::ChildProcess first =
            torq::testing::startChild("AppointmentChild", helperFolder);
        torq::testing::ChildProcess second =
            torq::testing::startChild("AppointmentChild", helperFolder);
        ASSERT_EQ("ready", first.answer(std::chrono::seconds(60)));
        ASSERT_EQ("ready", second.answer(std::chrono::seconds(60)));
        // Both commands go out before either answer is read, so that the two saves can really run
        // at the same time.
        first.post("save " + a + " 60");
        second.post("save " + b + " 60");
        const std::string x = first.answer(std::chrono::seconds(60));
        const std::string y = second.answer(std::chrono::seconds(60));
        // Which copy wins is left open. Exactly one may store: two would be an overlap, and none
        // would mean that they blocked each other.
        EXPECT_EQ(1, (x == "stored") + (y == "stored")) << x << " " << y;
    }
    session_ = newSession();
    EXPECT_EQ(4, live("ap002", "ap200"));
    std::vector<DayEntry> day = readDay(*session_, kCompany, kDay, 3);
    ASSERT_EQ(4u, day.size());
    DayGrid grid;
    drawDay(grid, day);
    // 60 minutes are four slots. Drawing gives shared slots to the later start, so a row with
    // fewer than four would show an overlap in the table.
    for (const DayEntry& e : day) EXPECT_EQ(4u, slotsOfRow(grid, e.row).size()) << e.start;
}

}  // namespace
}  // namespace torq::service
