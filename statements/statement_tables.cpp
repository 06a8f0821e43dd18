// Declaration of the statement statistics and the statement work grid.
#include "statements/statement_tables.h"

#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "statements/statement_grid.h"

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

    for (const GridTable& grid : gridTables()) {
        std::vector<F> cells = {F::character("xx100", 5, "Company"),
                                F::numeric("xx100pg", 1, 0, "Page")};
        for (int line = grid.firstLine; line <= grid.lastLine; ++line)
            for (char column = 'a'; column <= kLastGridColumn; ++column)
                cells.push_back(F::numeric(gridCell(line, column), 15, 2, "Cell"));
        db::TableDecl table{grid.name, std::move(cells), {}, kStatementGridStep};
        table.caption = "Statement grid";
        // Every cell is written again by each statement.
        table.roomForUpdates = 50;
        catalogue.declare(db::DatabaseKind::Company, std::move(table));
    }
}

}  // namespace torq::statements
