// Repair-order taxes and totals.
#include "service/ro_taxes.h"

#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::service {
namespace {

// Options are numbered from 1. A number outside the text counts as off, so a short option text is
// valid.
bool optionOn(const std::string& options, int n) {
    return n >= 1 && static_cast<size_t>(n) <= options.size() && options[n - 1] == '1';
}

using utf8::trimmed;

// One tax term: rate percent of the base, rounded to the cent on its own.
Decimal term(const Decimal& rate, const Decimal& base) {
    // Rounding each term by itself means that the totals are sums of whole cents: 5 percent of
    // 10.50 is 0.525 and is rounded before it is added to anything.
    return (rate * base / Decimal::fromInt(100)).rounded(2);
}

}  // namespace

// Copies the fields as stored, without trimming; recalc_payment trims the texts when it compares
// them.
RoTaxHeader readRoTaxHeader(const db::Cursor& c) {
    RoTaxHeader h;
    h.labour = c.decimal("oe150");
    h.parts = c.decimal("oe151");
    h.lube = c.decimal("oe152");
    h.sublet = c.decimal("oe186");
    h.warrantyLabour = c.decimal("oe195");
    h.warrantyParts = c.decimal("oe196");
    h.warrantyLube = c.decimal("oe197");
    h.warrantySublet = c.decimal("oe198");
    h.internalLabour = c.decimal("oe1b8");
    h.internalParts = c.decimal("oe1b9");
    h.internalLube = c.decimal("oe1c0");
    h.internalSublet = c.decimal("oe1c1");
    h.shopSupplies = c.decimal("oe189");
    h.shopSuppliesTaxable = c.logical("oe190");
    h.otherCharge1 = c.decimal("oe139");
    h.otherCharge1Taxable = c.logical("oe170");
    h.otherCharge2 = c.decimal("oe141");
    h.otherCharge2Taxable = c.logical("oe171");
    h.discount = c.decimal("oe167");
    h.policyAdjustment = c.decimal("oe199");
    h.freight = c.decimal("oe138");
    h.documentType = c.text("oe146");
    h.internalMark = c.text("oe1i0");
    h.province = c.text("oe111");
    h.gstRate = c.decimal("oe143");
    h.pstRate = c.decimal("oe144");
    h.warrantyRate = c.decimal("oe1b5");
    h.salesTaxRate = c.decimal("oe145");
    h.exemption = c.text("oe1b4");
    return h;
}

