// The receipt entry's side of the sub-ledger journal panel.
#include "receivables/receipt_entry_host.h"

namespace torq::receivables {

ReceiptEntryHost::ReceiptEntryHost(ReceiptPostingCompany company) : company_(std::move(company)) {}

void ReceiptEntryHost::prepare(ReceiptEntryValues values,
                               std::function<bool(const ledger::LedgerMessage&)> ask) {
    values_ = std::move(values);
    ask_ = std::move(ask);
    last_ = ReceiptSaveResult();
}

std::optional<long long> ReceiptEntryHost::saveDocument(db::Session& session) {
    ReceiptEntryValues v = values_;
    v.postAfterStore = false;
    last_ = save_receipt(session, v, company_, ask_ ? ask_ : [](const ledger::LedgerMessage&) {
        return false;
    });
    if (last_.outcome != ReceiptSaveOutcome::Stored || last_.depositRecno <= 0)
        return std::nullopt;
    return last_.depositRecno;
}

ledger::JournalPostingResult ReceiptEntryHost::post(db::Session& session,
                                                    const ledger::JournalPosting& posting) {
    last_.postingRan = true;
    last_.posting = oe615(session, company_, posting.period, posting.previousYear ? 1 : 0,
                          posting.futureYear ? 1 : 0, posting.scope.firstRecno);
    ledger::JournalPostingResult r;
    r.posted = !last_.posting.posted.empty();
    r.messages = last_.posting.messages;
    r.documents = last_.posting.posted;
    r.batchNumber = last_.posting.batchNumber;
    r.journalLines = last_.posting.journalLines;
    return r;
}

}  // namespace torq::receivables
