// The payable sub-ledger entries of one cheque number, for misc/GL201ap:
// the payments still waiting in `pa004` and the payment applications of
// `pa005` that carry the number. Read only.
#pragma once

#include <string_view>
#include <vector>

#include "ledger/sub_ledger_entry.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// The company's live payments (`pa405`) and applications (`pa506`) of
// cheque number `cheque` (trailing blanks aside); none for a blank number.
// Each is taken back by misc/pa5b_frm: a payment still waiting, and each
// application of one (by its sync id), in its "CURRENT" list, any other
// application in its "HISTORY" list.
std::vector<ledger::SubLedgerEntry> cheque_entries(db::Session& session, std::string_view company,
                                                   std::string_view cheque);

}  // namespace torq::payables
