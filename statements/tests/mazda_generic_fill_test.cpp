// The fill of the MAZDA and generic statements on small charts: the edge
// cases of each page and of the totals across pages, every case worked out
// by hand from the pages' line tables, for both programs where they
// differ, each failing when its rule is broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statements/line_map.h"
#include "statements/mazda_generic_pages.h"
#include "statements/value_sources.h"

namespace torq::statements {
namespace {

using V = PageVariant;

Decimal d(const char* v) {
    return Decimal::parse(v);
}

// An account with its figures: this year's brought forward and periods.
LedgerAccount account(const char* code, const char* type, const char* broughtForward,
                      std::vector<const char*> periods = {}, const char* statementCode = "") {
    LedgerAccount a;
    a.code = code;
    a.type = type;
    a.statementCode = statementCode;
    a.broughtForward = d(broughtForward);
    for (size_t p = 0; p < periods.size(); ++p) a.thisYear[p] = d(periods[p]);
    return a;
}

// An account with one amount in period `period` and nothing brought forward.
LedgerAccount amountIn(const char* code, const char* amount, int period = 1,
                       const char* statementCode = "", const char* type = "EXPENSE") {
    std::vector<const char*> periods(size_t(period), "0");
    periods.back() = amount;
    return account(code, type, "0", periods, statementCode);
}

struct Fill {
    std::vector<LedgerAccount> accounts;
    PeriodFigures statistics;
    int period = 1, year = 0, yearEnd = 12;

