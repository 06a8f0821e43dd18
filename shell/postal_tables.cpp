// Declaration of cp001.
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
        FieldDecl::character("cp101", 2, "Province or State"),
        FieldDecl::character("cp102", 3, "Country"),
        FieldDecl::character("cp103", kPostalCodeWidth, "Postal Code"),
    };
    directory.tags = {{"CP001D", "cp103"}};
    catalogue.declare(db::DatabaseKind::Company, directory);
}

}  // namespace torq::shell