// Splits the work into customer, warranty and internal shares, gives each a taxable base, taxes
// the bases by country, applies the exemption and adds up the totals. It changes nothing but its
// result, so it can be repeated on the same header.
RoTaxResult recalc_payment(const RoTaxHeader& h, const RoTaxCompany& company) {
    RoTaxResult r;
    const auto& o = company.options;
    // The customer-pay share of each work amount.
    const Decimal cpLabour = h.labour - h.warrantyLabour - h.internalLabour;
    const Decimal cpParts = h.parts - h.warrantyParts - h.internalParts;
    const Decimal cpLube = h.lube - h.warrantyLube - h.internalLube;
    const Decimal cpSublet = h.sublet - h.warrantySublet - h.internalSublet;
    const Decimal cpWork = cpLabour + cpParts + cpLube + cpSublet;
    const Decimal warrantyWork =
        h.warrantyLabour + h.warrantyParts + h.warrantyLube + h.warrantySublet;
    const Decimal internalWork =
        h.internalLabour + h.internalParts + h.internalLube + h.internalSublet;

    // Only charges flagged taxable enter here; the others still count in the invoice total below.
    // Supplies of 20 flagged, a charge of 10 not flagged and a discount of 5 make an other amount
    // of 15.
    Decimal taxableCharges;
    if (h.shopSuppliesTaxable) taxableCharges += h.shopSupplies;
    if (h.otherCharge1Taxable) taxableCharges += h.otherCharge1;
    if (h.otherCharge2Taxable) taxableCharges += h.otherCharge2;
    // The taxable other amount goes whole to one share.
    const Decimal otherAmount = taxableCharges - h.discount - h.policyAdjustment;
    // Just one of the three is set. An internal type or mark wins over "WR", and anything else
    // falls to the customer.
    Decimal cpOther, warrantyOther, internalOther;
    const std::string type = trimmed(h.documentType);
    if (type == "IN" || trimmed(h.internalMark) == "IN")
        internalOther = otherAmount;
    else if (type == "WR")
        warrantyOther = otherAmount;
    else
        cpOther = otherAmount;

    r.invoiceSubtotal = h.labour + h.parts + h.lube + h.sublet;
    // Option 30 takes the province from the document instead of the company.
    const std::string province = trimmed(optionOn(o, 30) ? h.province : company.province);
    const bool internalTaxed = optionOn(o, 106);
    const std::string country = trimmed(company.country);

    // For a country other than the two handled here, all bases and taxes stay at zero.
    if (country == "CAN") {
        // Options 49 and 50 switch a tax off, while 106 works the other way and switches the
        // internal tax on.
        r.customerBase = optionOn(o, 49) ? Decimal() : cpWork + cpOther + h.freight;
        r.warrantyBase = optionOn(o, 50) ? Decimal() : warrantyWork + warrantyOther;
        r.internalBase = internalTaxed ? internalWork + internalOther : Decimal();
        const Decimal& g = h.gstRate;
        const bool compound = province == "PEI" || (company.compoundsQCx && province == "QCx");
        const auto pst = [&](const Decimal& rate, const Decimal& base) {
            if (!compound) return term(rate, base);
            // The second tax is charged on the base plus the first. With base 100, first rate 5
            // and second rate 10 this gives 100 x 105 x 10 / 10000 = 10.50, against 10.00 without
            // compounding. It is rounded once, at the end.
            return (base * (Decimal::fromInt(100) + g) * rate / Decimal::fromInt(10000)).rounded(2);
        };
        const Decimal cpGst = term(g, r.customerBase), cpPst = pst(h.pstRate, r.customerBase);
        // Warranty work shares the first rate but has its own second rate.
        const Decimal wGst = term(g, r.warrantyBase), wPst = pst(h.warrantyRate, r.warrantyBase);
        const Decimal iGst = term(g, r.internalBase), iPst = pst(h.pstRate, r.internalBase);
        r.customerTax = cpGst + cpPst;
        r.warrantyTax = wGst + wPst;
        r.internalTax = internalTaxed ? iGst + iPst : Decimal();
        r.gstTotal = cpGst + wGst + iGst;
        r.pstTotal = cpPst + wPst + iPst;
        r.warrantyGst = wGst;
        r.warrantyPst = wPst;
    } else if (country == "USA") {
        r.customerBase = taxableCharges;
        // Options 62 and 63 bring labour and parts into all three bases independently of each
        // other.
        if (optionOn(o, 62)) {
            r.customerBase += cpLabour;
            r.warrantyBase += h.warrantyLabour;
            r.internalBase += h.internalLabour;
        }
        if (optionOn(o, 63)) {
            r.customerBase += cpParts;
            r.warrantyBase += h.warrantyParts;
            r.internalBase += h.internalParts;
        }
        // Cleared after the additions above, because the total below taxes this base without
        // asking the option again.
        if (!internalTaxed) r.internalBase = Decimal();
        const Decimal& t = h.salesTaxRate;
        r.customerTax = term(t, r.customerBase);
        r.warrantyTax = term(h.warrantyRate, r.warrantyBase);
        r.internalTax = internalTaxed ? term(t, r.internalBase) : Decimal();
        // In this branch the first total holds the customer and internal sales tax, and the second
        // holds the warranty tax.
        r.gstTotal = term(t, r.customerBase) + term(t, r.internalBase);
        r.pstTotal = term(h.warrantyRate, r.warrantyBase);
    }

    // Runs after both branches because it overrides their results. Under "CAN" the first tax
    // survives and moves whole to the customer: 5 + 2 + 1 over the three shares becomes a customer
    // tax of 8. Under "USA" nothing is left.
    if (!trimmed(h.exemption).empty() && (country == "CAN" || country == "USA")) {
        r.pstTotal = Decimal();
        if (country == "USA") r.gstTotal = Decimal();
        r.customerTax = r.gstTotal + r.pstTotal;
        r.warrantyTax = Decimal();
        r.internalTax = Decimal();
    }

    // Uses the tax totals as the exemption left them, so this must stay below it.
    r.invoiceTotal = r.invoiceSubtotal + h.shopSupplies + h.otherCharge1 + h.otherCharge2 +
                     h.freight - h.discount - h.policyAdjustment + r.gstTotal + r.pstTotal;
    // Freight falls to the customer's side whatever the document type.
    r.customerOther = cpOther + h.freight;
    r.taxableOther = otherAmount;
    r.warrantyOther = warrantyOther;
    r.customerTotal = cpWork + r.customerOther + r.customerTax;
    return r;
}

}  // namespace torq::service
