// Verify of period totals over the ledger fixture: the findings of the
// all-accounts run, the repair on Yes, the single-account check and the
// right to run it.
#include <gtest/gtest.h>

#include "ledger/fiscal_year.h"
#include "ledger/post_gl_batch.h"
#include "ledger/verify_totals.h"
#include "platform/db/cursor.h"
#include "support/ledger_fixture.h"

namespace torq::ledger {
namespace {

using testing::amount;
using testing::kBank;
using testing::kCompany;
using testing::kExpense;
using testing::kOtherCompany;
using testing::kRetained;
using testing::kSales;

// The name must match in case: the last fixture test expects "supervisor" in small letters to be
// refused like any other user.
constexpr const char* kSupervisor = "SUPERVISOR";

class VerifyTotalsTest : public testing::LedgerTest {
  protected:
    // Goes through the regular poster, so the stored totals and the journal agree afterwards and a
    // test has to falsify one side itself. A failed ASSERT_TRUE leaves only this helper; the
    // calling test runs on.
    void post(FiscalYear year, int period, const std::string& debit, const std::string& credit,
              const char* sum) {
        GlBatch batch;
        batch.year = year;
        batch.period = period;
        batch.lines.push_back(line(debit, credit, sum));
        ASSERT_TRUE(post_gl_batch(*session_, context(), batch, {}).posted);
    }

    // Appends a row straight to the current year's journal without the poster, so no total in
    // gl001 moves. A line that counts therefore shows up as a difference between stored and
    // recounted totals, and an account code unknown to the company is accepted here.
    long long addLine(const std::string& company, const std::string& account, int period,
                      const char* sum, const char* type = "J/E", const char* description = "LINE",
                      bool deleted = false) {
        db::Cursor& c = session_->use("gl003", "add");
        c.append({{"gl300", Value::character(company)},
                  {"gl301", Value::character(account)},
                  {"gl302", Value::numeric(Decimal::fromInt(period))},
                  {"gl305", Value::character(type)},
                  {"gl306", Value::character(description)},
                  {"gl307", Value::numeric(amount(sum))}});
        // Read while the cursor still stands on the new row and before the alias is closed; the
        // undefined-account texts quote this number.
        const long long recno = c.recno();
        if (deleted) c.markDeleted();
        session_->close("add");
        return recno;
    }

    VerifyRun run(FiscalYear year = FiscalYear::Current, const char* user = kSupervisor) {
        return verifyAllAccounts(*session_, kCompany, user, year, kRetained);
    }
};

TEST_F(VerifyTotalsTest, TheAllAccountsRunFindsEachKindOfDifferenceAndRepairsOnYes) {
    // Debits the expense account and credits the bank, so period 3 holds 10.00 and -10.00. The
    // next step overwrites the bank's stored -10.00 with -5.00, while its line still adds up to
    // -10.00.
    post(FiscalYear::Current, 3, kExpense, kBank, "10.00");
    setAccountField(kCompany, kBank, periodTotalField(FiscalYear::Current, 3),
                    Value::numeric(amount("-5.00")));
    // An income account must start the year at zero, so any brought-forward value here is a
    // finding, reported with the account type instead of a calculated amount.
    setAccountField(kCompany, kSales, broughtForwardField(FiscalYear::Current),
                    Value::numeric(amount("10.00")));
    // The older year is empty, so the chain gives 0.00 for retained earnings against the stored
    // 7.00.
    setAccountField(kCompany, kRetained, broughtForwardField(FiscalYear::Current),
                    Value::numeric(amount("7.00")));
    // Lines that count nowhere: a closing line, periods 0 and 13, a deleted
    // line and one a batch deletion removed.
    addLine(kCompany, kExpense, 3, "99.00", "***", "YEAR-END PROCEDURE");
    // Periods 0 and 13 lie just outside the range 1 to 12 on either side. Had they counted, the
    // expense account would show further differences.
    addLine(kCompany, kExpense, 0, "1.00");
    addLine(kCompany, kExpense, 13, "1.00");
    addLine(kCompany, kExpense, 3, "50.00", "J/E", "LINE", true);
    addLine(".....", kExpense, 3, "60.00", "J/E", "LINE", true);
    // A "***" line with another description counts.
    addLine(kCompany, kExpense, 4, "2.00", "***", "OTHER");
    // These two accounts do not exist in the company. The second line is a closing line: it would
    // count in no total, yet it must still be listed, because the account is looked up before the
    // line's type matters.
    const long long undefined = addLine(kCompany, "9999", 3, "4.00");
    const long long closingUndefined =
        addLine(kCompany, "9998", 3, "4.00", "***", "YEAR-END PROCEDURE");
    // Account 9997 is just as unknown, but the line belongs to another company and must not appear
    // in this run.
    addLine(kOtherCompany, "9997", 3, "4.00");

    const VerifyRun first = run();
    // Findings come in account-code order, not in the order the differences were made above.
    // Period 3 of the expense account is absent, since its posted 10.00 matches; only the 2.00 of
    // the "***" line in period 4 is left.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {kBank, "Period 03:  CURRENT $     -5.00  ACTUAL $    -10.00\n"},
        {kRetained, "B/F:  $      7.00  CALCULATED $      0.00\n"},
        {kSales, "B/F:  $     10.00  INCOME\n"},
        {kExpense, "Period 04:  CURRENT $      0.00  ACTUAL $      2.00\n"},
    };
    std::vector<std::pair<std::string, std::string>> found;
    for (const AccountFindings& f : first.accounts) found.emplace_back(f.code, f.text);
    EXPECT_EQ(expected, found);
    const std::vector<UndefinedAccountLine> lines = {{undefined, "9999"},
                                                     {closingUndefined, "9998"}};
    ASSERT_EQ(2u, first.undefinedLines.size());
    // The lines are walked by account, so 9998 comes before 9999 although it was added later.
    EXPECT_EQ(std::string("* UN-DEFINED ACCOUNT *\nTRANSACTION ID: [ RECNO() = ") +
                  std::to_string(closingUndefined) + " ]\n\nG/L ACCOUNT: 9998\n\n" +
                  "* UN-DEFINED ACCOUNT *\nTRANSACTION ID: [ RECNO() = " +
                  std::to_string(undefined) + " ]\n\nG/L ACCOUNT: 9999",
              undefinedAccountsMessage(first.undefinedLines).text);
    // Index 2 is the sales account, code 4000, by the order checked above.
    EXPECT_EQ(
        ":FILE ERROR:\n  G/L CODE: 4000\nB/F:  $     10.00  INCOME\n\n\nQuestion: UPDATE (Y/N)?",
        updateQuestion(first.accounts[2]));

