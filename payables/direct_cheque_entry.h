// What the direct cheque screen reads and remembers while a cheque is
// entered: whether the integration record names a bank at all, the
// remembered cheque date and bank of `de000`, the date window, and the
// payee's name and address from the supplier file, the payee address book
// and the employee file. Nothing of the cheque itself is written here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "payables/payee_book.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// The `de000` keys of the screen: the last cheque date ("005", the date
// text of 10 characters with the century, blank for an empty box) and the
// last bank ("012", the account code). Rows are only replaced, never made.
inline constexpr const char* kChequeDateKey = "005";
inline constexpr const char* kChequeBankKey = "012";

// Whether the company's integration record names any bank, cash, card or
// other account of the cheque's bank list (gl503 ... gl546, gl5e4 ...
// gl5f0). Without one the screen does not open.
bool cheque_banks_named(db::Session& session, std::string_view company);

// The remembered cheque date: none without the row or with a text that is
// no date (a blank text is the empty date).
std::optional<Date> remembered_cheque_date(db::Session& session, std::string_view company);
// Writes the date (the empty date as blanks) into the company's existing
// row, in its own unit of work; false when there is no row.
bool remember_cheque_date(db::Session& session, std::string_view company, Date date);

// The payee of a supplier (`su102` trimmed, su103 to su108); none when the
// company has no live supplier of that code.
std::optional<PayeeAddress> payee_of_supplier(db::Session& session, std::string_view company,
                                              std::string_view code);
// The payee of the address book row `recno` of `gl00a` (gla01 trimmed,
// gla02 to gla07); none for 0, a deleted row or another company's.
std::optional<PayeeAddress> payee_of_book(db::Session& session, std::string_view company,
                                          long long recno);
// The payee of the employee row `recno` of `py001`: `py102`, a blank and
// `py103` when there is one, a blank and `py104`; py105 to py109, the
// country empty. Fields the employee file does not hold read as blank;
// none for 0 or a deleted row.
std::optional<PayeeAddress> payee_of_employee(db::Session& session, long long recno);

}  // namespace torq::payables
