// The benchmarks' whole company: the program's own list of tables.
#include "platform/testing/bench_company.h"

#include "app/all_tables.h"
#include "platform/db/catalogue.h"

namespace torq::testing {

std::shared_ptr<db::Catalogue> benchCompanyCatalogue() {
    return app::declareAllTables();
}

}  // namespace torq::testing
