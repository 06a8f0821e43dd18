// One receivable or payable sub-ledger entry as the bank reconciliation's
// sub-ledger screens (misc/GL201ar, misc/GL201ap) list it: the entries
// behind a deleted deposit (by its G/L batch) or a deleted cheque (by its
// number), and the screen that takes such an entry back, if there is one.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/scoped_table.h"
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

// Appends to `out` the entries `read` makes of the rows of `table` whose
// key in `tag` (a company field then a stamp field, both plain text) is
// `key`, the company and the stamp padded to their widths: a seek of the
// key and a read while it holds, so the rows of other stamps are never
// read. Rows marked deleted are out of sight; the entries come in record
// order, as the table holds them.
template <class Read>
void appendStampRun(db::Session& session, std::string_view table, std::string_view tag,
                    std::string_view companyField, std::string_view stampField,
                    const std::string& key, std::vector<SubLedgerEntry>& out, Read read) {
    const auto first = static_cast<std::ptrdiff_t>(out.size());
    db::ScopedTable rows(session, table, db::ScopedTable::privateAlias("stamprun"), tag);
    rows->seek(key);
    for (; !rows->eof() && rows->padded(companyField) + rows->padded(stampField) == key;
         rows->skip())
        out.push_back(read(*rows, rows->recno()));
    std::stable_sort(out.begin() + first, out.end(),
                     [](const SubLedgerEntry& a, const SubLedgerEntry& b) { return a.recno < b.recno; });
}

}  // namespace torq::ledger
