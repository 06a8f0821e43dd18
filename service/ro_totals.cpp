// Repair-order header totals from the lines.
#include "service/ro_totals.h"

#include <map>

#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::service {
namespace {

// The customer share is never stored: it is the total less the other two. After 100.00 customer
// pay and 40.00 warranty, the total is 140.00, warranty 40.00, internal 0, and 100.00 is left as
// customer pay.
void addTo(RoShareAmounts& amounts, PayShare share, const Decimal& gross) {
    amounts.total = amounts.total + gross;
    if (share == PayShare::Warranty) amounts.warranty = amounts.warranty + gross;
    if (share == PayShare::Internal) amounts.internal = amounts.internal + gross;
}

// Returns a reference into the caller's totals, so addTo changes them in place. Parts are not
// chosen here, because headerTotals adds part and product lines straight to totals.parts.
RoShareAmounts& categoryOf(RoHeaderTotals& totals, LabourClass kind) {
    switch (kind) {
        case LabourClass::Lube:
            return totals.lube;
        case LabourClass::Sublet:
            return totals.sublet;
        case LabourClass::Labour:
            break;
    }
    return totals.labour;
}

// Serves for prices and for discounts per unit. Rounding comes before the adding up, so three
// lines of 1 x 1.004 total 3.00, where rounding their sum of 3.012 would give 3.01.
Decimal lineGross(const Decimal& quantity, const Decimal& price) {
    return (quantity * price).rounded(2);
}

void putShares(db::Cursor& header, const RoShareAmounts& amounts, const char* total,
               const char* warranty, const char* internal) {
    header.replace(total, amounts.total);
    header.replace(warranty, amounts.warranty);
    header.replace(internal, amounts.internal);
}

}  // namespace

PayShare payShareOf(std::string_view payType) {
    const std::string_view code = utf8::trim(payType);
    if (code == "WR") return PayShare::Warranty;
    if (code == "IN") return PayShare::Internal;
    return PayShare::Customer;
}

// Internal is tested first, so a document of type "WR" whose mark is "IN" counts as internal.
PayShare documentShare(std::string_view documentType, std::string_view internalMark) {
    const std::string_view type = utf8::trim(documentType);
    if (type == "IN" || utf8::trim(internalMark) == "IN") return PayShare::Internal;
    if (type == "WR") return PayShare::Warranty;
    return PayShare::Customer;
}

RoHeaderTotals headerTotals(const RoLines& lines, std::string_view documentType,
                            std::string_view internalMark, const Decimal& typedDiscount) {
    RoHeaderTotals totals;
    std::map<int, PayShare> shareOfLine;
    for (const RoLabourLine& line : lines.labour) {
        // The parts loop below looks up its shares here, so the labour loop has to finish first.
        // If two labour lines carry the same number, the later one's share holds for the parts.
        shareOfLine[line.line] = line.share;
        addTo(categoryOf(totals, line.kind), line.share, line.amount.rounded(2));
        totals.lineDiscounts = totals.lineDiscounts + line.discount.rounded(2);
    }
    for (const RoPartLine& part : lines.parts) {
        // A part whose labour line is not among the lines is customer pay.
        const auto found = shareOfLine.find(part.labourLine);
        const PayShare share = found == shareOfLine.end() ? PayShare::Customer : found->second;
        addTo(totals.parts, share, lineGross(part.quantity, part.price));
        totals.lineDiscounts =
            totals.lineDiscounts + lineGross(part.quantity, part.discountPerUnit);
    }
    // Product lines name no labour line, so one share, taken from the document, serves them all.
    const PayShare productShare = documentShare(documentType, internalMark);
    for (const RoProductLine& product : lines.products) {
        addTo(totals.parts, productShare, lineGross(product.quantity, product.price));
        totals.lineDiscounts =
            totals.lineDiscounts + lineGross(product.quantity, product.discountPerUnit);
    }
    // Discounts are kept as one sum and are not taken off the gross amounts, nor split by share.
    totals.discount = totals.lineDiscounts + typedDiscount.rounded(2);
    return totals;
}

RoLines readStoredLines(db::Session& session, RepairOrderStore& store,
                        std::string_view typedNumber) {
    RoLines lines;
    store.eachLabourLine(typedNumber, [&](db::Cursor& c) {
        RoLabourLine line;
        // The number becomes a whole int here and for oe302 below, so a part finds its labour line
        // by an exact map lookup.
        line.line = static_cast<int>(c.decimal("oe202").scaled(0));
        line.kind = labourClass(session, store.company(), c.text("oe203"));
        line.share = payShareOf(c.text("oe217"));
        line.amount = c.decimal("oe205");
        line.discount = c.decimal("oe216");
        lines.labour.push_back(line);
    });
    store.eachPartsLine(typedNumber, [&](db::Cursor& c) {
        // The values are matched to RoPartLine by position. Quantity, price and discount are all
        // Decimal, so a changed field order would still compile and mix up the amounts.
        lines.parts.push_back({static_cast<int>(c.decimal("oe302").scaled(0)), c.decimal("oe307"),
                               c.decimal("oe308"), c.decimal("oe316")});
    });
    store.eachProductLine(typedNumber, [&](db::Cursor& c) {
        lines.products.push_back({c.decimal("oe407"), c.decimal("oe408"), c.decimal("oe417")});
    });
    return lines;
}

// Each call names the total, warranty and internal fields in that order, and the customer share
// has no field of its own.
void applyHeaderTotals(db::Cursor& header, const RoHeaderTotals& totals) {
    putShares(header, totals.labour, "oe150", "oe195", "oe1b8");
    putShares(header, totals.parts, "oe151", "oe196", "oe1b9");
    putShares(header, totals.lube, "oe152", "oe197", "oe1c0");
    putShares(header, totals.sublet, "oe186", "oe198", "oe1c1");
    header.replace("oe167", totals.discount);
}

}  // namespace torq::service
