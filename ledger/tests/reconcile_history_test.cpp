// A closed reconciliation read again: the items it closed, a window at a
// time forwards and backwards, each in the list of its direction; none for
// an empty date; and the gl006h row it kept.
#include "ledger/reconcile_history.h"

#include <gtest/gtest.h>

#include "ledger/tests/support/bank_rec_company.h"

namespace torq::ledger {
namespace {

using namespace bank_testing;

// The base class supplies the company and its open bank items; closeAll turns them into a closed
// reconciliation, and each test then reads that back under the same company, bank and date.
class ReconcileHistoryTest : public BankRecCompany {
  protected:
    // Closes bank 1000 as of 2025-03-31 with every listed item ticked.
    void closeAll() {
        std::vector<ReconcileItem> items = reconcileItems(*session_, kCompany, kBank, asOf);
        // Ticks are set on this local list, which is then handed to close_reconciliation, so the
        // loop must take the items by reference.
        for (ReconcileItem& i : items) i.ticked = true;
        ReconcileClosing closing;
        closing.bank = kBank;
        closing.asOf = asOf;
        closing.period = 3;
        closing.bankBalance = Decimal::parse("9228.15");
        closing.ledgerBalance = Decimal::parse("10000.00");
        ASSERT_TRUE(close_reconciliation(*session_, kCompany, items, closing).written);
    }
    // Each item as "list amount".
    static std::vector<std::string> shown(const std::vector<ReconcileItem>& items) {
        std::vector<std::string> out;
        // The prefix comes from the item's list and not from the sign of its amount: a debit of
        // minus one hundred shows as "D -100.00".
        for (const ReconcileItem& i : items)
            out.push_back(std::string(i.list == ReconcileList::Credit ? "C " : "D ") +
                          i.amount.toString(2));
        return out;
    }
    // closeAll closes as of this date and the lookups use it as part of their key, so both must
    // keep using the one field.
    const Date asOf = day("2025-03-31");
};

TEST_F(ReconcileHistoryTest, TheClosedItemsReadAWindowAtATimeBothWays) {
    closeAll();
    const ClosedItems which{kCompany, kBank, asOf};
    EXPECT_EQ(7, closedItemCount(*session_, which));
    // A start of 0 reads from the first item; later windows start from the recno of the last item
    // already read.
    const std::vector<ReconcileItem> first = closedItemsAfter(*session_, which, 0, 3);
    EXPECT_EQ((std::vector<std::string>{"D 25.00", "D 119.75", "C 3.15"}), shown(first));
    // The start itself is left out: the window after "C 3.15" opens with "D -100.00", the fourth
    // of the seven items.
    EXPECT_EQ((std::vector<std::string>{"D -100.00", "C 1250.00", "D 480.25"}),
              shown(closedItemsAfter(*session_, which, first.back().recno, 3)));
    // Backwards, 0 means from the end and the nearest item comes first: the seventh, 7.00, then
    // the sixth, 480.25. The last element is therefore again where the next window starts, and
    // gives the fifth, 1250.00.
    const std::vector<ReconcileItem> last = closedItemsBefore(*session_, which, 0, 2);
    EXPECT_EQ((std::vector<std::string>{"D 7.00", "D 480.25"}), shown(last));
    EXPECT_EQ((std::vector<std::string>{"C 1250.00"}),
              shown(closedItemsBefore(*session_, which, last.back().recno, 1)));
    EXPECT_EQ(7u, closedItems(*session_, which).size());
    EXPECT_EQ(0, closedItemCount(*session_, {kCompany, kBank, Date()}));
    EXPECT_EQ(0, closedItemCount(*session_, {kOtherCompany, kBank, asOf}));
}

TEST_F(ReconcileHistoryTest, TheKeptRowIsFoundByCompanyBankAndDateOnly) {
    closeAll();
    const std::optional<ReconcileClosing> found =
        findReconcileClosing(*session_, kCompany, kBank, asOf);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(3, found->period);
    EXPECT_EQ("9228.15", found->bankBalance.toString(2));
    EXPECT_EQ("10000.00", found->ledgerBalance.toString(2));
    // Each of these lookups changes one part of the key. The day before the closing finds nothing,
    // so the date must match exactly and no later closing stands in for it.
    EXPECT_FALSE(findReconcileClosing(*session_, kCompany, kSecondBank, asOf));
    EXPECT_FALSE(findReconcileClosing(*session_, kOtherCompany, kBank, asOf));
    EXPECT_FALSE(findReconcileClosing(*session_, kCompany, kBank, day("2025-03-30")));
    EXPECT_FALSE(findReconcileClosing(*session_, kCompany, kBank, Date()));
}

}  // namespace
}  // namespace torq::ledger
