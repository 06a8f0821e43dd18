// Receivable lines: the transaction types and their signs, a
// line as one record, the line numbering, a document's balance and its
// lines, the writers of a document line and of later lines, and the move of
// a document to history, `close_invoice_to_history`.
//
// Every reader selects the company's live rows only. Every writer checks
// its input before anything is written and runs as one unit of work: the
// session's open one, which it joins, else one of its own (see
// detail::inUnit); the company database's write lock is held from the
// unit's start, so no other copy of the program writes between what a
// writer reads and what it writes.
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

namespace torq::receivables {

// --- transaction types --------------------------------------------------

// The sign a type's amounts have as a rule. Displays class the lines by
// isDebitLine; the writers do not refuse a sign (a cancelled deposit makes
// an "O/A" line with a positive amount).
enum class Sign { Positive, PositiveOrZero, Negative, Either };

struct TransactionType {
    const char* code;     // "INV", "D/N", "C/N", "O/A", "REC", "ADJ", "NSF", "SRV"
    const char* meaning;  // what the type stands for
    bool documentLine;    // may be the document line "  0"
    bool laterLine;       // may be a later line
    Sign sign;
};
// The eight types: "INV", "D/N", "C/N", "O/A", "REC", "ADJ", "NSF", "SRV".
const std::vector<TransactionType>& transactionTypes();
// The type of a code (trailing blanks ignored), or nullptr.
const TransactionType* findType(std::string_view code);
// Whether an amount has the sign the type's row gives it.
bool signFits(const TransactionType& type, const Decimal& amount);
// The debit/credit rule of every listing: a debit is a line of type "INV",
// "D/N", "SRV" or "NSF", or "ADJ" of 0.00 or more; every other line is a
// credit, shown as its negated amount.
bool isDebitLine(std::string_view type, const Decimal& amount);

// --- line numbers ---------------------------------------------------------

inline constexpr int kDocumentLineNumber = ledger::items::kFirstLineNumber;
inline constexpr int kLastLineNumber = ledger::items::kFinalLineNumber;
using ledger::items::lineNumberOf;
using ledger::items::lineNumberText;

// --- one line -------------------------------------------------------------

// The seventeen fields of an `ar001` (or `ar002`) row. Texts are read
// without trailing blanks. The head: company ar100, document ar102, line
// ar103 ("  0" ...), type ar104, date ar105, amount ar106 (debits positive)
// and currency ar107.
struct ReceivableLine : ledger::items::OpenItemLine {
    std::string account;            // ar101
    std::string payment;            // ar108: cheque number, payment kind, "{C/N}", "*TSFR"
    std::string reference;          // ar109
    std::string remarks;            // ar110: vehicle-log text, "PAYMENT", receipt number
    std::string spare;              // ar111, only copied
    std::string receivableAccount;  // ar112
    long long syncId = 0;           // ar113
    std::string funding;            // ar114, "**" or blank
    std::string batch;              // ar115
    bool interCompany = false;      // ar116

