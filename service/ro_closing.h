// The cashier's closing of one repair order or invoice, without a screen:
// the document found by its typed number or its record number, its
// customer-pay amounts and taxes, the payment boxes and how a click moves
// them, the save of the payment under the header's row lock, and the sync
// id of a closing.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value/value.h"
#include "service/ro_taxes.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

// The eight payment boxes in the order of their flags `oe176` to `oe183`.
enum class PaymentBox { Cash, Cheque, Debit, Visa, MasterCard, Amex, Other, Invoice };
inline constexpr int kPaymentBoxes = 8;

// The kind text a box writes to `oe137`: "CASH", "CHECK", "DEBIT", "VISA",
// "M/C", "AMEX", "OTHER", "INVOICE".
std::string paymentKind(PaymentBox box);

// The payment as the screen shows it.
struct ClosingPayment {
    std::array<bool, kPaymentBoxes> ticked{false, false, false, false,
                                           false, false, false, true};
    std::string kind;  // the kind text of the box clicked last; empty until a click
    std::string chequeNumber, card, expiry;
    Decimal amount;
};

// Which payment fields a box leaves open.
struct PaymentFields {
    bool chequeNumber = false;
    bool cardAndExpiry = false;
    bool amount = false;
};
PaymentFields paymentFieldsOf(PaymentBox box);

// A click on `box`. A box already ticked stays ticked and nothing changes:
// nullopt. Otherwise it alone is ticked, the kind text is its own, the
// cheque number, card and expiry are blanked, a zero amount takes `total`
// (Invoice sets it to 0.00), and the fields it opens are returned.
std::optional<PaymentFields> clickPaymentBox(ClosingPayment& payment, PaymentBox box,
                                             const Decimal& total);

// How many Tab keys Enter on a box stands for: Cash 6 down to AMEX 1,
// Other none, Invoice 7.
int tabsAfterEnter(PaymentBox box);

// The number typed in the number box: its leading digits after the
// surrounding blanks as a whole number, seven digits with leading zeros.
// No leading digits ("A12", "*AUTO*") gives "0000000".
std::string closingNumber(std::string_view typed);

// The card number as it is stored and shown: every character but the last
// four replaced by "*"; trailing blanks are dropped first.
std::string maskedCard(std::string_view card);

// The company settings the closing reads.
struct ClosingContext {
    std::string company;   // gcdealercode
    RoTaxCompany tax;      // country, province and options
    std::string vehicleInventory;  // gcvehicleinventory: "" or the vehicle stock folder
    std::string dealerName;        // gcdealername
    std::string user;              // gcid: whose service-visit journal a closed visit joins
};

// What a document of type `type` (oe146) is called in a sentence:
// "Repair order", "Parts invoice", "Parts return", "Internal sale",
// "Warranty order", "Wholesale order", "Credit memo", "Debit memo";
// "Document" for another.
std::string documentWord(std::string_view type);

// A loaded document.
struct ClosingDocument {
    long long recno = 0;     // its row in the current `oe001`
    std::string number;      // oe101
    std::string type;        // oe146
    std::string status;      // oe147 as loaded
    std::map<std::string, Value> header;  // every field of the row
    // The header with the header-totals rule of its stored lines applied:
    // an order whose lines were added without its totals still shows them.
    RoTaxHeader amounts;
    RoTaxResult taxes;
    // Customer-pay labour, parts, gas/oil/lube and sublet.
    Decimal customerLabour, customerParts, customerLube, customerSublet;
    ClosingPayment payment;  // from oe176..oe183, oe172..oe175 (card masked)
    std::string customerName;  // company name, else first, initial, last
    std::string address;       // oe108 and oe109 joined by one blank
    std::string makeModel;     // oe120 and oe121 joined by one blank
};

// The company's document by typed number (closingNumber) in the current
// tables, of any type: repair orders and the other service documents,
// parts invoices and returns ("PT", "RT") and internal sales ("IN");
// nullopt when it is not on file. Throws DbError.
std::optional<ClosingDocument> loadClosingDocument(db::Session& session,
                                                   const ClosingContext& context,
                                                   std::string_view typed);
// The same by record number of `oe001`, as the look-up answers; 0, another
// company's or a deleted row gives nullopt.
std::optional<ClosingDocument> loadClosingDocumentAt(db::Session& session,
                                                     const ClosingContext& context,
                                                     long long recno);

// What the cashier's number box or look-up calls up: the document when it
// is open, otherwise why none was loaded (`refusal`): "R.O. #0000123 is
// already closed." for a document closed in the current tables or found in
// the history tables or an archive set, "R.O. #0000123 is not on file." for
// any other number. Throws DbError.
struct ClosingLookUp {
    std::optional<ClosingDocument> document;
    std::string refusal;
};
ClosingLookUp lookUpClosingDocument(db::Session& session, const ClosingContext& context,
                                    std::string_view typed);
// The same for the record number a look-up answered; a row gone meanwhile
// gives "The R.O. picked is no longer on file."
ClosingLookUp lookUpClosingDocumentAt(db::Session& session, const ClosingContext& context,
                                      long long recno);

// The record number in a look-up's answer (the number right-aligned in
// eight, a blank and the filter): its first ten characters, trimmed, up to
// the first blank, read as a whole number; 0 for "EXIT" or anything else.
long long searchAnswerRecno(std::string_view answer);

struct ClosingSave {
    bool saved = false;
    std::string message;  // why nothing was written
};

// Writes the payment into the document in one unit under the header's row
// lock: `oe137`, the eight flags, cheque number, card (masked), amount, and
// clears the second payment (`oe1a0` to `oe1b1`). The expiry is not stored.
// A document removed, or closed since it was loaded, is left alone with
// "R.O. #" + number + " HAS ALREADY BEEN CLOSED BY ANOTHER USER". Throws
// DbError (109 when another user holds the row).
ClosingSave saveClosingPayment(db::Session& session, const ClosingContext& context,
                               const ClosingDocument& document, const ClosingPayment& payment);

// The payment's fields written into the header row `header` stands on, as
// saveClosingPayment writes them, for a caller that holds the row's lock
// inside its own unit of work.
void writeClosingPayment(db::Cursor& header, const ClosingPayment& payment);

// The next sync id of a closing, from counter "025": 1 first, then 2 ...
// 9999999, and after 9999999 the next is 2.
long long get_sync_id(db::Session& session, std::string_view company);

}  // namespace torq::service
