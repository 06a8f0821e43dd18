// The direct cheque's face: the address block, the memo, the stub lines,
// and the date test against the chosen fiscal period with its message.
#include "payables/direct_cheque_print.h"

#include <gtest/gtest.h>

namespace torq::payables {
namespace {

// Amounts come from text so that they are exact decimals; 1250.5 is written with one place below
// to show that the stub prints two.
Decimal money(const char* text) {
    return Decimal::parse(text);
}

TEST(DirectChequeFace, TheAddressBlockPutsTheCityLineUnderTheLastAddressLine) {
    struct Case {
        DirectChequeAddress address;
        std::array<std::string, 3> block;
    };
    // Parts are trimmed first, so a second address line of spaces counts as blank and the city
    // line moves up a row. A blank first line keeps its row: HULL alone lands in the second.
    // Province and postal code each bring three trailing spaces when present, which is why "ON   "
    // and "K1A 0B1   " end in blanks.
    const Case cases[] = {
        {{" 1 DEPOT RD ", "UNIT 4", " OTTAWA ", "ON", "K1A 0B1"},
         {"1 DEPOT RD", "UNIT 4", "OTTAWA, ON   K1A 0B1   "}},
        {{"1 DEPOT RD", "  ", "OTTAWA", "ON", "K1A 0B1"},
         {"1 DEPOT RD", "OTTAWA, ON   K1A 0B1   ", ""}},
        {{"1 DEPOT RD", "", "", "ON", ""}, {"1 DEPOT RD", "ON   ", ""}},
        // No comma is left hanging after a city with nothing after it.
        {{"", "", "HULL", "", ""}, {"", "HULL", ""}},
        {{"2 BAY ST", "", "TORONTO", " ", ""}, {"2 BAY ST", "TORONTO", ""}},
        {{}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address.address1 + "|" + c.address.city);
        EXPECT_EQ(c.block, directChequeAddressBlock(c.address));
    }
}

TEST(DirectChequeFace, AStubLineShowsTheControlNumberOnlyWhenTheDescriptionLacksIt) {
    struct Case {
        DirectChequeStubLine line;
        const char* text;
    };
    // The control number follows " :" unless the description already contains it, as RECON S100
    // does. The sign is dropped, so -40.00 prints as $40.00, and an empty description still leaves
    // its separators in place.
    const Case cases[] = {
        {{"4000    ", " RENT ", "", money("60")}, "(4000) RENT  -  $60.00"},
        {{"1410", "USED CAR", " S100 ", money("1250.5")}, "(1410) USED CAR :S100  -  $1250.50"},
        {{"1410", "RECON S100", "S100", money("10.00")}, "(1410) RECON S100  -  $10.00"},
        {{"4010", "REFUND", "", money("-40.00")}, "(4010) REFUND  -  $40.00"},
        {{"4010", "", "", money("0")}, "(4010)   -  $0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, directChequeStubLine(c.line));
    // A carriage return ends each line, the last included, and joins nothing when there are no
    // lines.
    EXPECT_EQ(
        "(4000) RENT  -  $60.00\r(4010) FEES  -  $40.00\r",
        directChequeStub({{"4000", "RENT", "", money("60")}, {"4010", "FEES", "", money("40")}}));
    EXPECT_EQ("", directChequeStub({}));
}

TEST(DirectChequeFace, TheMemoIsTrimmedAndCutAtSixty) {
    EXPECT_EQ("MARCH RENT", directChequeMemo("  MARCH RENT  "));
    // Trimming has to come before the cut: cutting the space and 70 letters at sixty first would
    // leave only 59 letters.
    EXPECT_EQ(std::string(60, 'M'), directChequeMemo(" " + std::string(70, 'M')));
}

TEST(DirectChequeFace, TheDateMustLieInThePeriodsMonthOfTheChosenYear) {
    // With a year ending in December 2024, period 3 is March: of 2024 for CY, 2023 for LY and 2025
    // for FY.
    const std::optional<shell::FiscalCalendar> calendar = shell::FiscalCalendar(12, 2024);
    struct Case {
        const char* name;
        const char* year;
        int period;
        Date date;
        bool conflicts;
    };
    const Case cases[] = {
        {"March 2024", "CY", 3, Date::fromYmd(2024, 3, 15), false},
        {"April 2024", "CY", 3, Date::fromYmd(2024, 4, 1), true},
        {"a year out", "CY", 3, Date::fromYmd(2023, 3, 15), true},
        {"previous year", "LY", 3, Date::fromYmd(2023, 3, 31), false},
        {"previous year, this year's date", "LY", 3, Date::fromYmd(2024, 3, 15), true},
        {"future year", "FY", 3, Date::fromYmd(2025, 3, 1), false},
        {"empty date", "CY", 3, Date(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.conflicts, directChequeDateConflicts(calendar, c.year, c.period, c.date))
            << c.name;
    // A fiscal year ending in June: period 1 is July of the year before.
    EXPECT_FALSE(directChequeDateConflicts(shell::FiscalCalendar(6, 2024), "CY", 1,
                                           Date::fromYmd(2023, 7, 4)));
    // Without a calendar nothing can be confirmed, so even the date that passed above counts as a
    // conflict.
    EXPECT_TRUE(directChequeDateConflicts(std::nullopt, "CY", 3, Date::fromYmd(2024, 3, 15)));
}

TEST(DirectChequeFace, TheDateMessageStopsAClerkAndAsksTheSupervisor) {
    const ledger::LedgerMessage clerk = directChequeDateMessage(false);
    EXPECT_EQ(
        " :GENERAL LEDGER: \nYOU MAY NOT PROCEED DUE TO THE DATE SELECTED CONFLICTS WITH FISCAL "
        "PERIOD\n[UPDATE] MAY CAUSE RE-CONCILIATION DISCREPANCIES",
        clerk.text);
    EXPECT_EQ(16, clerk.icon);
    EXPECT_EQ("Warning", clerk.title);
    const ledger::LedgerMessage supervisor = directChequeDateMessage(true);
    // The supervisor reads the clerk's whole text with the question added at its end, so the two
    // must change together.
    EXPECT_EQ(clerk.text +
                  "\n\n[ USER-ID: {SUPERVISOR} HAS POSTING OPTION ]   DO YOU WANT TO CONTINUE "
                  "WITH UPDATE?",
              supervisor.text);
    EXPECT_EQ(48, supervisor.icon);
}

}  // namespace
}  // namespace torq::payables
