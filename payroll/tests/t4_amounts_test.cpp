// The T4 amounts: the yearly calculation field by field over a history of
// three employees and two years, the valid rows, the rounding of the sums,
// the three cases of an existing T4, the unique key over live rows, the
// year a T4 screen opens on, the upgrade of a company of the earlier step,
// the choice of slips and the summary totals.
#include "payroll/t4_amounts.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "payroll/payroll_tables.h"
#include "payroll/t4_corrections.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/testing/earlier_catalogue.h"
#include "platform/testing/test_database.h"
#include "support/t4_fixture.h"

namespace torq::payroll::testing {
namespace {

constexpr const char* kThird = "000103";

Value m(const char* text) {
    return Value::numeric(money(text));
}
std::string s(const Decimal& d) {
    return d.toString(2);
}

class T4CalculationTest : public T4Test {};

TEST_F(T4CalculationTest, ScenarioHoursAtTwoRatesAndTheRowsThatDoNotCount) {
    const Date y2024 = Date::fromYmd(2024, 6, 7);
    // 40 hours at 1.0 x and 5 at 1.5 x at 20.00 with a salary of 950.00.
    addHistory(kFirst, y2024, {{"py513", m("40")}, {"py516", m("5")}, {"py514", m("20.00")},
                               {"py515", m("950.00")}});
    // Deposited in 2025 and marked void: neither counts.
    addHistory(kFirst, Date::fromYmd(2025, 1, 3), {{"py515", m("500.00")}});
    addHistory(kFirst, y2024, {{"py515", m("700.00")}, {"py548", Value::character("V")}});
    const T4CalculationResult r = calculateT4s(*session_, kCompany, 2024, false);
    EXPECT_EQ(2, r.written);
    EXPECT_EQ(2, r.made);
    auto first = t4(kFirst, 2024);
    ASSERT_TRUE(first);
    EXPECT_EQ("800.00", s(first->pya07));
    EXPECT_EQ("150.00", s(first->pya08));
    EXPECT_EQ("40.00", s(first->pya03));
    EXPECT_EQ("5.00", s(first->pya04));

    // A typed CPP and entered codes: kept without the overwrite box; with it
    // the CPP returns to the history's sum while the entered codes stay.
    addHistory(kFirst, y2024, {{"py536", m("55.55")}});
    {
        db::Cursor& c = session_->use("py00a", "edit");
        c.setOrder("PY00AA");
        ASSERT_TRUE(c.seek(t4Key(kCompany, 2024, kFirst)));
        c.replace({{"pya18", m("99.99")},
                   {"pya39", m("10.00")},
                   {"pya44", Value::character("RPP1234567")},
                   {"pya45", m("12.00")},
                   {"pya49", m("7.00")},
                   {"pya50", Value::character("3")}});
        session_->close("edit");
    }
    EXPECT_EQ(0, calculateT4s(*session_, kCompany, 2024, false).written);
    EXPECT_EQ("99.99", s(t4(kFirst, 2024)->pya18));
    EXPECT_EQ(2, calculateT4s(*session_, kCompany, 2024, true).written);
    first = t4(kFirst, 2024);
    EXPECT_EQ("55.55", s(first->pya18));
    EXPECT_EQ("10.00", s(first->pya39));
    EXPECT_EQ("RPP1234567", first->pya44);
    EXPECT_EQ("12.00", s(first->pya45));
    EXPECT_EQ("7.00", s(first->pya49));
    EXPECT_EQ("3", first->pya50);
    EXPECT_EQ(2, liveT4s(2024));
}

// Every summed field against its expression, over a fixture of three
// employees and two years: each source field of a row holds its own value.
TEST_F(T4CalculationTest, EverySummedFieldFollowsItsHistoryExpression) {
    append("py001", {{"py100", Value::character(kCompany)},
                     {"py101", Value::character(kThird)},
                     {"py123", Value::character("N")}});  // inactive: still taken
    db::FieldValues row;
    int n = 1;
    for (const char* f : {"py506", "py507", "py513", "py514", "py515", "py516", "py517", "py518",
                          "py521", "py522", "py523", "py524", "py525", "py526", "py527", "py528",
                          "py529", "py530", "py531", "py532", "py533", "py534", "py535", "py536",
                          "py537", "py538", "py539", "py540", "py541", "py542", "py544", "py545",
                          "py546", "py547", "py549", "py550", "py579", "py582", "py585", "py586",
                          "py577", "py580", "py584"})
        row.emplace_back(f, Value::numeric(Decimal::fromInt(n++)));
    for (const char* e : {kFirst, kThird}) {
        addHistory(e, Date::fromYmd(2023, 3, 1), row);
        addHistory(e, Date::fromYmd(2023, 9, 1), row);
        addHistory(e, Date::fromYmd(2022, 12, 30), row);  // the year before
    }
    addHistory(kFirst, Date::fromYmd(2023, 5, 1), row, kOtherCompany);
    calculateT4s(*session_, kCompany, 2023, false);
    EXPECT_EQ(3, liveT4s(2023));
    EXPECT_EQ(0, liveT4s(2023, kOtherCompany));
    const auto v = [&](const char* f) {
        for (const auto& [name, value] : row)
            if (name == f) return value.asDecimal();
        return Decimal();
    };
    const Decimal two = Decimal::fromInt(2);
    const Decimal rate = v("py514");
    const Decimal at15 = Decimal::fromScaled(15, 1) * v("py516") * rate;
    const Decimal at20 = two * v("py517") * rate;
    const Decimal at25 = Decimal::fromScaled(25, 1) * v("py518") * rate;
    const struct {
        Decimal T4Amounts::*field;
        const char* name;
        Decimal perRow;
    } cases[] = {
        {&T4Amounts::pya03, "pya03", v("py513")},
        {&T4Amounts::pya04, "pya04", v("py516")},
        {&T4Amounts::pya05, "pya05", v("py517")},
        {&T4Amounts::pya06, "pya06", v("py518")},
        {&T4Amounts::pya07, "pya07", v("py515") - (at15 + at20 + at25)},
        {&T4Amounts::pya08, "pya08", at15},
        {&T4Amounts::pya09, "pya09", at20},
        {&T4Amounts::pya10, "pya10", at25},
        {&T4Amounts::pya11, "pya11", v("py544")},
        {&T4Amounts::pya12, "pya12", v("py545")},
        {&T4Amounts::pya13, "pya13", v("py506")},
        {&T4Amounts::pya14, "pya14", v("py507")},
        {&T4Amounts::pya15, "pya15", v("py542")},
        {&T4Amounts::pya16, "pya16", v("py539") + v("py529")},
        {&T4Amounts::pya17, "pya17", v("py540") + v("py530")},
        {&T4Amounts::pya18, "pya18", v("py536")},
        {&T4Amounts::pya19, "pya19", v("py537")},
        {&T4Amounts::pya20, "pya20", v("py535")},
        {&T4Amounts::pya21, "pya21", v("py538")},
        {&T4Amounts::pya22, "pya22", v("py526")},
        {&T4Amounts::pya23, "pya23", v("py527") + v("py528")},
        {&T4Amounts::pya24, "pya24", v("py531")},
        {&T4Amounts::pya25, "pya25", v("py532")},
        {&T4Amounts::pya26, "pya26", v("py533")},
        {&T4Amounts::pya27, "pya27", v("py534") - v("py582")},
        {&T4Amounts::pya28, "pya28", v("py541")},
        {&T4Amounts::pya29, "pya29", v("py546")},
        {&T4Amounts::pya30, "pya30", v("py547")},
        {&T4Amounts::pya31, "pya31", v("py521")},
        {&T4Amounts::pya32, "pya32", v("py522")},
        {&T4Amounts::pya33, "pya33", v("py523")},
        {&T4Amounts::pya34, "pya34", v("py524")},
        {&T4Amounts::pya35, "pya35", v("py525")},
        {&T4Amounts::pya36, "pya36", v("py549")},
        {&T4Amounts::pya37, "pya37", v("py550")},
        {&T4Amounts::pya38, "pya38", v("py579")},
        {&T4Amounts::pya51, "pya51", v("py585")},
        {&T4Amounts::pya52, "pya52", v("py586")},
    };
    for (const char* e : {kFirst, kThird}) {
        const auto t = t4(e, 2023);
        ASSERT_TRUE(t) << e;
        for (const auto& c : cases)
            EXPECT_EQ(s(two * c.perRow), s((*t).*(c.field))) << e << " " << c.name;
        EXPECT_TRUE(hasAmounts(*t));
    }
    // The employee without pay in the year: a T4 of zeros, never printed.
    const auto none = t4(kSecond, 2023);
    ASSERT_TRUE(none);
    EXPECT_FALSE(hasAmounts(*none));
    EXPECT_TRUE(chooseT4Slips(*session_, kCompany, {2023, kSecond, T4SlipKind::T4, ""}).empty());
}

TEST_F(T4CalculationTest, TheDepositDateDecidesTheYearAndSumsAreRoundedOnlyWhenStored) {
    // Work of December deposited in January counts in the new year.
    addHistory(kFirst, Date::fromYmd(2025, 1, 2), {{"py515", m("300.00")}});
    // 1.5 x 0.33 x 20.01 = 9.90495 a row: 19.8099 for two, 19.81 stored.
    for (int i = 0; i < 2; ++i)
        addHistory(kSecond, Date::fromYmd(2025, 2, 1),
                   {{"py516", m("0.33")}, {"py514", m("20.01")}, {"py515", m("9.90")}});
    // A salary of 1,000.00 for 40 hours and 5 at 1.5 x at 20.00.
    addHistory(kFirst, Date::fromYmd(2025, 3, 1), {{"py513", m("40")}, {"py516", m("5")},
                                                   {"py514", m("20.00")}, {"py515", m("1000.00")}});
    // The second CPP contributions of the year.
    addHistory(kFirst, Date::fromYmd(2025, 12, 19), {{"py585", m("188.00")}});
    calculateT4s(*session_, kCompany, 2025, false);
    EXPECT_EQ("1150.00", s(t4(kFirst, 2025)->pya07));
    EXPECT_EQ("150.00", s(t4(kFirst, 2025)->pya08));
    EXPECT_EQ("188.00", s(t4(kFirst, 2025)->pya51));
    EXPECT_EQ("19.81", s(t4(kSecond, 2025)->pya08));
    EXPECT_EQ("-0.01", s(t4(kSecond, 2025)->pya07));  // 19.80 - 19.8099 = -0.0099
    EXPECT_FALSE(t4(kFirst, 2024));
}

TEST_F(T4CalculationTest, ADeletedT4IsMadeAgainAndTheKeyHoldsOneLiveRow) {
    calculateT4s(*session_, kCompany, 2024, false);
    ASSERT_TRUE(deleteT4(*session_, kCompany, 2024, kFirst));
    EXPECT_FALSE(t4(kFirst, 2024));
    EXPECT_EQ(1, calculateT4s(*session_, kCompany, 2024, false).made);
    EXPECT_TRUE(t4(kFirst, 2024));
    EXPECT_EQ(2, liveT4s(2024));
    EXPECT_EQ(3u, rows("py00a", true).size());  // the deleted row waits for the month-end
    // A second live row of one key is refused.
    try {
        putT4(kFirst, 2024);
        FAIL() << "a second T4 of the key was stored";
    } catch (const db::DbError& e) {
        EXPECT_EQ(db::err::kUniquenessViolated, e.number());
    }
}

TEST(T4Year, OpensOnThePreviousYearInJanuaryAndFebruary) {
    const struct {
        Date today;
        int year;
    } cases[] = {{Date::fromYmd(2025, 1, 1), 2024},
                 {Date::fromYmd(2025, 2, 15), 2024},
                 {Date::fromYmd(2024, 2, 29), 2023},
                 {Date::fromYmd(2025, 3, 1), 2025},
                 {Date::fromYmd(2025, 12, 31), 2025}};
    for (const auto& c : cases) EXPECT_EQ(c.year, defaultT4Year(c.today)) << c.today.toDtos();
}

TEST(T4Boxes, TheBox45CodeIsBlankOrOneToFive) {
    for (const char* good : {"", " ", "1", "5"}) EXPECT_TRUE(isDentalBenefitCode(good)) << good;
    for (const char* bad : {"0", "6", "A", "12"}) EXPECT_FALSE(isDentalBenefitCode(bad)) << bad;
}

// A company made before the T4 amounts were kept.
TEST(T4Schema, ACompanyOfTheEarlierStepOpensWithItsDataKeptAndTheT4Table) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("torq-t4-upgrade-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    auto now = payrollCatalogue();
    auto earlier = torq::testing::catalogueBefore(*now, kT4AmountsStep);
    ASSERT_EQ(kT4AmountsStep - 1, earlier->version(db::DatabaseKind::Company));
    {
        db::Installation installation(root, earlier, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        session.use("py005").append({{"py500", Value::character(kCompany)},
                                     {"py502", Value::character(kFirst)},
                                     {"py543", Value::date(Date::fromYmd(2024, 5, 3))},
                                     {"py515", m("123.45")}});
        session.use("py001").append(
            {{"py100", Value::character(kCompany)}, {"py101", Value::character(kFirst)}});
    }
    {
        db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
        db::Location location(installation, "LOC1");
        EXPECT_LE(kT4AmountsStep, location.companyDatabase()->schemaVersion());
        db::Session session(location);
        EXPECT_EQ(1, calculateT4s(session, kCompany, 2024, false).made);
        const auto t = readT4(session, kCompany, 2024, kFirst);
        ASSERT_TRUE(t);
        EXPECT_EQ("123.45", s(t->pya07));
    }
    std::filesystem::remove_all(root);
}

class T4SlipChoiceTest : public T4Test {};

// Which rows give a slip: amounts, the remittance option, the active list,
// the pay code by kind, one employee chosen, and a T4 whose employee left.
TEST_F(T4SlipChoiceTest, TheChoiceFollowsAmountsOptionActivityPayCodeAndKind) {
    const auto employee = [&](const char* number, const char* payCode, const char* active,
                              bool nonPayroll) {
        append("py001", {{"py100", Value::character(kCompany)},
                         {"py101", Value::character(number)},
                         {"py123", Value::character(active)},
                         {"py124", Value::character(payCode)},
                         {"py1g0", Value::logical(nonPayroll)}});
    };
    employee("000201", "O", "Y", false);  // pay code O: T4A
    employee("000202", "W", "N", false);  // inactive
    employee("000203", "W", "Y", true);   // left off the remittance form
    employee("000204", "W", "Y", false);  // only a registration number and periods
    putT4(kFirst, 2024, {{"pya07", m("100.00")}});
    putT4(kSecond, 2024, {{"pya45", m("1.00")}});
    putT4("000201", 2024, {{"pya13", m("50.00")}});
    putT4("000202", 2024, {{"pya52", m("2.00")}});
    putT4("000203", 2024, {{"pya07", m("9.00")}});
    putT4("000204", 2024, {{"pya44", Value::character("RPP")}, {"pya46", m("5.00")}});
    putT4("000299", 2024, {{"pya20", m("3.00")}});  // no longer on file
    putT4(kFirst, 2023, {{"pya07", m("1.00")}});
    const auto chosen = [&](const T4SlipChoice& c) {
        std::string out;
        for (const T4Slip& slip : chooseT4Slips(*session_, kCompany, c))
            out += (out.empty() ? "" : " ") + slip.t4.pya02;
        return out;
    };
    const struct {
        T4SlipChoice choice;
        const char* slips;
    } cases[] = {
        {{2024, "", T4SlipKind::T4, ""}, "000101 000102 000202 000299"},
        {{2024, "", T4SlipKind::T4A, ""}, "000201"},
        {{2024, "", T4SlipKind::T4, "Y"}, "000101 000102"},
        {{2024, "", T4SlipKind::T4, "N"}, "000202"},
        {{2024, "000201", T4SlipKind::T4, ""}, "000201"},   // one chosen: the ticked kind
        {{2024, "000101", T4SlipKind::T4A, ""}, "000101"},
        {{2024, "000203", T4SlipKind::T4, ""}, ""},         // never, even alone
        {{2024, "000204", T4SlipKind::T4, ""}, ""},         // no amounts
        {{2023, "", T4SlipKind::T4, ""}, "000101"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.slips, chosen(c.choice))
            << c.choice.year << " '" << c.choice.employee << "' " << int(c.choice.kind) << " '"
            << c.choice.active << "'";
    const auto slips = chooseT4Slips(*session_, kCompany, {2024, "000299", T4SlipKind::T4, ""});
    ASSERT_EQ(1u, slips.size());
    EXPECT_FALSE(slips[0].employee.onFile);
}

TEST_F(T4SlipChoiceTest, SummaryTotalsRoundTheEmployersEiPerSlipAndFollowTheProvince) {
    // 1.4 x 10.01 = 14.014 and 1.4 x 10.03 = 14.042: 14.01 + 14.04 per slip,
    // where 1.4 x 20.04 = 28.056 would give 28.06.
    putT4(kFirst, 2024, {{"pya07", m("1000.00")}, {"pya39", m("10.00")}, {"pya32", m("5.00")},
                         {"pya18", m("50.00")}, {"pya51", m("188.00")}, {"pya20", m("10.01")},
                         {"pya16", m("100.00")}, {"pya17", m("40.00")}, {"pya43", m("7.00")},
                         {"pya45", m("3.00")}});
    putT4(kSecond, 2024, {{"pya30", m("500.00")}, {"pya20", m("10.03")}, {"pya16", m("1.00")},
                          {"pya17", m("2.00")}});
    const auto slips = chooseT4Slips(*session_, kCompany, {2024, "", T4SlipKind::T4, ""});
    const T4SummaryTotals t = summarizeT4Slips(slips, false);
    EXPECT_EQ(2, t.slips);
    EXPECT_EQ("1510.00", s(t.employmentIncome));  // code 40 in, provincial benefits out
    EXPECT_EQ("50.00", s(t.cpp));
    EXPECT_EQ("50.00", s(t.employerCpp));
    EXPECT_EQ("188.00", s(t.cpp2));
    EXPECT_EQ("188.00", s(t.employerCpp2));
    EXPECT_EQ("20.04", s(t.ei));
    EXPECT_EQ("28.05", s(t.employerEi));
    EXPECT_EQ("7.00", s(t.rpp));
    EXPECT_EQ("3.00", s(t.pensionAdjustment));
    EXPECT_EQ("143.00", s(t.incomeTax));
    EXPECT_EQ("101.00", s(summarizeT4Slips(slips, true).incomeTax));
}

}  // namespace
}  // namespace torq::payroll::testing
