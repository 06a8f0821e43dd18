// The customer statement of account (`ar700`): its letterhead header, the
// balance brought forward, the open items or every transaction of one
// customer with receipts merged, the ageing totals and the invoice list.
// Reads only.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "receivables/receivable_lines.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// The statement's one header row (`header1`).
struct StatementHeader {
    std::string title = "STATEMENT";  // rpt100
    std::string dealerName;           // rpt101, gcdealername
    std::string line1, line2, line3;  // rpt102 ... rpt104
    std::string postal;               // rpt105
    std::string phone, fax;           // rpt106, rpt107, as stored
    Date asOf;                        // rpt108
};

// The letterhead from the settings' address `de102`, `de103`, city `de104`,
// province `de105` and postal code `de107` (line 3 is "city, province"),
// trailing blanks cut, then closed up: while line 1 is empty (at most three
// times) every later line moves up; then while line 2 is empty (at most
// twice) line 3 and the postal line move up; then, if line 3 is empty, the
// postal line moves up.
std::array<std::string, 4> statementLetterhead(std::string_view address1, std::string_view address2,
                                               std::string_view city, std::string_view province,
                                               std::string_view postal);

// Fills the letterhead lines, postal code, telephone and fax of `header`
// from the company settings `de001` (their first row); leaves them empty
// when there is none.
void readStatementLetterhead(db::Session& session, StatementHeader& header);

// The six lines of a name block (custname, company, address1 ... zip).
using NameBlock = std::array<std::string, 6>;
struct NameFields {
    std::string first, initial, last, company, address1, address2, city, province, postal;
};
// "first initial last", the company, the two address lines, "city,
// province" and the postal code; an empty company line is filled from the
// lines below it (and an empty name from the company), then the address
// lines close up once each.
NameBlock statementNameBlock(const NameFields& fields);

// One statement line (`detail_rpt`).
struct StatementLine {
    std::string vin;        // cu101, or the customer number without one
    std::string invoice;    // C7
    std::string transtype;  // C3, "B/F" on the balance-forward line
    Date transdate;
    std::string transmemo;   // C15: memoText
    std::string amount;      // C13: amount in 10 with 2 decimals, "  " or "CR"
    std::string currencycd;  // C4
    std::string remarks;     // ar110
    NameBlock name;
    Decimal owning, current, over30days, over60days, over90days;
    long long seqid = 0;      // sync id of the first line merged in
    std::string invoicelist;  // "[ ]" + invoice (7) + two blanks, per invoice

    friend bool operator==(const StatementLine&, const StatementLine&) = default;
};

struct StatementRequest {
    std::string company;   // the connected company: only its rows are read
    std::string customer;  // txtCustNo, this number alone
    std::string dealerName;
    Date asOf;    // txtAsOfDate; empty selects no dated row
    Date bfDate;  // txtBFdate, may be empty
    Date today;
    bool byTransaction = false;  // chkByTransaction
    bool byInvoiceDate = false;  // chkByInvoiceDate
};

struct Statement {
    StatementHeader header;
    // In print order: by date (stable) with "By Invoice Date", else as built.
    // Empty: nothing to show.
    std::vector<StatementLine> lines;
};

// The statement:
// - the open items alone when the as-of date is today and "By Transaction"
//   is off, else open items and history merged by invoice (open rows first
//   on equal keys); rows after the as-of date are skipped and rows before a
//   B/F date go into the balance brought forward;
// - a "B/F" line first when that balance is not 0.00, aged by the as-of
//   date minus the B/F date;
// - the totals: each invoice's sum in the bucket of its earliest date;
// - with either box ticked every transaction, a credit note "{invoice}"
//   shown under that invoice, lines of one receipt (sync id) or credit
//   notes of one invoice without a sync id merged into one line; else the
//   open items, an invoice whose rows sum to 0.00 left out.
Statement customerStatement(db::Session& session, const StatementRequest& request);

// The statement's work cursors for its layout `ar700`: `header1` (rpt100 ...
// rpt108) and `detail_rpt`, one row per line in print order, each closed
// first when open. Texts are cut at their fields' widths.
void buildStatementCursors(db::Session& session, const Statement& statement);

}  // namespace torq::receivables
