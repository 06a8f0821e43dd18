// Payable open-item lines: the line types and the listings' sign rule, a
// line as one record, the line numbering, the readers of a document's lines
// and balance, the finder of its "  0" line in `pa001` or else `pa002`, the
// reference check, the writers of a document line and of later lines, the
// payment taken at entry, and the moves out of the open items: the close to
// history `close_invoice_to_history` and the removal without history.
//
// Every reader selects the company's live rows only. Every writer checks
// its input before anything is written and runs as one unit of work: the
// session's open one, which it joins, else one of its own; the company
// database's write lock is held from the unit's start, so no other copy of
// the program writes between what a writer reads and what it writes.
// New rows are appended without an explicit lock: nobody else knows them
// yet. Signs: what is owed to the supplier is positive; payments, credits
// and a credit note's every amount are negative.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/open_item_line.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payables {

// --- line types -----------------------------------------------------------

struct LineType {
    const char* code;     // "INV", "C/N", "D/N", "PAY", "O/A", "ADJ", "SRV", "NSF"
    const char* meaning;  // what the type stands for
    bool documentLine;    // may be the document line "  0"
    bool laterLine;       // may be a later line
};
const std::vector<LineType>& lineTypes();
// The type of a code (trailing blanks ignored), or nullptr.
const LineType* findLineType(std::string_view code);
// The sign rule of the supplier inquiry and the payable reports: "INV",
// "D/N", "SRV" and "NSF" lines, and "ADJ" lines of 0.00 or more, print as
// they stand; every other line prints negated with "CR" behind it.
bool isDebitLine(std::string_view type, const Decimal& amount);

// --- line numbers -----------------------------------------------------------

inline constexpr int kDocumentLineNumber = ledger::items::kFirstLineNumber;
inline constexpr int kLastLineNumber = ledger::items::kFinalLineNumber;
using ledger::items::lineNumberOf;
using ledger::items::lineNumberText;

// --- one line -----------------------------------------------------------------

// The 22 fields of a `pa001` (or `pa002`) row; texts without trailing
// blanks. The head: company pa100, document pa102 (control number, or "*"
// + six digits on account), line pa103, type pa104, date pa105, amount
// pa106 (signed) and currency pa107.
struct PayableLine : ledger::items::OpenItemLine {
    std::string supplier;     // pa101
    std::string cheque;       // pa108: cheque number, payment kind, "{document}"
    std::string reference;    // pa109: the supplier's invoice number
    std::string remark;       // pa110: card name, supplier paid, masked card number
    std::string spare;        // pa111, only copied
    Decimal gst;              // pa112
    Decimal pst;              // pa113
    Decimal salesTax;         // pa114
    Date due;                 // pa115
    Date discountDate;        // pa116
    Decimal discountPercent;  // pa117, N(6,2)
    Decimal discountAmount;   // pa118
    long long syncId = 0;     // pa119
    std::string mark;         // pa120: "+" or "*" on a reconciled card line
    std::string kept;         // pa121, only copied

    friend bool operator==(const PayableLine&, const PayableLine&) = default;
};

// A card number as invoice entry's payment line keeps it in `pa110`: its
// last four characters once blanks and dashes are dropped ("4111 1111 1111
// 1111" gives "1111"); a shorter text whole; empty stays empty.
std::string maskCardNumber(std::string_view card);
// True for the codes of the card pseudo-suppliers, "****1" to "****9".
bool isCardAccount(std::string_view supplier);
// The supplier's account number `su169` as a writer of `su001` stores it:
// a card account's card number masked (maskCardNumber), any other
// supplier's account number as typed.
std::string storedAccountNumber(std::string_view supplier, std::string_view number);

// --- readers ----------------------------------------------------------------

// The lines of one document of the company in line order, from the open
// items or, with `history`, from history.
std::vector<PayableLine> document_lines(db::Session& session, std::string_view company,
                                        std::string_view supplier, std::string_view document,
                                        bool history = false);
