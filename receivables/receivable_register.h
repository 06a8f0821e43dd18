// The invoice register `ar003`: one row per manual invoice,
// credit note or debit note and per void placeholder. A document is stored
// as its register row and its document line "  0" in one unit of work; a
// credit note is typed with positive figures and stored negated in both.
// A card number is stored masked (its last four digits) and a card expiry
// never: the table's rules refuse any other value from any writer.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// Every field of an `ar003` row; texts without trailing blanks.
struct RegisterRow {
    std::string company;                              // ar300
    std::string customer;                             // ar301
    std::string document;                             // ar302
    Date date;                                        // ar303
    Decimal amount;                                   // ar304, before discount, freight and taxes
    Decimal discount;                                 // ar305
    Decimal freight;                                  // ar306
    Decimal gst;                                      // ar307, or the U.S. sales tax
    Decimal pst;                                      // ar308
    Decimal total;                                    // ar309
    std::string currency;                             // ar310
    std::string province;                             // ar311
    std::array<std::string, 5> distributionAccounts;  // ar312, ar314 ... ar320
    std::array<Decimal, 5> distributionAmounts;       // ar313, ar315 ... ar321
    std::string posted;                               // ar322: " " or "*"
    std::string voidMark;                             // ar323: "*" on a void placeholder
    std::string salesperson;                          // ar324
    Decimal commission;                               // ar325
    std::string cheque;                               // ar326
    std::string card;                                 // ar327: masked, "************1234"
    std::string cardExpiry;                           // ar328: always empty when stored
    std::string control;                              // ar329
    std::string billing;                              // ar330 (memo)
    std::string vin;                                  // ar331
    std::string vehicleLog;                           // ar332
    bool promotion = false;                           // ar333
    bool warranty = false;                            // ar334
    bool exWarranty = false;                          // ar335
    long long recno = 0;                              // where it was read

    friend bool operator==(const RegisterRow&, const RegisterRow&) = default;
};

// A card number as it may be kept: every digit but the last four replaced
// by "*", blanks and dashes dropped, at most 20 characters (the last ones);
// empty stays empty.
std::string maskCardNumber(std::string_view card);

enum class DocumentKind { Invoice, DebitNote, CreditNote };
// The document line's type of a kind: "INV", "D/N", "C/N".
const char* documentType(DocumentKind kind);

// A document as the invoice entry hands it over: the register row with the
// figures as typed (positive for a credit note), the document line's
// reference and receivable account.
struct RegisterDocument {
    DocumentKind kind = DocumentKind::Invoice;
    RegisterRow row;
    std::string reference;          // ar109
    std::string receivableAccount;  // ar112
};

// The row as stored: for a credit note `ar304` to `ar309`, the five
// distribution amounts and `ar325` negated; the card masked, the expiry
// dropped, the posted and void marks blank.
RegisterRow storedRow(const RegisterDocument& document);

// Appends the register row (storedRow) and the document line "  0" (type by
// kind, date, amount = the stored total, currency, reference, remarks = the
// first 20 characters of the vehicle-log description, receivable account,
// sync id 0) as one unit of work. Refuses with ReceivableError, nothing
// written: an empty company, customer or document, a figure that does not
// fit N(10,2), a text wider than its field, more than one of promotion,
// warranty and ex-warranty, a document the company's register or open items
// already hold. Returns the register row's record number.
long long add_register_document(db::Session& session, const RegisterDocument& document);

// Marks the company's register row of a document posted (`ar322` "*"), as
// the invoice journal does after posting it; false when the company has no
// live row of that number or it is a void placeholder. Joins the session's
// unit of work or runs in its own.
bool mark_register_posted(db::Session& session, std::string_view company,
                          std::string_view document);

// The company's live register row of a document number (real documents
// and void placeholders alike), if there is one.
std::optional<RegisterRow> find_register_row(db::Session& session, std::string_view company,
                                             std::string_view document);

// The register row at a record number, deleted or not; none outside the
// table.
std::optional<RegisterRow> register_row_at(db::Session& session, long long recno);
// The register rows at record numbers inside the table, in the given order,
// read through one cursor.
std::vector<RegisterRow> register_rows_at(db::Session& session,
                                          const std::vector<long long>& recnos);

}  // namespace torq::receivables
