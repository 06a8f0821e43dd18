// Declaration of the receivable open items.
#include "receivables/receivable_tables.h"

#include "platform/db/catalogue.h"

namespace torq::receivables {

void declareTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl ar001{
        "ar001",
        {F::character("ar100", 5, "Company"), F::character("ar101", 17, "Customer number"),
         F::character("ar102", 7, "Document"), F::character("ar103", 3, "Line"),
         F::character("ar104", 3, "Type"), F::date("ar105", "Date"),
         F::numeric("ar106", 10, 2, "Amount"), F::character("ar107", 3, "Currency"),
         F::character("ar109", 15, "Reference"), F::character("ar112", 8, "Receivable account")},
        {{"AR001A", "ar100+ar101+ar102+ar103"}}};
    ar001.caption = "Receivable open items";
    catalogue.declare(db::DatabaseKind::Company, std::move(ar001));
}

}  // namespace torq::receivables
