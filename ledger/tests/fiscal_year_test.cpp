// The year codes and the field-name rule: which table and which account
// fields a year code and a period select, and the refusal of periods and
// years that have no such field.
#include "ledger/fiscal_year.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"

namespace torq::ledger {
namespace {

// Checks the functions that turn a fiscal year and a period into table and field names, first
// against written-out names and then against the declared tables. Account fields are numbered in
// one run, so a year and a period come down to a number and the number to a name. A wrong step
// would give another valid field rather than an error, which is why the limits and the uniqueness
// of the names are tested as well as the names.
TEST(FiscalYearTest, CodesNameTheirYearsAndTables) {
    const struct {
        const char* code;
        FiscalYear year;
        const char* table;
        const char* firstField;
        int offset;
    } cases[] = {
        {"CY", FiscalYear::Current, "gl003", "gl300", 0},
        {"LY", FiscalYear::Previous, "gl004", "gl400", -1},
        {"2X", FiscalYear::SecondBack, "gl004x2", "gl400", -2},
        {"3X", FiscalYear::ThirdBack, "gl004x3", "gl400", -3},
        {"4X", FiscalYear::FourthBack, "gl004x4", "gl400", -4},
        {"FY", FiscalYear::Future, "gl007", "gl700", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.year, fiscalYearFromCode(c.code));
        EXPECT_EQ(c.code, fiscalYearCode(c.year));
        EXPECT_EQ(c.table, journalTable(c.year));
        EXPECT_EQ(c.firstField, journalField(c.year, 0));
        EXPECT_EQ(c.offset, yearOffset(c.year));
    }
    // The last field is number 20, as each journal table has 21 fields counted from 0; 21 has to
    // throw instead of forming a name that no table holds.
    EXPECT_EQ("gl720", journalField(FiscalYear::Future, 20));
    EXPECT_THROW(journalField(FiscalYear::Current, 21), std::out_of_range);
    // Codes are matched exactly: lower case and a trailing blank are both unknown, so a padded
    // field has to be trimmed before it is looked up.
    for (const char* unknown : {"cy", "CY ", "", "5X"})
        EXPECT_EQ(std::nullopt, fiscalYearFromCode(unknown));
    EXPECT_FALSE(isPostingYear(FiscalYear::FourthBack));
    EXPECT_TRUE(isPostingYear(FiscalYear::Future));
}

TEST(FiscalYearTest, PeriodFieldsFollowTheNumberingRule) {
    // A budget lies 24 fields after its total for the current and previous years, whose totals
    // stand together, and 12 after it for the older years. From number 100 the tens digit becomes
    // a letter, so the budgets of ThirdBack run from gl199 on to gl1a0.
    const struct {
        FiscalYear year;
        int period;
        const char* total;
        const char* budget;
    } cases[] = {
        {FiscalYear::Current, 1, "gl105", "gl129"},
        {FiscalYear::Current, 5, "gl109", "gl133"},
        {FiscalYear::Current, 6, "gl110", "gl134"},
        {FiscalYear::Current, 12, "gl116", "gl140"},
        {FiscalYear::Previous, 1, "gl117", "gl141"},
        {FiscalYear::Previous, 12, "gl128", "gl152"},
        {FiscalYear::SecondBack, 1, "gl162", "gl174"},
        {FiscalYear::SecondBack, 12, "gl173", "gl185"},
        {FiscalYear::ThirdBack, 1, "gl187", "gl199"},
        {FiscalYear::ThirdBack, 2, "gl188", "gl1a0"},
        {FiscalYear::ThirdBack, 12, "gl198", "gl1b0"},
        {FiscalYear::FourthBack, 1, "gl1b2", "gl1c4"},
        {FiscalYear::FourthBack, 12, "gl1c3", "gl1d5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(fiscalYearCode(c.year)) + " " + std::to_string(c.period));
        EXPECT_EQ(c.total, periodTotalField(c.year, c.period));
        EXPECT_EQ(c.budget, budgetField(c.year, c.period));
    }
    // 158 is 58 past 100, which gives the sixth letter, f, and the digit 8; 161 gives g and 1 in
    // the same way.
    EXPECT_EQ("gl5f8", letteredField("gl5", 158));
    EXPECT_EQ("gl1g1", accountField(161));
    EXPECT_EQ("gl100", accountField(0));
}

TEST(FiscalYearTest, PeriodsOutsideTheYearNeverReachAnotherYearsField) {
    for (FiscalYear year : {FiscalYear::Current, FiscalYear::Previous, FiscalYear::SecondBack,
                            FiscalYear::ThirdBack, FiscalYear::FourthBack}) {
        SCOPED_TRACE(std::string(fiscalYearCode(year)));
        // Unchecked, period 13 of the current year would be number 117, which is period 1 of the
        // previous year, and period 0 would be gl104, the brought forward. Amounts would then land
        // in a real but wrong field.
        for (int period : {0, 13, -1}) {
            EXPECT_THROW(periodTotalField(year, period), std::out_of_range);
            EXPECT_THROW(budgetField(year, period), std::out_of_range);
        }
    }
    EXPECT_THROW(closedFlagField(FiscalYear::Previous, 13), std::out_of_range);
    // A year without such fields throws invalid_argument, a different type from the out_of_range
    // of a bad period.
    EXPECT_THROW(periodTotalField(FiscalYear::Future, 1), std::invalid_argument);
    EXPECT_THROW(broughtForwardField(FiscalYear::Future), std::invalid_argument);
    EXPECT_THROW(lineCounterField(FiscalYear::FourthBack), std::invalid_argument);
    EXPECT_THROW(postingLockField(FiscalYear::Future), std::invalid_argument);
    EXPECT_THROW(closedFlagField(FiscalYear::Future, 1), std::invalid_argument);
    // Two digits and then 26 letters of ten cover 0 to 359, so 360 is the first number without a
    // name.
    EXPECT_THROW(accountField(360), std::out_of_range);
}

TEST(FiscalYearTest, EachYearHasItsCounterLockClosedFlagsAndLaterBroughtForwards) {
    // The three earlier years share one counter, one lock and one set of closed flags; their
    // brought forwards are their own. The later list names the balances that a change in that year
    // runs on into, nearest first: SecondBack moves gl155 and then gl104.
    const struct {
        FiscalYear year;
        const char* broughtForward;
        const char* counter;
        const char* lock;
        const char* firstFlag;
        std::vector<std::string> later;
    } cases[] = {
        {FiscalYear::Current, "gl104", "gl153", "gl1d9", "gl801", {}},
        {FiscalYear::Previous, "gl155", "gl154", "gl1e0", "gl813", {"gl104"}},
        {FiscalYear::SecondBack, "gl161", "gl154", "gl1e0", "gl813", {"gl155", "gl104"}},
        {FiscalYear::ThirdBack, "gl186", "gl154", "gl1e0", "gl813", {"gl161", "gl155", "gl104"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(fiscalYearCode(c.year)));
        EXPECT_EQ(c.broughtForward, broughtForwardField(c.year));
        EXPECT_EQ(c.counter, lineCounterField(c.year));
        EXPECT_EQ(c.lock, postingLockField(c.year));
        EXPECT_EQ(c.firstFlag, closedFlagField(c.year, 1));
        EXPECT_EQ(c.later, laterBroughtForwardFields(c.year));
    }
    // FourthBack has a brought forward although it takes no postings and so has no line counter.
    EXPECT_EQ("gl1b1", broughtForwardField(FiscalYear::FourthBack));
    EXPECT_EQ("gl812", closedFlagField(FiscalYear::Current, 12));
    EXPECT_EQ("gl824", closedFlagField(FiscalYear::ThirdBack, 12));
    EXPECT_TRUE(laterBroughtForwardFields(FiscalYear::Future).empty());
}

TEST(FiscalYearTest, TheAccountRecordHoldsEveryNamedFieldOnceInStoredOrder) {
    db::Catalogue catalogue;
    declareTables(catalogue);
    const db::TableDecl* gl001 = catalogue.find(db::DatabaseKind::Company, "gl001");
    ASSERT_NE(nullptr, gl001);
    ASSERT_EQ(142u, gl001->fields.size());
    // A field's position in the record equals its number, so code may go from one to the other
    // without a search. The last, 141, is gl1e1.
    for (int n = 0; n <= 141; ++n) EXPECT_EQ(accountField(n), gl001->fields[n].name);
    std::set<std::string> named;
    for (FiscalYear year : {FiscalYear::Current, FiscalYear::Previous, FiscalYear::SecondBack,
                            FiscalYear::ThirdBack, FiscalYear::FourthBack}) {
        named.insert(broughtForwardField(year));
        for (int p = 1; p <= 12; ++p) {
            named.insert(periodTotalField(year, p));
            named.insert(budgetField(year, p));
        }
    }
    // Five years with one brought forward, 12 totals and 12 budgets each make 125. The set drops
    // duplicates, so a smaller count would mean that two meanings share one field.
    EXPECT_EQ(125u, named.size());
    for (const std::string& field : named) {
        const auto& decl = gl001->fields[gl001->fieldIndex(field)];
        EXPECT_EQ(Type::Numeric, decl.type) << field;
        EXPECT_EQ(2, decl.decimals) << field;
    }
    const db::TableDecl* gl005 = catalogue.find(db::DatabaseKind::Company, "gl005");
    ASSERT_NE(nullptr, gl005);
    EXPECT_EQ(162u, gl005->fields.size());
    EXPECT_EQ("gl5g1", gl005->fields.back().name);
    EXPECT_EQ(Type::Numeric, gl005->fields[gl005->fieldIndex("gl5f8")].type);
    // The journal tables have to agree in their number of fields, because journalField applies the
    // same positions 0 to 20 to each year and changes the prefix alone.
    for (const char* table : {"gl003", "gl004", "gl004x9", "gl007"})
        EXPECT_EQ(21u, catalogue.find(db::DatabaseKind::Company, table)->fields.size()) << table;
}

}  // namespace
}  // namespace torq::ledger
