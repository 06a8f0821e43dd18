// The save of a new payable invoice or credit note from the invoice entry:
// the checks in their order, with their questions, and then the writes in
// one unit of work (the register row and its "  0" line, a credit note's
// on-account item in the receivables, the close of a
// document of total 0.00, the vehicle costs of lines 1 to 15, a payment
// in cash or by cheque and the purchase order's marks). The
// screen hands over its values; the questions go through `ask` and the
// stop messages through `tell`, so the routine runs headless.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "payables/payable_register.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// The screen's values at Save; the figures as typed (a credit note's
// positive), the type by `document.kind`.
struct InvoiceEntryValues {
    RegisterDocument document;
    std::array<char, kVehicleLines> codes{};  // the code each vehicle line was accepted with
    bool duplicateReference = false;          // duplicate_invoice
    bool vehicleCost = false;                 // chkCost: raise the vehicle's own cost
    std::string supplierName;                 // for a cost line without description
    // The payment ticked: "Invoice" (none), "Cash", "Check", "Debit",
    // "Visa", "M/C", "AMEX" or "Other", and what its boxes hold.
    std::string payment = "Invoice";
    std::string chequeNumber;  // txtPA328
    std::string bank;          // the bank account chosen
    std::string cardAccount;   // the card account chosen ("****1" ...), "" for DEFAULT
    Decimal amountPaid;
    // The purchase order chosen from the list (its po001 record number, 0
    // for none) and its pricing's result: a mark, 12 characters of
    // subtotal, then ten-digit record numbers of parts journal rows.
    long long purchaseOrder = 0;
    // A credit note applied to a customer's receivable account: the
    // customer number chosen (cu1d9); empty when the box is not ticked.
    std::string receivableCustomer;
    std::string pricingResult;
};

// What the save reads of the company and the user.
struct InvoiceSaveSettings {
    std::string province;   // gcprovince
    bool option79 = false;  // vehicle lines judged by their account alone
    bool option138 = false;
    bool supervisor = false;  // the user passes the supervisor check
    bool access6 = false;     // access position 6: lines on gl599 cost no vehicle
    std::string vehicleInventory;  // gcvehicleinventory
    std::array<std::string, 5> inventoryAccounts;  // gl530, gl531, gl532, gl570, gl5b4
};

// Where a refused save puts the cursor.
enum class SaveFocus {
    None,
    Amount,
    Reference,
    FirstAccount,
    ChequeNumber,  // the payment boxes: txtNumber, the bank, the card account
    Bank,
    CardAccount,
    AmountPaid,
};

struct SaveCheck {
    bool passed = false;
    SaveFocus focus = SaveFocus::None;
};

// A Yes/No question with No the default: (title, text with "\n" between
// lines); true for Yes.
using SaveAsk = std::function<bool(const std::string&, const std::string&)>;
// A stop message.
using SaveTell = std::function<void(const std::string&)>;

// The checks before the first write, in order: a negative amount, the
// duplicate reference, the distribution balance (told why), the payment boxes (told), the
// vehicle lines 1 to 14 (the supervisor asked once a line, others
// stopped), the questions on a distribution total and a payable total of
// 0.00, a payment on a total of 0.00 (told), and the question on a payment taken
// with the invoice. Reads only.
SaveCheck check_invoice_save(db::Session& session, const InvoiceEntryValues& values,
                             const InvoiceSaveSettings& settings, const SaveAsk& ask,
                             const SaveTell& tell);

struct InvoiceSaveResult {
    long long registerRecno = 0;
    int vehicleCostLines = 0;  // ve002 and ve003 lines written
    int vehiclesRaised = 0;    // vehicles and deals whose cost was raised
};

// The writes of a checked save as one unit of work (joining the session's
// open unit): the register row and the "  0" line with a credit note's
// figures negated, the close to history of a total of 0.00, and for each
// vehicle line its amount on the vehicle: ve115 (the switch ticked) or
// ve126 with a ve002 line for a vehicle in stock, cu1a4 (the switch) or a
// ve003 line for the last deal that sold it; a line on gl599 is skipped
// for a user with access position 6; then the purchase order's marks: po160
// when the result begins with "*" and the order is fully received ("H"),
// pt716 "*" on each parts journal row the result names. Each cost is raised under the row's
// lock on the value stored then. Everything lands or nothing does.
// A payment in cash or by cheque with an amount paid (signed like the
// document) adds the "  1" "PAY" line (the document closed to history when
// paid in full), the payment and application rows, the supplier's paid to
// date, and for a cheque the cheque register row and, when the amount as
// typed is above 0.00, the bank item "OUTSTANDING CHECK". A credit note
// with a receivable customer adds the customer's "O/A" item of the stored
// total in `ar001` ("*" and counter "013", "*TSFR-CR", sync id "025"). A
// card payment
// adds the "PAY" line and the card account's document of the amount paid
// under its own control number from counter "011" drawn in the unit ("D/N"
// for an invoice, "C/N" for a credit note), carrying the document's taxes
// only when the whole total is paid.
// Throws PayableError as add_register_document, Refusal::BadPayment
// for a card account that is not "****1" to "****9", and
// Refusal::AlreadyMatched, naming the purchase order, when a parts journal
// row the result names holds pt716 already (each is read again under its
// lock inside the unit); nothing is written then.
InvoiceSaveResult save_invoice(db::Session& session, const InvoiceEntryValues& values,
                               const InvoiceSaveSettings& settings);

// The document's memo for the cheque register: control number, type,
// date (MM/DD/YYYY), "$" and the absolute total in 11 characters, the
// currency and " (reference)" when there is one.
std::string documentMemo(const RegisterDocument& document);

// The texts of the save's questions and stops.
std::string vehicleAccountQuestion(std::string_view account, bool consistent);
std::string vehicleAccountStop(std::string_view account, bool consistent);
std::string missingVehicleQuestion(std::string_view entry);
std::string missingVehicleStop(std::string_view entry);
std::string updateQuestion(std::string_view reason);
// Why lines that do not add up to the invoice stop the save: both figures,
// and what the invoice's figure is made of where it is more than the
// amount (the PST, and the ITC-restricted amount under option 138).
std::string unbalancedApplicationStop(const RegisterRow& row, const InvoiceSaveSettings& settings);
// Why a ticked payment stops the save: the box `missing` (ChequeNumber,
// Bank or CardAccount) is empty; `payment` is the ticked box's caption.
std::string paymentBoxStop(std::string_view payment, SaveFocus missing);
// Why an amount paid on a payable total of 0.00 stops the save.
std::string paymentOnNothingStop(const Decimal& amountPaid);

}  // namespace torq::payables
