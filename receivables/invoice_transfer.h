// The transfer of an invoice, or of part of its balance, from the chosen
// customer of the adjustment screen to another customer of the own or the
// other company's customer table. A transfer writes only `ar001`: no ledger
// line, no `ar006` row, nothing moved to history.
#pragma once

#include <string>
#include <vector>

#include "ledger/ledger_messages.h"
#include "platform/value/value.h"
#include "receivables/adjustments.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// The target is in the other company's table when exactly one of the two
// holds: the chosen customer is an other-company customer, "Other?" is
// ticked. The same gives the inter-company flag of the target's lines.
inline bool transferTargetInOther(bool chosenInOther, bool otherTicked) {
    return chosenInOther != otherTicked;
}

struct TransferRequest {
    std::string customer;          // lcfilter
    bool customerInOther = false;  // lcfilterx
    std::string invoice;
    std::string target;        // txtCustNoTXFR
    bool otherTicked = false;  // "Other?"
    Decimal amount;            // the amount box, as typed
    Date today;
};

struct TransferResult {
    bool done = false;
    bool whole = false;                           // every line moved to the target
    std::vector<ledger::LedgerMessage> messages;  // why nothing was written
};

// One unit of work; the invoice's lines are read again inside it. An amount
// equal to the balance moves every line to the target (account and
// inter-company flag only), refused when the target already has lines under
// that invoice number (their line numbers would repeat). Any other amount
// (0.00, the other sign, more than the balance) adds a note of minus the
// amount to the customer and one of the amount to the target, both "*TSFR".
// An invoice that has left the open items is refused. Refusals write nothing.
TransferResult transfer_invoice(db::Session& session, const AdjustmentCompany& company,
                                const TransferRequest& request);

}  // namespace torq::receivables
