// A payables cheque's bank item as the bank reconciliation lists it: with a
// blank reference while its payment waits, with the payment journal's batch
// once the journal has posted it.
#include <gtest/gtest.h>

#include "ledger/bank_items.h"
#include "support/payment_journal_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;

class PaymentBankItems : public PaymentJournalTest {
  protected:
    // The bank's listed items as "cheque:reference".
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const ledger::BankItemRow& r :
             ledger::bankItemsAfter(*session_, {kCompany, kBank}, nullptr, 50))
            out.push_back(r.cheque + ":" + r.reference);
        return out;
    }
};

TEST_F(PaymentBankItems, AChequeIsListedWithABlankReferenceUntilThePaymentJournalStampsIt) {
    payment(kVendor, day(2024, 3, 12), "1130.00", "1001", 1);
    bankItem(1, "1001", "1130.00");
    bankItem(2, "1002", "15.00");  // a payment not in the journal's range
    EXPECT_EQ((std::vector<std::string>{"1001:", "1002:"}), listed());
    auto p = panel();
    previewAndPost(*p, day(2024, 3, 1), day(2024, 3, 31));
    ASSERT_TRUE(p->lastPosting() && p->lastPosting()->posted);
    EXPECT_EQ((std::vector<std::string>{"1001:" + p->lastPosting()->batchNumber, "1002:"}),
              listed());
}

}  // namespace
}  // namespace torq::payables
