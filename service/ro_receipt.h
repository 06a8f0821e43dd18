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

// The one row of `header1` as the receipt layout prints it: the company
// block, the payment text and its marks (104 cash, 105 cheque, 106 debit,
// 107 Visa, 108 M/C, 109 AMEX, 110 other, 119 e-mail: "*" or blank), the
// payer, the date, the words, the cents, the figure, the detail text
// (lines split by CR), the 7-digit number and the user id.
struct ReceiptRow {
    std::string rpt100, rpt101, rpt102, rpt103;
    std::array<std::string, 7> marks;  // rpt104 to rpt110
    std::string rpt111;
    Date rpt112;
    std::string rpt113, rpt114, rpt115, rpt116, rpt117, rpt118, rpt119;
};

// Builds `header1` (replacing one of that name) holding `row` and leaves it
// selected. The words column is C(100), wide enough for every amount below
// 100,000,000.00, so they are never cut.
void writeReceiptCursor(db::Session& session, const ReceiptRow& row);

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
