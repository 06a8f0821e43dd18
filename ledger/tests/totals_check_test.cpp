// The check of period totals against journal lines: after any run of
// postings and reversals it finds nothing; a total, a brought-forward value
// or a line changed behind the posting rule's back it reports.
#include "ledger/totals_check.h"

#include <gtest/gtest.h>

#include <random>

#include "ledger/reverse_gl_batch.h"
#include "support/ledger_fixture.h"

namespace torq::ledger {
namespace {

using testing::amount;
using testing::kBank;
using testing::kCompany;
using testing::kExpense;
using testing::kOtherCompany;
using testing::kReceivable;
using testing::kRetained;
using testing::kSales;

// Future is left out because checkPeriodTotals throws for it. FourthBack is checked although the
// random run below posts nothing there, so it must come out empty too.
constexpr FiscalYear kCheckedYears[] = {FiscalYear::Current, FiscalYear::Previous,
                                        FiscalYear::SecondBack, FiscalYear::ThirdBack,
                                        FiscalYear::FourthBack};

class TotalsCheckTest : public testing::LedgerTest {
  protected:
    // Writes the line straight into gl003 without post_gl_batch, so no account total moves with
    // it. That is how the tests make lines and totals disagree.
    void appendLine(const std::string& account, int period, const char* type,
                    const char* description, const char* value) {
        db::Cursor& c = session_->use("gl003", "setup");
        c.append({{"gl300", Value::character(kCompany)},
                  {"gl301", Value::character(account)},
                  {"gl302", Value::numeric(Decimal::fromInt(period))},
                  {"gl305", Value::character(type)},
                  {"gl306", Value::character(description)},
                  {"gl307", Value::numeric(amount(value))}});
        // Read while the cursor still stands on the new row; the check reports a line without an
        // account by this number.
        lastRecno_ = c.recno();
        session_->close("setup");
    }
    long long lastRecno_ = 0;
};

// The fixed seed makes every run of the same build repeat the same postings and reversals, so a
// failure can be reproduced.
TEST_F(TotalsCheckTest, AfterPostingsAndReversalsEveryTotalEqualsItsLines) {
    std::mt19937 random(20240517);
    const char* accounts[] = {kBank, kReceivable, kRetained, kSales, kExpense};
    const FiscalYear years[] = {FiscalYear::Current, FiscalYear::Previous, FiscalYear::SecondBack,
                                FiscalYear::ThirdBack, FiscalYear::Future};
    struct Posted {
        std::string company;
        FiscalYear year;
        std::string batch;
    };
    std::vector<Posted> posted;
    int reversals = 0;
    for (int step = 0; step < 60; ++step) {
        // About one step in four reverses an earlier batch, once there is one to reverse.
        if (!posted.empty() && random() % 4 == 0) {
            const size_t pick = random() % posted.size();
            // A copy, because the erase that follows would leave a reference dangling. The erase
            // also keeps a batch from being picked for reversal twice.
            const Posted p = posted[pick];
            posted.erase(posted.begin() + static_cast<long>(pick));
            ASSERT_TRUE(reverse_gl_batch(*session_, context(p.company), p.year, p.batch,
                                         random() % 2 ? "....." : "")
                            .reversed);
            ++reversals;
            continue;
        }
        GlBatch batch;
        batch.year = years[random() % 5];
        batch.period = 1 + static_cast<int>(random() % 12);
        const int lines = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < lines; ++i) {
            // The decimals are 10 to 99, always two digits: draws of 345 and 7 give "345.17".
            const std::string value =
                std::to_string(random() % 100000) + "." + std::to_string(10 + random() % 90);
            // One draw in five leaves the credit account empty, which makes a one-sided line, so
            // batches need not balance. Debit and credit may also fall on the same account.
            EntryLine l = line(accounts[random() % 5], random() % 5 ? accounts[random() % 5] : "",
                               value.c_str());
            l.deposit = random() % 3 == 0;
            batch.lines.push_back(l);
        }
        const std::string company = random() % 3 ? kCompany : kOtherCompany;
        const PostingResult r = post_gl_batch(*session_, context(company), batch);
        ASSERT_TRUE(r.posted);
        posted.push_back({company, batch.year, r.batchNumber});
    }
    // Guards the test itself: with fewer than six reversals the run would say little about them.
    EXPECT_LT(5, reversals);
    for (const char* company : {kCompany, kOtherCompany})
        for (FiscalYear year : kCheckedYears) {
            SCOPED_TRACE(std::string(company) + " " + std::string(fiscalYearCode(year)));
            // Naming kRetained lets the check allow for earnings carried from earlier years, which
            // would otherwise be reported as a difference.
            const TotalsCheck check = checkPeriodTotals(*session_, company, year, kRetained);
            EXPECT_TRUE(check.periods.empty());
            EXPECT_TRUE(check.broughtForward.empty());
            EXPECT_TRUE(check.undefinedLines.empty());
        }
    // The recount of one account is the stored totals.
    const auto recount = recountPeriodTotals(*session_, kCompany, FiscalYear::Current, kBank);
    // The recount is indexed from zero, so period 1 is recount[0] and period 12 is recount[11].
    for (int p = 1; p <= 12; ++p)
        EXPECT_EQ(accountField(kCompany, kBank, periodTotalField(FiscalYear::Current, p)),
                  Value::numeric(recount[p - 1]));
}

// Starts from a ledger that checks clean, then makes one change for each kind of report, so each
// expected entry below goes back to a single change.
TEST_F(TotalsCheckTest, ChangesBehindThePostingRulesBackAreReported) {
    GlBatch batch;
    batch.year = FiscalYear::Current;
    batch.period = 1;
    batch.lines = {line(kExpense, kBank, "10.00")};
    ASSERT_TRUE(post_gl_batch(*session_, context(), batch).posted);
    // A year-end closing line counts in no total.
    appendLine(kExpense, 12, "***", " YEAR-END PROCEDURE ", "-10.00");
    // Still clean although the -10.00 in period 12 has no total to match: the closing line is
    // skipped.
    EXPECT_TRUE(checkPeriodTotals(*session_, kCompany, FiscalYear::Current, kRetained).clean());

    // The type alone or the wording alone does not make a closing line. This one has "***" with
    // another text, the next has the wording under "J/E", and both are counted.
    appendLine(kExpense, 2, "***", "OTHER TEXT", "3.00");
    appendLine(kSales, 3, "J/E", "YEAR-END PROCEDURE", "4.00");
    appendLine("8888", 1, "J/E", "NO SUCH ACCOUNT", "1.00");
    const long long undefined = lastRecno_;
    // The posting left -10.00 in the bank's period 1, so storing -9.00 makes that total wrong by
    // 1.00.
    setAccountField(kCompany, kBank, "gl105", Value::numeric(amount("-9.00")));
    setAccountField(kCompany, kExpense, "gl104", Value::numeric(amount("5.00")));
    setAccountField(kCompany, kReceivable, "gl104", Value::numeric(amount("7.00")));

    const TotalsCheck check =
        checkPeriodTotals(*session_, kCompany, FiscalYear::Current, kRetained);
    // Each entry gives the account, the period, the stored total and the sum of the lines. The
    // order is part of the comparison and is not that of the changes: kSales comes before
    // kExpense, whose line was added first.
    EXPECT_EQ((std::vector<PeriodDifference>{{kBank, 1, amount("-9.00"), amount("-10.00")},
                                             {kSales, 3, Decimal(), amount("4.00")},
                                             {kExpense, 2, Decimal(), amount("3.00")}}),
              check.periods);
    // Nothing was posted to earlier years, so the value to expect is zero and each stored amount
    // is reported in full.
    EXPECT_EQ((std::vector<BroughtForwardDifference>{{kReceivable, amount("7.00"), Decimal()},
                                                     {kExpense, amount("5.00"), Decimal()}}),
              check.broughtForward);
    // The line on 8888 appears here only; it gives no period difference, as there is no account to
    // hold a total.
    EXPECT_EQ((std::vector<UndefinedAccountLine>{{undefined, "8888"}}), check.undefinedLines);
    EXPECT_TRUE(
        checkPeriodTotals(*session_, kOtherCompany, FiscalYear::Current, kRetained).clean());
}

// Last year's expense of 80.00 less sales of 200.00 is -120.00, which posting to the previous year
// carries at once into gl104 of the retained earnings account. No journal line on that account
// explains the amount.
TEST_F(TotalsCheckTest, RetainedEarningsCarryTheEarlierYearsEarnings) {
    GlBatch batch;
    batch.year = FiscalYear::Previous;
    batch.period = 6;
    batch.lines = {line(kExpense, kBank, "80.00"), line(kBank, kSales, "200.00")};
    ASSERT_TRUE(post_gl_batch(*session_, context(), batch).posted);
    EXPECT_EQ(amount("-120.00"), accountField(kCompany, kRetained, "gl104").asDecimal());
    EXPECT_TRUE(checkPeriodTotals(*session_, kCompany, FiscalYear::Current, kRetained).clean());
    // Without naming the account the carried earnings look like a difference.
    EXPECT_EQ((std::vector<BroughtForwardDifference>{{kRetained, amount("-120.00"), Decimal()}}),
              checkPeriodTotals(*session_, kCompany, FiscalYear::Current).broughtForward);
    // The future year is refused with an exception, so a caller cannot mistake an empty result for
    // a ledger that agrees.
    EXPECT_THROW(checkPeriodTotals(*session_, kCompany, FiscalYear::Future), std::invalid_argument);
}

}  // namespace
}  // namespace torq::ledger
