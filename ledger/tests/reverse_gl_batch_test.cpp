// Reversal of posted batches: every total back to what it was, the removed
// rows marked, sequence numbers never handed out again, the other company's
// batch of the same number untouched.
#include "ledger/reverse_gl_batch.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/ledger_fixture.h"

namespace torq::ledger {
namespace {

using testing::AccountChanges;
using testing::amount;
using testing::kBank;
using testing::kCompany;
using testing::kExpense;
using testing::kOtherCompany;
using testing::kReceivable;
using testing::kRetained;
using testing::kSales;

// The tests post a batch, reverse it by year and batch number, and compare snapshots of the
// accounts and the journal rows from before and after.
class ReverseGlBatchTest : public testing::LedgerTest {
  protected:
    // A batch touching balance-sheet, income and expense accounts, with a
    // deposit item.
    GlBatch mixedBatch(FiscalYear year, int period) {
        GlBatch b;
        b.year = year;
        b.period = period;
        // Three entry lines make six journal lines, a debit and a credit each. The bank is debited
        // 300.00 and credited 45.10, sales is credited 300.00 and 12.34, and expense and
        // receivable are each debited once. The deposit flag on the first line makes the one bank
        // item.
        EntryLine deposit = line(kBank, kSales, "300.00");
        deposit.deposit = true;
        b.lines = {deposit, line(kExpense, kBank, "45.10"), line(kReceivable, kSales, "12.34")};
        return b;
    }

