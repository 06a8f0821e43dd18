// The T4 corrections: a T4 made with zeros on opening and never for an
// employee no longer on file, a save refused over another user's change and
// over a deleted T4, deleting, stepping by employee, and the employment
// income of the four 2020 periods.
#include "payroll/t4_corrections.h"

#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "support/t4_fixture.h"

namespace torq::payroll::testing {
namespace {

Value m(const char* text) {
    return Value::numeric(money(text));
}

class T4CorrectionsTest : public T4Test {};

TEST_F(T4CorrectionsTest, OpeningMakesAT4OfZerosOnceAndNoneForAnEmployeeNotOnFile) {
    const auto opened = openT4(*session_, kCompany, 2024, kFirst);
    ASSERT_TRUE(opened);
    EXPECT_EQ("ANNE B. ROY" + std::string(33 - 11, ' '), opened->name);
    EXPECT_FALSE(hasAmounts(opened->t4));
    EXPECT_TRUE(openT4(*session_, kCompany, 2024, kFirst));
    EXPECT_EQ(1, liveT4s(2024));
    EXPECT_FALSE(openT4(*session_, kCompany, 2024, "000999"));
    EXPECT_EQ(1, liveT4s(2024));
    // Another running copy opening the same T4 finds the one made.
    auto other = newSession();
    EXPECT_TRUE(openT4(*other, kCompany, 2024, kFirst));
    EXPECT_EQ(1, liveT4s(2024));
}

TEST_F(T4CorrectionsTest, SaveWritesOverTheT4AsLoadedAndRefusesAnotherUsersChange) {
    putT4(kFirst, 2024, {{"pya07", m("100.00")}, {"pya15", m("4.00")}, {"pya03", m("40.00")}});
    const T4Amounts loaded = openT4(*session_, kCompany, 2024, kFirst)->t4;
    T4Amounts edited = loaded;
    edited.pya30 = money("500.005");
    edited.pya44 = "RPP0000001";
    edited.pya50 = "2";
    edited.pya03 = money("99.00");  // the hours have no box: not written
    ASSERT_EQ(T4Save::Saved, saveT4(*session_, loaded, edited));
    T4Amounts stored = *t4(kFirst, 2024);
    EXPECT_EQ("500.01", stored.pya30.toString(2));
    EXPECT_EQ("RPP0000001", stored.pya44);
    EXPECT_EQ("2", stored.pya50);
    EXPECT_EQ("40.00", stored.pya03.toString(2));
    EXPECT_EQ("4.00", stored.pya15.toString(2));

    // Another user saves first: the second save over the old row is refused.
    auto other = newSession();
    T4Amounts theirs = stored;
    theirs.pya16 = money("12.00");
    ASSERT_EQ(T4Save::Saved, saveT4(*other, stored, theirs));
    T4Amounts mine = stored;
    mine.pya17 = money("34.00");
    EXPECT_EQ(T4Save::ChangedByAnother, saveT4(*session_, stored, mine));
    EXPECT_EQ("12.00", t4(kFirst, 2024)->pya16.toString(2));
    EXPECT_EQ("0.00", t4(kFirst, 2024)->pya17.toString(2));

    // Deleted meanwhile: nothing is made again.
    const T4Amounts now = *t4(kFirst, 2024);
    ASSERT_TRUE(deleteT4(*other, kCompany, 2024, kFirst));
    EXPECT_EQ(T4Save::Gone, saveT4(*session_, now, now));
    EXPECT_EQ(0, liveT4s(2024));
    // Opened again, the T4 is made afresh with zeros.
    const auto again = openT4(*session_, kCompany, 2024, kFirst);
    ASSERT_TRUE(again);
    EXPECT_FALSE(hasAmounts(again->t4));
}

TEST_F(T4CorrectionsTest, TheArrowsStepThroughTheYearsLiveT4sByEmployee) {
    putT4("000100", 2024);
    putT4(kFirst, 2024);
    putT4(kSecond, 2024);
    putT4("000103", 2024);
    putT4(kFirst, 2023);
    putT4(kFirst, 2025);
    putT4("000050", 2024, {}, kOtherCompany);
    deleteT4(*session_, kCompany, 2024, kSecond);
    const struct {
        const char* from;
        bool forward;
        const char* to;  // "" past the first or last
    } cases[] = {{kFirst, true, "000103"},  {"000103", false, kFirst}, {"000103", true, ""},
                 {"000100", false, ""},     {kFirst, false, "000100"}, {kSecond, true, "000103"}};
    for (const auto& c : cases) {
        const auto next = neighbourT4(*session_, kCompany, 2024, c.from, c.forward);
        EXPECT_EQ(c.to, next.value_or("")) << c.from << (c.forward ? " forward" : " back");
    }
}

TEST_F(T4CorrectionsTest, PeriodIncomesFollowTheDepositDateWithBothEndsCounted) {
    const db::FieldValues pay = {{"py515", m("100.00")}, {"py544", m("1.00")},
                                 {"py545", m("2.00")},   {"py506", m("3.00")},
                                 {"py507", m("4.00")},   {"py546", m("5.00")},
                                 {"py547", m("6.00")},   {"py521", m("7.00")},
                                 {"py523", m("8.00")},   {"py525", m("9.00")},
                                 {"py522", m("500.00")}, {"py524", m("500.00")}};  // not income
    for (const Date d : {Date::fromYmd(2020, 3, 14), Date::fromYmd(2020, 3, 15),
                         Date::fromYmd(2020, 5, 9), Date::fromYmd(2020, 5, 10),
                         Date::fromYmd(2020, 8, 29), Date::fromYmd(2020, 9, 26),
                         Date::fromYmd(2020, 9, 27)})
        addHistory(kFirst, d, pay);
    addHistory(kFirst, Date::fromYmd(2020, 7, 4), {{"py515", m("1.00")}, {"py548", Value::character("V")}});
    addHistory(kFirst, Date::fromYmd(2021, 5, 9), pay);
    const auto periods = periodIncomes(*session_, kCompany, 2020, kFirst);
    ASSERT_TRUE(periods);
    EXPECT_EQ("290.00", (*periods)[0].toString(2));  // 15 March and 9 May
    EXPECT_EQ("145.00", (*periods)[1].toString(2));  // 10 May
    EXPECT_EQ("145.00", (*periods)[2].toString(2));  // 29 August
    EXPECT_EQ("145.00", (*periods)[3].toString(2));  // 26 September; the 27th in none
    const auto later = periodIncomes(*session_, kCompany, 2021, kFirst);
    ASSERT_TRUE(later);
    for (const Decimal& d : *later) EXPECT_TRUE(d.isZero());
    EXPECT_FALSE(periodIncomes(*session_, kCompany, 2020, "000999"));
}

}  // namespace
}  // namespace torq::payroll::testing
