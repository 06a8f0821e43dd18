// Declaration of cu001 and cu002.
#include "customers/customer_tables.h"

#include <string>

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
        FieldDecl::character("cu102", 20, "First name"),
        FieldDecl::character("cu103", 5, "Initial"),
        FieldDecl::character("cu104", 20, "Last name"),
        FieldDecl::character("cu105", 45, "Company name"),
        FieldDecl::character("cu106", 45, "Address line 1"),
        FieldDecl::character("cu107", 45, "Address line 2"),
        FieldDecl::character("cu108", 20, "City"),
        FieldDecl::character("cu109", 3, "Province"),
        FieldDecl::character("cu110", 3, "Country"),
        FieldDecl::character("cu111", 11, "Postal code"),
        FieldDecl::numeric("cu145", 4, 0, "Model year"),
        FieldDecl::character("cu146", 20, "Make"),
        FieldDecl::character("cu147", 20, "Model"),
        FieldDecl::character("cu1a7", 15, "Stock number"),
        FieldDecl::character("cu1k3", 15, "Sold vehicle id"),
    };
    customers.tags = {
        {"CU001A", "cu100+cu101"}, {"CU001E", "cu100+cu1d9"}, {"CU001N", "cu100+cu1a7"}};
    catalogue.declare(db::DatabaseKind::Company, customers);

    // The deal record's G/L distribution, which renaming an account rewrites;
    // the deal screens complete the table.
    db::TableDecl deals{"cu003",
                        {FieldDecl::character("cu300", 5, "Company"),
                         FieldDecl::character("cu301", 17, "Customer number")},
                        {},
                        3};
    for (int n = 370; n <= 398; n += 2)
        deals.fields.push_back(
            FieldDecl::character("cu" + std::to_string(n), 8, "Distribution account")
                .asAccountCode());
    deals.caption = "Deal records";
    deals.companyField = "cu300";
    catalogue.declare(db::DatabaseKind::Company, std::move(deals));

    // Schema step 3: the customer's second record, with the tax exemptions
    // the receivable documents read.
    db::TableDecl second{
        "cu002",
        {FieldDecl::character("cu200", 5, "Company"),
         FieldDecl::character("cu201", 17, "Customer number"),
         FieldDecl::logical("cu251", "No GST"), FieldDecl::logical("cu252", "No PST"),
         FieldDecl::logical("cu253", "No U.S. sales tax")},
        {{"CU002A", "cu200+cu201"}},
        3};
    second.caption = "Customer second record";
    catalogue.declare(db::DatabaseKind::Company, second);
}

}  // namespace torq::customers
