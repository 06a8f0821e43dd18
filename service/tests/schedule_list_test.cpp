// The month calendar against the real calendar and the month buttons, and
// the appointment list of a day in its modes: the bays and locations it
// leaves out, the four kinds of lines with their separator, the delivery
// line and the double-click's closed mark.
#include "service/schedule_list.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "customers/customer_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "shell/shell_tables.h"

namespace torq::service {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompany = "SVC";
const Date kDay = Date::fromYmd(2025, 3, 14);

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

// Blank cells become 0. std::stoi skips leading blanks and stops at trailing ones, so both " 1 "
// and "30 " convert; a cell with no number in it would throw.
std::vector<int> dayCells(const CalendarMonth& m) {
    std::vector<int> out;
    for (const std::string& c : m.cells) out.push_back(c == "   " ? 0 : std::stoi(c));
    return out;
}

TEST(Calendar, MonthsStartOnTheirRealWeekdayAndFillTheirCells) {
    const CalendarMonth march = calc_calendar(3, 2025);
    EXPECT_EQ("MARCH", march.monthName);
    EXPECT_EQ("2025", march.year);
    // Weekdays run from 1 for Sunday to 7 for Saturday. Day n therefore sits at index weekday + n
    // - 2: with 7, day 1 is at index 6 and day 30 at 35.
    EXPECT_EQ(7, calendarFirstWeekday(3, 2025));
    EXPECT_EQ("   ", march.cells[5]);
    EXPECT_EQ(" 1 ", march.cells[6]);   // the last cell of week 1
    EXPECT_EQ("30 ", march.cells[35]);  // Sunday of week 6
    EXPECT_EQ("31 ", march.cells[36]);
    EXPECT_EQ("   ", march.cells[37]);

    // February 2026 begins on a Sunday and has 28 days, so it fills exactly four rows from index 0
    // and leaves the last 14 cells blank.
    const std::vector<int> february = dayCells(calc_calendar(2, 2026));
    for (int i = 0; i < 42; ++i) EXPECT_EQ(i < 28 ? i + 1 : 0, february[size_t(i)]) << i;
    EXPECT_EQ(2, calendarFirstWeekday(1, 2024));  // Monday

    // Century years are leap years only when 400 divides them, so 2000 has 29 days while 1900 and
    // 2100 have 28.
    const struct {
        int year, days;
    } februaries[] = {{2000, 29}, {1900, 28}, {2100, 28}, {2024, 29}, {2025, 28}};
    for (const auto& f : februaries) {
        EXPECT_EQ(f.days, calendarMonthLength(2, f.year)) << f.year;
        const std::vector<int> cells = dayCells(calc_calendar(2, f.year));
        EXPECT_EQ(f.days, *std::max_element(cells.begin(), cells.end())) << f.year;
    }
    // Every month of three centuries against the calendar itself.
    for (int year = 1900; year <= 2100; ++year)
        for (int month = 1; month <= 12; ++month) {
            const Date first = Date::fromYmd(year, month, 1);
            // ASSERT stops at the first wrong month; a broken rule would otherwise report up to
            // 2412 of them.
            ASSERT_EQ(first.dayOfWeek(), calendarFirstWeekday(month, year)) << year << "-" << month;
            // The month's last day is found by stepping to the first of the next month and back
            // one day, which needs no table of lengths.
            ASSERT_EQ(first.addMonths(1).addDays(-1).day(), calendarMonthLength(month, year))
                << year << "-" << month;
        }
}

TEST(Calendar, MonthButtonsCrossTheYearAndCellsGiveTheirDate) {
    // Both variables are passed by reference and changed in place, so January steps back to
    // December of the year before.
    int month = 1, year = 2025;
    calendarPreviousMonth(month, year);
    EXPECT_EQ(12, month);
    EXPECT_EQ(2024, year);
    month = 12, year = 2025;
    calendarNextMonth(month, year);
    EXPECT_EQ(1, month);
    EXPECT_EQ(2026, year);
    EXPECT_EQ(Date::fromYmd(2025, 3, 15), calendarCellDate("15 ", 3, 2025));
    // A blank cell gives an empty date, which a caller must check for before using it as a day.
    EXPECT_TRUE(calendarCellDate("   ", 3, 2025).isEmpty());
}

// Each test gets its own database in a fresh temporary directory, a set of bays and a user at
// SOUTH. Tests may change bays_ and context_ freely, since gtest builds a new fixture object for
// each one.
class ScheduleListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "torq-schedule-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string's own buffer, so they must end the
        // pattern, and root_ can be taken only afterwards.
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        root_ = pattern;
        // The catalogue gathers the shell, counter, customer and service tables before the
        // installation is built from it.
        auto catalogue = std::make_shared<db::Catalogue>();
        shell::declareTables(*catalogue);
        shell::declareCounterTables(*catalogue);
        customers::declareTables(*catalogue);
        declareTables(*catalogue);
        installation_.emplace(root_, catalogue, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        // The session is built on the location and the location on the installation, so TearDown
        // releases them in the reverse order, before the directory is deleted.
        session_ = std::make_unique<db::Session>(*location_);
        bays_.resize(kBays);
        for (int i = 0; i < kBays; ++i) {
            bays_[size_t(i)].number = i + 1;
            // Bay numbers start at 1 and the vector at 0, so index 4 is bay 5 and index 5 is bay
            // 6.
            bays_[size_t(i)].inUse = i != 4;  // bay 5 is not in use
        }
        bays_[5].location = "NORTH";  // bay 6 serves another location
        context_.company = kCompany;
        context_.userLocation = "SOUTH";
    }
    void TearDown() override {
        session_.reset();
        location_.reset();
        installation_.reset();
        // With an error code, remove_all reports a failed deletion without throwing, so leftover
        // files do not fail a test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    long long appointment(int bay, const char* time, db::FieldValues fields, Date date = kDay) {
        db::Cursor& c = session_->use("ap002", "seed");
        db::FieldValues v = {{"ap200", text(kCompany)},
                             {"ap201", Value::date(date)},
                             {"ap202", whole(bay)},
                             {"ap203", text(time)},
                             {"ap219", whole(30)}};
        v.insert(v.end(), fields.begin(), fields.end());
        c.append(v);
        // The record number is read while the cursor still stands on the new row; closing "seed"
        // then frees the alias for the next helper call. Tests use the number to tell which
        // appointment a line belongs to.
        const long long row = c.recno();
        session_->close("seed");
        return row;
    }
    void put(const char* table, const db::FieldValues& values) {
        session_->use(table, "seed").append(values);
        session_->close("seed");
    }
    std::vector<ScheduleLine> list(const char* mode, Date day = kDay) {
        return get_schedule_list(*session_, context_, bays_, day, mode);
    }

