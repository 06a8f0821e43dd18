// The batch exception listing: the batches of the fiscal year to date whose
// debits and credits differ, read from the chosen year's table once.
#include "ledger/exception_listing.h"

#include <gtest/gtest.h>

#include "ledger/post_gl_batch.h"
#include "platform/db/cursor.h"
#include "support/ledger_fixture.h"

namespace torq::ledger {
namespace {

using testing::amount;
using testing::kBank;
using testing::kCompany;
using testing::kExpense;
using testing::kSales;

// Posts batches that may be one-sided, builds the listing for a year and a period, and checks the
// detail1 and header1 cursors it leaves in the session. Debits and credits are summed per batch
// from period 1 to the chosen period, so the same batch can be listed for one period and not for a
// later one. build() returns the number of batches listed, and each build replaces what the
// cursors showed before.
class ExceptionListingTest : public testing::LedgerTest {
  protected:
    std::string post(FiscalYear year, int period, std::vector<EntryLine> lines,
                     const std::string& number = {}) {
        GlBatch b;
        b.year = year;
        b.period = period;
        b.batchNumber = number;
        b.lines = std::move(lines);
        const PostingResult r = post_gl_batch(*session_, context(), b);
        EXPECT_TRUE(r.posted);
        return r.batchNumber;
    }
    static EntryLine debitOnly(const char* value, const std::string& control = {}) {
        // The empty credit account makes the line one-sided, which is how these tests get a batch
        // whose totals differ.
        EntryLine l = line(kExpense, "", value);
        l.controlNumber = control;
        return l;
    }
    long long build(FiscalYear year, int period, std::vector<std::string>* progress = nullptr) {
        return buildExceptionListing(
            *session_, {kCompany, "TEST MOTORS", "1 MAIN ST"}, year, period,
            progress ? ListingProgress([progress](const std::string& t) { progress->push_back(t); })
                     : ListingProgress());
    }
};

TEST_F(ExceptionListingTest, UnbalancedBatchesToDateWithTheirTotalsAndControlNumbers) {
    post(FiscalYear::Current, 2, {line(kBank, kSales, "10.00")});
    // Debits are 5.00 + 1.00 + 2.00 + 1.00 = 9.00 against a credit of 2.00. The balanced pair
    // counts on both sides, and A1, entered twice, is to appear once.
    const std::string batch = post(FiscalYear::Current, 2,
                                   {debitOnly("5.00", "A1"), debitOnly("1.00", "A1"),
                                    line(kBank, kSales, "2.00"), debitOnly("1.00", "B2")});
    // Balanced over periods 1 to 3 though not within one period.
    const std::string spread = post(FiscalYear::Current, 1, {debitOnly("4.00")});
    // The credit joins the batch under the same number two periods later, so to period 3 it stands
    // at 4.00 against 4.00 and drops out.
    post(FiscalYear::Current, 3, {line("", kBank, "4.00")}, spread);
    post(FiscalYear::Current, 5, {debitOnly("9.00")});  // after the period

    std::vector<std::string> progress;
    EXPECT_EQ(1, build(FiscalYear::Current, 3, &progress));
    db::Cursor& detail = session_->cursor("detail1");
    detail.goTop();
    EXPECT_EQ(2, detail.integer("rpt200"));
    EXPECT_EQ(batch, detail.text("rpt201"));
    EXPECT_EQ(amount("9.00"), detail.decimal("rpt202"));
    EXPECT_EQ(amount("2.00"), detail.decimal("rpt203"));
    // Each control number fills 16 characters, a blank followed by the number padded to 15, so B2
    // begins at position 17 counted from 0.
    EXPECT_EQ(" A1              B2", detail.text("rpt204"));
    EXPECT_EQ("Percent complete: 100%", progress.back());
    EXPECT_EQ("Current Fiscal Year", session_->cursor("header1").text("rpt103"));
    // To period 1 only the spread batch's first half is read, and it is unbalanced.
    EXPECT_EQ(1, build(FiscalYear::Current, 1));
    EXPECT_EQ(spread, session_->cursor("detail1").text("rpt201"));
}

TEST_F(ExceptionListingTest, TheChosenOlderYearIsReadUnderItsOwnHeading) {
    // This batch is unbalanced too. The count of 1 below shows that the previous year's table was
    // not read along with the chosen one.
    post(FiscalYear::Previous, 2, {debitOnly("1.00")});
    const std::string x2 = post(FiscalYear::SecondBack, 2, {debitOnly("3.00")});
    EXPECT_EQ(1, build(FiscalYear::SecondBack, 12));
    EXPECT_EQ(x2, session_->cursor("detail1").text("rpt201"));
    EXPECT_EQ("Previous Fiscal Year (x2)", session_->cursor("header1").text("rpt103"));
    EXPECT_THROW(build(FiscalYear::Future, 12), std::invalid_argument);
}

TEST_F(ExceptionListingTest, ControlNumbersAreCutAt254Characters) {
    std::vector<EntryLine> lines;
    // Twenty different numbers at 16 characters each would need 320, well over the width of the
    // field.
    for (int i = 0; i < 20; ++i)
        lines.push_back(debitOnly("1.00", "CTL" + std::to_string(100 + i)));
    post(FiscalYear::Current, 1, lines);
    ASSERT_EQ(1, build(FiscalYear::Current, 1));
    // The padded form is read because the cut falls among trailing blanks: CTL115 starts at 240
    // and ends at 247, and the rest of its 16 characters run past 254.
    const std::string text = session_->cursor("detail1").padded("rpt204");
    EXPECT_EQ(254u, text.size());
    EXPECT_EQ(" CTL100", text.substr(0, 7));
    EXPECT_EQ(" CTL115", text.substr(15 * 16, 7));
}

}  // namespace
}  // namespace torq::ledger
