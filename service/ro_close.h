// Closing a repair order or invoice without a screen: the checks made before
// anything is written, and the closing itself as one unit of work: the
// totals and payment stored, the dates, the customer master, the run stamp,
// the receivable and receipt, the status, and the steps that follow it.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/value/value.h"
#include "service/ro_closing.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

inline constexpr const char* kInternalCustomer = "[INTERNAL]";
inline constexpr const char* kNoVehicleVin = "00000000000000000";

inline constexpr const char* kMileageMessage =
    " [ VEHICLE MILEAGE ] \n"
    "MILEAGE ON VEHICLE REQUIRES TO BE ENTERED PRIOR TO CLOSING R.O.";
inline constexpr const char* kInternalPaymentMessage =
    "YOU MAY  N O T  APPLY PAYMENT ON INTERNAL REPAIR ORDER";
inline constexpr const char* kUpdateQuestion = "ARE YOU SURE YOU WANT TO UPDATE?";
inline constexpr const char* kUncheckedDatesQuestion =
    "R.O. READY and R.O. CLOSED DATES have not been checked off and/or entered\n"
    "Please VERIFY if R.O. has been COMPLETED prior to continuing\n"
    "\n"
    "ARE YOU SURE YOU WANT TO UPDATE?";
// A document is closed only on a customer number. The names typed on a
// repair order make no customer: the refusal says where one is picked.
inline constexpr const char* kNoCustomerMessage =
    "No customer on this document: it was not closed.\n"
    "The names typed on the repair order make no customer: pick one on its Main page with "
    "\"Look-Up...\" beside \"Customer\", at the foot of the page.";
inline constexpr const char* kNewCustomerMessage =
    "[CUSTOMER NO.]+[V.I.N.] DOES NOT EXIST IN MASTER DATABASE\n"
    "SYSTEM WILL CREATE NEW CUSTOMER RECORD";

// "R.O. #" + number + " HAS ALREADY BEEN CLOSED BY ANOTHER USER".
std::string closedByAnotherUser(std::string_view number);

// The closing values a document's type and customer give, worked out once
// by the closing and handed to its steps.
//
// A credit document, the credit memo "CR" or the parts return "RT", enters a
// negative receivable ("C/N"), takes its parts back into stock and lowers a
// vehicle's cost.
bool isCreditDocument(std::string_view type);
// An internal document, on the "[INTERNAL]" customer or an internal sale
// "IN" on any customer, takes no payment and enters no receivable unless
// de001's de1o4 makes internal documents update like customer ones.
bool isInternalDocument(std::string_view customer, std::string_view type);
// The gl005 field of a document type's receivable account: "gl529" for the
// parts invoice "PT" and its return "RT", "gl550" for the internal sale
// "IN", "gl528" for every other type.
std::string receivableAccountField(std::string_view type);
// Whether the closing asks for both mileages: not for a "TRAVEL TRAILER";
// a parts invoice, parts return or internal sale only when it names a
// vehicle, by its stock number or by a VIN that is neither blank, nor the
// no-vehicle VIN, nor its own customer number (which a parts invoice of a
// customer without a vehicle carries in the VIN's place); every other
// document always.
bool needsMileage(const db::Cursor& header);

// What the checks before the closing found.
enum class ClosingVerdict {
    Silent,   // no document number, or the document was closed when loaded
    Refused,  // `message` says why (title "Warning")
    Ask,      // ask `question` (title "Update Warning", Yes/No, No the default)
};

struct ClosingChecks {
    ClosingVerdict verdict = ClosingVerdict::Silent;
    std::string message;
    std::string question;
    // No customer row takes the document as it stands: after a Yes the
    // screen shows kNewCustomerMessage, before the closing starts.
    bool newCustomer = false;
};

// The checks of a loaded document and the screen's payment, reading only,
// on the header as it is stored now: the silent refusals, no customer
// number (kNoCustomerMessage), the mileage
// (needsMileage), a payment on an internal document (de001's de1o4 off, a
// paying kind ticked and an amount), the question with its two texts, and
// the customer test. A
// document closed or removed since loading is refused with
// closedByAnotherUser. Throws DbError.
ClosingChecks checkClosing(db::Session& session, const ClosingContext& context,
                           const ClosingDocument& document, const ClosingPayment& payment);

