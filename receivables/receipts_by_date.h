// Receipts by date `misc/ar400`: the print of the connected company's
// receipt applications of a date range, one line per invoice, optionally
// for the customers of one sales department and one service advisor, and
// the delete of the printed applications whose receipt has left `ar004`.
// Its host stands in the sub-ledger journal panel; it posts nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ledger/journal_host.h"
#include "receivables/ar_journal_hosts.h"

namespace torq::receivables {

struct ReceiptsByDateFilters {
    std::string department;  // cu150; empty: all
    std::string advisor;     // cu173; empty: all
};

struct ReceiptsByDateSelection {
    Date start;
    Date end;
    ReceiptsByDateFilters filters;
};

// The header's selection text: "Between <start> AND <end>", "Sales
// Department: <code>", "Service Advisor: <code>", those present joined by
// three blanks; dates with a four-digit year.
std::string receiptsByDateSelectionText(db::Session& session,
                                        const ReceiptsByDateSelection& selection);

// The combo lists: (code, description) of the company's make and model
// types `mt001` (non-empty codes) or service advisors `sp003`, live, in key
// order, then one blank row.
using CodeList = std::vector<std::pair<std::string, std::string>>;
CodeList salesDepartmentList(db::Session& session, const std::string& company);
CodeList serviceAdvisorList(db::Session& session, const std::string& company);

// Prints the company's applications dated in the range (both dates
// inclusive) that pass the filters, by date then invoice, on layout
// "ar400" over `Receipts` (header `header1`). The bound (the highest record
// number of `ar005` taken before the scan) is returned; none, with nothing
// printed, when no application of the company lies in the range. Found in
// the range but all filtered out: an empty report, and the bound.
std::optional<long long> print_receipts_by_date(db::Session& session,
                                                const ArJournalCompany& company,
                                                const ReceiptsByDateSelection& selection,
                                                const ListingPreview& preview);

// Removes, as one unit of work, the company's applications with a record
// number up to `bound`, dated in the range and passing the filters, whose
// receipt has left `ar004` (no row of the company with that sync id; sync
// id 0 counts as gone). Returns how many were removed.
long long clear_receipts_by_date(db::Session& session, const ArJournalCompany& company,
                                 const ReceiptsByDateSelection& selection, long long bound);

// The journal panel's host of "Receipts by Date": the listing is the print
// (the filters are read from `filters` when it runs and kept for the
// delete), the update is the delete.
class ReceiptsByDateHost : public ledger::JournalHost {
  public:
    ReceiptsByDateHost(ArJournalCompany company, ListingPreview preview);

    // Where the listing reads the filters from (the screen's two combos).
    void setFilterSource(std::function<ReceiptsByDateFilters()> source) {
        source_ = std::move(source);
    }

    std::optional<long long> listing(db::Session& session,
                                     const ledger::ListingRequest& request) override;
    void documentAccounts(
        db::Session& session, const ledger::DocumentScope& scope,
        const std::function<bool(const std::vector<std::string>&)>& visit) override;
    std::vector<ledger::SheetLine> sheetLines(db::Session& session,
                                              const ledger::DocumentScope& scope) override;
    // The delete over the scope's dates and bound with the filters printed.
    ledger::JournalPostingResult post(db::Session& session,
                                      const ledger::JournalPosting& posting) override;

    long long lastDeleted() const { return deleted_; }

  private:
    ArJournalCompany company_;
    ListingPreview preview_;
    std::function<ReceiptsByDateFilters()> source_;
    ReceiptsByDateFilters printed_;
    long long deleted_ = 0;
};

}  // namespace torq::receivables
