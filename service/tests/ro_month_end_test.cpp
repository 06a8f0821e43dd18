// The month end's passes over the repair-order generations: each document
// ends where the placement rule puts it, progress is shown, and a run
// interrupted midway is carried on by the next.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/cursor.h"
#include "service/repair_orders.h"
#include "service/ro_month_end.h"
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

Generation setOf(int year) {
    return Generation::archive(*ArchiveYear::of(year, kCurrentYear));
}

class RoMonthEndTest : public testing::ServiceTest {};

TEST_F(RoMonthEndTest, EachDocumentEndsWhereThePlacementRulePutsIt) {
    struct Case {
        const char* what;
        const char* number;
        Date closed;
        bool posted;
        Generation from;
        const char* expected;
    };
    const Case cases[] = {
        {"closed on the last day of a year, posted later", "1", Date::fromYmd(2023, 12, 31), true,
         Generation::history(), "2023"},
        {"closed, posted, still current", "2", Date::fromYmd(2022, 6, 1), true,
         Generation::current(), "2022"},
        {"closed, unposted, earlier year", "3", Date::fromYmd(2021, 3, 3), false,
         Generation::history(), "history"},
        {"closed, unposted, still current", "4", Date::fromYmd(2021, 3, 3), false,
         Generation::current(), "history"},
        {"no closing date", "5", Date(), true, Generation::history(), "history"},
        {"closed in 1990", "6", Date::fromYmd(1990, 12, 31), true, Generation::history(),
         "history"},
        {"closed this year", "7", Date::fromYmd(2024, 1, 2), true, Generation::current(),
         "history"},
        {"in the set of the wrong year", "8", Date::fromYmd(2021, 7, 7), true, setOf(2022), "2021"},
        {"this year's, in an archive set", "9", Date::fromYmd(2024, 2, 2), true, setOf(2023),
         "history"},
        {"in the right set", "10", Date::fromYmd(2022, 8, 8), true, setOf(2022), "2022"},
    };
    for (int year : {2021, 2022, 2023}) ensureArchiveSet(*session_, *ArchiveYear::of(year, 2024));
    for (const Case& c : cases)
        writeDocument(*session_, closedDocument(c.number, c.closed, c.posted), c.from);
    testing::TestDocument open = closedDocument("11", Date(), false);
    open.header[1].second = Value::character("");
    writeDocument(*session_, open);
    // Another company's documents are not this month end's.
    writeDocument(*session_, closedDocument("1", Date::fromYmd(2023, 12, 31), true),
                  Generation::history(), kOtherCompany);

    const RoMonthEndResult result = runRoMonthEnd(*session_, context());
    EXPECT_EQ(3, result.closedOut);
    EXPECT_EQ(2, result.archived);
    EXPECT_EQ(2, result.refiled);
    const std::vector<Generation> read = {Generation::history(), setOf(2023), setOf(2022),
                                          setOf(2021)};
    EXPECT_EQ(read, result.generationsRead);
    reopen();
    for (const Case& c : cases)
        EXPECT_EQ((Where{{c.expected, {1, 2, 2, 2}}}), whereIs(*session_, c.number)) << c.what;
    EXPECT_EQ((Where{{"current", {1, 2, 2, 2}}}), whereIs(*session_, "11"));
    EXPECT_EQ((Where{{"history", {1, 2, 2, 2}}}),
              whereIs(*session_, "1", kCurrentYear, kOtherCompany));

    // Any number of month ends later the unposted one stays, and can be voided.
    for (int i = 0; i < 2; ++i) {
        const RoMonthEndResult again = runRoMonthEnd(*session_, context());
        EXPECT_EQ(0, again.closedOut + again.archived + again.refiled);
    }
    EXPECT_EQ((Where{{"history", {1, 2, 2, 2}}}), whereIs(*session_, "3"));
    EXPECT_EQ(VoidOutcome::Voided, voidDocument(*session_, kCompany, "3"));
}

TEST_F(RoMonthEndTest, TheThirdPassEndsAtTheFirstMissingSet) {
    ensureArchiveSet(*session_, *ArchiveYear::of(2021, kCurrentYear));
    writeDocument(*session_, closedDocument("1", Date::fromYmd(2020, 1, 1), true), setOf(2021));
    const RoMonthEndResult result = runRoMonthEnd(*session_, context());
    EXPECT_EQ(std::vector<Generation>{Generation::history()}, result.generationsRead);
    EXPECT_EQ((Where{{"2021", {1, 2, 2, 2}}}), whereIs(*session_, "1"));
}

TEST_F(RoMonthEndTest, TheSecondAndThirdPassesShowTheirProgressOfTheWholeTable) {
    for (int n = 1; n <= 4; ++n)
        writeDocument(*session_,
                      closedDocument(std::to_string(n), Date::fromYmd(2023, n, 1), n % 2 == 0),
                      Generation::history());
    // Another company's document counts in the table's rows, never in the walk.
    writeDocument(*session_, closedDocument("9", Date::fromYmd(2023, 5, 1), false),
                  Generation::history(), kOtherCompany);
    std::vector<std::string> shown;
    runRoMonthEnd(*session_, context(), [&](const std::string& text, int) { shown.push_back(text); });
    // Pass 2 walks the company's four history rows of five, moving rows 2
    // and 4; pass 3 walks the two left in history (the table still holds
    // five rows, two marked deleted), then the 2023 set's two rows.
    const std::vector<std::string> expected = {"Percent complete: 0%",  "Percent complete: 40%",
                                               "Percent complete: 80%", "Percent complete: 0%",
                                               "Percent complete: 40%", "Percent complete: 0%",
                                               "Percent complete: 100%"};
    EXPECT_EQ(expected, shown);
}

TEST_F(RoMonthEndTest, ARunInterruptedMidwayIsCarriedOnByTheNext) {
    constexpr int kDocuments = 30;
    for (int n = 1; n <= kDocuments; ++n) {
        const Date closed = Date::fromYmd(2021 + n % 3, 1 + n % 12, 1 + n % 28);
        // A third current, the rest in history; two thirds of them posted.
        writeDocument(*session_, closedDocument(std::to_string(n), closed, n % 3 != 0, 1 + n % 3),
                      n % 3 == 1 ? Generation::current() : Generation::history());
    }
    // The progress display fails partway through the second pass, as a run
    // broken off there would end.
    int shown = 0;
    EXPECT_THROW(runRoMonthEnd(*session_, context(),
                               [&](const std::string&, int) {
                                   if (++shown == 3) throw std::runtime_error("interrupted");
                               }),
                 std::runtime_error);
    reopen();
    int archivedBefore = 0;
    for (const auto& [number, where] : testing::census(*session_)) {
        ASSERT_EQ(1u, where.size()) << number;
        if (where.begin()->first != "history" && where.begin()->first != "current")
            ++archivedBefore;
    }
    EXPECT_LT(0, archivedBefore);
    const RoMonthEndResult rest = runRoMonthEnd(*session_, context());
    EXPECT_EQ(0, rest.closedOut);  // the first pass had finished
    EXPECT_LT(0, rest.archived);
    reopen();
    const testing::Census after = testing::census(*session_);
    for (int n = 1; n <= kDocuments; ++n) {
        const int lines = 1 + n % 3;
        const std::string expected =
            n % 3 != 0 ? std::to_string(2021 + n % 3) : std::string("history");
        EXPECT_EQ((Where{{expected, {1, lines, lines, lines}}}),
                  after.at(documentNumber(std::to_string(n))))
            << n;
    }
}

}  // namespace
}  // namespace torq::service
