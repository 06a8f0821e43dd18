// Speed of opening the HISTORY payment take-back list over 200,000 posted
// payments of one company: prints reversal_open_ms (the median of reading
// the list's first screenful, as the screen opens it) on SQLite, then,
// with TORQ_TEST_PG naming a server, the same with "pg_".
#include <cstdlib>
#include <memory>

#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/testing/bench_backends.h"
#include "reversal_open_bench.h"
#include "shell/counters.h"

namespace {

using namespace torq;

int kPayments = torq::testing::benchSize(200000, 2000);  // TORQ_BENCH_ROWS makes a smaller run

bool report(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    payables::declareTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-reversal", backend, catalogue);
    payables::bench::printReversalOpen(
        p, payables::bench::reversalOpen(bench.session, "BENCH", kPayments));
    return true;
}

}  // namespace

int main() {
    if (const char* rows = std::getenv("TORQ_BENCH_ROWS"); rows && std::atoi(rows) > 0)
        kPayments = std::atoi(rows);
    return torq::testing::reportOnEachBackend(report);
}
