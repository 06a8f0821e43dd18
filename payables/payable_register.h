// The payable invoice register `pa003`: one row per company, supplier and
// control number, holding the whole document as entered (header amounts
// and taxes, the 38 distribution lines, terms, the payment taken at entry)
// and the posted and void marks, and the void placeholder that accounts for
// an abandoned control number. A document is stored as its register row
// and its "  0" line in one unit of work; a credit note is typed with
// positive figures and stored negated in both. A card number is stored as
// its last four characters and a card expiry never.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "payables/distribution_lines.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::payables {

// One distribution line of a register row.
struct DistributionEntry {
    std::string account;  // C(8); blank: the line carries nothing
    Decimal amount;       // N(10,2)
    std::string vin;      // C(17), lines 1 to 15 only

    friend bool operator==(const DistributionEntry&, const DistributionEntry&) = default;
};

// Every field of a `pa003` row; texts without trailing blanks.
struct RegisterRow {
    std::string company;   // pa300
    std::string supplier;  // pa301
    std::string control;   // pa302: seven digits
    Date date;             // pa303
    Decimal amount;        // pa304, before discount, freight and taxes
    Decimal discount;      // pa305
    Decimal freight;       // pa306
    Decimal gst;           // pa307 N(8,2), or the U.S. sales tax
    Decimal pst;           // pa308 N(8,2)
    Decimal total;         // pa309
    std::string currency;  // pa310
    std::string province;  // pa311
    std::array<DistributionEntry, kDistributionLines> lines;  // line n at lines[n - 1]
    std::string posted;                                       // pa322: " " or "*"
    std::string voidMark;                                     // pa323: "*" on a void placeholder
    Date due;                                                 // pa324
    Date discountDate;                                        // pa325
    Decimal termsPercent;                                     // pa326 N(6,2)
    Decimal termsAmount;                                      // pa327
    std::string cheque;                                       // pa328
    std::string card;         // pa329: the last four characters of the card number
    std::string cardExpiry;   // pa330: always empty when stored
    std::string description;  // pa331
    std::string bank;         // pa352
    std::string journalMark;  // pa368
    std::string cardAccount;  // pa3b5: "****1" to "****9"
    std::string job;          // pa3b6
    Decimal itcRestricted;    // pa3b7
    long long recno = 0;      // where it was read

    // Line `number` (1 to 38); PayableError (Refusal::BadLine) outside.
    DistributionEntry& line(int number);
    const DistributionEntry& line(int number) const;
    // The sum of the 38 line amounts.
    Decimal distributed() const;
    bool isVoidPlaceholder() const { return voidMark == "*"; }

    friend bool operator==(const RegisterRow&, const RegisterRow&) = default;
};

enum class DocumentKind { Invoice, CreditNote };

// A document as the invoice entry hands it over: the register row with its
// figures as typed (positive for a credit note), the "  0" line's
// reference, and whether the company is a U.S. one (its tax then goes into
// the line's `pa114`, else GST and PST into `pa112` and `pa113`).
struct RegisterDocument {
    DocumentKind kind = DocumentKind::Invoice;
    RegisterRow row;
    std::string reference;  // pa109
    bool usCompany = false;
};

// The row as stored: for a credit note `pa304` to `pa309`, `pa327`, `pa3b7`
// and the 38 line amounts negated; the card number masked, the expiry
// dropped, the posted, void and journal marks blank.
RegisterRow storedRow(const RegisterDocument& document);

// Appends the register row (storedRow) and the document's "  0" line (type
// "INV" or "C/N", the invoice date, amount the stored total `pa309`, the
// currency, the reference, the taxes, the due and discount dates and the
// terms, sync id 0) as one unit of work; a document of total 0.00 is then
// closed to history at once, so its "  0" line is in `pa002` while its
// register row stays unposted. Refuses with PayableError, nothing written:
// an empty company, supplier or control number, a figure that does not fit
// its field, a text wider than its field, a document that the register or
// the open items or history already hold (Refusal::DocumentExists).
// Returns the register row's record number.
long long add_register_document(db::Session& session, const RegisterDocument& document);

// Appends the void placeholder of a control number: a row with only the
// company, supplier, control number and `pa323` "*". Refuses as
// add_register_document. Returns its record number.
long long add_void_placeholder(db::Session& session, std::string_view company,
                               std::string_view supplier, std::string_view control);

// The company's live register row of a supplier's control number (real
// documents and void placeholders alike), sought by PA003A.
std::optional<RegisterRow> find_register_row(db::Session& session, std::string_view company,
                                             std::string_view supplier, std::string_view control);
// The register row at a record number, deleted or not; none outside the table.
std::optional<RegisterRow> register_row_at(db::Session& session, long long recno);
// The register rows at record numbers in record order (each must be in
// the table), read in one walk where they lie close together, else a read
// each.
std::vector<RegisterRow> register_rows_at(db::Session& session,
                                          const std::vector<long long>& recnos);

// The register row at a cursor's current row.
RegisterRow readRegister(const db::Cursor& cursor);
// Its fields by name as stored (`pa300` to `pa3b7`, without the card
// expiry `pa330`).
std::vector<std::pair<std::string, Value>> registerFieldValues(const RegisterRow& row);

// Writes `country` into the blank currency code `pa310` of register row
// `recno`, in a unit of its own under the row's lock: the row is read again
// under the lock and written only while its code is still blank, so two
// runs filling one row write it once. True when this call wrote it. A row
// another user holds takes the bounded lock wait and its question.
bool fill_register_currency(db::Session& session, long long recno, std::string_view country);

// Marks the register row posted (`pa322` "*"), void placeholders too, as
// the journal does; false when the company has no live row of that number.
// Joins the session's unit of work or runs in its own.
bool mark_register_posted(db::Session& session, std::string_view company, std::string_view supplier,
                          std::string_view control);

}  // namespace torq::payables
