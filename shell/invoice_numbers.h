// The rules of the "Invoice Numbers" form: reading the next repair-order /
// invoice number and the next purchase-order number, and moving either
// counter forward so that the next draw hands out a number the user typed.
// The counters are never moved back.
#pragma once

#include <string_view>

namespace torq::db {
class Session;
}

namespace torq::shell {

// The counters the form moves.
inline constexpr std::string_view kRepairOrderCounter = "007";  // repair orders and invoices
inline constexpr std::string_view kPurchaseOrderCounter = "006";
// The fields take up to seven digits.
inline constexpr long long kMaxStartingNumber = 9999999;

// The number the form shows for counter `code` of `company` as it opens:
// the row is created holding 1 when it is missing, and the number is the
// stored one plus one, what the next draw hands out. Throws db::DbError as
// the counter draw does (108 database busy, 109 row held).
long long openStartingNumber(db::Session& session, std::string_view company, std::string_view code);

// The number a field keeps when it is left: `typed`, or the next number
// read again (another user may have drawn since) when `typed` is below it.
long long checkedStartingNumber(db::Session& session, std::string_view company,
                                std::string_view code, long long typed);

// "Exit": under the row lock, stores `typed` - 1 when the stored number is
// not greater, so that the next draw hands out `typed`; a counter that other
// users' draws have taken to `typed` or beyond is left alone. True when the
// row changed. Throws db::DbError as openStartingNumber.
bool storeStartingNumber(db::Session& session, std::string_view company, std::string_view code,
                         long long typed);

}  // namespace torq::shell
