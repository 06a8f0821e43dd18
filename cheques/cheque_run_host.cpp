// The cheque run's journal host: the screen's steps behind the panel's clicks.
#include "cheques/cheque_run_host.h"

namespace torq::cheques {

std::optional<long long> ChequeRunHost::listing(db::Session& session,
                                                const ledger::ListingRequest&) {
    return firstStep ? firstStep(session) : std::nullopt;
}

ledger::JournalPostingResult ChequeRunHost::post(db::Session& session,
                                                 const ledger::JournalPosting& posting) {
    ledger::JournalPostingResult result;
    if (update) result.messages = update(session, posting.scope.bound);
    result.posted = result.messages.empty();
    return result;
}

}  // namespace torq::cheques
