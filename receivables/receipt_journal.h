// The rows of the receipt journal print: the company's unposted receipts
// (up to the bound taken before the scan), or the receipt lines of a date
// range in the open items and history, with each customer's VIN and name,
// ordered by cheque number or payment kind.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

struct ReceiptJournalRow {
    std::string vin;       // cu101, else cu1d9; the customer number when not found
    std::string customer;  // ar401
    Date date;
    Decimal amount;  // receipts positive
    std::string currency;
    std::string payment;  // ar405, the sort key
    std::string name;     // at most 50 characters
};

struct ReceiptJournalRequest {
    std::string company;  // gcdealercode
    // The folder prefix of the second company's customer table
    // (gcintercompanyap); empty: inter-company rows are looked up at home.
    std::string interCompanyPrefix;
    bool history = false;
    Date start;  // a range only when both dates are given
    Date end;
};

struct ReceiptJournal {
    std::vector<ReceiptJournalRow> rows;
    long long bound = 0;  // ar004's row count before the scan (current form)
};

// The customer's journal name: the company name alone when the person's
// names are all empty, else first name and initial, the last name and
// " [company]" when there is one.
std::string receiptCustomerName(const std::string& first, const std::string& initial,
                                const std::string& last, const std::string& company);

// None when no row qualifies (and, for the history form, when a date is
// missing). Reads only.
std::optional<ReceiptJournal> receiptJournal(db::Session& session,
                                             const ReceiptJournalRequest& request);

// Creates `header1` (rpt100 "RECEIPT JOURNAL", rpt101 the dealer name,
// rpt102 the address, rpt103 "Between ... AND ..." when both dates are
// given) and `Receipts` (vin, ar401 to ar405, cname), one row per journal
// row in its order, replacing open cursors of those names.
void buildReceiptJournalCursors(db::Session& session, const ReceiptJournal& journal,
                                const std::string& dealerName, const std::string& address,
                                Date start, Date end);

}  // namespace torq::receivables
