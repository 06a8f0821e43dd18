// The sources and the logged ups, declared once.
#include "customers/sales_floor_tables.h"

#include "customers/customer_tables.h"
#include "platform/db/catalogue.h"

namespace torq::customers {

void declareSalesFloorTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl sources{
        kSourcesTable, {F::character("as101", 17, "Source")}, {{"AS001A", "as101"}}, kSalesFloorStep};
    sources.caption = "Customer sources";
    catalogue.declare(db::DatabaseKind::Company, sources);
    db::TableDecl ups{kLoggedUpsTable,
                      {F::character("sp600", 5, "Company"), F::character("sp601", 5, "Salesperson"),
                       F::date("sp602", "Date"), F::numeric("sp603", 5, 0, "Ups")},
                      {{"SP006A", "sp600+sp601"}},
                      kSalesFloorStep};
    ups.caption = "Logged ups";
    ups.companyField = "sp600";
    catalogue.declare(db::DatabaseKind::Company, ups);
}

}  // namespace torq::customers