    friend bool operator==(const ReceivableLine&, const ReceivableLine&) = default;
};

// --- readers --------------------------------------------------------------

// The lines of one document of the company in key order (line order), from
// the open items or, with `history`, from history.
std::vector<ReceivableLine> document_lines(db::Session& session, std::string_view company,
                                           std::string_view account, std::string_view document,
                                           bool history = false);
// The document line "  0" of an open document, if it has one.
std::optional<ReceivableLine> document_line(db::Session& session, std::string_view company,
                                            std::string_view account, std::string_view document);
// The line number a further line of the document would get now: the last
// line's number plus one ("  0" for a document without lines). A plain
// read: add_line takes the number itself, inside its unit.
std::string next_line_number(db::Session& session, std::string_view company,
                             std::string_view account, std::string_view document);
// The sum of the amounts of the document's open lines.
Decimal document_balance(db::Session& session, std::string_view company, std::string_view account,
                         std::string_view document);

// --- writers --------------------------------------------------------------

// Writes a document's line "  0" (the `line` field is ignored). Refuses
// (ReceivableError, nothing written): an empty company, account or
// document, a text wider than its field, an amount that does not fit
// N(10,2) or has more than two decimals, a type that is unknown or not a
// document line's ("REC", "ADJ", "NSF"), and a document that already has a
// live line "  0" (Refusal::DocumentExists; the unique guard of `ar001`
// refuses it too). Returns the record number of the new row.
long long add_document_line(db::Session& session, const ReceivableLine& line);

// Adds a later line to an open document and returns its line number: the
// last line's number plus one, taken inside the unit while the document's
// line "  0" is locked (when it has one), so that two writers of one
// document get consecutive numbers. Refuses as add_document_line (a type
// of a document line only: "INV", "D/N", "O/A"), a document with no open
// line (Refusal::DocumentNotOpen), a line after " 999" (Refusal::LineLimit)
// and a document line another user holds locked (Refusal::InUse).
std::string add_line(db::Session& session, const ReceivableLine& line);

// A note of a transfer between customers: a "C/N" or "D/N" line of the
// account on the document, numbered as add_line numbers it, or "  0" when
// the account has no open line of the document (the document then opens
// under that account). Checks as add_line, except that both types are
// allowed on any line and any other type is refused.
std::string add_transfer_note(db::Session& session, const ReceivableLine& line);

// Moves every line of one document of the company from `ar001` to
// `ar002`, as one unit of work: each line is copied whole (all seventeen
// fields, the company kept in `ar200`), then locked, given a blank company
// and deleted, and the first line of the key is sought again, so lines
// another user appended meanwhile move too. A crash leaves the document
// wholly open or wholly in history. Returns the number of lines moved (0
// when the document has no open line: a second close moves nothing).
// Throws ReceivableError for an empty company, account or document, and
// db::DbError 109 when another user holds one of the lines.
int close_invoice_to_history(db::Session& session, std::string_view company,
                             std::string_view account, std::string_view document);

// The readers and writers above for a routine that reads and writes many
// documents (a receipt over a thousand invoices): the open items and the
// history are opened once, for the object's life, instead of once per call.
// Each member does what the function of its name does, with the same checks
// and refusals, in the session's unit of work (or one of its own). The
// object lives inside one scope of the session, as a cursor does.
class OpenItems {
  public:
    explicit OpenItems(db::Session& session);
    ~OpenItems();
    OpenItems(const OpenItems&) = delete;
    OpenItems& operator=(const OpenItems&) = delete;

    // document_lines of an open document.
    std::vector<ReceivableLine> lines(std::string_view company, std::string_view account,
                                      std::string_view document);
    std::string add_line(const ReceivableLine& line);
    int close_invoice_to_history(std::string_view company, std::string_view account,
                                 std::string_view document);

    // A document of the company by its account and number.
    struct Document {
        std::string account, document;
    };
    // The open lines of many documents of the company in a few queries
    // instead of a seek each: element i holds what lines() gives for
    // documents[i] (empty when it has no open line).
    std::vector<std::vector<ReceivableLine>> lines(std::string_view company,
                                                   const std::vector<Document>& documents);
    // add_line of many lines in their order, in a few statements: the same
    // checks, numbers and refusals (the first line refused refuses all,
    // nothing written), each document line locked while the numbers are
    // taken. Returns each line's number.
    std::vector<std::string> add_lines(const std::vector<ReceivableLine>& lines);
    // close_invoice_to_history of many documents in their order, in a few
    // statements: history gets the same rows in the same order, and every
    // moved line is locked, given a blank company and deleted. A document
    // listed twice, or without open lines, moves nothing more. Returns the
    // number of lines moved; DbError 109 (nothing moved) when another user
    // holds one of the lines.
    int close_invoices_to_history(std::string_view company, const std::vector<Document>& documents);

  private:
    db::Session& session_;
    std::string itemsAlias_, historyAlias_;
    db::Cursor* items_ = nullptr;
    db::Cursor* history_ = nullptr;
};

}  // namespace torq::receivables
