// The invoice journal print `ar500`: the company's register rows not yet
// posted (or, in history, every row of a date range), each with the
// customer's VIN and name and the document's reference text, ordered by
// currency, and the work cursors `header1` and `Journal` of its layouts
// `output/ar500` (the journal) and `output/ar510` (the edit list).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"
#include "receivables/receivable_register.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

struct InvoiceJournalRequest {
    std::string company;  // gcdealercode
    std::string country;  // gccountry: the currency of a row stored without one
    bool history = false;
    Date start;  // a range only when both dates are given
    Date end;
};

struct InvoiceJournalRow {
    RegisterRow row;               // as stored, the currency filled
    std::string vin;               // cu101, else cu1d9; the customer number when not found
    std::string cname;             // at most 50 characters
    std::string refnodescription;  // at most 100 characters
};

struct InvoiceJournal {
    std::vector<InvoiceJournalRow> rows;  // by currency, register order within one
    long long bound = 0;                  // ar003's record count when the walk began
    long long journalNumber = 0;          // the number the next posted journal takes ("017")
};

// The document's reference text: the reference and, after " - ", the
// remarks of its line "  0" (open, else in history), then the notes after
// " - "; every part trimmed, cut to 100 characters.
std::string invoiceReferenceText(db::Session& session, const RegisterRow& row);

// Lists the rows (live, not void, the company's; in history those dated in
// the range, otherwise those unposted and in the range when both dates are
// given) up to the record count taken when it starts. A listed row stored
// without currency is given the request's country as its currency, in the
// register. None when no row was listed (a history list without both dates
// lists none). Reads the journal number without drawing it.
std::optional<InvoiceJournal> invoiceJournal(db::Session& session,
                                             const InvoiceJournalRequest& request);

struct InvoiceJournalHeader {
    std::string dealerName;  // gcdealername
    std::string address;     // gcaddress
};

// "Between 03/01/2024 AND 03/31/2024" in the session's date format with
// four-digit years when both dates are given, else empty.
std::string invoiceJournalRange(db::Session& session, Date start, Date end);

// Creates `header1` (rpt100 " INVOICE JOURNAL ", rpt101, rpt102, rpt103 the
// range text, rpt104 the journal number) and `Journal`, one row per listed
// row, replacing open cursors of those names.
void buildInvoiceJournalCursors(db::Session& session, const InvoiceJournal& journal,
                                const InvoiceJournalHeader& header, Date start, Date end);

}  // namespace torq::receivables
