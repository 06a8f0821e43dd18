// Speed of the payment rename in a filled company: 1,000,000 open and
// 2,000,000 settled lines and 1,000,000 applications over 1,000
// suppliers (the benches' shared fill), one of which has 10,000 open and
// 20,000 settled lines; its payment of 50 invoices renamed. Prints rename_rows and rename_ms on
// SQLite, then with TORQ_TEST_PG naming a server the same with "pg_".
// Target: 500 ms. TORQ_BENCH_SMALL runs a small fill.
#include <cstdio>
#include <string>

#include "ap_company_fill.h"
#include "framework/app_ids.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "rename_bench.h"
#include "shell/counters.h"

namespace {

using namespace torq;

const int kOpen = torq::testing::benchSize(1000000, 20000);
const int kHistory = torq::testing::benchSize(2000000, 40000);
const int kApplications = torq::testing::benchSize(1000000, 20000);
const int kBigOpen = torq::testing::benchSize(10000, 1000);
const int kBigHistory = torq::testing::benchSize(20000, 2000);
constexpr int kPaid = 50;
const char* const kCompany = "BENCH";
const char* const kBig = "S0000";
const Date kToday = Date::fromYmd(2024, 6, 28);

bool measure(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    payables::declareTables(*catalogue);
    framework::declareAuditAndIdTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-rename", backend, catalogue);
    payables::bench::fillLines(bench.session, kCompany, "pa001", "pa1", kOpen, kBigOpen, kToday);
    payables::bench::fillLines(bench.session, kCompany, "pa002", "pa2", kHistory, kBigHistory,
                               kToday);
    payables::bench::fillApplications(bench.session, kCompany, kApplications, kToday);
    const payables::bench::RenameFigures figures =
        payables::bench::renameTimes(bench.session, kCompany, kBig, kToday, kPaid);
    payables::bench::printRename(p, figures);
    // The payment's 50 lines, its pa004 row, 50 applications and its cheque.
    return figures.renamedRows == 2 * kPaid + 2;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(measure);
}
