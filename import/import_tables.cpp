// The vehicle files' tables, declared once as data.
#include "import/import_tables.h"

#include <string>
#include <vector>

#include "platform/db/catalogue.h"

namespace torq::import {

void declareTables(db::Catalogue& catalogue) {
    using F = db::FieldDecl;
    std::vector<F> layout = {F::character("io100", 3, "Layout type"),
                             F::character("io101", 60, "Description"),
                             F::memo("io102", "File name")};
    for (int n = 103; n <= 162; ++n)
        layout.push_back(F::numeric("io" + std::to_string(n), 3, 0,
                                    (n <= 132 ? "Column of field " : "End of field ") +
                                        std::to_string(n <= 132 ? n - 102 : n - 132)));
    db::TableDecl io001{"io001", layout, {{"IO001A", "io100+io101"}}, kImportStep};
    io001.caption = "Vehicle file layouts";
    catalogue.declare(db::DatabaseKind::Company, std::move(io001));

    std::vector<F> staging;
    for (int k = 0; k < kStagingColumns; ++k)
        staging.push_back(F::character("io" + std::to_string(200 + k), kStagingWidth,
                                       "Column " + std::to_string(k + 1)));
    db::TableDecl io002{"io002", staging, {}, kImportStep};
    io002.caption = "Import staging";
    catalogue.declare(db::DatabaseKind::Company, std::move(io002));
}

}  // namespace torq::import