    GridFigures of(V variant) const {
        const AccountIndex index(accounts);
        ValueSources sources(index, statistics,
                             variant == V::Generic ? AccountMatching::Generic
                                                   : AccountMatching::ByAccount,
                             period, year, 199);
        sources.setYearEndMonth(yearEnd);
        GridFigures grid;
        runLineMap(mazdaGenericMap(variant), sources, grid);
        return grid;
    }
};

TEST(MazdaGenericFill, EveryRowOfBothProgramsReads) {
    for (V v : {V::Mazda, V::Generic}) EXPECT_NO_THROW(checkLineMap(mazdaGenericMap(v), 199));
}

TEST(MazdaGenericFill, TheMonthlyProfitStandsInCalendarOrder) {
    // December year end, period 12: every month, January in 159b.
    Fill f;
    f.period = 12;
    std::vector<const char*> expense = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    f.accounts = {account("400", "EXPENSE", "0", expense),
                  account("300", "INCOME", "0", {"-100", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-200"}),
                  account("105", "CURRENT ASSETS", "0", {"1000"}),
                  account("401", "EXPENSE", "0", {"50"}),
                  account("290", "SHAREHOLDER'S EQUITY", "-70"),
                  account("402", "EXPENSE", "0", {"5"})};
    for (V v : {V::Mazda, V::Generic}) {
        const GridFigures g = f.of(v);
        // January: -(1 + 50 + 5) + 100 = 44; December: -12 + 200 = 188.
        EXPECT_EQ(d("44"), g.cell(1, 159, 'b'));
        EXPECT_EQ(d("-2"), g.cell(1, 160, 'b'));
        EXPECT_EQ(d("188"), g.cell(1, 170, 'b'));
        // 172b: 290's balance (70, equity turned) and the twelve months.
        // Months: 44 - 2 - 3 - ... - 11 + 188 = 44 + 188 - 65 = 167.
        EXPECT_EQ(d("237"), g.cell(1, 172, 'b'));
    }
    // March year end, period 2: April in 162b, May in 163b, nothing else;
    // an amount of period 3 never reaches the page.
    Fill march;
    march.period = 2;
    march.yearEnd = 3;
    march.accounts = {account("400", "EXPENSE", "0", {"10", "20", "40"}),
                      account("290", "SHAREHOLDER'S EQUITY", "-5")};
    for (V v : {V::Mazda, V::Generic}) {
        const GridFigures g = march.of(v);
        for (int line = 159; line <= 170; ++line) {
            const char* expected = line == 162 ? "-10" : line == 163 ? "-20" : "0";
            EXPECT_EQ(d(expected), g.cell(1, line, 'b')) << "line " << line;
        }
        EXPECT_EQ(d("-25"), g.cell(1, 172, 'b'));
    }
}

TEST(MazdaGenericFill, TheBalanceSheetTakesEachProgramsCodes) {
    Fill f;
    f.accounts = {account("230", "CURRENT LIABILITIES", "-100"),
                  account("230A", "CURRENT LIABILITIES", "-20"),
                  account("230B", "CURRENT LIABILITIES", "-3"),
                  account("235", "LONG TERM LIABILITIES", "-1000"),
                  account("236", "LONG TERM LIABILITIES", "-200"),
                  account("237", "LONG TERM LIABILITIES", "-30"),
                  account("250", "SHAREHOLDER'S EQUITY", "-5000"),
                  account("251", "SHAREHOLDER'S EQUITY", "-1"),
                  account("254", "SHAREHOLDER'S EQUITY", "-4"),
                  account("158", "FIXED ASSETS", "58"),
                  account("159", "FIXED ASSETS", "59"),
                  account("130", "CURRENT ASSETS", "-500"),
                  account("110", "CURRENT ASSETS", "800"),
                  account("115", "CURRENT ASSETS", "200"),
                  account("171", "OTHER ASSETS", "900"),
                  account("172", "OTHER ASSETS", "-400")};
    const struct {
        int line;
        char column;
        const char* mazda;
        const char* generic;
    } cells[] = {
        {116, 'b', "120", "123"},   // 230 + 230A; the generic's "230* " takes 230B too
        {121, 'b', "1000", "1230"},  // 235 + 235A; generic 235 to 237
        {132, 'b', "5000", "5005"},  // 250; generic 250 to 254
        {136, 'a', "59", "58"},      // MAZDA 159, generic 158
        {137, 'a', "58", "59"},
        {109, 'a', "500", "500"},    // -130
        {108, 'a', "1000", "1000"},  // 106a (110) + 107a (115)
        {110, 'a', "500", "500"},    // 108a - 500.00
        {156, 'c', "900", "900"},
        {156, 'd', "400", "400"},
        {156, 'a', "500", "500"},
    };
    const GridFigures mazda = f.of(V::Mazda), generic = f.of(V::Generic);
    for (const auto& c : cells) {
        EXPECT_EQ(d(c.mazda), mazda.cell(1, c.line, c.column)) << c.line << c.column;
        EXPECT_EQ(d(c.generic), generic.cell(1, c.line, c.column)) << c.line << c.column;
    }
}

TEST(MazdaGenericFill, ABalancedChartGivesEqualSides) {
    // Every code of page 1 once, the asset side 2,000.00 against the other.
    Fill f;
    f.accounts = {account("100", "CURRENT ASSETS", "300"),  account("105", "CURRENT ASSETS", "200"),
                  account("110", "CURRENT ASSETS", "100"),  account("130", "CURRENT ASSETS", "-50"),
                  account("135", "CURRENT ASSETS", "400"),  account("155", "FIXED ASSETS", "250"),
                  account("159", "FIXED ASSETS", "20"),     account("163", "OTHER ASSETS", "80"),
                  account("168", "OTHER ASSETS", "30"),     account("171", "FIXED ASSETS", "500"),
                  account("172", "FIXED ASSETS", "-100"),   account("192", "OTHER ASSETS", "40"),
                  account("196", "OTHER ASSETS", "230"),    account("200", "CURRENT LIABILITIES", "-400"),
                  account("215", "CURRENT LIABILITIES", "-300"), account("235", "LONG TERM LIABILITIES", "-500"),
                  account("250", "SHAREHOLDER'S EQUITY", "-200"), account("270", "SHAREHOLDER'S EQUITY", "-150"),
                  account("285", "SHAREHOLDER'S EQUITY", "-10"), account("290", "SHAREHOLDER'S EQUITY", "-400"),
                  account("4000", "INCOME", "0", {"-100"}), account("5000", "EXPENSE", "0", {"60"})};
    // Assets 300 + 200 + 100 - 50 + 400 + 250 + 20 + 80 + 30 + (500 - 100)
    // + 40 + 230; the other side 400 + 300 + 500 + 200 + 150 + 10 + 400 and
    // the period's profit 100 - 60.
    for (V v : {V::Mazda, V::Generic}) {
        const GridFigures g = f.of(v);
        EXPECT_EQ(d("2000"), g.cell(1, 174, 'a'));
        EXPECT_EQ(g.cell(1, 174, 'a'), g.cell(1, 174, 'b'));
    }
}

TEST(MazdaGenericFill, TheIncomePagesTakeEachProgramsCodesAndDepartments) {
    Fill f;
    f.accounts = {
        // Two accounts coded 517 by their maker code, and one numbered 517.
        amountIn("6517", "7", 1, "517"), amountIn("6518", "11", 1, "517"), amountIn("517", "100"),
        amountIn("519", "3"), amountIn("527", "27"), amountIn("527C", "2"), amountIn("538", "38"),
        amountIn("538C", "4"),
        // 524D, 524F and 539F are read by no line.
        amountIn("524C", "5"), amountIn("524D", "50"), amountIn("524E", "6"), amountIn("524F", "60"),
        amountIn("539F", "90"), amountIn("539E", "9"),
        account("130", "CURRENT ASSETS", "-100"), account("110", "CURRENT ASSETS", "40"),
        account("118", "CURRENT ASSETS", "8"), account("115", "CURRENT ASSETS", "1"),
        account("117", "CURRENT ASSETS", "2")};
    const struct {
        int page, line;
        char column;
        const char* mazda;
        const char* generic;
    } cells[] = {
        // MAZDA's 111 is 517, its own account; the generic's 110 adds the
        // account 517 and both coded 517. 519 on 110 in MAZDA, 112 generic.
        {2, 111, 'a', "100", "0"},
        {2, 110, 'a', "3", "118"},
        {2, 112, 'a', "0", "3"},
        {2, 113, 'a', "103", "121"},
        // 527 only in the generic, on 122 and in 123's subtotal; 538 only
        // in MAZDA, on 133.
        {3, 122, 'a', "5", "2"},
        {3, 123, 'a', "0", "7"},
        {3, 133, 'a', "4", "0"},
        {2, 133, 'a', "42", "0"},
        {2, 122, 'a', "11", "29"},
    };
    const GridFigures mazda = f.of(V::Mazda), generic = f.of(V::Generic);
    for (const auto& c : cells) {
        EXPECT_EQ(d(c.mazda), mazda.cell(c.page, c.line, c.column)) << c.page << "." << c.line << c.column;
        EXPECT_EQ(d(c.generic), generic.cell(c.page, c.line, c.column)) << c.page << "." << c.line << c.column;
    }
    // Lines 119 and 134: 524C into a/b, 524E into e/f; no D, no F.
    for (const GridFigures* g : {&mazda, &generic}) {
        EXPECT_EQ(d("5"), g->cell(3, 119, 'a'));
        EXPECT_EQ(d("6"), g->cell(3, 119, 'e'));
        for (char c : {'c', 'd', 'g', 'h'}) EXPECT_EQ(d("0"), g->cell(3, 119, c)) << c;
        EXPECT_EQ(d("9"), g->cell(3, 134, 'e'));
        EXPECT_EQ(d("0"), g->cell(3, 134, 'g'));
        EXPECT_EQ(d("0"), g->cell(3, 134, 'h'));
        // 179a = 100.00 (130 negated), 180a = 178a - 100.00; 176a = 115 to 117.
        EXPECT_EQ(d("100"), g->cell(2, 179, 'a'));
        EXPECT_EQ(d("3"), g->cell(2, 176, 'a'));
        EXPECT_EQ(d("51"), g->cell(2, 178, 'a'));  // 40 + 3 + 8
        EXPECT_EQ(d("-49"), g->cell(2, 180, 'a'));
    }
}

TEST(MazdaGenericFill, ACompanyWithoutDepartmentAccountsKeepsItsAccountsAloneOnPage2) {
    Fill f;
    f.accounts = {amountIn("510", "100"), amountIn("520", "50"), amountIn("560", "7")};
    for (V v : {V::Mazda, V::Generic}) {
        const GridFigures g = f.of(v);
        for (int line = 104; line <= 159; ++line) {
            for (char c : std::string("efgh")) EXPECT_EQ(d("0"), g.cell(2, line, c)) << line << c;
            for (char c : std::string("abcdefgh"))
                if (line != 160) {
                    EXPECT_EQ(d("0"), g.cell(3, line, c)) << line << c;
                }
        }
        EXPECT_EQ(d("100"), g.cell(2, 104, 'a'));
        EXPECT_EQ(d("100"), g.cell(2, 104, 'c'));
        EXPECT_EQ(d("100"), g.cell(2, 113, 'a'));
        EXPECT_EQ(d("157"), g.cell(2, 159, 'a'));
    }
}

// The period's statistics with `month` in the record and `toDate` over the
// year, field by field.
PeriodFigures statistics(std::vector<std::pair<int, std::pair<const char*, const char*>>> fields) {
    PeriodFigures p;
    for (const auto& [number, figures] : fields) {
        p.month.set(number, d(figures.first));
        p.yearToDate.set(number, d(figures.second));
    }
    return p;
}

TEST(MazdaGenericFill, TheSalesPageSignsItsSingleCodesPerProgram) {
    Fill f;
    // 133c 500 (sales 324 at 600, cost 424 at 100), 135c 300, 491 80, 492 20.
    f.accounts = {amountIn("324", "-600", 1, "", "INCOME"), amountIn("424", "100"),
                  amountIn("326", "-300", 1, "", "INCOME"), amountIn("491", "80"),
                  amountIn("492", "20"),
                  // Per unit 10 over 3; percent 1 over 3.
                  amountIn("300", "-10", 1, "", "INCOME"), amountIn("330", "-3", 1, "", "INCOME"),
                  amountIn("430", "2"),
                  // Codes only one program reads.
                  amountIn("307", "-7", 1, "", "INCOME"), amountIn("338", "-8", 1, "", "INCOME"),
                  amountIn("358", "-5", 1, "", "INCOME"), amountIn("335", "-35", 1, "", "INCOME"),
                  amountIn("302", "-2", 1, "", "INCOME"), amountIn("333", "-33", 1, "", "INCOME"),
                  amountIn("342", "-42", 1, "", "INCOME")};
    f.statistics = statistics({{250, {"3", "3"}}, {268, {"1", "1"}}});
    const struct {
        int line;
        char column;
        const char* mazda;
        const char* generic;
    } cells[] = {
        {134, 'c', "-80", "80"},
        {136, 'c', "-20", "20"},
        {137, 'c', "900", "700"},
        {137, 'g', "900", "700"},
        {102, 'c', "10", "10"},
        {102, 'd', "3", "3"},
        {149, 'c', "1", "1"},
        {149, 'd', "33.3", "33.3"},
        // 307 on MAZDA's 103; 302 on the generic's 104.
        {103, 'b', "7", "0"},
        {104, 'b', "0", "2"},
        // 338 on MAZDA's 152, 333 on the generic's; 335 on MAZDA's 154,
        // 342 on the generic's 156; 358 on MAZDA's 164.
        {152, 'b', "8", "33"},
        {154, 'b', "35", "0"},
        {156, 'b', "0", "42"},
        {164, 'b', "5", "0"},
    };
    const GridFigures mazda = f.of(V::Mazda), generic = f.of(V::Generic);
    for (const auto& c : cells) {
        EXPECT_EQ(d(c.mazda), mazda.cell(4, c.line, c.column)) << c.line << c.column;
        EXPECT_EQ(d(c.generic), generic.cell(4, c.line, c.column)) << c.line << c.column;
    }
}

TEST(MazdaGenericFill, TwoAccountsUnderOneMakerCodeGiveOneInMazdaTheirSumInTheGeneric) {
    Fill f;
    f.accounts = {amountIn("4300", "-40", 1, "300", "INCOME"), amountIn("4310", "-60", 1, "300", "INCOME"),
                  amountIn("7601", "6", 1, "601"), amountIn("7611", "4", 1, "601"),
                  amountIn("6517", "7", 1, "517"), amountIn("6518", "11", 1, "517")};
    const GridFigures mazda = f.of(V::Mazda), generic = f.of(V::Generic);
    EXPECT_EQ(d("40"), mazda.cell(4, 102, 'b'));
    EXPECT_EQ(d("100"), generic.cell(4, 102, 'b'));
    EXPECT_EQ(d("6"), mazda.cell(3, 164, 'a'));
    EXPECT_EQ(d("10"), generic.cell(3, 164, 'a'));
    EXPECT_EQ(d("6"), mazda.cell(3, 164, 'b'));
    EXPECT_EQ(d("7"), mazda.cell(2, 111, 'a'));
    EXPECT_EQ(d("18"), generic.cell(2, 110, 'a'));
}

TEST(MazdaGenericFill, TheTotalsAcrossPagesAddEachLinesDepartmentsOnce) {
    Fill f;
    f.period = 2;
    f.accounts = {
        // Line 104 (510): 100 without letter, 10 A, 20 B, 5 C in the month.
        amountIn("510", "100", 2), amountIn("510A", "10", 2), amountIn("510B", "20", 2),
        amountIn("510C", "5", 2),
        // Department F of line 108 (514F) and D of 105 (511D).
        amountIn("514F", "3", 2), amountIn("511D", "4", 2),
        // Page 3's 164 to 178 and page 2's 162 to 168 from them.
        amountIn("601", "50", 2), amountIn("701", "8", 2)};
    f.statistics = statistics({{222, {"1.5", "9"}}, {233, {"2.5", "9"}}});
    for (V v : {V::Mazda, V::Generic}) {
        const GridFigures g = f.of(v);
        EXPECT_EQ(d("135"), g.cell(2, 104, 'a'));
        EXPECT_EQ(d("4"), g.cell(2, 105, 'a'));
        EXPECT_EQ(d("3"), g.cell(2, 108, 'a'));
        // 113 is its fill's sum (100) and its own line of page 3 (108 to
        // 112, the F of 108): C to F of 104 to 107 stay out.
        EXPECT_EQ(d("133"), g.cell(2, 113, 'a'));
        for (int p : {2, 3})
            for (char c = 'a'; c <= 'j'; ++c) EXPECT_EQ(d("0"), g.cell(p, 114, c)) << p << c;
        // Department F: negated on page 3's 160, on neither 172 nor 173.
        EXPECT_EQ(d("-3"), g.cell(3, 160, 'g'));
        // (510C and 511D lie on lines page 3's 113 leaves out, so its 159
        // holds neither.)
        EXPECT_EQ(d("0"), g.cell(2, 172, 'b'));
        EXPECT_EQ(d("0"), g.cell(2, 173, 'b'));
        EXPECT_EQ(d("42"), g.cell(3, 178, 'a'));
        EXPECT_EQ(d("42"), g.cell(2, 163, 'a'));
        EXPECT_EQ(g.cell(2, 164, 'a'), g.cell(2, 166, 'a'));
        EXPECT_EQ(g.cell(2, 164, 'a'), g.cell(2, 168, 'a'));
        EXPECT_EQ(g.cell(2, 160, 'a') + d("42"), g.cell(2, 164, 'a'));
        // The labour rates in MAZDA only; the department totals above read
        // the amounts first (511D's 4 on 105).
        EXPECT_EQ(d(v == V::Mazda ? "1.5" : "0"), g.cell(3, 105, 'b'));
        EXPECT_EQ(d(v == V::Mazda ? "2.5" : "0"), g.cell(3, 107, 'e'));
        EXPECT_EQ(d(v == V::Mazda ? "0" : "4"), g.cell(3, 105, 'c'));
    }
}

}  // namespace
}  // namespace torq::statements
