// The not-in-balance listing: one row per unbalanced batch of the period, in
// the order of the batches' first lines, a blank batch number included.
#include "ledger/not_in_balance_listing.h"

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
using testing::kOtherCompany;
using testing::kSales;

class NotInBalanceListingTest : public testing::LedgerTest {
  protected:
    // A batch of one line per amount; a debit-only line leaves it unbalanced.
    std::string post(FiscalYear year, int period, std::vector<EntryLine> lines,
                     const std::string& company = kCompany) {
        GlBatch b;
        b.year = year;
        b.period = period;
        b.lines = std::move(lines);
        const PostingResult r = post_gl_batch(*session_, context(company), b);
        EXPECT_TRUE(r.posted);
        return r.batchNumber;
    }
    static EntryLine debitOnly(const char* value) { return line(kExpense, "", value); }

    std::vector<std::pair<std::string, Decimal>> listed(FiscalYear year, int period) {
        buildNotInBalanceListing(*session_, {kCompany, "TEST MOTORS", "1 MAIN ST"}, year, period);
        std::vector<std::pair<std::string, Decimal>> out;
        db::Cursor& detail = session_->cursor("detail1");
        for (detail.goTop(); !detail.eof(); detail.skip())
            out.emplace_back(detail.text("t200"), detail.decimal("t201"));
        return out;
    }
};

TEST_F(NotInBalanceListingTest, EachUnbalancedBatchOfThePeriodOnceInOrderOfItsFirstLine) {
    post(FiscalYear::Current, 4, {line(kBank, kSales, "10.00")});  // balanced: not listed
    const std::string first = post(FiscalYear::Current, 4, {debitOnly("5.00")});
    const std::string second = post(FiscalYear::Current, 4, {debitOnly("7.25")});
    // The first batch's later lines come after the second's.
    post(FiscalYear::Current, 4, {debitOnly("1.00")});
    db::Cursor& journal = session_->use("gl003", "edit");
    journal.goBottom();
    journal.replace("gl308", Value::character(first));
    // A line without a batch number, and lines of another period and company.
    journal.append({{"gl300", Value::character(kCompany)},
                    {"gl301", Value::character(kExpense)},
                    {"gl302", Value::numeric(Decimal::fromInt(4))},
                    {"gl307", Value::numeric(amount("3.00"))}});
    session_->close("edit");
    post(FiscalYear::Current, 5, {debitOnly("9.00")});
    post(FiscalYear::Current, 4, {debitOnly("9.00")}, kOtherCompany);

    const std::vector<std::pair<std::string, Decimal>> expected = {
        {first, amount("6.00")}, {second, amount("7.25")}, {"", amount("3.00")}};
    EXPECT_EQ(expected, listed(FiscalYear::Current, 4));
    EXPECT_EQ(std::string("[ CURRENT YEAR ]"), session_->cursor("header1").text("rpt103"));
}

TEST_F(NotInBalanceListingTest, ABatchBalancedInThePeriodIsAbsentWhateverItsOtherPeriods) {
    const std::string batch = post(FiscalYear::SecondBack, 4, {line(kBank, kSales, "10.00")});
    post(FiscalYear::SecondBack, 6, {debitOnly("2.00")});
    db::Cursor& journal = session_->use("gl004x2", "edit");
    journal.goBottom();
    journal.replace("gl408", Value::character(batch));
    session_->close("edit");
    EXPECT_TRUE(listed(FiscalYear::SecondBack, 4).empty());
    const std::vector<std::pair<std::string, Decimal>> expected = {{batch, amount("2.00")}};
    EXPECT_EQ(expected, listed(FiscalYear::SecondBack, 6));
    db::Cursor& header = session_->cursor("header1");
    EXPECT_EQ(std::string("[ PREVIOUS YEAR x2 ]"), header.text("rpt103"));
    EXPECT_EQ(std::string("General Ledger 'BATCH' Not-In-Balance Listing"), header.text("rpt100"));
    EXPECT_THROW(listed(FiscalYear::Future, 4), std::invalid_argument);
}

}  // namespace
}  // namespace torq::ledger
