// The payee address book `gl00a` of direct cheques and the one-time payees
// added to the supplier file under a "+" code: the two additions the cheque
// save makes last, and the windowed list the payee picker reads. Each
// addition is one unit of work under the table's write lock, so two users
// adding at once get one row per name and different codes. A typed name is
// only ever compared through bound values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torq::db {
class Session;
}

namespace torq::payables {

// A payee's name and address as the cheque screen's boxes hold them.
struct PayeeAddress {
    std::string name;      // gla01 / su102, cut or padded to 45
    std::string address1;  // gla02 / su103
    std::string address2;  // gla03 / su104
    std::string city;      // gla04 / su105
    std::string province;  // gla05 / su106: a code of cp002
    std::string country;   // gla06 / su107: a code of the country list
    std::string postal;    // gla07 / su108
};

// Finds the company's row of the name (cut or padded to 45, compared
// whole) or appends it, and writes the six address values into it: one row
// per name, holding the latest address. Each value is cut to its field's
// width. Returns its record number. Throws PayableError (Refusal::InUse)
// when another user holds the row, DbError 108 when the database stays
// locked past the wait.
long long add_to_payee_book(db::Session& session, std::string_view company,
                            const PayeeAddress& payee);

// Adds the payee to the supplier file under the next payee code
// (next_payee_code of supplier_rules.h: "+0001" first, then one above the
// highest "+" and four digits), with su102 to su108 from the payee and every
// other field empty, each value cut to its field's width. The code is
// chosen and its row appended in one unit.
struct SupplierAddition {
    std::string code;     // the new code; empty when refused
    std::string message;  // why it was refused; empty when added
};
// Refuses, with the message, when "+9999" is taken; the caller's cheque is
// not touched either way. Throws as add_to_payee_book for a held row.
SupplierAddition add_to_supplier_file(db::Session& session, std::string_view company,
                                      const PayeeAddress& payee);

// One payee of the book as the picker lists it.
struct PayeeRow {
    long long recno = 0;
    std::string name;  // gla01, without trailing blanks
    std::string city;  // gla04, without trailing blanks
};
// The company's live payees whose name begins with `search` (blank: all;
// compared as typed, trailing blanks ignored), in name order (GL00AX1), rows
// of one name in record-number order: up to `n` rows after `from` (from the
// first when null), nearest first, or before it (from the last when null),
// nearest first. Read straight from the index, a window at a time.
std::vector<PayeeRow> payeesAfter(db::Session& session, std::string_view company,
                                  std::string_view search, const PayeeRow* from, size_t n);
std::vector<PayeeRow> payeesBefore(db::Session& session, std::string_view company,
                                   std::string_view search, const PayeeRow* from, size_t n);

}  // namespace torq::payables
