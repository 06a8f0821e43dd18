// Payments by date `misc/pa400`: the print `progs/pa400` of the connected
// company's payment applications `pa005` of a date range, by date then
// control number, and the removal of the printed applications. Its host
// stands in the sub-ledger journal panel; it posts nothing.
#pragma once

#include <optional>
#include <string>

#include "ledger/journal_host.h"
#include "payables/pa500.h"
#include "payables/pa_journal_host.h"

namespace torq::payables {

// `progs/pa400`: prints the company's applications dated from `start` to
// `end` (both included) on layout "PA400" over `Receipts` (header
// `header1`) through `preview`. Returns the bound (the highest record
// number of `pa005` before the scan); none, with nothing printed, when
// either date is empty or no application of the company lies in the range.
std::optional<long long> pa400(db::Session& session, const PaJournalCompany& company, Date start,
                               Date end, const Pa500Preview& preview);

// Removes, as one unit of work, the company's applications with a record
// number up to `bound` dated in the range (company code blanked, row
// deleted). Returns how many were removed; nothing without both dates or a
// bound.
long long clear_payments_by_date(db::Session& session, const std::string& company, Date start,
                                 Date end, long long bound);

// What the removal did, for the status bar once the screen has closed:
// "3 payment applications removed from the journal." ("1 payment
// application ..."), or "Nothing removed.".
std::string removedApplicationsText(long long removed);

// The journal panel's host of "Payments by Date": the listing is the print,
// the update is the removal.
class PaymentsByDateHost : public ledger::JournalHost {
  public:
    PaymentsByDateHost(PaJournalCompany company, Pa500Preview preview);

    std::optional<long long> listing(db::Session& session,
                                     const ledger::ListingRequest& request) override;
    void documentAccounts(
        db::Session& session, const ledger::DocumentScope& scope,
        const std::function<bool(const std::vector<std::string>&)>& visit) override;
    std::vector<ledger::SheetLine> sheetLines(db::Session& session,
                                              const ledger::DocumentScope& scope) override;
    // The removal over the scope's dates and bound.
    ledger::JournalPostingResult post(db::Session& session,
                                      const ledger::JournalPosting& posting) override;

    long long lastRemoved() const { return removed_; }

  private:
    PaJournalCompany company_;
    Pa500Preview preview_;
    long long removed_ = 0;
};

}  // namespace torq::payables