// Whether a customer row takes a document of customer number `customer`
// and VIN `vin`: the first live cu001 row of the company with that number,
// when it carries the same 17-character VIN or is "[INTERNAL]".
bool customerAccepts(db::Session& session, std::string_view company, std::string_view customer,
                     std::string_view vin);

// The company's accounts for the closing, from the first row of gl005;
// blank when there is none.
struct ClosingAccounts {
    std::string receivable;          // the document type's: gl528, gl529 or gl550
    std::array<std::string, 7> cash; // gl576 to gl582: Cash, Check, Debit, Visa, M/C, AMEX, Other
};

// What the receivable step gets, with the header as the customer step left
// it. Amounts are as stored: the step applies a credit document's sign.
struct ClosingReceivable {
    std::string company;   // oe100
    std::string customer;  // oe154
    std::string number;    // oe101
    std::string type;      // oe146
    bool credit = false;    // isCreditDocument
    bool internal = false;  // isInternalDocument, on the customer as it now stands
    std::string currency;  // oe168
    Date closed;           // oe132
    Decimal invoiceTotal;  // the invoice total with taxes over the stored totals
    Decimal internalShare; // oe1b8 + oe1b9 + oe1c0 + oe1c1
    bool updateInternal = false;  // de1o4
    ClosingPayment payment;
    ClosingAccounts accounts;
};

// What the steps after the status get: the header row locked and written
// with "H", inside the unit.
struct ClosedDocument {
    std::string company;
    std::string number;
    std::string customer;       // oe154 as it now stands
    std::string type;           // oe146
    bool credit = false;        // isCreditDocument: its parts come back into stock
    bool warrantyCredit = false;  // oe1f7
    std::string partsConfirmation;  // de1p3
    // The invoice total with taxes over the stored totals, negated for a
    // credit document: what a dealership vehicle is charged.
    Decimal signedInvoiceTotal;
    std::string vehicleInventory;  // the context's vehicle stock folder
    std::string dealerName;        // the context's dealer name
    std::string user;              // the context's user
};

// The steps the closing runs inside its unit that live above this library
// or come later. Each throws to undo the whole closing.
struct ClosingSteps {
    // The receivable and receipt, after the run stamp and before the status.
    std::function<void(db::Session&, const ClosingReceivable&)> receivable;
    // After the status "H", before the unit commits: the parts and cost
    // layers, the vehicle cost, the close-out and what else follows a
    // closing. Empty: nothing more.
    std::function<void(db::Session&, db::Cursor& header, const ClosedDocument&)> afterStatus;
    // The outcome's warning when a share the closing owes another file
    // (vehicle stock in a folder of its own, handed on as pending work) is
    // left pending after the commit, `reason` the engine's text; the closing
    // stands and the share is completed at the next open of the company.
    // Empty: the engine's text.
    std::function<std::string(const ClosedDocument&, const std::string& reason)> pendingLeft;
};

struct ClosingOutcome {
    bool closed = false;
    std::string message;   // why nothing was written, when not closed
    std::string customer;  // oe154 after the closing (a new "V-" number)
    // A step after the commit that failed; the document is closed all the same.
    std::string warning;
};

// Closes the document in one unit of work under its header's row lock,
// the header read again inside it. A document removed, of another number
// or company, or closed since loading gets closedByAnotherUser and nothing
// is written. The checks are not made again: the caller made checkClosing
// and had its answer. Any failure of a step undoes everything, counters
// drawn included, and is thrown on (DbError, LockError 109 when another user
// holds the header past the wait).
ClosingOutcome closeRepairOrder(db::Session& session, const ClosingContext& context,
                                const ClosingDocument& document, const ClosingPayment& payment,
                                const ClosingSteps& steps);

// The seven kinds that pay, in the box order Cash, Check, Debit, Visa, M/C,
// AMEX, Other; whether any of them is ticked.
bool paysAtClosing(const ClosingPayment& payment);

}  // namespace torq::service
