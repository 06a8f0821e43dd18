// The one rule by which a repair-order or invoice header is taxed and
// totalled: the split of labour, parts, gas/oil/lube and sublet into
// customer-pay, warranty and internal shares, the taxable charges, GST and
// PST (or the single sales tax), each tax term rounded on its own, and the
// invoice total. It works on the header alone, never on its lines, and
// writes nothing; the closing screen and the journal screens share it.
#pragma once

#include <string>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
}

namespace torq::service {

// The header amounts the rule reads (oe001 or its history twin).
struct RoTaxHeader {
    Decimal labour, parts, lube, sublet;                                  // oe150 oe151 oe152 oe186
    Decimal warrantyLabour, warrantyParts, warrantyLube, warrantySublet;  // oe195 to oe198
    Decimal internalLabour, internalParts, internalLube, internalSublet;  // oe1b8 to oe1c1
    Decimal shopSupplies;                                                 // oe189
    bool shopSuppliesTaxable = false;                                     // oe190
    Decimal otherCharge1;                                                 // oe139
    bool otherCharge1Taxable = false;                                     // oe170
    Decimal otherCharge2;                                                 // oe141
    bool otherCharge2Taxable = false;                                     // oe171
    Decimal discount;                                                     // oe167
    Decimal policyAdjustment;                                             // oe199
    Decimal freight;                                                      // oe138
    std::string documentType;                                             // oe146
    std::string internalMark;                                             // oe1i0
    std::string province;                                                 // oe111
    Decimal gstRate, pstRate, warrantyRate, salesTaxRate;                 // oe143 oe144 oe1b5 oe145
    std::string exemption;                                                // oe1b4
};

// The header row the cursor stands on.
RoTaxHeader readRoTaxHeader(const db::Cursor& header);

// The company settings the rule reads.
struct RoTaxCompany {
    std::string country;   // gccountry: "CAN" or "USA"
    std::string province;  // gcprovince
    std::string options;   // gccompaccessoptions: 30, 49, 50, 62, 63, 106
    // The ledger reports' reading of the compounding: a tax province of
    // exactly "QCx" compounds the PST on the GST as "PEI" does. Off for
    // the closing and the journals, which compound "PEI" alone.
    bool compoundsQCx = false;
};

struct RoTaxResult {
    Decimal invoiceSubtotal;
    Decimal gstTotal;
    Decimal pstTotal;
    Decimal invoiceTotal;
    Decimal customerTax, warrantyTax, internalTax;
    Decimal warrantyGst, warrantyPst;  // Canada only
    Decimal customerOther;             // the customer-pay taxable other amount + freight
    // The taxable other amount (taxable charges less discount and policy
    // adjustment), which goes whole to one share, and the warranty share's
    // part of it.
    Decimal taxableOther, warrantyOther;
    Decimal customerTotal;
    // The bases each share was taxed on.
    Decimal customerBase, warrantyBase, internalBase;
};

// The taxes and totals of one header.
RoTaxResult recalc_payment(const RoTaxHeader& header, const RoTaxCompany& company);

}  // namespace torq::service
