// The payment adjustments and discounts journal: the print `pa600` of the
// connected company's `pa006` rows of a date range, and its host on the
// sub-ledger journal panel (`progs/pa600`), which posts the range's
// unposted rows (pa607 blank: the discounts of the payment entry, the
// adjustments saved without the integration) as one batch into the
// screen's period and year.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ledger/adjustments_print.h"
#include "ledger/journal_company.h"
#include "ledger/journal_host.h"
#include "payables/adjustments.h"

namespace torq::payables {

// A journal date handed to `pa600`: a date value as it is (empty too), any
// other value today.
Date pa600Date(const Value& parameter, Date today = Date::today());

// `pa600`: prints, on layout "PA600" over `Receipts` with `header1`, the
// company's rows present when the print begins whose date lies from
// `start` to `end` inclusive (every row when either date is missing), in
// the order they were added; `rpt103` is "Between <first> AND <last>"
// (four-digit years) when both dates are given. Returns the bound (the
// highest record number of `pa006` taken before reading), or none, with
// nothing shown, when no row lies in the range; `printed`, when given, gets
// the number of rows printed.
std::optional<long long> print_pa600(db::Session& session, const ledger::JournalCompany& company,
                                     Date start, Date end,
                                     const ledger::AdjustmentsPreview& preview,
                                     long long* printed = nullptr);

// The journal on the panel: ledger::AdjustmentsJournalHost over pa006.
// Its lock test visits, once when the scope has an unposted row, gl521,
// gl523 and each distinct G/L code the rows carry; a row posted fills pa607
// with gl523 and a blank pa608 with gl521.
class PaymentAdjustmentsJournalHost : public ledger::AdjustmentsJournalHost {
  public:
    PaymentAdjustmentsJournalHost(ledger::JournalCompany company,
                                  ledger::AdjustmentsPreview preview);
};

// The adjustment screen as the journal panel's entry host "misc/pa4_frm":
// the panel keeps the period spinner and the previous-year box; its save is
// save_adjustment of the prepared entry, which makes its own closed-period,
// lock and amount tests and its posting inside its unit, and gives the
// pa006 row's record number.
class PaymentAdjustmentEntryHost
    : public ledger::SavingEntryHost<AdjustmentCompany, AdjustmentEntry, AdjustmentSaveResult,
                                     &save_adjustment> {
  public:
    using SavingEntryHost::SavingEntryHost;
};

}  // namespace torq::payables
