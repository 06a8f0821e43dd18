// The vehicle stock tables, declared once as data.
#include "vehicles/vehicle_tables.h"

#include <string>

#include "platform/db/catalogue.h"

namespace torq::vehicles {

void declareTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl ve001{"ve001",
                        {F::character("ve100", 15, "Sequence id"),
                         F::character("ve107", 17, "VIN"),
                         F::character("ve110", 17, "Sold"),
                         F::character("ve111", 15, "Stock number"),
                         F::date("ve114", "Purchase date"),
                         F::numeric("ve115", 9, 2, "Vehicle cost"),
                         F::numeric("ve126", 9, 2, "R.O. and other cost"),
                         F::character("ve145", 5, "Supplier code"),
                         F::numeric("ve162", 9, 2, "Cost addition 1"),
                         F::numeric("ve163", 9, 2, "Cost addition 2"),
                         F::numeric("ve164", 9, 2, "Cost addition 3"),
                         F::numeric("ve165", 9, 2, "Rebate"),
                         F::numeric("ve166", 9, 2, "Depreciation"),
                         F::numeric("ve167", 9, 2, "Deduction"),
                         F::logical("ve174", "Bought on account"),
                         F::character("ve178", 8, "Purchase account"),
                         F::character("ve179", 8, "Purchase account 2"),
                         F::numeric("ve181", 9, 2, "Inventory value"),
                         F::numeric("ve182", 9, 2, "Posted amount 2"),
                         F::numeric("ve183", 9, 2, "Posted amount 3"),
                         F::numeric("ve184", 9, 2, "Purchase total"),
                         F::numeric("ve185", 9, 2, "Purchase amount"),
                         F::numeric("ve186", 9, 2, "Exchange adjustment"),
                         F::numeric("ve193", 12, 8, "Exchange factor"),
                         F::character("ve195", 15, "Purchase reference"),
                         F::character("ve1e4", 3, "Purchase currency"),
                         F::numeric("ve1e5", 9, 2, "Cost addition 4"),
                         F::numeric("ve1e6", 9, 2, "Cost addition 5")},
                        {{"VE001A", "ve100"}, {"VE001C", "ve111"}, {"VE001F", "ve107"}}};
    ve001.caption = "Vehicle stock";
    catalogue.declare(db::DatabaseKind::Company, std::move(ve001));

    // The cost lines of vehicles in stock (ve002) and of sold vehicles
    // (ve003), one layout under two prefixes.
    for (const char* name : {"ve002", "ve003"}) {
        const std::string p = std::string("ve") + name[4];  // ve2, ve3
        db::TableDecl lines{
            name,
            {F::character(p + "00", 15, "Vehicle id"), F::character(p + "01", 7, "Reference"),
             F::date(p + "02", "Date"), F::character(p + "03", 2, "Type"),
             F::character(p + "04", 5, "Supplier code"), F::numeric(p + "05", 10, 2, "Amount"),
             F::character(p + "06", 60, "Description")},
            {{std::string(name) == "ve002" ? "VE002A" : "VE003A", p + "00"}}};
        lines.caption = std::string(name) == "ve002" ? "Stock vehicle costs" : "Sold vehicle costs";
        catalogue.declare(db::DatabaseKind::Company, std::move(lines));
    }
}

}  // namespace torq::vehicles
