// The invoice void: the list of the company's closed documents not yet
// posted to the ledger, and the removal of one of them with its open
// receivable in one unit of work, recorded in the audit trail. Nothing else
// changes: stock, vehicle costs, the customer and the number counter keep
// what the closing wrote.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "service/invoice_reprint.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// The company's documents of the history table that are closed ("H") and
// not posted, by number (highest first) or in last-name order.
std::vector<ReprintListRow> voidList(db::Session& session, std::string_view company,
                                     ReprintListKey key);

// The rows of the open receivables `ar001` of the company, customer and
// invoice, whatever their line (deleted rows not counted).
int receivableRows(db::Session& session, std::string_view company, std::string_view customer,
                   std::string_view invoice);

// The customer number `oe154` of the company's document in the history
// table; empty when there is no such document.
std::string voidCustomer(db::Session& session, std::string_view company, std::string_view number);

enum class InvoiceVoidOutcome {
    Voided,         // the receivable, the header and every line are removed
    PaymentExists,  // not exactly one receivable row: payments, settled or none
    NoLongerOpen,   // gone, posted or reopened since the list was shown
};

struct InvoiceVoidRequest {
    std::string company;  // gcdealercode
    std::string number;   // `oe101`
    std::string user;     // for the audit row
    // Called inside the unit after the receivable is removed and before the
    // document is (tests stop a running copy there).
    std::function<void()> midway;
};

// Voids the document in one unit of work: the header is locked and read
// again; when it is still the company's, closed and unposted with exactly
// one `ar001` row, that row is removed (marked deleted, company blanked),
// then the header and its labour, parts and other lines likewise, and one
// audit row (user, document, customer, amount) is written. Otherwise
// nothing changes. Throws DbError for table errors after undoing the unit
// (109 when another user holds the header or the receivable row).
InvoiceVoidOutcome voidInvoice(db::Session& session, const InvoiceVoidRequest& request);

// The message shown when the void finds the document changed meanwhile.
inline constexpr const char* kVoidChangedMessage =
    "This invoice was changed by another user and has not been voided.";

}  // namespace torq::service
