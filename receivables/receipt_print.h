// The payer's receipt of the receivables screens: the payment marks, the
// detail text of the receipt entry, the receipt copies `ar007`, and
// print_receipt, which numbers a receipt from counter "010", keeps its copy
// and prints it on the closing's receipt layout. It reads plain inputs, so
// that the receipt entry and the non-customer receipt share it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
struct TableDecl;
}  // namespace torq::db

namespace torq::receivables {

// The step that added the receipt copies `ar007` and the receipt memory `ar001h`.
inline constexpr int kReceiptPrintStep = 8;
// The amount in words, in the print row and in `ar711`: wide enough for
// every amount the words are written for, so they are never cut.
inline constexpr size_t kReceiptWordsWidth = 100;

// `ar007`, one row per printed receipt, only ever appended:
// `ar700` company C(5), `ar701` payment text C(7), `ar702` to `ar708` the
// marks (cash, cheque, debit, Visa, M/C, AMEX, other) C(1), `ar709` payer
// C(60), `ar710` date, `ar711` words C(100), `ar712` cents C(2), `ar713`
// figure C(12), `ar714` detail text C(254), `ar715` number C(7), `ar716`
// currency C(3), `ar717` e-mail mark C(1). Tags AR007A = company + number,
// AR007D = company + DTOS(date) + number (the copies screen's order).
db::TableDecl receiptCopyTable();

// The marks of a payment text, compared trimmed and exactly: index 0 cash,
// 1 cheque (empty, or none of the kind words), 2 debit, 3 Visa, 4 M/C,
// 5 AMEX, 6 other, 7 e-mail. Exactly one is true.
std::array<bool, 8> paymentMarks(std::string_view payment);

// The vehicle part of the receipt entry's detail text.
struct ReceiptVehicle {
    std::string vinBox;          // the screen's V.I.N. box
    std::string pendingDealVin;  // cu1i5 of the customer
    int modelYear = 0;           // cu145
    std::string make, model;     // cu146, cu147
};

// The receipt entry's detail text: the V.I.N. line (the pending deal's VIN
// when the box holds a customer number "S-"/"V-"), or with a model year
// the vehicle line and the V.I.N. box's line; then "INVOICE: " and " #" +
// each invoice in order. Lines end in CR; the text is cut at 254.
std::string receiptDetailText(const ReceiptVehicle& vehicle,
                              const std::vector<std::string>& invoices);

// What print_receipt takes from its screen.
struct ReceiptPrintInput {
    std::string company;     // gcdealercode
    std::string dealerName;  // gcdealername
    std::string address;     // gcaddress
    std::string userId;      // gcid
    std::string payment;     // the cheque box: cheque number or payment kind word
    std::string payer;
    Date date;
    Decimal amount;
    std::string detail;
    std::string currency;
    int copies = 1;  // 1 previews; 2 to 4 print that many without a dialog
};

// Produces the receipt layout over `header1` once: `preview` true shows it
// in the previewer, false sends it to the default printer.
using ReceiptOutput = std::function<void(db::Session& session, const std::string& layout,
                                         const std::string& alias, bool preview)>;

struct PrintedReceipt {
    long long number = 0;
    std::string receiptNumber;  // "REC#" + 7 digits
    std::string printError;     // the output's failure, when it failed
};

// Prints a receipt: the words are made first (an amount of 100,000,000.00
// or more throws ValueError before a number is taken); then, as one unit,
// the next number of counter "010" and the `ar007` row; then the layout
// through `output` (once to preview for one copy, n times to print for 2
// to 4) and `header1` closed. A failing output leaves the number and its
// copy in place: its message is returned in `printError` and no further
// copy is tried.
PrintedReceipt print_receipt(db::Session& session, const ReceiptPrintInput& input,
                             const ReceiptOutput& output);

}  // namespace torq::receivables
