// Changing a posted batch from the journal entry setup: the batch search over
// the year cycle, the tests in their order, and the deletion of a batch with
// exactly its bank items, in one unit.
#include "ledger/delete_gl_batch.h"

#include <gtest/gtest.h>

#include "ledger/fiscal_year.h"
#include "platform/db/cursor.h"
#include "support/ledger_fixture.h"

namespace torq::ledger {
namespace {

using testing::AccountChanges;
using testing::amount;
using testing::kBank;
using testing::kCompany;
using testing::kExpense;
using testing::kOtherCompany;
using testing::kRetained;
using testing::kSales;

// Posts small batches with post_gl_batch, then searches or deletes them and compares journal rows,
// bank items and account totals with what was there before. The array holds the years that
// searchCycle accepts as a start; FourthBack is left out because the cycle throws for it. Tests
// that expect a refusal take their snapshot or row counts after the setup and before the deletion,
// so that an equal result shows nothing was written.
constexpr FiscalYear kYears[] = {FiscalYear::Current, FiscalYear::Previous, FiscalYear::SecondBack,
                                 FiscalYear::ThirdBack, FiscalYear::Future};

class DeleteGlBatchTest : public testing::LedgerTest {
  protected:
    // Posts an expense paid from the bank; `deposit` adds a banked sale and
    // `cheque` marks the payment as a cheque, each making a bank item.
    std::string post(FiscalYear year, int period, bool deposit = false, bool cheque = false,
                     const std::string& company = kCompany, const std::string& number = {}) {
        GlBatch b;
        b.year = year;
        b.period = period;
        // Most callers leave the number empty and go on with the one the posting returns; a given
        // number lets two companies hold batches of the same number.
        b.batchNumber = number;
        // The first account is debited and the second credited, so one entry line becomes two
        // journal lines: a plain batch has 2, and one with a deposit has 4.
        EntryLine pay = line(kExpense, kBank, "100.00");
        pay.cheque = cheque;
        pay.chequeNumber = cheque ? "000123" : "";
        b.lines = {pay};
        if (deposit) {
            EntryLine sale = line(kBank, kSales, "250.00");
            sale.deposit = true;
            b.lines.push_back(sale);
        }
        const PostingResult posted = post_gl_batch(*session_, context(company), b);
        EXPECT_TRUE(posted.posted);
        return posted.batchNumber;
    }

    DeletionResult remove(FiscalYear chosen, int period, const std::string& batch) {
        return delete_gl_batch(*session_, context(), chosen, period, batch);
    }

    size_t liveLines(FiscalYear year, const std::string& batch) {
        size_t n = 0;
        // Field 8 holds the batch number and field 0 the company in each year's table, and
        // journalField supplies the right prefix. The company is compared at its stored width of
        // five, hence the two blanks after ABC.
        for (const auto& row : rows(journalTable(year)))
            if (row.at(journalField(year, 8)).asString() == batch &&
                row.at(journalField(year, 0)).asString() == "ABC  ")
                ++n;
        return n;
    }

