// Declarations of the supplier master and the payable open items.
#include "payables/payable_tables.h"

#include "platform/db/catalogue.h"

namespace torq::payables {

void declareTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl su001{
        "su001",
        {F::character("su100", 5, "Company"), F::character("su101", 5, "Supplier code"),
         F::character("su102", 45, "Supplier name"), F::character("su107", 3, "Currency"),
         F::numeric("su115", 3, 0, "Terms in days"),
         F::numeric("su167", 12, 2, "Paid this year").addedIn(3)},
        {{"SU001A", "su100+su101"}}};
    su001.caption = "Suppliers";
    catalogue.declare(db::DatabaseKind::Company, std::move(su001));

    db::TableDecl pa001{
        "pa001",
        {F::character("pa100", 5, "Company"), F::character("pa101", 5, "Supplier code"),
         F::character("pa102", 7, "Document"), F::character("pa103", 3, "Line"),
         F::character("pa104", 3, "Type"), F::date("pa105", "Date"),
         F::numeric("pa106", 10, 2, "Amount"), F::character("pa107", 3, "Currency"),
         F::character("pa109", 15, "Reference"), F::date("pa115", "Due date")},
        {{"PA001A", "pa100+pa101+pa102+pa103"}}};
    pa001.caption = "Payable open items";
    catalogue.declare(db::DatabaseKind::Company, std::move(pa001));
}

}  // namespace torq::payables