    fs::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
    std::vector<Bay> bays_;
    ScheduleListContext context_;
};

TEST_F(ScheduleListTest, TheDaysAppointmentsByTimeWithTheirLinesAndSeparators) {
    put("cu001", {{"cu100", text(kCompany)},
                  {"cu1d9", text("C1")},
                  {"cu145", whole(2015)},
                  {"cu146", text("FORD ")},
                  {"cu147", text("FOCUS")},
                  {"cu148", text("SE")},
                  {"cu160", Value::date(Date::fromYmd(2025, 4, 2))}});
    put("cu004", {{"cu400", text(kCompany)}, {"cu401", text("C1")}, {"cu413", text("B")}});
    // Customer C2 has a delivery date but no cu004 row, so its delivery line ends at the date,
    // while C1's "B" there adds "(Afternoon)".
    put("cu001", {{"cu100", text(kCompany)},
                  {"cu1d9", text("C2")},
                  {"cu160", Value::date(Date::fromYmd(2025, 5, 6))}});
    // The latest appointment is stored first, so the expected order can come only from sorting by
    // time.
    const long long late = appointment(2, "14:00",
                                       {{"ap205", text("ANN")},
                                        {"ap206", text("B.")},
                                        {"ap207", text("LEE ")},
                                        {"ap221", text("C1")},
                                        {"ap217", text("  RATTLE  ")}});
    // With ap204 and ap223 filled, the first line shows them and the name in ap207 is left out. It
    // is also the one appointment marked closed, through ap222.
    const long long stock = appointment(7, "08:00",
                                        {{"ap204", text("VIN123 ")},
                                         {"ap223", text("S55")},
                                         {"ap207", text("IGNORED")},
                                         {"ap212", whole(0)},
                                         {"ap213", text("GMC")},
                                         {"ap222", Value::logical(true)}});
    const long long noDeal =
        appointment(3, "09:30", {{"ap207", text("KIM")}, {"ap221", text("C2")}});
    appointment(5, "10:00", {{"ap207", text("UNUSED BAY")}});
    appointment(6, "10:00", {{"ap207", text("OTHER LOCATION")}});
    appointment(2, "09:00", {{"ap207", text("TOMORROW")}}, kDay.addDays(1));

    // Lines of an appointment carry its row number and separators carry 0. The time stands on the
    // first line only. The year shows as two digits, 2015 as "15" and 0 as " 0", and empty vehicle
    // fields still leave their blanks.
    const std::vector<ScheduleLine> day = {
        {"08:00", "VIN123 - S55", stock},
        {"", " 0 GMC  ", stock},
        {"", "", 0},
        {"09:30", " KIM", noDeal},
        {"", " 0   ", noDeal},
        {"", "Delivery ON: 05/06/2025", noDeal},
        {"", "", 0},
        {"14:00", "ANN B. LEE", late},
        {"", "15 FORD FOCUS SE", late},
        {"", "RATTLE", late},
        {"", "Delivery ON: 04/02/2025 (Afternoon)", late},
        {"", "", 0},
    };
    EXPECT_EQ(day, list("DAY"));
    EXPECT_EQ(day, list("ALL"));
    // The closed appointment is the earliest and takes three lines, so the first three entries are
    // the closed list and the rest the open one. Seeding anything before 08:00 would shift this
    // split.
    const std::vector<ScheduleLine> closed(day.begin(), day.begin() + 3);
    EXPECT_EQ(closed, list("CLOSED"));
    const std::vector<ScheduleLine> open(day.begin() + 3, day.end());
    EXPECT_EQ(open, list("OPEN"));
    EXPECT_TRUE(list("DAY", kDay.addDays(2)).empty());

    // A user of every location also sees bay 6.
    context_.userLocation = "";
    // Bay 6 adds three lines: name, vehicle and separator. Bay 5 stays out, because a bay not in
    // use is skipped whatever the user's location.
    EXPECT_EQ(day.size() + 3, list("DAY").size());
}

TEST_F(ScheduleListTest, ClosingByTheDoubleClickTakesTheAppointmentOutOfTheOpenList) {
    const long long row = appointment(2, "09:00", {{"ap207", text("SMITH")}});
    // The argument is the present state, so an open appointment (false) asks about closing.
    EXPECT_EQ("DO YOU WISH TO CHANGE SERVICE APPOINTMENT AS CLOSED?", toggleQuestion(false));
    EXPECT_EQ("DO YOU WISH TO CHANGE SERVICE APPOINTMENT AS OPEN?", toggleQuestion(true));
    // One appointment with no customer link or remark makes three lines: name, vehicle and
    // separator.
    EXPECT_EQ(3u, list("OPEN").size());
    ASSERT_TRUE(setAppointmentClosed(*session_, row, true));
    EXPECT_TRUE(list("OPEN").empty());
    EXPECT_EQ(3u, list("DAY").size());
    ASSERT_TRUE(setAppointmentClosed(*session_, row, false));
    EXPECT_EQ(3u, list("OPEN").size());
    // Only one appointment was stored, so row + 10 matches no record and the call reports false.
    EXPECT_FALSE(setAppointmentClosed(*session_, row + 10, true));
}

}  // namespace
}  // namespace torq::service