    // Live lines of a table that carry `batch`, by company field.
    std::vector<std::map<std::string, Value>> batchRows(FiscalYear year, const std::string& batch,
                                                        bool withDeleted) {
        // The rows of both companies are returned, since batch numbers are not unique across
        // companies; withDeleted also brings in the rows a reversal has removed.
        std::vector<std::map<std::string, Value>> out;
        for (auto& row : rows(journalTable(year), withDeleted))
            if (row.at(journalField(year, 8)).asString() == batch) out.push_back(std::move(row));
        return out;
    }
};

TEST_F(ReverseGlBatchTest, ReversalReturnsEveryTotalToWhatItWasButNotTheCounters) {
    // The mark is the text the reversal writes over the company field of each removed row, here
    // both dots and empty.
    const struct {
        FiscalYear year;
        int period;
        const char* mark;
    } cases[] = {
        {FiscalYear::Current, 4, "....."},    {FiscalYear::Previous, 9, ""},
        {FiscalYear::SecondBack, 1, "....."}, {FiscalYear::ThirdBack, 12, ""},
        {FiscalYear::Future, 2, "....."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(fiscalYearCode(c.year)));
        // Taken before the posting, so the later comparison shows what posting and reversal
        // together leave behind.
        const auto before = snapshot();
        const PostingResult posted =
            post_gl_batch(*session_, context(), mixedBatch(c.year, c.period));
        ASSERT_TRUE(posted.posted);
        // The other company posts the same batch number, which must stay.
        GlBatch other = mixedBatch(c.year, c.period);
        other.batchNumber = posted.batchNumber;
        ASSERT_TRUE(post_gl_batch(*session_, context(kOtherCompany), other).posted);
        // A second snapshot with the other company's batch in place, so that its own posting does
        // not count as a change made by the reversal.
        const auto otherPosted = snapshot();

        const ReversalResult r =
            reverse_gl_batch(*session_, context(), c.year, posted.batchNumber, c.mark);
        EXPECT_TRUE(r.reversed);
        EXPECT_EQ(6, r.linesRemoved);
        EXPECT_EQ(0, r.linesKept);

        // Only this company's line counters stay raised: one per side taken.
        AccountChanges counters;
        // For the future year no line counter is expected to move, so the expected changes stay
        // empty.
        if (c.year != FiscalYear::Future) {
            const std::string counter = lineCounterField(c.year);
            const auto raised = [&](const char* account, int sides) {
                // Snapshot keys are the company padded to five characters followed by the account
                // padded to eight, so an unpadded key would match nothing.
                std::string key = kCompany;
                key.resize(5, ' ');
                std::string code = account;
                code.resize(8, ' ');
                counters[key + code][counter] = Decimal::fromInt(sides);
            };
            // Two for the bank, one debit and one credit: the counter goes up per journal line
            // whatever its side.
            raised(kBank, 2);
            raised(kSales, 2);
            raised(kExpense, 1);
            raised(kReceivable, 1);
        }
        AccountChanges all = changes(before, snapshot());
        AccountChanges mine;
        // The two blanks belong to the test: a bare "ABC" would also match the keys of company
        // "ABCD".
        for (auto& [k, fields] : all)
            if (k.rfind("ABC  ", 0) == 0) mine[k] = fields;
        EXPECT_EQ(counters, mine);
        // The other company's batch is as it was posted.
        AccountChanges otherChanged;
        for (auto& [k, fields] : changes(otherPosted, snapshot()))
            if (k.rfind("ABCD ", 0) == 0) otherChanged[k] = fields;
        EXPECT_EQ(AccountChanges{}, otherChanged);

        // Twelve rows carry the number: six of this company, now deleted, and six live ones of the
        // other.
        const auto removed = batchRows(c.year, posted.batchNumber, true);
        int marked = 0, live = 0;
        for (const auto& row : removed) {
            const std::string company = row.at(journalField(c.year, 0)).asString();
            if (row.at("_deleted").asBool()) {
                ++marked;
                // A company read from a row is padded to five characters, so an empty mark comes
                // back as blanks; both sides are wrapped as Values instead of being compared as
                // plain strings.
                EXPECT_EQ(Value::character(c.mark), Value::character(company));
            } else {
                ++live;
                EXPECT_EQ(Value::character(kOtherCompany), Value::character(company));
            }
        }
        EXPECT_EQ(6, marked);
        EXPECT_EQ(6, live);
        // Bank items stay: the batch modification keeps them.
        EXPECT_EQ(2u, rows("gl006").size());
        // Start the next case from an empty bank-item table.
        db::Cursor& items = session_->use("gl006", "wipe");
        // Without this the bank items of earlier cases would add up, and the second case would
        // find four instead of two.
        items.scan([](db::Cursor& item) { item.markDeleted(); });
        session_->close("wipe");
    }
}

TEST_F(ReverseGlBatchTest, SequenceNumbersOfRemovedLinesAreNotHandedOutAgain) {
    GlBatch b = mixedBatch(FiscalYear::Current, 3);
    const PostingResult first = post_gl_batch(*session_, context(), b);
    ASSERT_TRUE(reverse_gl_batch(*session_, context(), FiscalYear::Current, first.batchNumber, "")
                    .reversed);
    // Posts the same batch again under its old number, as a modification of it, which is the path
    // on which old sequence numbers could come back.
    b.batchNumber = first.batchNumber;
    b.mode = BatchMode::Modified;
    b.firstUser = "CLERK";
    const PostingResult again = post_gl_batch(*session_, context(), b);
    ASSERT_TRUE(again.posted);
    EXPECT_NE(first.syncId, again.syncId);
    std::vector<long long> bankSequences;
    // Deleted rows are needed too, because the first two sequence numbers now exist only on
    // removed lines.
    for (const auto& row : rows("gl003", true)) {
        std::string company = row.at("gl300").asString();
        // The text is padded, hence the prefix test on the account. Removed lines have a blank
        // company, as the reversal was given an empty mark, so both forms are accepted.
        if (row.at("gl301").asString().rfind(kBank, 0) == 0 &&
            (company == "ABC  " || company == "     "))
            bankSequences.push_back(row.at("gl303").asDecimal().scaled(0));
    }
    // The bank took 8 and 9 the first time, 10 and 11 after the reversal.
    EXPECT_EQ((std::vector<long long>{8, 9, 10, 11}), bankSequences);
    // The counter holds the last batch number given out. The second posting brought its own
    // number, so it took no new one.
    EXPECT_EQ(10000, counter(kCompany, "002"));
}

TEST_F(ReverseGlBatchTest, LinesOfAnAccountThatVanishedStayUntouched) {
    const PostingResult posted =
        post_gl_batch(*session_, context(), mixedBatch(FiscalYear::Current, 5));
    // Blanking the company's account number makes the lookup for the receivable line fail while
    // its journal line stays in the table.
    setAccountField(kCompany, kReceivable, "gl100", Value::character(""));
    const ReversalResult r =
        reverse_gl_batch(*session_, context(), FiscalYear::Current, posted.batchNumber, ".....");
    EXPECT_TRUE(r.reversed);
    // Only one of the six lines is on the receivable account, so five go and one is kept.
    EXPECT_EQ(5, r.linesRemoved);
    EXPECT_EQ(1, r.linesKept);
    const auto live = batchRows(FiscalYear::Current, posted.batchNumber, false);
    ASSERT_EQ(1u, live.size());
    EXPECT_EQ(Value::character(kReceivable), live[0].at("gl301"));
    EXPECT_EQ(Value::character(kCompany), live[0].at("gl300"));
    EXPECT_EQ(Value::numeric(Decimal()), accountField(kCompany, kBank, "gl109"));
    // Sales returns to zero although the debit side of its 12.34 entry was kept: lines are
    // reversed one by one, not as pairs.
    EXPECT_EQ(Value::numeric(Decimal()), accountField(kCompany, kSales, "gl109"));
}

TEST_F(ReverseGlBatchTest, PriorYearEarningsWithoutRetainedEarningsAreNotReversed) {
    const PostingResult posted =
        post_gl_batch(*session_, context(), mixedBatch(FiscalYear::Previous, 5));
    // Taken after the posting, since a refused reversal must leave the posted state as it is.
    const auto before = snapshot();
    const auto counts = rowCounts();
    PostingContext unassigned = context();
    // Two ways to lack the account: none assigned here, and below one that is not in the chart.
    // Each gives its own message.
    unassigned.retainedEarnings = "";
    ReversalResult r =
        reverse_gl_batch(*session_, unassigned, FiscalYear::Previous, posted.batchNumber, "");
    EXPECT_FALSE(r.reversed);
    EXPECT_EQ(std::vector<LedgerMessage>{retainedEarningsMissingMessage()}, r.messages);
    PostingContext vanished = context();
    vanished.retainedEarnings = "3999";
    r = reverse_gl_batch(*session_, vanished, FiscalYear::Previous, posted.batchNumber, "");
    EXPECT_EQ(std::vector<LedgerMessage>{accountNotFoundMessage("3999")}, r.messages);
    // Checked after both refusals, so neither may have written anything before finding that the
    // account was missing.
    EXPECT_EQ(AccountChanges{}, changes(before, snapshot()));
    EXPECT_EQ(counts, rowCounts());
    EXPECT_EQ(6u, batchRows(FiscalYear::Previous, posted.batchNumber, false).size());
    // The earnings of the batch are still there: sales of -312.34 plus expense of 45.10 make
    // -267.24, a credit being negative.
    EXPECT_EQ(amount("-267.24"), accountField(kCompany, kRetained, "gl104").asDecimal());
}

TEST_F(ReverseGlBatchTest, AnUnknownBatchRemovesNothingAndTheFourthYearIsRefused) {
    const auto before = snapshot();
    const ReversalResult r =
        reverse_gl_batch(*session_, context(), FiscalYear::Current, "099999", "");
    // A batch that is not found still counts as reversed, so a caller who needs to know whether
    // anything happened must look at linesRemoved.
    EXPECT_TRUE(r.reversed);
    EXPECT_EQ(0, r.linesRemoved);
    EXPECT_EQ(AccountChanges{}, changes(before, snapshot()));
    // An unsupported year is reported by an exception and not through the result's messages, so
    // callers cannot rely on the reversed flag for it.
    EXPECT_THROW(reverse_gl_batch(*session_, context(), FiscalYear::FourthBack, "010000", ""),
                 std::invalid_argument);
}

}  // namespace
}  // namespace torq::ledger
