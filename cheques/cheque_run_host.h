// The journal panel's host of a cheque run, the payables' cheque print run
// and the payroll's cheque printing alike: its first click runs the
// screen's print or file step, the posting box its update.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ledger/journal_host.h"

namespace torq::cheques {

// The update returns why it wrote nothing (empty when it ran).
class ChequeRunHost : public ledger::JournalHost {
  public:
    std::function<std::optional<long long>(db::Session&)> firstStep;
    std::function<std::vector<ledger::LedgerMessage>(db::Session&, long long bound)> update;

    std::optional<long long> listing(db::Session& session, const ledger::ListingRequest&) override;
    void documentAccounts(db::Session&, const ledger::DocumentScope&,
                          const std::function<bool(const std::vector<std::string>&)>&) override {}
    std::vector<ledger::SheetLine> sheetLines(db::Session&, const ledger::DocumentScope&) override {
        return {};
    }
    ledger::JournalPostingResult post(db::Session& session,
                                      const ledger::JournalPosting& posting) override;
};

namespace detail {
// Made before the panel that uses it: a screen derives from it first.
struct ChequeRunHostHolder {
    ChequeRunHost chequeHost;
};
}  // namespace detail

}  // namespace torq::cheques
