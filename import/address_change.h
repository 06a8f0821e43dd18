// The change of address of the dealer-system service import: the name,
// address, telephones and e-mail a service file gives for a repair order,
// compared with the customer record of its VIN; when the four-line texts
// differ the user is asked, and an accepted change is logged in cx001,
// written into the record and re-activates a customer whose follow-up was
// held, cancelled or ended (its code and retirement cleared and a fresh
// next service date computed).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::marketing {
class DueDateEngine;
}

namespace torq::import {

// --- the value rules -----------------------------------------------------------

// The NULL rule: empty when the trimmed text is "NULL" as written, else
// trimmed and upper-cased.
std::string nullRule(std::string_view text);

// A name split at its first comma: the text before it (trimmed) is the last
// name, the text after it (trimmed) the first-name part. `company` is true
// for a text without a comma (the comma name rule's company).
struct CommaName {
    bool company = false;
    std::string first, last;
};
// The comma name rule: a text without a comma is a company name (first and
// last empty).
CommaName commaNameRule(std::string_view text);
// The two-file name rule: the same split, but a name without a comma is all
// first-name part, its last name empty.
CommaName twoFileNameRule(std::string_view text);

// The short postal code rule: a value of exactly three characters gets
// "00" in front.
std::string shortPostalCode(std::string_view text);

// The two-file telephone format: the telephone format, and the empty mask
// also for "NULL" or a number that is "0".
std::string twoFileTelephone(std::string_view text, std::string_view salesTelephone);

// The three-part telephone rule: the parts padded on the left with "0" to
// 3, 3 and 4 characters (a longer part keeps its first so many), joined
// and dashed; "0000000000" gives the empty mask.
std::string threePartTelephone(std::string_view area, std::string_view exchange,
                               std::string_view number);

// --- the values ------------------------------------------------------------------

// The sixteen fields the change compares and replaces: cu102 to cu117.
inline constexpr int kAddressFields = 16;
std::string addressField(int n);  // "cu102" .. "cu117"
using AddressValues = std::array<std::string, kAddressFields>;

// How a service file gives the customer's name and address: one branch
// per service choice of the import panel.
enum class AddressSource {
    Reynolds,  // TRANS02
    TwoFile,   // TRANS04
    Wendrova,  // TRANS07
    AutoSoft,  // TRANS09
};

// The new values of the work table's current row, read by field name
// (`text` gives a field's text as the table holds it, a number's as its
// whole digits), each cut to its cu001 field; `country` is gccountry,
// `salesTelephone` de108.
AddressValues newAddressValues(AddressSource source,
                               const std::function<std::string(const std::string&)>& text,
                               const std::string& country, std::string_view salesTelephone);

// The four-line text of a set of values: the name, the address, city,
// province and postal code, and the home telephone and e-mail.
std::string addressText(const AddressValues& values);

// --- the change ------------------------------------------------------------------

// The customer record of a VIN as it was read for the question.
struct AddressCustomer {
    long long recno = 0;
    std::string vin;       // cu101
    std::string customer;  // cu1d9
    std::string code;      // cu1b9, trimmed: blank is an active follow-up
    AddressValues values;  // cu102 .. cu117 as stored
};

// The CU001A key that addressCustomer seeks for `vin`; empty for a blank
// VIN.
std::string customerVinKey(const std::string& company, std::string_view vin);

// The record of `vin` (its first 17 characters) to compare: the last live
// record of the company and VIN in CU001A order; none for a blank VIN, no
// record, or a record marked "SOL". `cu001` is the caller's cursor; its
// order and position change.
std::optional<AddressCustomer> addressCustomer(db::Cursor& cu001, const std::string& company,
                                               std::string_view vin);

// A change to offer: the record read, the new values and both texts.
struct AddressChange {
    AddressCustomer customer;
    AddressValues values;
    std::string oldText, newText;
    bool reactivates() const { return !customer.code.empty(); }
    // "DO YOU WISH TO CHANGE AND UPDATE THE ADDRESS?" with its re-activation
    // line, "  FROM: " and the old text, "  TO: " and the new. Asked again
    // because another user changed the record while it waited, it begins
    // with a line that says so.
    std::string question(bool askedAgain = false) const;
};
// The change of `customer` to `values`; none when the texts are equal.
std::optional<AddressChange> proposedChange(const AddressCustomer& customer,
                                            const AddressValues& values);

// What the re-activation reads of the run.
struct AddressChangeContext {
    std::string company;
    Date today;
    const marketing::DueDateEngine* engine = nullptr;  // the import form's next service date
};

enum class AddressWrite {
    Written,  // logged, replaced and, for a held record, re-activated
    Changed,  // another user changed the record since the question: nothing written
    Held,     // another user holds the record: nothing written
};

// Writes an accepted change inside the session's open unit of work (DbError
// 2052 without one): the record is locked and read again; when its values
// or its code differ from what the question showed, nothing is written.
// Otherwise the cx001 row (new values, old values, today), the sixteen
// fields and, for a record whose code was not blank, the re-activation:
// code and retirement cleared, cu157 recomputed (it may end at "END"),
// cu1b7 and cu1b8 blank. `cu001` is the caller's cursor; it is left on
// the record.
AddressWrite writeAddressChange(db::Session& session, db::Cursor& cu001,
                                const AddressChange& change, const AddressChangeContext& context);

}  // namespace torq::import
