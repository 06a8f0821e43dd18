// The customer copy of a receivable document: the one-row report cursor
// `header1` of layout output/oe600, from the document as the entry screen
// shows it, the company settings and the customer record.
#pragma once

#include <string>

#include "platform/value/value.h"
#include "receivables/invoice_save.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// What the copy prints beside the register row's fields.
struct InvoiceCopy {
    RegisterDocument document;  // figures as shown (positive for a credit note)
    PaymentKind payment = PaymentKind::Invoice;
    std::string salespersonName;
    std::string country;     // gccountry: "USA" prints one tax caption
    std::string dealerType;  // gcdealertype: "MA" prints the log VIN as "S/N: "
};

// The tax captions and registration numbers of the copy: "TAX", "GST/HST"
// and "PST", or "TAX", "HST" and "QST" for a customer of "QC" or "QCx"; a
// U.S. company "TAX" and no PST caption or numbers.
struct CopyTaxCaptions {
    std::string gst, pst, gstNumber, pstNumber;
};
CopyTaxCaptions copyTaxCaptions(std::string_view country, std::string_view customerProvince,
                                std::string_view gstNumber, std::string_view pstNumber);

// The billing description as printed: trimmed, after the vehicle-log block
// (the description, "VIN: " or "S/N: " and the log VIN) when the log
// description is not blank.
std::string copyDescription(const RegisterRow& row, std::string_view dealerType);

// Creates `header1` (replacing an open cursor of that name) with the one
// row of the customer copy: "CUSTOMER COPY", the company block of `de001`
// (blank on pre-printed paper, de1g8), the bill-to block, telephones and
// province of the customer, the document's fields, the payment word, the
// GST and PST amounts, the description and the tax captions.
void buildInvoiceCopy(db::Session& session, const InvoiceCopy& copy);

}  // namespace torq::receivables
