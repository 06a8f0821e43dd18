// The payment journal `misc/pa800` on the sub-ledger journal panel: its
// edit list `pa800`, the accounts of its lock test (each payment's bank,
// then the A/P control account), the lines of its G/L update sheet and its
// posting, all over the connected company's waiting payments only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ledger/journal_host.h"
#include "payables/pa800.h"
#include "payables/pa_journal_host.h"

namespace torq::payables {

// The accounts a payment posts to: its bank (pa407, else the default bank:
// gl503, gl504 when the country is "USA") and the A/P control account gl523.
struct PaymentAccounts {
    std::string defaultBank;
    std::string payable;
    std::string defaultBankField = "gl503";  // "gl504" in the U.S.
    std::string bankOf(const WaitingPayment& payment) const {
        return payment.bank.empty() ? defaultBank : payment.bank;
    }
};
PaymentAccounts paymentAccounts(const ledger::IntegrationRecord& record,
                                const std::string& country);

// The sheet lines of the payments: per payment the bank line (pa403 in the
// credit column), then the A/P line (pa403 in the debit column); a reversal
// keeps its columns with negative figures.
std::vector<ledger::SheetLine> paymentSheetLines(db::Session& session, const std::string& company,
                                                 const PaymentAccounts& accounts,
                                                 const std::vector<WaitingPayment>& payments);

// The two journal lines of each payment, as the posting hands them to
// post_gl_batch: the bank line (credit pa403), then the A/P line (debit
// pa403), "CHK", the description, pa401, the cheque number on both sides
// and the payment's own sync id.
std::vector<ledger::EntryLine> paymentEntryLines(db::Session& session, const std::string& company,
                                                 const PaymentAccounts& accounts,
                                                 const std::vector<WaitingPayment>& payments);

// The posting as one unit of work. First the integration test (de1g9, the
// default bank, gl523 and gl502 filled): its message, nothing written and
// no batch number drawn. Then the claim of the scope's payments, which
// removes their pa004 rows; a payment whose bank or A/P account is not in
// the chart refuses the whole run with a message naming the supplier, the
// cheque and the account. Then one batch "CHK" through post_gl_batch with
// every check on, the balance included: per payment the bank line -pa403
// and the A/P line +pa403, each with the payment's date, description,
// control number pa401, cheque number (the first 8 characters of pa405)
// and sync id pa406, and no cheque or deposit mark. Last, the batch number
// goes into the company's bank items of each payment's sync id whose batch
// is blank (none for sync id 0). A refusal or an error leaves everything
// as it was.
ledger::JournalPostingResult postPaymentJournal(db::Session& session,
                                                const PaJournalCompany& company,
                                                const ledger::JournalPosting& posting);

// pa800 with the panel's dates (the count, or none when nothing was
// listed); the lock test takes each payment's bank account, then gl523, and
// keeps the payments it read for the update sheet that follows at once on
// the same scope; the sheet takes that read, else reads on its own (the
// posting reads again under its lock and posts what it reads);
// postPaymentJournal posts.
class PaymentJournalHost : public ledger::SubLedgerJournalHost {
  public:
    PaymentJournalHost(PaJournalCompany company, Pa800Preview preview);

    ledger::JournalPostingResult post(db::Session& session,
                                      const ledger::JournalPosting& posting) override;

  private:
    // The lock test's read, until the sheet takes it or a listing or a
    // posting drops it.
    struct LockTestRead {
        ledger::DocumentScope scope;
        std::vector<WaitingPayment> payments;
    };
    static ledger::JournalSteps steps(const PaJournalCompany& company, const Pa800Preview& preview,
                                      std::optional<LockTestRead>& lockTestRead);
    std::optional<LockTestRead> lockTestRead_;
};

}  // namespace torq::payables
