// Declaration of the statement statistics.
#include "statements/statement_tables.h"

#include <string>
#include <vector>

#include "platform/db/catalogue.h"

namespace torq::statements {

void declareTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    std::vector<F> fields = {F::character("fs100", 5, "Company"), F::character("fs101", 2, "Year"),
                             F::numeric("fs102", 2, 0, "Period").asFiscalMonth()};
    for (int n = 103; n <= 299; ++n)
        fields.push_back(F::numeric("fs" + std::to_string(n), 13, 2, "Statistic"));
    db::TableDecl fs000{"fs000",
                        std::move(fields),
                        {{"FS000A", "fs100+fs101+STR(fs102,2)", "", true}},
                        kStatisticsStep};
    fs000.caption = "Statement statistics";
    fs000.mergeTwinsOnUpgrade = true;
    catalogue.declare(db::DatabaseKind::Company, std::move(fs000));
    catalogue.requireVersion(db::DatabaseKind::Company, kStatisticsKeyStep);
}

}  // namespace torq::statements
