// Speed of the direct cheque screen: the median milliseconds of opening it
// over 5,000 G/L accounts (gl700_open_ms, target 100, 200 on a server),
// then of the vehicle checks over 100,000 stock vehicles and 1,000,000
// customer records (vehicle_status_ms, target 50), on SQLite; then, with
// TORQ_TEST_PG naming a server, the same with "pg_".
#include <QApplication>
#include <cstdlib>
#include <memory>

#include "framework/errorlog.h"
#include "gl700_open_bench.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/de_tables.h"
#include "shell/lookup_tables.h"
#include "shell/postal_tables.h"
#include "vehicle_status_bench.h"

namespace {

using namespace torq;

const int kAccounts = torq::testing::benchSize(5000, 100);
const int kStock = torq::testing::benchSize(100000, 1000);
const int kCustomers = torq::testing::benchSize(1000000, 5000);

bool report(const char* p, const char* backend) {
    auto catalogue = torq::testing::benchCompanyCatalogue();
    testing::BenchInstallation bench("torq-bench-gl700", backend, catalogue);
    const payables::bench::Gl700OpenFigures open =
        payables::bench::gl700Open(bench.location, "BENCH", kAccounts);
    payables::bench::printGl700Open(p, open);
    db::Session session(bench.location);
    const payables::bench::VehicleStatusFigures status =
        payables::bench::vehicleStatus(session, "BENCH", kStock, kCustomers);
    payables::bench::printVehicleStatus(p, status);
    return open.openMs > 0 && status.statusMs >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    return torq::testing::reportOnEachBackend(report);
}
