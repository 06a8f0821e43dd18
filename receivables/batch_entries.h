// The receivable sub-ledger entries of one G/L batch, for misc/GL201ar:
// the receipts still waiting in `ar004` that carry the batch (a
// non-customer receipt is posted as it is entered), then the open items
// and the history lines stamped with it by the receipt posting. Read only.
#pragma once

#include <string_view>
#include <vector>

#include "ledger/sub_ledger_entry.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// The company's live entries whose G/L batch (`ar412`, `ar115`, `ar215`)
// is `batch` (compared in its six places); none for a blank batch. A
// waiting receipt is taken back by misc/ar5a_frm (opened with "*" for a
// non-customer receipt, else with an empty text); the posted lines have no
// reversal screen.
std::vector<ledger::SubLedgerEntry> batch_entries(db::Session& session, std::string_view company,
                                                  std::string_view batch);

}  // namespace torq::receivables
