// Declaration of cp001 and cp002.
#include "shell/postal_tables.h"

#include "platform/db/catalogue.h"

namespace torq::shell {

void declarePostalCodeTables(db::Catalogue& catalogue) {
    using db::FieldDecl;
    db::TableDecl directory;
    directory.name = "cp001";
    directory.caption = "City, province and postal code directory";
    directory.fields = {
        FieldDecl::character("cp100", 30, "City"),
        // Schema step 5 widened the province to the width of the province
        // code it holds and added the area code and the city order.
        FieldDecl::character("cp101", 3, "Province or State"),
        FieldDecl::character("cp102", 3, "Country"),
        FieldDecl::character("cp103", kPostalCodeWidth, "Postal Code"),
        FieldDecl::character("cp104", 6, "Telephone Area Code").addedIn(5),
    };
    directory.tags = {{"CP001D", "cp103"}, {"CP001A", "cp100+cp101"}};
    catalogue.declare(db::DatabaseKind::Company, directory);

    // Schema step 3: the province and state table with its tax rates.
    db::TableDecl provinces{
        "cp002",
        {FieldDecl::character("cp200", 3, "Province or State"),
         FieldDecl::character("cp201", 30, "Name"), FieldDecl::numeric("cp202", 7, 3, "GST rate %").asPercent(),
         FieldDecl::numeric("cp203", 7, 3, "PST rate %").asPercent(),
         FieldDecl::numeric("cp204", 7, 3, "U.S. sales-tax rate %").asPercent()},
        {{"CP002A", "cp200"}},
        3};
    provinces.caption = "Provinces and states";
    catalogue.declare(db::DatabaseKind::Company, provinces);
}

}  // namespace torq::shell
