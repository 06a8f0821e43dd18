// Declarations of the purchase-order tables.
#include "parts/purchase_orders.h"

#include "parts/parts_tables.h"

namespace torq::parts {
namespace {

using F = db::FieldDecl;

F amount(const char* name, const char* caption) {
    return F::numeric(name, 12, 2, caption);
}
F percent(const char* name, const char* caption) {
    return F::numeric(name, 7, 3, caption);
}

db::TableDecl header() {
    db::TableDecl table{"po001",
                        {F::character("po100", kCompanyWidth, "Company"),
                         F::character("po101", 7, "PO number"),
                         F::date("po102", "PO date"),
                         F::character("po103", 5, "Supplier"),
                         F::character("po104", 45, "Supplier name"),
                         F::character("po109", 3, "Currency"),
                         F::character("po111", 17, "Reference 1"),
                         F::character("po112", 17, "Reference 2"),
                         percent("po129", "GST rate"),
                         percent("po130", "PST rate"),
                         percent("po131", "Sales tax rate"),
                         F::character("po132", 2, "PO type"),
                         F::character("po133", 1, "Status"),
                         F::memo("po134", "Instructions"),
                         F::character("po135", 17, "Customer group"),
                         F::character("po136", 20, "First name"),
                         F::character("po137", 5, "Initial"),
                         F::character("po138", 20, "Last name"),
                         F::character("po139", 45, "Company name"),
                         amount("po143", "Discount"),
                         amount("po144", "Freight and crating"),
                         amount("po145", "Brokerage and miscellaneous"),
                         F::character("po154", 7, "Repair order"),
                         F::numeric("po155", 4, 0, "Number"),
                         F::character("po156", 20, "Reference"),
                         F::character("po158", 15, "Packing slip"),
                         F::character("po159", 5, "Warehouse"),
                         F::logical("po160", "Invoiced")},
                        {{"PO001A", "po100+po101"},
                         {"PO001B", "po100+po133"},
                         {"PO001C", "po100+po133+po103"},
                         {"PO001D", "po100+po103"}},
                        kPurchaseOrderTablesStep};
    table.caption = "Purchase orders";
    table.companyField = "po100";
    return table;
}

db::TableDecl lines() {
    db::TableDecl table{
        "po002",
        {F::character("po200", kCompanyWidth, "Company"), F::character("po201", 7, "PO number"),
         F::numeric("po202", 4, 0, "Line"), F::character("po203", kPartNumberWidth, "Part number"),
         F::character("po204", 60, "Description"), F::character("po205", 2, "U/M"),
         F::numeric("po206", 10, 0, "Ordered"), F::numeric("po207", 10, 0, "Received"),
         F::numeric("po208", 10, 0, "Back-ordered"), F::numeric("po209", 10, 3, "Unit cost"),
         F::character("po210", 7, "Repair order"), F::numeric("po211", 10, 3, "Unit price"),
         F::date("po212", "Last receipt"),
         F::character("po213", kPartNumberWidth, "Vendor product"),
         F::character("po214", 15, "Packing slip")},
        {{"PO002A", "po200+po201+STR(po202,4)"}, {"PO002B", "po200+po203+po201"}},
        kPurchaseOrderTablesStep};
    table.caption = "Purchase-order lines";
    table.companyField = "po200";
    return table;
}

}  // namespace

void declarePurchaseOrderTables(db::Catalogue& catalogue) {
    catalogue.declare(db::DatabaseKind::Company, header());
    catalogue.declare(db::DatabaseKind::Company, lines());
}

}  // namespace torq::parts
