// The receipt adjustments and discounts journal: the print `ar600` of the
// connected company's `ar006` rows of a date range, and its host on the
// sub-ledger journal panel, which posts the range's unposted rows (both
// accounts blank: the discounts of receipt entry, adjustments saved without
// the integration) as one batch into the screen's period and year.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ledger/journal_host.h"
#include "receivables/adjustments.h"
#include "receivables/ar_journal_hosts.h"

namespace torq::receivables {

// Prints, on layout "ar600" over `Receipts` with `header1`, the company's
// rows present when the print begins whose date lies in the range (every
// row when a date is missing), in the order they were added; `rpt103` is
// "Between <first> AND <last>" (four-digit years) when both dates are given. Returns the
// bound (the highest record number of `ar006` taken before reading), or
// none, with nothing shown, when no row lies in the range.
std::optional<long long> print_adjustments_journal(db::Session& session,
                                                   const ArJournalCompany& company, Date start,
                                                   Date end, const ListingPreview& preview);

// The journal on the panel: ledger::AdjustmentsJournalHost over ar006.
// Its lock test visits gl505 and gl518 once per counted unposted row; a
// row is unposted while both its accounts are blank (the discounts of
// receipt entry, adjustments saved without the integration), and posted
// fills them with gl505 and gl518.
class AdjustmentsJournalHost : public ledger::AdjustmentsJournalHost {
  public:
    AdjustmentsJournalHost(ArJournalCompany company, ListingPreview preview);
};

// The adjustment screen as the journal panel's entry host "misc/ar4_frm":
// the panel keeps its period spinner and exclusive year boxes; its save is
// save_adjustment of the prepared entry, which makes its own closed-period,
// lock and amount tests and its posting inside its unit, and gives the
// ar006 row's record number.
class AdjustmentEntryHost : public ledger::SavingEntryHost<AdjustmentCompany, AdjustmentEntry,
                                                           AdjustmentSaveResult, &save_adjustment> {
  public:
    using SavingEntryHost::SavingEntryHost;
};

}  // namespace torq::receivables