    // The repair reports success for the retained earnings account too, even though its
    // brought-forward value stays as it is.
    for (const AccountFindings& f : first.accounts)
        EXPECT_TRUE(
            fixAccount(*session_, kCompany, kSupervisor, FiscalYear::Current, f.code, kRetained));
    EXPECT_EQ("-10.00", accountField(kCompany, kBank, periodTotalField(FiscalYear::Current, 3))
                            .asDecimal()
                            .toString(2));
    EXPECT_TRUE(accountField(kCompany, kSales, "gl104").asDecimal().isZero());
    EXPECT_EQ("7.00", accountField(kCompany, kRetained, "gl104").asDecimal().toString(2));
    // The equity account keeps its brought-forward value, so only its line
    // comes back.
    const VerifyRun second = run();
    ASSERT_EQ(1u, second.accounts.size());
    EXPECT_EQ(kRetained, second.accounts[0].code);
}

TEST_F(VerifyTotalsTest, TheBroughtForwardChainUsesTheOlderYearAsStored) {
    // Posting to the previous year also moves the current year's brought-forward values: the
    // bank's becomes 40.00, and the income of the older year goes to retained earnings. The clean
    // run that follows depends on both.
    post(FiscalYear::Previous, 5, kBank, kSales, "40.00");
    EXPECT_TRUE(run().accounts.empty());  // retained earnings took the year's net
    // Falsifies only the stored total; the journal line still says 40.00. The current year now
    // expects 0.00 + 45.00 = 45.00 against its stored 40.00, and the previous year shows 45.00
    // against a recount of 40.00.
    setAccountField(kCompany, kBank, periodTotalField(FiscalYear::Previous, 5),
                    Value::numeric(amount("45.00")));
    // The newer year is compared with the older year's stored totals.
    const VerifyRun current = run();
    ASSERT_EQ(1u, current.accounts.size());
    EXPECT_EQ("B/F:  $     40.00  CALCULATED $     45.00\n", current.accounts[0].text);
    ASSERT_EQ(1u, run(FiscalYear::Previous).accounts.size());
    // Repairing the older year is enough: with period 5 back at 40.00 the chain gives 40.00 again,
    // and the current year needs no change of its own.
    fixAccount(*session_, kCompany, kSupervisor, FiscalYear::Previous, kBank, kRetained);
    EXPECT_TRUE(run().accounts.empty());
}

TEST_F(VerifyTotalsTest, TheOldestYearHasNoChainButEarningsAccountsKeepAZeroBroughtForward) {
    // The same 3.00 goes into a balance account and an expense account. With no older year to
    // compare, the bank's value cannot be judged, while the expense account must be zero anyway.
    // checkPeriodTotals compares no brought-forward value for this year, so this finding comes
    // from a rule outside it.
    setAccountField(kCompany, kBank, broughtForwardField(FiscalYear::FourthBack),
                    Value::numeric(amount("3.00")));
    setAccountField(kCompany, kExpense, broughtForwardField(FiscalYear::FourthBack),
                    Value::numeric(amount("3.00")));
    const VerifyRun oldest = run(FiscalYear::FourthBack);
    ASSERT_EQ(1u, oldest.accounts.size());
    EXPECT_EQ(kExpense, oldest.accounts[0].code);
    EXPECT_EQ("B/F:  $      3.00  EXPENSE\n", oldest.accounts[0].text);
}

TEST_F(VerifyTotalsTest, TheSingleAccountCheckComparesWhatThePageShows) {
    post(FiscalYear::Current, 2, kExpense, kBank, "10.00");
    // Twelve totals as the page holds them, indexed from zero: shown[1] is period 2.
    std::array<Decimal, 12> shown{};
    shown[1] = amount("10.00");
    EXPECT_EQ("", singleAccountFindings(*session_, kCompany, kSupervisor, FiscalYear::Current,
                                        kExpense, shown, "EXPENSE", kRetained));
    // Another user's posting after the account was shown is a difference.
    post(FiscalYear::Current, 2, kExpense, kBank, "1.00");
    EXPECT_EQ(":FILE ERROR:\nPeriod 02:  CURRENT $     10.00  ACTUAL $     11.00\n",
              singleAccountFindings(*session_, kCompany, kSupervisor, FiscalYear::Current, kExpense,
                                    shown, "EXPENSE", kRetained));
    // The type shown decides the brought-forward rule.
    setAccountField(kCompany, kExpense, "gl104", Value::numeric(amount("1.00")));
    // Brings the shown total up to the recounted 10.00 + 1.00, so that only the brought-forward
    // value is left to differ.
    shown[1] = amount("11.00");
    EXPECT_EQ(":FILE ERROR:\nB/F:  $      1.00  EXPENSE\n",
              singleAccountFindings(*session_, kCompany, kSupervisor, FiscalYear::Current, kExpense,
                                    shown, "EXPENSE", kRetained));
    // The account is still an expense account in the table; only the type passed in has changed.
    // It is now held to the chain, which gives 0.00 from the empty older year.
    EXPECT_EQ(":FILE ERROR:\nB/F:  $      1.00  CALCULATED $      0.00\n",
              singleAccountFindings(*session_, kCompany, kSupervisor, FiscalYear::Current, kExpense,
                                    shown, "CURRENT ASSETS", kRetained));
}

TEST_F(VerifyTotalsTest, OnlyTheSupervisorVerifies) {
    // Plants one wrong value and one undefined line, so the empty results below come from the
    // refusal and not from a ledger without differences.
    setAccountField(kCompany, kSales, "gl104", Value::numeric(amount("10.00")));
    addLine(kCompany, "9999", 3, "4.00");
    const auto before = snapshot();
    for (const char* user : {"CLERK", "supervisor", ""}) {
        SCOPED_TRACE(user);
        const VerifyRun r = run(FiscalYear::Current, user);
        EXPECT_TRUE(r.accounts.empty());
        EXPECT_TRUE(r.undefinedLines.empty());
        EXPECT_FALSE(fixAccount(*session_, kCompany, user, FiscalYear::Current, kSales, kRetained));
        // A refused check gives the same empty text as a check without findings.
        EXPECT_EQ("", singleAccountFindings(*session_, kCompany, user, FiscalYear::Current, kSales,
                                            {}, "INCOME", kRetained));
    }
    EXPECT_EQ(before, snapshot());
    // The same data yields its finding once the supervisor runs it.
    EXPECT_EQ(1u, run().accounts.size());
}

TEST(VerifyTexts, AmountsTakeTenPositions) {
    // Amounts are set right in ten positions with two decimals: "0.00" gets six blanks, "-125.50"
    // three, and 1234567.89 fits exactly. A longer amount such as 123456789.01 takes twelve
    // positions and is not cut.
    const std::pair<const char*, const char*> cases[] = {{"0", "      0.00"},
                                                         {"-125.5", "   -125.50"},
                                                         {"1234567.89", "1234567.89"},
                                                         {"123456789.01", "123456789.01"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(out, findingAmount(Decimal::parse(in)));
    EXPECT_EQ("PREVIOUS(x4)", verifyYearLabel(FiscalYear::FourthBack));
}

}  // namespace
}  // namespace torq::ledger
