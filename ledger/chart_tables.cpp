// Declaration of the department master.
#include "ledger/chart_tables.h"

#include "platform/db/catalogue.h"

namespace torq::ledger {

void declareChartTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    db::TableDecl departments{
        "gl002",
        {F::character("gl200", 5, "Company"), F::character("gl201", 2, "Department"),
         F::character("gl202", 50, "Department name")},
        {{"GL002A", "gl200+gl201"}}};
    departments.caption = "Departments";
    catalogue.declare(db::DatabaseKind::Company, std::move(departments));
}

}  // namespace torq::ledger