// The document's "  0" line: sought by PA001A in `pa001` and, when it is not
// there, by PA002A in `pa002` (the journal, Inquire, Modify and the
// selector find a document so). `line.table` says where it was found.
std::optional<PayableLine> find_document_line(db::Session& session, std::string_view company,
                                              std::string_view supplier, std::string_view document);
// The line number a further line of the document would get now: the last
// line's `pa103` plus one ("  0" for a document without open lines). A
// plain read; add_line takes the number itself, inside its unit.
std::string next_line_number(db::Session& session, std::string_view company,
                             std::string_view supplier, std::string_view document);
// The sum of the amounts of the document's open lines.
Decimal document_balance(db::Session& session, std::string_view company, std::string_view supplier,
                         std::string_view document);
// The duplicate-reference check: the supplier's first line whose reference
// is `reference` in upper case, sought by PA001B in the open items and then
// by PA002B in history; none when neither has it. A blank reference is
// found nowhere.
std::optional<PayableLine> find_by_reference(db::Session& session, std::string_view company,
                                             std::string_view supplier, std::string_view reference);

// --- writers ----------------------------------------------------------------

// Writes a document's line "  0" (the `line` field is ignored) and returns
// its record number. Refuses (PayableError, nothing written): an empty
// company, supplier or document, a text wider than its field, an amount
// that does not fit N(10,2) (the percent N(6,2)), a sync id outside 0 to
// 9999999, a type that is unknown or not a document line's ("PAY", "ADJ"),
// and a document that already has a live "  0" line (Refusal::DocumentExists).
long long add_document_line(db::Session& session, const PayableLine& line);

// Adds a later line to an open document and returns its line number: the
// last line's number plus one, taken inside the unit while the document's
// "  0" line is locked (when it has one), so that two writers of one
// document, payment screens included, get distinct numbers. Refuses as
// add_document_line (a type that may be a later line), a document with no
// open line (Refusal::DocumentNotOpen), a document whose last line is
// "999" (Refusal::LineLimit; the message names the document) and a "  0"
// line another user holds locked (Refusal::InUse).
std::string add_line(db::Session& session, const PayableLine& line);

// The payment taken at invoice entry: the line "  1" (the next line) of
// type "PAY" dated `date`, amount minus `paid` (signed like the document),
// `kind` in `pa108` (the cheque number, "CASH", "DEBIT", "VISA", "M/C",
// "AMEX" or "OTHER"), the card number masked (maskCardNumber) in `pa110`,
// sync id 0; then, when the document's balance is 0.00, its close to
// history. One unit of work; refuses as add_line. Returns true when the
// document was closed.
struct EntryPayment {
    std::string company, supplier, document;
    Date date;
    Decimal paid;
    std::string currency;
    std::string kind;
    std::string cardNumber;  // as typed; only its last four characters are kept
};
bool add_entry_payment_line(db::Session& session, const EntryPayment& payment);

// Moves every line of one document of the company from `pa001` to `pa002`
// as one unit of work: each line is copied whole (`pa100` .. `pa121` into
// `pa200` .. `pa221`, the company kept), then locked, given a blank company
// (so it no longer answers PA001A) and deleted, and the document's first
// line is sought again by its key, so lines another user appended meanwhile
// move too. A crash leaves the document wholly in `pa001` or wholly in
// `pa002`. Returns the number of lines moved: 0 when the document has no
// open line, so a second close moves nothing. Throws PayableError for an
// empty company, supplier or document, and db::DbError 109 when another
// user holds one of the lines.
int close_invoice_to_history(db::Session& session, std::string_view company,
                             std::string_view supplier, std::string_view document);

// close_invoice_to_history when the document's open lines sum to exactly
// 0.00, read inside the same unit; returns the lines moved (0 when the
// document is still owed, or has no open line).
int settle_if_paid(db::Session& session, std::string_view company, std::string_view supplier,
                   std::string_view document);

// Removes every open line of a document without a copy in history (a credit
// used whole in an application, a deleted invoice): each line is locked,
// given a blank company and deleted, in one unit. Returns the lines
// removed; refuses and fails as close_invoice_to_history.
int remove_document_lines(db::Session& session, std::string_view company, std::string_view supplier,
                          std::string_view document);

}  // namespace torq::payables
