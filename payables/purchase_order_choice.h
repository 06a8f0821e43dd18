// A new payable invoice's header taken from the parts side: the list of a
// supplier's purchase orders no invoice has taken yet, the header figures
// of the order the clerk takes with its pricing result, and the reading of
// a parts import's result. Reads only; the save marks the order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// One row of the purchase-order list PO001xLST.
struct ListedOrder {
    std::string label;    // po156 C15: po101, or under option 174 a non-blank po156
    long long recno = 0;  // the po001 row

    friend bool operator==(const ListedOrder&, const ListedOrder&) = default;
};

// The company's live purchase orders of `supplier` with po160 false, in
// descending order of PO001D (company + supplier), received or not.
std::vector<ListedOrder> purchase_order_list(db::Session& session, std::string_view company,
                                             std::string_view supplier, bool option174);

// What a taken purchase order puts in the invoice's header boxes.
struct OrderHeader {
    std::string reference;          // po156: txtReference
    Decimal amount;                 // po145 + the amount priced: txtPA304
    Decimal discount;               // po143, 0.00 when the amount is 0: txtPA305
    Decimal discountPercent;        // discount / amount x 100 to the cent: txtPer1
    Decimal freight;                // po144: txtPA306
    Decimal rate;                   // txtPer2: po131 in the U.S., else po129
    Decimal pstRate;                // txtPer3: 0.00 in the U.S., else po130
    Decimal itcRate;                // txtPer2itc: always 0.00
    bool discountOverride = false;  // ldiscountoverride: a discount other than 0.00
};

// The amount a pricing result carries in its characters 2 to 13 (0 when
// the result is empty or they hold no number).
Decimal priced_amount(std::string_view pricingResult);

// The header of the po001 row at `recno` with the pricing result (empty
// when nothing was priced); none when the row is not a live row of the
// company.
std::optional<OrderHeader> purchase_order_header(db::Session& session, std::string_view company,
                                                 long long recno, std::string_view pricingResult,
                                                 bool usCompany);

// A parts import's result read: the subtotal of characters 1 to 10 and the
// supplier's invoice number from character 11. None when the result is
// empty, its subtotal is not a number, or the subtotal is 0.
struct ImportedHeader {
    Decimal subtotal;
    std::string reference;
};
std::optional<ImportedHeader> imported_header(std::string_view importResult);

}  // namespace torq::payables
