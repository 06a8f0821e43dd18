// The payment receipt of the closing screen and the receivables screens:
// the one-row cursor `header1` that layout `OE500` prints, the amount in
// words and a receipt number from counter "010" taken at each print.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::service {

inline constexpr const char* kReceiptCursor = "header1";
inline constexpr const char* kReceiptLayout = "OE500";

// What a receipt shows, as the printing screen holds it.
struct ReceiptFacts {
    std::string company;      // gcdealercode: whose counter numbers it
    std::string dealerName;   // gcdealername
    std::string address;      // gcaddress
    std::string telephone;    // de108
    std::string fax;          // de111
    std::string document;     // the number in the screen's number box
    // Cash, Check, Debit, Visa, M/C, AMEX, Other (Invoice prints no mark).
    std::array<bool, 7> paidBy{};
    std::string customerName;
    Decimal amount;
    std::string modelYear;    // shown in 4 characters
    std::string makeModel;
    std::string vin;
    std::string userId;       // gcid
    Date printed;             // today
};

// The receipt's cent digits as printed: "XX" for a whole amount.
std::string receiptCents(const Decimal& amount);

// Builds `header1` (replacing one of that name) for `facts` with the receipt
// number `number` and leaves it selected. Throws ValueError for an amount of
// 100,000,000.00 or more, whose words are never cut.
void fillReceipt(db::Session& session, const ReceiptFacts& facts, long long number);

// Takes the next receipt number of the company (counter "010": 1000000
// first, after 9999999 the next is 1000001; the row locked from its read to
// its write) and builds `header1` with it. Returns the number.
long long prepareReceipt(db::Session& session, const ReceiptFacts& facts);

void closeReceipt(db::Session& session);

}  // namespace torq::service
