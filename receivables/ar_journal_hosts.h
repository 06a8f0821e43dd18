// The receivable journals on the sub-ledger journal panel: the invoice
// journal `misc/ar500` (its print `ar500`, the invoice sheet lines and the
// posting `ar510`) and the receipt journal `misc/ar300` (its print `ar300`,
// the receipt sheet lines and the posting `oe615`). Both list, sheet and
// post the connected company's rows only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ledger/journal_company.h"
#include "ledger/journal_host.h"
#include "receivables/receivable_register.h"

namespace torq::receivables {

// The connected company as the journals need it (company option 193).
using ArJournalCompany = ledger::JournalCompany;

// Shows a print's layout over `header1` and the detail cursor, and closes
// both; the screen passes its previewer, a test its recorder.
using ListingPreview = std::function<void(db::Session& session, const std::string& layout,
                                          const std::string& detailAlias)>;

// The company's register rows of a scope in record order: live, unposted,
// not void, in the scope's bounds and, when both dates are given, dated in
// its range: the rows `ar510` would take.
std::vector<RegisterRow> journalInvoices(db::Session& session, const std::string& company,
                                         const ledger::DocumentScope& scope);

// `ar500`: the journal (layout "ar500") or the edit list ("ar510") of the
// cursor `Journal`, the bound, or none when no row was listed; the lock test
// takes each row's distribution accounts; `ar510` posts the scope (record
// number 0, the bound, the dates).
class InvoiceJournalHost : public ledger::SubLedgerJournalHost {
  public:
    InvoiceJournalHost(ArJournalCompany company, ListingPreview preview);

    // The journal number the last listing printed.
    long long lastJournalNumber() const { return journalNumber_; }

  private:
    long long journalNumber_ = 0;
};

// `ar300`: the unposted receipts, or in history the receipt lines of the
// range, on layout "ar300" over the cursor `Receipts`; no lock test of its
// own; `oe615` in the journal's form (the bound and the dates) posts.
class ReceiptJournalHost : public ledger::SubLedgerJournalHost {
  public:
    ReceiptJournalHost(ArJournalCompany company, ListingPreview preview);
};

}  // namespace torq::receivables
