// The receipt adjustments and discounts journal: the print `ar600` of the
// connected company's `ar006` rows of a date range, and its host on the
// sub-ledger journal panel, which posts the range's unposted rows (both
// accounts blank: the discounts of receipt entry, adjustments saved without
// the integration) as one batch into the screen's period and year.
#pragma once

#include <functional>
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

// The journal on the panel. Its lock test visits gl505 and gl518 once per
// counted unposted row; its posting tests the integration (the switch, and
// gl505 and gl518 named: unnamedAccounts), asks the count
// question and claims the rows, filling ar607/ar608 with gl505/gl518, and
// posts them by post_adjustment_row's lines as one batch: inside one unit,
// so that two users running it post every row once.
class AdjustmentsJournalHost : public ledger::JournalHost {
  public:
    AdjustmentsJournalHost(ArJournalCompany company, ListingPreview preview);

    // Who answers the count question (Yes: true).
    void setAsk(std::function<bool(const ledger::LedgerMessage&)> ask) { ask_ = std::move(ask); }

    std::optional<long long> listing(db::Session& session,
                                     const ledger::ListingRequest& request) override;
    void documentAccounts(
        db::Session& session, const ledger::DocumentScope& scope,
        const std::function<bool(const std::vector<std::string>&)>& visit) override;
    std::vector<ledger::SheetLine> sheetLines(db::Session&, const ledger::DocumentScope&) override {
        return {};
    }
    // gl505 and gl518, when the scope has an unposted row and they are blank.
    std::vector<std::string> unnamedAccounts(db::Session& session,
                                             const ledger::DocumentScope& scope) override;
    ledger::JournalPostingResult post(db::Session& session,
                                      const ledger::JournalPosting& posting) override;

    // The unposted rows of the scope counted by the last posting (0 before).
    long long lastCount() const { return count_; }

  private:
    std::vector<AdjustmentRow> unposted(db::Session& session, const ledger::DocumentScope& scope);

    ArJournalCompany company_;
    ListingPreview preview_;
    std::function<bool(const ledger::LedgerMessage&)> ask_;
    long long count_ = 0;
};

// The adjustment screen as the journal panel's entry host "misc/ar4_frm":
// the panel keeps its period spinner and exclusive year boxes; its save is
// save_adjustment of the prepared entry, which makes its own closed-period,
// lock and amount tests and its posting inside its unit.
class AdjustmentEntryHost : public ledger::JournalHost {
  public:
    explicit AdjustmentEntryHost(AdjustmentCompany company) : company_(std::move(company)) {}

    // What the next save stores (its period and year boxes included).
    void prepare(AdjustmentEntry entry) { entry_ = std::move(entry); }
    const AdjustmentSaveResult& lastSave() const { return last_; }

    std::optional<long long> listing(db::Session&, const ledger::ListingRequest&) override {
        return std::nullopt;
    }
    void documentAccounts(db::Session&, const ledger::DocumentScope&,
                          const std::function<bool(const std::vector<std::string>&)>&) override {}
    std::vector<ledger::SheetLine> sheetLines(db::Session&, const ledger::DocumentScope&) override {
        return {};
    }
    // The save posts its own row: nothing is left to post.
    ledger::JournalPostingResult post(db::Session&, const ledger::JournalPosting&) override {
        return {};
    }
    // save_adjustment; the ar006 row's record number, or none when refused.
    std::optional<long long> saveDocument(db::Session& session) override {
        last_ = save_adjustment(session, company_, entry_);
        if (!last_.saved) return std::nullopt;
        return last_.recno;
    }

  private:
    AdjustmentCompany company_;
    AdjustmentEntry entry_;
    AdjustmentSaveResult last_;
};

// The question before the journal's posting.
using ledger::adjustmentsCountQuestion;

}  // namespace torq::receivables
