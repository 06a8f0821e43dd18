// The receipt entry as the sub-ledger journal panel's entry host
// ("misc/ar5_frm"): the panel's save is save_receipt with the posting left
// to the panel, and the panel's posting is oe615 of the one deposit row that
// save stored. The panel keeps the ledger boxes (posting box, period, the
// two exclusive year boxes) and runs the closed-period test after the store.
#pragma once

#include <functional>
#include <optional>

#include "ledger/journal_host.h"
#include "receivables/receipt_posting.h"
#include "receivables/receipt_save.h"

namespace torq::receivables {

class ReceiptEntryHost : public ledger::JournalHost {
  public:
    explicit ReceiptEntryHost(ReceiptPostingCompany company);

    // What the next save stores, and who answers the Save's warnings.
    void prepare(ReceiptEntryValues values,
                 std::function<bool(const ledger::LedgerMessage&)> ask);
    // The last save's result (its messages, outcome and the stored row).
    const ReceiptSaveResult& lastSave() const { return last_; }

    // An entry host lists, counts and sheets nothing.
    std::optional<long long> listing(db::Session&, const ledger::ListingRequest&) override {
        return std::nullopt;
    }
    void documentAccounts(db::Session&, const ledger::DocumentScope&,
                          const std::function<bool(const std::vector<std::string>&)>&) override {}
    std::vector<ledger::SheetLine> sheetLines(db::Session&, const ledger::DocumentScope&) override {
        return {};
    }
    // oe615 of the deposit row the scope names, in that routine's own unit.
    ledger::JournalPostingResult post(db::Session& session,
                                      const ledger::JournalPosting& posting) override;
    // save_receipt of the prepared values without its own posting: the
    // stored deposit row's record number, or none when nothing was stored
    // for the ledger (a stop, a refusal, a credit application).
    std::optional<long long> saveDocument(db::Session& session) override;

  private:
    ReceiptPostingCompany company_;
    ReceiptEntryValues values_;
    std::function<bool(const ledger::LedgerMessage&)> ask_;
    ReceiptSaveResult last_;
};

}  // namespace torq::receivables
