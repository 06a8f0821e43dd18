// One receivable or payable sub-ledger entry as the bank reconciliation's
// sub-ledger screens (misc/GL201ar, misc/GL201ap) list it: the entries
// behind a deleted deposit (by its G/L batch) or a deleted cheque (by its
// number), and the screen that takes such an entry back, if there is one.
#pragma once

#include <string>

#include "platform/value/value.h"

namespace torq::ledger {

struct SubLedgerEntry {
    long long recno = 0;  // its row in `table`
    std::string table;    // "ar004", "ar001" ...
    std::string where;    // what the row is: "WAITING RECEIPT", "OPEN ITEM" ...
    std::string account;  // the customer or the supplier
    std::string document;
    std::string type;
    Date date;
    Decimal amount;      // signed as stored
    std::string cheque;  // the cheque number or payment kind
    long long syncId = 0;
    // The reversal screen that takes the entry back and the text it is
    // opened with; empty when none does.
    std::string reversalForm, reversalArgument;
};

}  // namespace torq::ledger
