// Declaration of the lender table.
#include "customers/lender_table.h"

#include "platform/db/catalogue.h"

namespace torq::customers {

void declareLenderTable(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl table{
        "tb002",
        {F::character("tb200", 5, "Company"), F::character("tb201", 40, "Bank"),
         F::character("tb202", 10, "Transit No."), F::character("tb203", 45, "Address I"),
         F::character("tb204", 45, "Address II"), F::character("tb205", 20, "City"),
         F::character("tb206", 3, "Province"), F::character("tb207", 3, "Country"),
         F::character("tb208", 11, "Postal Code"), F::character("tb209", 17, "Telephone No."),
         F::character("tb210", 17, "Fax No."), F::character("tb211", 40, "E-Mail"),
         F::character("tb212", 30, "Contact"), F::numeric("tb213", 6, 2, "Reserve %"),
         F::numeric("tb214", 9, 2, "Fixed Reserve"), F::numeric("tb215", 9, 2, "Vendor Fee")},
        {{"TB002A", "tb200+tb201+tb202"}},
        kLenderTableStep};
    table.caption = "Lenders";
    table.companyField = "tb200";
    catalogue.declare(db::DatabaseKind::Company, std::move(table));
}

}  // namespace torq::customers
