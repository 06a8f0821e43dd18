// The invoice entry's control numbers and entry checks: the document number
// from counter "011" and its give-back or void placeholder when the entry is
// abandoned, the sync id from "025", the supplier's invoice number already
// on file, the negative amount, which boxes run which check, the
// first-following due date, the focus after the term discount, and the
// invoice date's window. None of them shows a message; the screen moves the
// focus as they say.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// get_invoice_number: raises the company's counter "011" under its row lock
// (1000000 the very first, after 9999999 1000001) and returns it as seven
// digits. Inside the session's unit of work the number belongs to it.
std::string get_invoice_number(db::Session& session, std::string_view company);

// What voidinvoice did with a control number.
enum class VoidOutcome {
    Nothing,      // no number on the screen, or no counter row
    GivenBack,    // it was the last handed out: the counter went back by one
    Placeholder,  // a later one was handed out: a void register row holds it
};
// voidinvoice: in one unit of work under the counter row's lock, gives the
// control number back when it is the last one handed out, else appends the
// void placeholder (company, `supplier`, the number, "*"): never both and
// never neither. An empty control number does nothing. A blank company
// throws PayableError.
VoidOutcome voidinvoice(db::Session& session, std::string_view company, std::string_view supplier,
                        std::string_view control);

// getrec_sync_id: raises the company's counter "025" (1 the first, after
// 9999999 2) and returns it.
long long getrec_sync_id(db::Session& session, std::string_view company);

// The reference check: true when the supplier has an open or paid-off line
// whose supplier's invoice number is `reference` (trimmed, case aside;
// `PA001B` then `PA002B`, exact). An empty reference is never a duplicate.
// The reference is only ever a bound key.
bool isDuplicateReference(db::Session& session, std::string_view company, std::string_view supplier,
                          std::string_view reference);

// checkmandatoryfield's test: a negative amount is refused.
bool amountRefused(const Decimal& amount);

// The checks a box runs when it is entered, in this order.
struct EntryChecks {
    bool duplicate = false;  // check_dupinvoice
    bool amount = false;     // checkmandatoryfield, after the duplicate test
};
// By the box's name ("txtPer1", "txtPA305", "cmbType", "txtGL1" ...; the
// account boxes are "txtGL1" to "txtGL38"); a box not listed runs none.
EntryChecks entryChecksOf(std::string_view box);

// firstfollowing(lff): the due date of an invoice dated `invoiceDate`:
// without first-following terms the date + `days`; with them day `days`
// (held to 1..30, and 28 in February) of the next month. An empty invoice
// date gives none.
Date firstfollowing(const Date& invoiceDate, int days, bool firstFollowing);

// setpaymentposition: the box the focus goes to after the term-discount
// amount, by the first ticked payment box in the order "Cash", "Check",
// "Debit", "Visa", "M/C", "AMEX", "Other": "Invoice", "Cash", "Check",
// "Debit", "Visa", "M/C", "AMEX"; empty (the focus stays) for "Invoice" or
// none ticked.
std::string paymentPositionAfterTerms(const std::vector<std::string>& ticked);

// The invoice date box's window on leaving.
enum class InvoiceDateCheck { Accepted, AfterAYear, TooEarly };
// An empty date passes; a date after today + 365 is refused for everyone;
// before 1980 for the supervisor (the framework's isSupervisor), before
// today - 60 for every other user.
InvoiceDateCheck checkInvoiceDate(const Date& date, const Date& today, bool supervisor);

}  // namespace torq::payables
