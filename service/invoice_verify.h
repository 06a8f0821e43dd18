// The override register panel's two verifications without a display: each
// selected repair order or invoice is recomputed from its header and
// compared with its receivable documents (`ar001`, then `ar002`) or with
// what the repair-order journal's posting wrote for it in the current
// year's journal (`gl003`); the documents that disagree are listed on the
// layout OE400a. Everything here only reads: nothing is written and no
// lock is taken; receipts and postings other users make meanwhile are seen
// or not, as their rows stand when read.
#pragma once

#include <string>
#include <string_view>

#include "platform/value/value.h"
#include "service/oe200.h"
#include "service/ro_taxes.h"

namespace torq::db {
class Session;
}

namespace torq::service {

inline constexpr const char* kVerifyLayout = "OE400a";
inline constexpr const char* kVerifyCursor = "Invoice_Register";
inline constexpr const char* kVerifyReceivablesTitle = "VERIFY: INVOICES WITH RECEIVABLES";
inline constexpr const char* kVerifyLedgerTitle = "VERIFY: INVOICES WITH GENERAL LEDGER";

// The recomputed amounts of one document.
struct VerifyAmounts {
    bool partsInvoice = false;  // "PT" or "RT"
    int sign = 1;               // -1 for "CR" and "RT"
    // Parts invoices and returns, by their own rule: the invoice total A
    // (signed) and its tax T (unsigned), over P = oe151 - oe196 - oe1b9,
    // the taxable charges and O = both charges + freight - discount.
    Decimal invoiceTotal, tax;
    // Other types, from the repair-order tax rule: the customer-pay total C
    // and the warranty total W (both signed), the gross figure G (subtotal
    // + taxes + the taxable other amount; no freight, no untaxed charge,
    // unsigned) and the tax figure X (GST + PST after the exemption,
    // unsigned).
    Decimal customerTotal, warrantyTotal, gross, taxFigure;

    // What the receivables hold for the customer-pay document: A or C.
    const Decimal& customerPay() const { return partsInvoice ? invoiceTotal : customerTotal; }
    // The amount listed for a ledger disagreement: A or G.
    const Decimal& listed() const { return partsInvoice ? invoiceTotal : gross; }
    // The tax figure listed: T or X.
    const Decimal& listedTax() const { return partsInvoice ? tax : taxFigure; }
};

VerifyAmounts verifyAmounts(const RoTaxHeader& header, const RoTaxCompany& company);

// "w" and the second to seventh characters of the R.O. number: the number
// of the document's warranty receivable.
std::string warrantyDocumentNumber(std::string_view number);

enum class Verification { Receivables, Ledger };

struct VerifyRequest {
    Oe200Selection selection;
    Oe200Heading heading;
    RoTaxCompany tax;              // gccountry, gcprovince, gccompaccessoptions
    std::string vehicleInventory;  // gcvehicleinventory: the stock the ledger check looks up
    Verification kind = Verification::Receivables;
};

// calc_report2: leaves `header1` (rpt100 the title, rpt101 company, rpt102
// address) and `Invoice_Register` open in the session and returns its row
// count; the rows are in the order found (OE001A, a document's customer-pay
// row before its warranty row).
//
// Receivables: the customer-pay document (company + oe1e2, or oe154 when
// blank + R.O. number + "  0") must hold A or C, and for types other than
// "PT" and "RT" the warranty document (oe1e3 or oe154 + the warranty
// number + "  0") must hold W; a document found in neither table agrees
// only when the amount is zero. amt1 the recomputed amount, amt2 the one
// found (zero when none), amt3 zero.
//
// Ledger: the document's journal lines are those of the company whose
// description holds " - " and the R.O. number (as a literal), and, when it
// has a stock number, those under that control number. They must hold the
// receivable line and each tax line (GST and PST apart, or the U.S. tax)
// that the journal's posting writes for the document, each by account and
// exact amount; a line of zero is not posted and not looked for. A failing
// document lists amt1 A or G, amt2 the receivable amount as posted and
// amt3 T or X. The journal is read once for all documents.
int calc_report2(db::Session& session, const VerifyRequest& request);

// Closes `header1` and `Invoice_Register` when open.
void closeVerification(db::Session& session);

}  // namespace torq::service
