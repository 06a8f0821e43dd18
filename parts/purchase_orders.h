// The purchase-order tables: the header `po001` and its lines `po002`.
#pragma once

#include "platform/db/catalogue.h"

namespace torq::parts {

// The schema step that added the purchase-order tables.
inline constexpr int kPurchaseOrderTablesStep = 6;

// Declares, in the company database (schema step 6):
// - `po001`, one row per company and purchase order; tags `PO001A`
//   (company + order number), `PO001B` (company + status), `PO001C`
//   (company + status + supplier) and `PO001D` (company + supplier);
// - `po002`, the order lines; tags `PO002A` (company + order number + line
//   number right-aligned in four) and `PO002B` (company + part number +
//   order number).
void declarePurchaseOrderTables(db::Catalogue& catalogue);

}  // namespace torq::parts