    std::vector<std::map<std::string, Value>> bankItems(const std::string& company = "ABC  ") {
        std::vector<std::map<std::string, Value>> out;
        for (auto& row : rows("gl006"))
            if (row.at("gl600").asString() == company) out.push_back(std::move(row));
        return out;
    }
};

TEST(BatchSearchCycle, EveryYearIsTriedOnceFromTheChosenOne) {
    using Y = FiscalYear;
    // The cycle runs in the order of kYears and wraps from Future to Current, so each start gives
    // the same five years rotated.
    EXPECT_EQ((std::vector<Y>{Y::Current, Y::Previous, Y::SecondBack, Y::ThirdBack, Y::Future}),
              searchCycle(Y::Current));
    EXPECT_EQ((std::vector<Y>{Y::ThirdBack, Y::Future, Y::Current, Y::Previous, Y::SecondBack}),
              searchCycle(Y::ThirdBack));
    EXPECT_EQ((std::vector<Y>{Y::Future, Y::Current, Y::Previous, Y::SecondBack, Y::ThirdBack}),
              searchCycle(Y::Future));
    EXPECT_THROW(searchCycle(Y::FourthBack), std::invalid_argument);
}

TEST_F(DeleteGlBatchTest, TheSearchFindsABatchOfEachYearFromEachStartingYear) {
    std::map<FiscalYear, std::string> batches;
    for (const FiscalYear year : kYears) batches[year] = post(year, 4);
    for (const FiscalYear posted : kYears) {
        // All 25 pairs of posted and chosen year are tried, so both a direct hit and each distance
        // round the cycle are covered. The period is 4 throughout, which is why whollyInPeriod
        // holds in each case.
        for (const FiscalYear chosen : kYears) {
            SCOPED_TRACE(std::string(fiscalYearCode(posted)) + " from " +
                         std::string(fiscalYearCode(chosen)));
            const BatchSearch s = searchBatch(*session_, kCompany, chosen, 4, batches[posted]);
            EXPECT_TRUE(s.found);
            EXPECT_EQ(posted, s.year);
            EXPECT_TRUE(s.whollyInPeriod);
            EXPECT_EQ(4, s.batchPeriod);
        }
    }
    // The other company's batch of a number is not this company's.
    const std::string theirs = post(FiscalYear::Current, 4, false, false, kOtherCompany, "777777");
    // From Previous the cycle goes SecondBack, ThirdBack, Future and then Current, so a search
    // that finds nothing ends with Current in year. That year means nothing unless found is true.
    const BatchSearch none = searchBatch(*session_, kCompany, FiscalYear::Previous, 4, theirs);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(FiscalYear::Current, none.year);  // the last year tried
}

TEST_F(DeleteGlBatchTest, TheLockIsComparedWithTheChosenPeriod) {
    const std::string late = post(FiscalYear::Current, 5);
    const std::string early = post(FiscalYear::Current, 2);
    // The lock stands at period 3. Choosing period 2 is refused although the late batch lies in
    // period 5, and choosing period 4 passes although the early batch lies in period 2, so the
    // batch's own period plays no part in this test.
    setAccountField(kCompany, kExpense, "gl1d9", Value::numeric(Decimal::fromInt(3)));
    const BatchSearch refused = searchBatch(*session_, kCompany, FiscalYear::Current, 2, late);
    // One message is expected for the two journal lines, because the expense account has the lock
    // and the bank account has not.
    ASSERT_EQ(1u, refused.lockMessages.size());
    EXPECT_EQ(accountLockedMessage(kExpense, 3), refused.lockMessages[0]);
    EXPECT_FALSE(refused.whollyInPeriod);
    EXPECT_TRUE(
        searchBatch(*session_, kCompany, FiscalYear::Current, 4, early).lockMessages.empty());
    // The lock refuses the deletion too, before anything is written.
    const auto before = rowCounts();
    EXPECT_EQ(refused.lockMessages, remove(FiscalYear::Current, 2, late).messages);
    EXPECT_EQ(before, rowCounts());
}

TEST_F(DeleteGlBatchTest, TheTestsRefuseInTheirOrder) {
    const std::string batch = post(FiscalYear::Previous, 5);
    // The search is repeated on each call, so a flag changed in the journal between two calls
    // reaches batchRefusals through a fresh result.
    const auto refusals = [&](int period) {
        const BatchSearch s = searchBatch(*session_, kCompany, FiscalYear::Current, period, batch);
        return batchRefusals(*session_, FiscalYear::Current, period, s);
    };
    EXPECT_TRUE(refusals(6).empty());
    // The causes pile up from here on and none is taken back. Each new one ranks above those
    // already present, so a single message proves the order: removed from the schedule, then the
    // chosen period, then the batch's own period.
    setClosed(closedFlagField(FiscalYear::Previous, 5), true);  // the batch's own period
    EXPECT_EQ(std::vector<LedgerMessage>{periodClosedMessage(5)}, refusals(6));
    setClosed(closedFlagField(FiscalYear::Current, 6), true);  // the chosen one comes first
    EXPECT_EQ(std::vector<LedgerMessage>{periodClosedMessage(6)}, refusals(6));
    db::Cursor& journal = session_->use("gl004", "edit");
    // The batch is the one posting in gl004, so the top row is one of its lines. Setting gl413 on
    // that line alone is enough for the refusal.
    journal.goTop();
    journal.replace("gl413", Value::logical(true));
    session_->close("edit");
    EXPECT_EQ(std::vector<LedgerMessage>{batchRemovedFromScheduleMessage()}, refusals(6));
}

TEST_F(DeleteGlBatchTest, APreviousYearDeletionTakesBackTheFourTotals) {
    const std::string batch = post(FiscalYear::Previous, 7);
    const auto before = snapshot();
    const DeletionResult r = remove(FiscalYear::Previous, 7, batch);
    ASSERT_TRUE(r.deleted);
    EXPECT_EQ(2, r.linesRemoved);
    // The posting debited the expense and credited the bank with 100.00, so the deletion adds the
    // opposite amounts to the period fields. In a previous year the bank's balance also runs on
    // into gl104, while the expense reaches gl104 through retained earnings, account 3900. That
    // makes four totals on three accounts.
    const std::string lyPeriod = periodTotalField(FiscalYear::Previous, 7);
    const AccountChanges expected = {
        {std::string("ABC  ") + "5000    ", {{lyPeriod, amount("-100.00")}}},
        {std::string("ABC  ") + "1000    ",
         {{lyPeriod, amount("100.00")}, {"gl104", amount("100.00")}}},
        {std::string("ABC  ") + "3900    ", {{"gl104", amount("-100.00")}}}};
    EXPECT_EQ(expected, changes(before, snapshot()));
    // The second argument brings in the rows marked deleted, which the plain call leaves out. A
    // deleted line keeps its batch number while its company is overwritten with dots, so it can
    // still be found by number but no longer by company.
    for (const auto& row : rows("gl004", true)) {
        if (row.at("gl408").asString() != batch) continue;
        EXPECT_EQ(".....", row.at("gl400").asString());
        EXPECT_EQ("CLERK", row.at("gl420").asString().substr(0, 5));
    }
}

TEST_F(DeleteGlBatchTest, AFutureYearDeletionTouchesNoAccount) {
    const std::string batch = post(FiscalYear::Future, 3);
    const auto before = snapshot();
    const DeletionResult r = remove(FiscalYear::Future, 3, batch);
    ASSERT_TRUE(r.deleted);
    // The account record has no period totals for the future year, so there is nothing to take
    // back and the journal lines alone change.
    EXPECT_TRUE(changes(before, snapshot()).empty());
    EXPECT_EQ(0u, liveLines(FiscalYear::Future, batch));
    size_t marked = 0;
    for (const auto& row : rows("gl007", true))
        if (row.at("gl708").asString() == batch && row.at("gl700").asString() == ".....") ++marked;
    EXPECT_EQ(2u, marked);
}

TEST_F(DeleteGlBatchTest, ABatchFoundInAnotherYearIsDeletedThere) {
    const std::string batch = post(FiscalYear::Previous, 5);
    // The chosen year is where the search starts, not a limit on it: Current has no such batch, so
    // the deletion moves on to Previous and reports that year.
    const DeletionResult r = remove(FiscalYear::Current, 5, batch);
    ASSERT_TRUE(r.deleted);
    EXPECT_EQ(FiscalYear::Previous, r.year);
    EXPECT_EQ(0u, liveLines(FiscalYear::Previous, batch));
}

TEST_F(DeleteGlBatchTest, ExactlyTheBatchsBankItemsGoWithIt) {
    const std::string batch = post(FiscalYear::Current, 4, true, true);
    const std::string kept = post(FiscalYear::Current, 4, true, false);
    // The other company's batch of the same number keeps its items.
    post(FiscalYear::Current, 4, true, true, kOtherCompany, batch);
    // The first batch makes two items, a cheque and a deposit, and the kept one makes a deposit,
    // so 3 items become 1. The other company's two are counted separately below.
    ASSERT_EQ(3u, bankItems().size());
    const DeletionResult r = remove(FiscalYear::Current, 4, batch);
    ASSERT_TRUE(r.deleted);
    EXPECT_EQ(2, r.bankItemsRemoved);
    const auto left = bankItems();
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(kept, left[0].at("gl603").asString());
    EXPECT_EQ(2u, bankItems("ABCD ").size());
}

TEST_F(DeleteGlBatchTest, AClearedBankItemRefusesTheDeletion) {
    const std::string batch = post(FiscalYear::Current, 4, true, true);
    db::Cursor& items = session_->use("gl006", "edit");
    // Only the first of the batch's two items is marked cleared. One is enough to refuse the whole
    // batch, so the other item and all four journal lines have to stay.
    items.goTop();
    items.replace("gl608", Value::character("*"));
    session_->close("edit");
    const auto before = snapshot();
    const auto counts = rowCounts();
    const DeletionResult r = remove(FiscalYear::Current, 4, batch);
    EXPECT_FALSE(r.deleted);
    EXPECT_EQ(std::vector<LedgerMessage>{bankItemClearedMessage(batch)}, r.messages);
    EXPECT_EQ(before, snapshot());
    EXPECT_EQ(counts, rowCounts());
    EXPECT_EQ(4u, liveLines(FiscalYear::Current, batch));
}

TEST_F(DeleteGlBatchTest, ASecondDeletionOfABatchFindsNothingAndChangesNothing) {
    const std::string batch = post(FiscalYear::Current, 4, true, true);
    ASSERT_TRUE(remove(FiscalYear::Current, 4, batch).deleted);
    const auto before = snapshot();
    const auto counts = rowCounts();
    // A fresh session stands for a second user who still has the batch number. Not found is
    // reported as deleted false with no messages, which tells it apart from a refusal.
    auto second = newSession();
    const DeletionResult again = delete_gl_batch(*second, context(), FiscalYear::Current, 4, batch);
    EXPECT_FALSE(again.deleted);
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(before, snapshot());
    EXPECT_EQ(counts, rowCounts());
}

TEST_F(DeleteGlBatchTest, ALineWhoseAccountLeftTheChartSurvivesTheDeletion) {
    const std::string batch = post(FiscalYear::Current, 4);
    db::Cursor& chart = session_->use("gl001", "edit");
    // The order has to be set before the seek, whose key is the company padded to 5 characters
    // followed by the account code padded to 8.
    chart.setOrder("GL001A");
    ASSERT_TRUE(chart.seek(std::string("ABC  ") + "5000    "));
    chart.markDeleted();
    session_->close("edit");
    ASSERT_TRUE(remove(FiscalYear::Current, 4, batch).deleted);
    // The bank line goes and the expense line stays, since account 5000 can no longer be found to
    // take its amount back. A deletion can thus succeed and still leave part of the batch in the
    // journal.
    EXPECT_EQ(1u, liveLines(FiscalYear::Current, batch));
}

TEST_F(DeleteGlBatchTest, ABatchAnotherUserHoldsForModificationIsNotDeleted) {
    const std::string batch = post(FiscalYear::Current, 4);
    auto editor = newSession();
    // The lock is taken by another session on one row, and that row is enough to hold the whole
    // batch. The editor has to stay in scope until the deletion has run, so that its lock is still
    // standing.
    db::Cursor& held = editor->use("gl003", "held");
    held.goTop();
    ASSERT_TRUE(held.lock());
    const auto counts = rowCounts();
    const DeletionResult r = remove(FiscalYear::Current, 4, batch);
    EXPECT_FALSE(r.deleted);
    EXPECT_EQ(std::vector<LedgerMessage>{batchBeingModifiedMessage(batch)}, r.messages);
    EXPECT_EQ(counts, rowCounts());
    EXPECT_EQ(2u, liveLines(FiscalYear::Current, batch));
}

}  // namespace
}  // namespace torq::ledger
