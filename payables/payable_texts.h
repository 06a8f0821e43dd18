// The two rules every payables list and report shares: the display texts
// of one open-item line (`format_payable_line`) and the ageing of payable
// invoices (`age_payable_invoices`), with the bucket limits of the ledger.
#pragma once

#include <string>
#include <vector>

#include "ledger/ageing.h"
#include "payables/payable_lines.h"
#include "platform/value/value.h"

namespace torq::payables {

// What a listing shows of a line besides its own fields.
struct PayableLineTexts {
    // C(13): a debit line's amount (isDebitLine) right-aligned in 10
    // characters with two decimals and two blanks; any other line's amount
    // negated in the same 10 characters followed by "CR".
    std::string amount;
    // C(4): the code trimmed, right-aligned in 3 characters, then "$";
    // four blanks for a blank code.
    std::string currency;
    // C(15): the supplier's reference `pa109` on the document line "  0",
    // the cheque number or reference `pa108` on any later line.
    std::string memo;
    // "INV" and "D/N" lines: the discount date when set, else the due date;
    // empty for every other type.
    Date paymentDate;
    // C(6): the discount percent with two decimals when it is not zero;
    // else the discount amount as a percent of the amount before taxes
    // (amount less the three taxes) when both are not zero; else blanks.
    std::string discount;
};

PayableLineTexts format_payable_line(const PayableLine& line);

// A balance as the listings by invoice show it, C(15): its absolute value
// in 10 characters with two decimals, then "CR" when it is negative, else
// two blanks.
std::string balanceText(const Decimal& balance);

// One invoice of a set of lines: its supplier and control number, the
// earliest of its lines' dates and the sum of their signed amounts.
struct PayableInvoice {
    std::string supplier, document;
    Date date;
    Decimal balance;
};

// The invoices of `lines` (grouped by supplier and control number), in the
// order each first appears.
std::vector<PayableInvoice> payableInvoices(const std::vector<PayableLine>& lines);

// The ageing of payables: the lines grouped into invoices (payableInvoices),
// each invoice aged by its earliest date on `asOf` with the ledger's bucket
// limits; a ticked bucket takes the balance, credit balances too, into its
// column and into the total due; an invoice whose bucket is not ticked
// counts nowhere.
ledger::AgedAmounts age_payable_invoices(const std::vector<PayableLine>& lines, Date asOf,
                                         const ledger::BucketSwitches& buckets);

}  // namespace torq::payables
