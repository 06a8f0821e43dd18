// The account master's rules over a two-company fixture: lists read from
// tables, the current balance, the type rule, and adding, saving, deleting
// and stepping through accounts.
#include <gtest/gtest.h>

#include "ledger/account_rules.h"
#include "platform/db/db_error.h"
#include "support/chart_company.h"

namespace torq::ledger {

// Each test lays its own rows in a ChartCompany, calls an account rule on a session over the same
// tables, and compares the returned value or the stored fields read back through the company. The
// fixture gives a test fresh tables, so codes such as 1000 recur without clashing. What another
// user does is played by a further newSession(), closed before the rule runs where its changes
// must be in place. PrintTo makes a failed list comparison readable and stands outside the unnamed
// namespace so that gtest can find it from its argument's type.
void PrintTo(const ListRow& row, std::ostream* out) {
    *out << "{\"" << row.code << "\", \"" << row.name << "\"}";
}

namespace {

using chart_testing::amount;
using chart_testing::ChartCompany;
using chart_testing::kCompany;
using chart_testing::kLaterCompany;
using chart_testing::kOtherCompany;
using chart_testing::text;

class AccountRules : public ::testing::Test {
  protected:
    ChartCompany company;
    // Must stay declared after company: its initialiser calls company.newSession(), and members
    // are destroyed in reverse order, so the session goes before the company it came from.
    std::unique_ptr<db::Session> session = company.newSession();
};

std::vector<std::string> codes(const std::vector<ListRow>& rows) {
    std::vector<std::string> out;
    for (const ListRow& r : rows) out.push_back(r.code);
    return out;
}

TEST_F(AccountRules, ProfitAndLossCodesAndCostOfSaleFollowTheType) {
    EXPECT_EQ(3u, profitLossCodes("INCOME").size());
    EXPECT_EQ(12u, profitLossCodes(" EXPENSE ").size());
    EXPECT_TRUE(profitLossCodes("CURRENT ASSETS").empty());
    EXPECT_TRUE(profitLossCodes("").empty());
    EXPECT_EQ("COST OF SALES", costOfSaleProfitLoss("SALES OF GOODS "));
    EXPECT_EQ("COST OF LABOR", costOfSaleProfitLoss("SALES OF SERVICES"));
    EXPECT_EQ("", costOfSaleProfitLoss("OTHER INCOME"));
}

TEST_F(AccountRules, CurrencyAndDepartmentListsHoldTheCompanysRowsOnly) {
    const auto currency = [&](const char* co, const char* code, const char* rate) {
        company.add("cr001", {{"cr100", text(co)},
                              {"cr101", text(code)},
                              {"cr102", amount(rate)},
                              {"cr103", text(std::string(code) + " DOLLAR")}});
    };
    currency(kCompany, "USA", "1.350000");
    currency(kCompany, "CAN", "1.000000");
    // This row belongs to the company, yet the expected list lacks it: a currency with a zero rate
    // is not offered. USA goes in before CAN so that the result also proves sorting by code.
    currency(kCompany, "EUR", "0.000000");
    currency(kOtherCompany, "GBP", "1.700000");
    currency(kLaterCompany, "JPY", "0.010000");
    EXPECT_EQ((std::vector<ListRow>{{"CAN", "CAN DOLLAR"}, {"USA", "USA DOLLAR"}}),
              currencyList(*session, kCompany));

    company.add("gl002",
                {{"gl200", text(kCompany)}, {"gl201", text("B")}, {"gl202", text("USED")}});
    company.add("gl002", {{"gl200", text(kCompany)}, {"gl201", text("A")}, {"gl202", text("NEW")}});
    company.add("gl002", {{"gl200", text(kLaterCompany)}, {"gl201", text("C")}});
    EXPECT_EQ((std::vector<ListRow>{{"A", "NEW"}, {"B", "USED"}}),
              departmentList(*session, kCompany));
    EXPECT_TRUE(departmentList(*session, "00009").empty());
}

// SALES OF GOODS pairs with accounts under COST OF SALES and SALES OF SERVICES with those under
// COST OF LABOR, the same pairing costOfSaleProfitLoss gives. Matching accounts come in code
// order, so 5100 leads 5200 although it is stored later.
TEST_F(AccountRules, CostOfSaleListOffersTheMatchingAccountsThenABlankRow) {
    company.account(kCompany, "5200", "PARTS COST", "EXPENSE", "COST OF SALES");
    // gl1d8 is the field saveAccount fills from entry.inactive, so an inactive account is still
    // offered here.
    company.account(kCompany, "5100", "VEHICLE COST", "EXPENSE", "COST OF SALES",
                    {{"gl1d8", Value::logical(true)}});
    company.account(kCompany, "5300", "LABOUR COST", "EXPENSE", "COST OF LABOR");
    company.account(kOtherCompany, "5000", "OTHER COMPANY", "EXPENSE", "COST OF SALES");
    // Both 5000 and 5050 sort ahead of 5100, so a slip in the company or deletion check would show
    // at the head of the list.
    const long long gone = company.account(kCompany, "5050", "REMOVED", "EXPENSE", "COST OF SALES");
    {
        auto writer = company.newSession();
        db::Cursor& c = writer->use("gl001");
        c.go(gone);
        c.markDeleted();
    }
    EXPECT_EQ((std::vector<std::string>{"5100", "5200", ""}),
              codes(costOfSaleList(*session, kCompany, "SALES OF GOODS")));
    EXPECT_EQ((std::vector<ListRow>{{"5300", "LABOUR COST"}, {"", ""}}),
              costOfSaleList(*session, kCompany, "SALES OF SERVICES"));
    EXPECT_TRUE(costOfSaleList(*session, kCompany, "OTHER INCOME").empty());
    EXPECT_TRUE(costOfSaleList(*session, kCompany, "").empty());
}

TEST_F(AccountRules, CurrentPeriodComesFromTheCompanysOwnIntegrationRow) {
    EXPECT_EQ(1, currentPeriod(*session, kCompany));
    // The other company's row comes first in the table.
    company.add("gl005",
                {{"gl500", text(kLaterCompany)}, {"gl501", Value::numeric(Decimal::fromInt(4))}});
    EXPECT_EQ(1, currentPeriod(*session, kCompany));
    company.add("gl005",
                {{"gl500", text(kCompany)}, {"gl501", Value::numeric(Decimal::fromInt(13))}});
    // 13 comes back as stored, without being held to 1 to 12; currentBalance answers zero for such
    // a period.
    EXPECT_EQ(13, currentPeriod(*session, kCompany));
    EXPECT_EQ(4, currentPeriod(*session, kLaterCompany));
}

// gl104 is the balance brought forward and gl105 to gl116 hold periods 1 to 12. Period 3 gives
// 100.00 + 10.00 - 2.50 + 1.25 = 108.75; periods 4 to 11 are unset here, so period 11 gives the
// same, and period 12 adds the 1000.00 in gl116.
TEST_F(AccountRules, CurrentBalanceAddsThePeriodsUpToTheCurrentOne) {
    const long long recno = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS", "",
                                            {{"gl104", amount("100.00")},
                                             {"gl105", amount("10.00")},
                                             {"gl106", amount("-2.50")},
                                             {"gl107", amount("1.25")},
                                             {"gl116", amount("1000.00")}});
    db::Cursor& accounts = session->use("gl001");
    accounts.go(recno);
    // Outside 1 to 12 the answer is 0.00, so not even the 100.00 brought forward counts.
    struct Case {
        int period;
        const char* balance;
    } cases[] = {{1, "110.00"},   {2, "107.50"}, {3, "108.75"}, {11, "108.75"},
                 {12, "1108.75"}, {0, "0.00"},   {13, "0.00"},  {-1, "0.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.balance, currentBalance(accounts, c.period).toString(2)) << c.period;
}

// The array runs from the current year at 0 to the fourth year back at 4. One cent, of either
// sign, is enough to refuse INCOME or EXPENSE, while the balance sheet types and the blank type
// tested here pass with the same balances.
TEST_F(AccountRules, IncomeAndExpenseAreRefusedWhileAnyBalanceIsBroughtForward) {
    const Decimal one = Decimal::parse("0.01");
    const std::array<Decimal, 5> none{};
    std::array<Decimal, 5> fourthBack{};
    fourthBack[4] = one;
    std::array<Decimal, 5> current{};
    current[0] = -one;
    struct Case {
        const char* type;
        const std::array<Decimal, 5>& broughtForward;
        bool refused;
    } cases[] = {{"INCOME", none, false},
                 {"EXPENSE", none, false},
                 {"INCOME", fourthBack, true},
                 {" EXPENSE", current, true},
                 {"CURRENT ASSETS", current, false},
                 {"SHAREHOLDER'S EQUITY", fourthBack, false},
                 {"", current, false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.refused, typeRefused(c.type, c.broughtForward)) << c.type;
}

// The leading blank and the lower case survive, and the code is padded on the right to eight
// characters. paddedOf shows that padding, which textOf drops. The type starts blank and the
// balance at zero.
TEST_F(AccountRules, AnAddedAccountKeepsItsCodeAsTypedWithTheCompanyAndCurrency) {
    const long long recno = addAccount(*session, kCompany, " ab1", "CAN");
    ASSERT_NE(0, recno);
    EXPECT_EQ(" ab1    ", company.paddedOf(recno, "gl101"));
    EXPECT_EQ(kCompany, company.textOf(recno, "gl100"));
    EXPECT_EQ("CAN", company.textOf(recno, "gl156"));
    EXPECT_EQ("", company.textOf(recno, "gl103"));
    EXPECT_EQ("0.00", company.amountOf(recno, "gl104"));
}

// Trailing blanks do not make a code different, so "100     " is the stored 100; a leading blank
// does, and 1000 is not taken for 100 although it begins with it. The check covers the company's
// own undeleted accounts: 200 exists only in the other company and 300 is marked deleted, so both
// can be added.
TEST_F(AccountRules, ADuplicateCodeIsRefusedAndWritesNothing) {
    company.account(kCompany, "100", "CASH", "CURRENT ASSETS");
    company.account(kOtherCompany, "200", "OTHER", "CURRENT ASSETS");
    const long long gone = company.account(kCompany, "300", "REMOVED", "CURRENT ASSETS");
    {
        auto writer = company.newSession();
        db::Cursor& c = writer->use("gl001");
        c.go(gone);
        c.markDeleted();
    }
    struct Case {
        const char* code;
        bool added;
    } cases[] = {{"100", false}, {"100     ", false}, {"1000", true},
                 {" 100", true}, {"200", true},       {"300", true}};
    for (const Case& c : cases) {
        // Counted under an alias that is closed before addAccount runs, so the test holds no
        // cursor on the table during the call. The count is taken anew each round, because
        // accounts added in earlier rounds stay.
        db::Cursor& all = session->use("gl001", "all");
        const long long before = all.recordCount();
        session->close("all");
        const long long recno = addAccount(*session, kCompany, c.code, "CAN");
        EXPECT_EQ(c.added, recno != 0) << "'" << c.code << "'";
        db::Cursor& after = session->use("gl001", "all");
        EXPECT_EQ(before + (c.added ? 1 : 0), after.recordCount()) << c.code;
        session->close("all");
    }
}

// A record number can outlive the account it was read for. saveAccount therefore takes the company
// and code as well, and answers Gone when the row no longer carries both.
TEST_F(AccountRules, SavingIntoARowThatNoLongerHoldsTheAccountWritesNothing) {
    struct Case {
        const char* name;
        db::FieldValues change;
        bool deleted;
    } cases[] = {
        {"deleted and blanked", {{"gl100", text("")}}, true},
        {"renamed", {{"gl101", text("4001")}}, false},
        {"moved to another company", {{"gl100", text(kOtherCompany)}}, false},
    };
    for (const Case& c : cases) {
        const long long recno = company.account(kCompany, "4000", "SALES", "INCOME");
        {
            auto other = company.newSession();
            db::Cursor& row = other->use("gl001");
            row.go(recno);
            row.replace(c.change);
            if (c.deleted) row.markDeleted();
        }
        AccountEntry entry;
        entry.name = "CHANGED";
        entry.type = "EXPENSE";
        EXPECT_EQ(SaveOutcome::Gone, saveAccount(*session, recno, kCompany, "4000", entry))
            << c.name;
        EXPECT_EQ("SALES", company.textOf(recno, "gl102")) << c.name;
        EXPECT_EQ("INCOME", company.textOf(recno, "gl103")) << c.name;
    }
}

// The posted amounts and counters start out nonzero, so a save that cleared or overwrote them
// would show at the end. INCOME becomes EXPENSE with 5.00 brought forward and the save still
// succeeds: saveAccount does not apply typeRefused here, and a caller wanting that rule has to ask
// it first.
TEST_F(AccountRules, SavingWritesTheDescriptiveFieldsAndBudgetsOnly) {
    const long long recno = company.account(kCompany, "4000", "SALES", "INCOME", "SALES OF GOODS",
                                            {{"gl104", amount("5.00")},
                                             {"gl110", amount("-70.00")},
                                             {"gl1c0", amount("3.00")},
                                             {"gl153", Value::numeric(Decimal::fromInt(7))},
                                             {"gl154", Value::numeric(Decimal::fromInt(2))}});
    AccountEntry entry;
    entry.name = "NEW VEHICLE SALES";
    entry.type = "EXPENSE";
    entry.currency = "USA";
    entry.profitLoss = "COST OF SALES";
    entry.department = "A";
    entry.schedule = "SALESPERSON COMMISSION PAYABLE";
    entry.costOfSale = "5000";
    entry.inactive = true;
    entry.currentLock = 12;
    entry.earlierLock = 3;
    entry.taxClass = "NON-TAXABLE TRADE-IN VALUE ACCOUNT";
    // Gives the sixty budgets distinct values: year index, then period in two digits, then 5
    // cents. For y = 2 and p = 0 that is (200 + 1) * 100 + 5 = 20105 hundredths, or 201.05, so a
    // value in the wrong field can be traced to its source.
    for (size_t y = 0; y < 5; ++y)
        for (size_t p = 0; p < 12; ++p)
            entry.budgets[y][p] = Decimal::fromScaled(long(y * 100 + p + 1) * 100 + 5, 2);
    EXPECT_EQ(SaveOutcome::Saved, saveAccount(*session, recno, kCompany, "4000", entry));

    EXPECT_EQ("NEW VEHICLE SALES", company.textOf(recno, "gl102"));
    EXPECT_EQ("EXPENSE", company.textOf(recno, "gl103"));
    EXPECT_EQ("USA", company.textOf(recno, "gl156"));
    EXPECT_EQ("COST OF SALES", company.textOf(recno, "gl157"));
    EXPECT_EQ("5000", company.textOf(recno, "gl1d7"));
    EXPECT_EQ("SALESPERSON COMMISSION PAYABLE", company.textOf(recno, "gl160"));
    EXPECT_EQ("NON-TAXABLE TRADE-IN VALUE ACCOUNT", company.textOf(recno, "gl1e1"));
    EXPECT_EQ("A", company.textOf(recno, "gl158"));
    EXPECT_TRUE(company.field("gl001", recno, "gl1d8").asBool());
    EXPECT_EQ("12.00", company.amountOf(recno, "gl1d9"));
    EXPECT_EQ("3.00", company.amountOf(recno, "gl1e0"));
    // Periods count from 1 here and from 0 in entry.budgets, so FourthBack period 12 is
    // budgets[4][11], 412.05. The field names do not run on evenly between years: the previous
    // year ends at gl152 and the second year back starts at gl174.
    struct Budget {
        FiscalYear year;
        int period;
        const char* field;
        const char* value;
    } budgets[] = {{FiscalYear::Current, 1, "gl129", "1.05"},
                   {FiscalYear::Previous, 12, "gl152", "112.05"},
                   {FiscalYear::SecondBack, 1, "gl174", "201.05"},
                   {FiscalYear::ThirdBack, 2, "gl1a0", "302.05"},
                   {FiscalYear::FourthBack, 12, "gl1d5", "412.05"}};
    for (const Budget& b : budgets) {
        EXPECT_EQ(b.field, budgetField(b.year, b.period));
        EXPECT_EQ(b.value, company.amountOf(recno, b.field)) << b.field;
    }
    // What postings keep stays as it was.
    EXPECT_EQ(kCompany, company.textOf(recno, "gl100"));
    EXPECT_EQ("4000", company.textOf(recno, "gl101"));
    EXPECT_EQ("5.00", company.amountOf(recno, "gl104"));
    EXPECT_EQ("-70.00", company.amountOf(recno, "gl110"));
    EXPECT_EQ("3.00", company.amountOf(recno, "gl1c0"));
    EXPECT_EQ("7.00", company.amountOf(recno, "gl153"));
    EXPECT_EQ("2.00", company.amountOf(recno, "gl154"));
}

// An account has history when a line counter, a balance brought forward, a year total or an
// undeleted journal line from one of the tested years says so. Being named elsewhere, as the
// default in gl005 or as another account's cost of sale in gl1d7, does not count.
TEST_F(AccountRules, AnAccountWithHistoryIsNotDeleted) {
    enum class Setup {
        None,
        CurrentCounter,
        PriorCounter,
        BroughtForward,
        FourthBackTotal,
        LineCY,
        LineLY,
        Line2X,
        Line3X,
        Line4X,
        LineFiveBack,
        LineNineBack,
        FutureLineOtherCompany,
        DeletedLine,
        LineOfOtherCompany,
        NamedAsDefaultAndCostOfSale
    };
    struct Case {
        Setup setup;
        DeleteOutcome outcome;
    } cases[] = {
        {Setup::None, DeleteOutcome::Deleted},
        {Setup::CurrentCounter, DeleteOutcome::HasHistory},
        {Setup::PriorCounter, DeleteOutcome::HasHistory},
        {Setup::BroughtForward, DeleteOutcome::HasHistory},
        {Setup::FourthBackTotal, DeleteOutcome::HasHistory},
        {Setup::LineCY, DeleteOutcome::HasHistory},
        {Setup::LineLY, DeleteOutcome::HasHistory},
        {Setup::Line2X, DeleteOutcome::HasHistory},
        {Setup::Line3X, DeleteOutcome::HasHistory},
        {Setup::Line4X, DeleteOutcome::HasHistory},
        {Setup::LineFiveBack, DeleteOutcome::Deleted},
        {Setup::LineNineBack, DeleteOutcome::Deleted},
        {Setup::FutureLineOtherCompany, DeleteOutcome::HasHistory},
        {Setup::DeletedLine, DeleteOutcome::Deleted},
        {Setup::LineOfOtherCompany, DeleteOutcome::Deleted},
        {Setup::NamedAsDefaultAndCostOfSale, DeleteOutcome::Deleted},
    };
    for (const Case& c : cases) {
        ChartCompany fresh;
        db::FieldValues extra;
        if (c.setup == Setup::CurrentCounter)
            extra = {{"gl153", Value::numeric(Decimal::fromInt(1))}};
        if (c.setup == Setup::PriorCounter)
            extra = {{"gl154", Value::numeric(Decimal::fromInt(1))}};
        if (c.setup == Setup::BroughtForward) extra = {{"gl104", amount("0.01")}};
        if (c.setup == Setup::FourthBackTotal) extra = {{"gl1c3", amount("-4.00")}};
        fresh.account(kOtherCompany, "1000", "NEIGHBOUR", "CURRENT ASSETS");
        const long long recno =
            fresh.account(kCompany, "1000", "CASH", "CURRENT ASSETS", "", extra);
        const auto lineIn = [&](FiscalYear year) { fresh.line(year, kCompany, "1000", "5.00"); };
        switch (c.setup) {
            case Setup::LineCY:
                lineIn(FiscalYear::Current);
                break;
            case Setup::LineLY:
                lineIn(FiscalYear::Previous);
                break;
            case Setup::Line2X:
                lineIn(FiscalYear::SecondBack);
                break;
            case Setup::Line3X:
                lineIn(FiscalYear::ThirdBack);
                break;
            case Setup::Line4X:
                lineIn(FiscalYear::FourthBack);
                break;
            // The fifth and ninth years back lie beyond the years whose lines block a delete, so
            // these two lines do not keep the account.
            case Setup::LineFiveBack:
                fresh.add("gl004x5", {{"gl400", text(kCompany)}, {"gl401", text("1000")}});
                break;
            case Setup::LineNineBack:
                fresh.add("gl004x9", {{"gl400", text(kCompany)}, {"gl401", text("1000")}});
                break;
            case Setup::FutureLineOtherCompany:
                // A line in the future year blocks the delete even under another company, whereas
                // a current-year line under another company, LineOfOtherCompany below, does not.
                fresh.line(FiscalYear::Future, kLaterCompany, "1000", "1.00");
                break;
            case Setup::DeletedLine:
                fresh.line(FiscalYear::Current, kCompany, "1000", "5.00", true);
                break;
            case Setup::LineOfOtherCompany:
                fresh.line(FiscalYear::Current, kOtherCompany, "1000", "5.00");
                break;
            case Setup::NamedAsDefaultAndCostOfSale:
                fresh.add("gl005", {{"gl500", text(kCompany)}, {"gl503", text("1000")}});
                fresh.account(kCompany, "4000", "SALES", "INCOME", "SALES OF GOODS",
                              {{"gl1d7", text("1000")}});
                break;
            default:
                break;
        }
        auto session = fresh.newSession();
        EXPECT_EQ(c.outcome, deleteAccount(*session, recno)) << int(c.setup);
        const bool removed = c.outcome == DeleteOutcome::Deleted;
        EXPECT_EQ(removed, fresh.deleted("gl001", recno)) << int(c.setup);
        // A delete blanks gl100 as well as setting the mark, so the row no longer belongs to the
        // company even for a reader that ignores the mark; a refused delete leaves both as they
        // were.
        EXPECT_EQ(removed ? "" : kCompany, fresh.textOf(recno, "gl100")) << int(c.setup);
        // References to the removed account are left standing, not cleared. The gl005 row is
        // record 1 because it is the table's first, and account 4000 is recno + 1 because it was
        // added right after 1000.
        if (c.setup == Setup::NamedAsDefaultAndCostOfSale) {
            EXPECT_EQ("1000    ", fresh.field("gl005", 1, "gl503").asString());
            EXPECT_EQ("1000", fresh.textOf(recno + 1, "gl1d7"));
        }
    }
}

TEST_F(AccountRules, ARemovedCodeCanBeAddedAgain) {
    const long long recno = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    ASSERT_EQ(DeleteOutcome::Deleted, deleteAccount(*session, recno));
    EXPECT_NE(0, addAccount(*session, kCompany, "1000", "CAN"));
}

// The delete needs the row to itself and throws when another session holds its lock, rather than
// answering HasHistory or going ahead. The mark is still unset after the throw, and the same
// session can delete normally once the lock is released.
TEST_F(AccountRules, AnAccountHeldByAnotherUserIsNotDeletedBehindItsBack) {
    const long long recno = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS");
    auto poster = company.newSession();
    db::Cursor& held = poster->use("gl001");
    held.go(recno);
    ASSERT_TRUE(held.lock());
    EXPECT_THROW(deleteAccount(*session, recno), db::DbError);
    EXPECT_FALSE(company.deleted("gl001", recno));
    held.unlock();
    EXPECT_EQ(DeleteOutcome::Deleted, deleteAccount(*session, recno));
}

TEST_F(AccountRules, ADeleteLeavesNoLockBehindWhileTheFormKeepsTheChartOpen) {
    // The account form keeps gl001 open under an alias of its own all along.
    session->use("gl001", "gl001");
    const long long history = company.account(kCompany, "1000", "CASH", "CURRENT ASSETS", "",
                                              {{"gl153", Value::numeric(Decimal::fromInt(3))}});
    const long long removed = company.account(kCompany, "1100", "PETTY", "CURRENT ASSETS");
    const long long gone = company.account(kCompany, "1200", "GONE", "CURRENT ASSETS");
    // Deleted in advance so that the loop can delete it a second time, which again answers
    // Deleted.
    ASSERT_EQ(DeleteOutcome::Deleted, deleteAccount(*session, gone));
    const struct {
        long long recno;
        DeleteOutcome outcome;
    } cases[] = {{history, DeleteOutcome::HasHistory},
                 {removed, DeleteOutcome::Deleted},
                 {gone, DeleteOutcome::Deleted}};
    auto poster = company.newSession();
    // Keeps rows marked deleted within reach of the second session, since it has to go to the
    // removed accounts as well.
    poster->setDeleted(false);
    db::Cursor& other = poster->use("gl001");
    // The cases cover three ways out of deleteAccount: refused, removed, and already removed. None
    // may keep the row locked, or lock() from the other session would fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recno);
        EXPECT_EQ(c.outcome, deleteAccount(*session, c.recno));
        // Another user posting to the account meanwhile gets its row.
        other.go(c.recno);
        EXPECT_TRUE(other.lock());
        other.unlock();
    }
}

// Accounts are stored out of code order, so the steps must follow the code and not the record
// number. Step 1 goes forward and -1 back; past either end the answer is 0, not an account of
// another company. From 1000 the next is 2000, because 1500 between them is removed.
TEST_F(AccountRules, NeighboursFollowCodeOrderWithinTheCompany) {
    company.account(kOtherCompany, "9000", "OTHER LAST", "EXPENSE");
    const long long b = company.account(kCompany, "2000", "B", "CURRENT ASSETS");
    const long long a = company.account(kCompany, "1000", "A", "CURRENT ASSETS");
    const long long gone = company.account(kCompany, "1500", "REMOVED", "CURRENT ASSETS");
    const long long c = company.account(kCompany, "3000", "C", "CURRENT ASSETS");
    company.account(kLaterCompany, "0100", "LATER FIRST", "CURRENT ASSETS");
    ASSERT_EQ(DeleteOutcome::Deleted, deleteAccount(*session, gone));
    struct Case {
        long long from;
        int step;
        long long expected;
    } cases[] = {{a, 1, b}, {b, 1, c}, {c, 1, 0}, {c, -1, b}, {b, -1, a}, {a, -1, 0}};
    for (const Case& k : cases)
        EXPECT_EQ(k.expected, neighbourAccount(*session, kCompany, k.from, k.step))
            << k.from << " " << k.step;
}

// The journals' look-up of the accounts their lines name: the whole code,
// not a code a longer one begins with; the company's own chart only; a
// removed account is not on file; a blank account is left out.
TEST_F(AccountRules, AccountsInChartAreTheCompanysWholeCodesOnFile) {
    company.account(kCompany, "1000", "BANK", "CURRENT ASSETS");
    company.account(kCompany, "4000", "SALES", "INCOME");
    company.account(kOtherCompany, "9000", "OTHER", "EXPENSE");
    const long long gone = company.account(kCompany, "5000", "REMOVED", "EXPENSE");
    ASSERT_EQ(DeleteOutcome::Deleted, deleteAccount(*session, gone));
    // The repeated 1000 gives one entry, the blank gives none, and a code not on file stays in the
    // map as false instead of being dropped. Comparing whole maps catches an extra key as well.
    const std::map<std::string, bool> known = accountsInChart(
        *session, kCompany, {"1000", "100", "4000", "1000", "9000", "5000", "", "7777"});
    const std::map<std::string, bool> expected = {{"100", false},  {"1000", true},
                                                  {"4000", true},  {"5000", false},
                                                  {"7777", false}, {"9000", false}};
    EXPECT_EQ(expected, known);
    EXPECT_TRUE(accountsInChart(*session, kCompany, {""}).empty());
}

}  // namespace
}  // namespace torq::ledger
