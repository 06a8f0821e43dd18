// The header totals of a repair order or invoice, taken from its lines: the
// gross of labour, gas/oil/lube, sublet and parts, the warranty and internal
// share of each, and the discount. The entry screens run it over the lines
// being edited; the closing runs it over a stored document. It writes
// nothing: `applyHeaderTotals` puts the figures into a header buffer for the
// caller to save, and the taxes follow by `recalc_payment`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "service/repair_orders.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

// Who pays a labour line (`oe217`): blank or "CP" customer, "WR" warranty,
// "IN" internal.
enum class PayShare { Customer, Warranty, Internal };

// The share of a labour line's pay type; anything unknown is customer pay.
PayShare payShareOf(std::string_view payType);

// The share of a document's product lines and of its taxable other amount:
// internal when `oe146` or `oe1i0` is "IN", warranty when `oe146` is "WR",
// customer pay otherwise.
PayShare documentShare(std::string_view documentType, std::string_view internalMark);

struct RoLabourLine {
    int line = 0;                            // oe202
    LabourClass kind = LabourClass::Labour;  // from oe203 and op001
    PayShare share = PayShare::Customer;     // oe217
    Decimal amount;                          // oe205
    Decimal discount;                        // oe216
};

struct RoPartLine {
    int labourLine = 0;       // oe302: the labour line whose pay type it follows
    Decimal quantity;         // oe307
    Decimal price;            // oe308
    Decimal discountPerUnit;  // oe316
};

struct RoProductLine {
    Decimal quantity;         // oe407
    Decimal price;            // oe408
    Decimal discountPerUnit;  // oe417
};

struct RoLines {
    std::vector<RoLabourLine> labour;
    std::vector<RoPartLine> parts;
    std::vector<RoProductLine> products;
};

// One category's gross with its warranty and internal parts; the customer
// part is the rest.
struct RoShareAmounts {
    Decimal total, warranty, internal;
};

struct RoHeaderTotals {
    RoShareAmounts labour;  // oe150, oe195, oe1b8
    RoShareAmounts parts;   // oe151, oe196, oe1b9 (parts and product lines)
    RoShareAmounts lube;    // oe152, oe197, oe1c0
    RoShareAmounts sublet;  // oe186, oe198, oe1c1
    Decimal lineDiscounts;  // every line's discount
    Decimal discount;       // oe167: the line discounts and the typed discount
};

// The totals of `lines` on a document of type `documentType` with internal
// mark `internalMark`; `typedDiscount` is the discount typed on the header
// beside the lines' own. Each line's gross is rounded to the cent on its own:
// a labour line's `oe205`, a parts or product line's quantity x price.
RoHeaderTotals headerTotals(const RoLines& lines, std::string_view documentType,
                            std::string_view internalMark, const Decimal& typedDiscount);

// The stored lines of document `typedNumber` in `store`, each labour line
// classed by its operation code in the store's company. Throws DbError.
RoLines readStoredLines(db::Session& session, RepairOrderStore& store,
                        std::string_view typedNumber);

// Writes the totals into the header fields of the row `header` stands on
// (a buffer edit; the caller saves it in its own unit of work).
void applyHeaderTotals(db::Cursor& header, const RoHeaderTotals& totals);

}  // namespace torq::service
