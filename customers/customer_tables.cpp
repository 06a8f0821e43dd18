// Declaration of cu001.
#include "customers/customer_tables.h"

#include "platform/db/catalogue.h"

namespace torq::customers {

void declareTables(db::Catalogue& catalogue) {
    using db::FieldDecl;
    db::TableDecl customers;
    customers.name = "cu001";
    customers.caption = "Customers and vehicles";
    customers.fields = {
        FieldDecl::character("cu100", 5, "Company"),
        FieldDecl::character("cu101", 17, "V.I.N."),
        FieldDecl::character("cu1d9", 17, "Customer number"),
        FieldDecl::date("cu160", "Delivery date"),
        FieldDecl::character("cu1b9", 3, "Hold or delete code"),
    };
    customers.tags = {{"CU001A", "cu100+cu101"}};
    catalogue.declare(db::DatabaseKind::Company, customers);
}

}  // namespace torq::customers
