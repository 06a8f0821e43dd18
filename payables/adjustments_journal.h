// The payment adjustments and discounts journal: the print `pa600` of the
// connected company's `pa006` rows of a date range, and its host on the
// sub-ledger journal panel (`progs/pa600`), which posts the range's
// unposted rows (pa607 blank: the discounts of the payment entry, the
// adjustments saved without the integration) as one batch into the
// screen's period and year.
#pragma once

#include <functional>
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

// The unposted rows (pa607 blank) of the company within the scope's bounds
// and, when both dates are given, its range, in table order.
std::vector<AdjustmentRow> unposted_adjustments(db::Session& session, std::string_view company,
                                                const ledger::DocumentScope& scope);

// The journal on the panel. Its lock test visits, once when the scope has
// an unposted row, gl521, gl523 and each distinct G/L code the rows carry.
// Its posting counts the rows, tests the integration (the switch de1g9 and
// the accounts unnamedAccounts names), asks the count question and then, in one
// unit, claims the rows still unposted, filling pa607 with gl523 and a
// blank pa608 with gl521, and posts their lines as one batch; two users
// running it post every row once. A row's account missing from the chart
// refuses the whole run and writes nothing.
class PaymentAdjustmentsJournalHost : public ledger::CountingJournalHost {
  public:
    PaymentAdjustmentsJournalHost(ledger::JournalCompany company,
                                  ledger::AdjustmentsPreview preview);

    std::optional<long long> listing(db::Session& session,
                                     const ledger::ListingRequest& request) override;
    void documentAccounts(
        db::Session& session, const ledger::DocumentScope& scope,
        const std::function<bool(const std::vector<std::string>&)>& visit) override;
    // gl523 when blank and the scope has an unposted row; gl521 when blank
    // and a row carries no G/L code of its own.
    std::vector<std::string> unnamedAccounts(db::Session& session,
                                             const ledger::DocumentScope& scope) override;
    ledger::JournalPostingResult post(db::Session& session,
                                      const ledger::JournalPosting& posting) override;

  private:
    ledger::JournalCompany company_;
    ledger::AdjustmentsPreview preview_;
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
