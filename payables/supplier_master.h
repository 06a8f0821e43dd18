// The supplier master's rules for the screen that keeps `su001`: the check
// of a new supplier code, what keeps a supplier from being deleted, the
// deletion itself, and the writer of the account number `su169`, which
// keeps a card account's card number as its last four characters.
#pragma once

#include <string>
#include <string_view>

namespace torq::db {
class Session;
}

namespace torq::payables {

// Refuses (PayableError Refusal::BadCode, the message for the user) a new
// code that is blank, longer than five characters, of the direct cheque
// payees' form "+" and four digits (only the direct cheque save numbers
// them), or already the code of one of the company's suppliers. The card
// accounts "****1" to "****9" may be typed: it is the only way they are
// made. Returns the code trimmed on the right.
std::string checkNewSupplierCode(db::Session& session, std::string_view company,
                                 std::string_view code);

// What keeps the company's supplier from being deleted: "" when nothing
// does, else a message naming what holds it (open items, settled items,
// payments, payment applications, queued cheques, cheques of this year or
// of earlier years).
std::string supplierHolds(db::Session& session, std::string_view company, std::string_view code);

// Deletes the company's supplier (company blanked, then marked deleted) in
// one unit of work. Refuses with PayableError (Refusal::Held, the message
// of supplierHolds) a supplier that rows of other tables hold, and
// (Refusal::BadCode) one that is not on file.
void delete_supplier(db::Session& session, std::string_view company, std::string_view code);

// Writes the supplier's account number `su169`: a card account's card
// number as its last four characters, any other supplier's number as
// typed (PayableError Refusal::TooWide beyond 20 characters; the message
// does not repeat the number). False when the supplier is not on file.
bool set_supplier_account_number(db::Session& session, std::string_view company,
                                 std::string_view code, std::string_view number);

}  // namespace torq::payables
