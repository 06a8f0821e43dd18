// Where a repair order belongs, the names of the generations, the readers
// of one year and of all history, and the making of a year's archive set.
#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "service/ro_generations.h"
#include "support/service_fixture.h"

namespace torq::service {
namespace {

using testing::kCurrentYear;

// The optional is dereferenced unchecked, so the year must lie between 1991 and the year before
// kCurrentYear. For any other year ArchiveYear::of gives an empty optional.
Generation setOf(int year) {
    return Generation::archive(*ArchiveYear::of(year, kCurrentYear));
}

// A year's set takes a repair order only when its status is not blank, its posted mark is set and
// its closing date falls in 1991 to last year. A blank status wins over the other two and keeps
// the row current, while a closed row that misses one of them goes to history. For example "H",
// "*" and 2021-06-30 give the 2021 set, but the same row without "*" gives history.
TEST(Placement, FollowsStatusPostingAndClosingYear) {
    struct Case {
        const char* what;
        const char* status;
        const char* posted;
        Date closed;
        Generation expected;
    };
    const Date none;
    const Case cases[] = {
        {"open", "", "", none, Generation::current()},
        {"open with a closing date", " ", "*", Date::fromYmd(2020, 5, 1), Generation::current()},
        {"closed, posted, earlier year", "H", "*", Date::fromYmd(2021, 6, 30), setOf(2021)},
        {"last day of a year, posted later", "H", "*", Date::fromYmd(2023, 12, 31), setOf(2023)},
        {"first archive year", "H", "*", Date::fromYmd(1991, 1, 1), setOf(1991)},
        {"closed, unposted, earlier year", "H", "", Date::fromYmd(2019, 3, 3),
         Generation::history()},
        {"closed, posted, no closing date", "H", "*", none, Generation::history()},
        {"closed in 1990", "H", "*", Date::fromYmd(1990, 12, 31), Generation::history()},
        {"closed in 1985", "H", "*", Date::fromYmd(1985, 7, 7), Generation::history()},
        {"closed this year", "H", "*", Date::fromYmd(2024, 1, 1), Generation::history()},
        {"closing date after this year", "H", "*", Date::fromYmd(2025, 2, 2),
         Generation::history()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, placement(c.status, c.posted, c.closed, kCurrentYear)) << c.what;
}

// Both ends count: 1991 and 2023 are valid and their neighbours 1990 and 2024 are not. A year out
// of range, even a negative one, gives an empty optional rather than an exception.
TEST(ArchiveYears, AreTheYearsFrom1991ToLastYear) {
    const std::pair<int, bool> cases[] = {{1990, false},  {1991, true},  {2023, true},
                                          {2024, false},  {2025, false}, {0, false},
                                          {-2023, false}, {99999, false}};
    for (const auto& [year, valid] : cases)
        EXPECT_EQ(valid, ArchiveYear::of(year, kCurrentYear).has_value()) << year;
}

// An archive name ends in its year, so 2023 and Parts give oe3h2023, while the history and current
// names keep a three-digit number, as in oe003h and oe004.
TEST(ArchiveYears, NameTheFourTablesOfTheirSet) {
    const Generation set = setOf(2023);
    EXPECT_EQ("oe1h2023", set.table(RoTable::Header));
    EXPECT_EQ("oe2h2023", set.table(RoTable::Labour));
    EXPECT_EQ("oe3h2023", set.table(RoTable::Parts));
    EXPECT_EQ("oe4h2023", set.table(RoTable::Products));
    EXPECT_EQ("oe003h", Generation::history().table(RoTable::Parts));
    EXPECT_EQ("oe004", Generation::current().table(RoTable::Products));
}

class GenerationsTest : public testing::ServiceTest {};

TEST_F(GenerationsTest, AnArchiveSetHasTheLayoutAndTagsOfTheHistoryTables) {
    // Shows that the set is absent at the start, so the later finding can only come from
    // ensureArchiveSet.
    EXPECT_FALSE(generationExists(*session_, setOf(2023)));
    ensureArchiveSet(*session_, *ArchiveYear::of(2023, kCurrentYear));
    reopen();
    ASSERT_TRUE(generationExists(*session_, setOf(2023)));
    for (RoTable t : kRoTables) {
        // The declared history table is the yardstick: each made table must match it in field
        // order, name, type, width, decimals and tags.
        const db::TableDecl* twin =
            catalogue_->find(db::DatabaseKind::Company, Generation::history().table(t));
        db::TableDecl made;
        // Fatal on failure, because the comparisons below need the structure that findTable fills
        // in.
        ASSERT_TRUE(location_->companyDatabase()->findTable(setOf(2023).table(t), made));
        EXPECT_EQ(twin->fields.size(), made.fields.size());
        for (size_t i = 0; i < made.fields.size(); ++i) {
            EXPECT_EQ(twin->fields[i].name, made.fields[i].name);
            EXPECT_EQ(twin->fields[i].type, made.fields[i].type);
            EXPECT_EQ(twin->fields[i].width, made.fields[i].width);
            EXPECT_EQ(twin->fields[i].decimals, made.fields[i].decimals);
        }
        EXPECT_EQ(twin->tags, made.tags);
    }
    // A second call, or a set partly made before a crash, adds what is missing.
    session_->use("oe3h2023");
    session_->close("oe3h2023");
    EXPECT_NO_THROW(ensureArchiveSet(*session_, *ArchiveYear::of(2023, kCurrentYear)));
    // The set is made outside a unit of work.
    db::Session::Transaction unit(*session_);
    // No 2022 set exists yet, so this call would have to create tables. The open transaction makes
    // it throw, which is why callers must make the set before they begin their unit of work.
    EXPECT_THROW(ensureArchiveSet(*session_, *ArchiveYear::of(2022, kCurrentYear)), db::DbError);
}

// The reader starts with history and goes back year by year from the one before the current year.
// With 2023 and 2021 made, it misses 2022 and stops there, so 2021 is left out although its set
// exists. For 2030 it already misses 2029 and returns history alone.
TEST_F(GenerationsTest, TheAllHistoryReaderStopsAtTheFirstMissingSet) {
    ensureArchiveSet(*session_, *ArchiveYear::of(2023, kCurrentYear));
    ensureArchiveSet(*session_, *ArchiveYear::of(2021, kCurrentYear));  // beyond the gap
    // The order matters too, as the vectors are compared element by element: history first, then
    // the newest set.
    const std::vector<Generation> expected = {Generation::history(), setOf(2023)};
    EXPECT_EQ(expected, allHistoryGenerations(*session_, kCurrentYear));
    // Without any set, only history.
    EXPECT_EQ(std::vector<Generation>{Generation::history()},
              allHistoryGenerations(*session_, 2030));
}

// One year gives exactly one generation. Its own set is used only when the year can have one and
// the set has been made; otherwise the reader is sent to history without an error.
TEST_F(GenerationsTest, TheOneYearReaderFallsBackToHistory) {
    ensureArchiveSet(*session_, *ArchiveYear::of(2023, kCurrentYear));
    const std::pair<int, Generation> cases[] = {
        {2024, Generation::history()},  // the current year
        {2023, setOf(2023)},
        {2022, Generation::history()},  // its set is missing
        {1990, Generation::history()},  // names no set
        {2026, Generation::history()}};
    for (const auto& [year, expected] : cases)
        EXPECT_EQ(expected, yearGeneration(*session_, year, kCurrentYear)) << year;
}

}  // namespace
}  // namespace torq::service
