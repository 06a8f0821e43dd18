// The move of an open supplier invoice to another supplier's account, from
// the payment adjustment screen: only the supplier code of the invoice's
// open lines changes. No history row, no adjustment, no payment row and no
// ledger line is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_messages.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

struct InvoiceTransferResult {
    bool done = false;
    int lines = 0;                                // the lines moved
    std::vector<ledger::LedgerMessage> messages;  // why nothing was written
};

// One unit of work: the invoice's open lines (company + supplier + control
// number) are read again inside it and each is locked while its pa101 is
// rewritten to `target`. Refused, with nothing written: an invoice no
// longer open, a target that already holds open lines under the same
// control number (their line numbers would repeat), and a line another
// user holds. The supplier itself as the target does nothing. Throws
// PayableError for an empty or too wide company, supplier or document.
InvoiceTransferResult transfer_supplier_invoice(db::Session& session, std::string_view company,
                                                std::string_view supplier, std::string_view invoice,
                                                std::string_view target);

}  // namespace torq::payables
