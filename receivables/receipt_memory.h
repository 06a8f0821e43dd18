// The receipt memory `ar001h`: a receipt put aside half done, one row per
// ticked invoice with its applied amount and discount and the receipt's
// boxes, and the take-back of a row when a list holding its invoice is
// built again, by the same user or another one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
struct TableDecl;
}  // namespace torq::db

namespace torq::receivables {

// `ar001h` (schema step 8): `ar100` company C(5) (blank once taken back),
// `ar101` account C(17), `ar102` invoice C(7), `ar103` applied N(10,2),
// `ar104` discount N(10,2), `ar105` receipt amount N(10,2), `ar106` date,
// `ar107` receipt amount again, `ar108` currency C(3), `ar109` the cheque
// box C(10), `ar110` bank C(8), `ar111` cash, `ar112` (always false),
// `ar113` debit, `ar114` Visa, `ar115` M/C, `ar116` AMEX, `ar117` other,
// `ar118` funding, `ar119` authorisation C(10), `ar120` e-mail (logicals).
// Tag AR001A = company + account + invoice.
db::TableDecl receiptMemoryTable();

// The receipt's boxes a memory row keeps.
struct MemoryReceipt {
    Date date;
    Decimal amount;
    std::string currency;
    std::string cheque;  // the cheque box: cheque number or payment kind
    std::string bank;
    bool cash = false, debit = false, visa = false, masterCard = false, amex = false, other = false,
         funding = false, email = false;
    std::string authorisation;
};

// One invoice of a put-aside receipt.
struct MemoryItem {
    std::string account;   // c13
    std::string document;  // c2
    Decimal applied;       // c8
    Decimal discount;      // c11
};

// Appends one row per item, all in one unit of work. Nothing is written
// for no item. Throws ReceivableError for a value the table cannot hold
// (nothing written then).
void put_aside_receipt(db::Session& session, std::string_view company, const MemoryReceipt& receipt,
                       const std::vector<MemoryItem>& items);

// A row taken back: the item and its receipt's boxes.
struct TakenBack {
    MemoryItem item;
    MemoryReceipt receipt;
};

// Looks the company's row of `account` and `document` up by its key and,
// when found, takes it: under the row's lock and in one unit of work its
// company is blanked and it is removed, so that of two lists built at once
// exactly one gets it. None when there is no such row or another list
// holds it.
std::optional<TakenBack> take_back_receipt(db::Session& session, std::string_view company,
                                           std::string_view account, std::string_view document);

}  // namespace torq::receivables
