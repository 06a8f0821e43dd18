// Speed of the payable analysis by G/L account over a register of 100,000
// documents of three distribution lines each, all unposted: prints the
// seconds of one run (the scan, the look-ups and the sorted report rows,
// without drawing the pages), on SQLite; then, with TORQ_TEST_PG naming a
// server, the same with "pg_". Target: 10 seconds.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "payables/pa700.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kRegisterRows = torq::testing::benchSize(100000, 1000);
constexpr int kSuppliers = 2000;
constexpr int kAccounts = 200;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-pa700", backend, catalogue);
        db::Session& session = bench.session;
        const Value company = Value::character(kCompany);
        {
            db::Session::Transaction unit(session);
            db::Cursor& suppliers = session.use("su001");
            for (int i = 0; i < kSuppliers; ++i)
                suppliers.append({{"su100", company},
                                  {"su101", Value::character("S" + digits(i, 4))},
                                  {"su102", Value::character("SUPPLIER " + std::to_string(i))}});
            db::Cursor& accounts = session.use("gl001");
            for (int i = 0; i < kAccounts; ++i)
                accounts.append({{"gl100", company},
                                 {"gl101", Value::character(std::to_string(5000 + i))},
                                 {"gl102", Value::character("EXPENSE " + std::to_string(i))}});
            db::Cursor& reg = session.use("pa003");
            const auto account = [](int n) {
                return Value::character(std::to_string(5000 + n % kAccounts));
            };
            for (int i = 0; i < kRegisterRows; ++i)
                reg.append({{"pa300", company},
                            {"pa301", Value::character("S" + digits(i % kSuppliers, 4))},
                            {"pa302", Value::character(digits(1000000 + i, 7))},
                            {"pa303", Value::date(Date::fromYmd(2024, 1, 1).addDays(i % 365))},
                            {"pa304", Value::numeric(Decimal::parse("1000.00"))},
                            {"pa307", Value::numeric(Decimal::parse("50.00"))},
                            {"pa308", Value::numeric(Decimal::parse("80.00"))},
                            {"pa309", Value::numeric(Decimal::parse("1130.00"))},
                            {"pa310", Value::character("CAN")},
                            {"pa312", account(i)},
                            {"pa313", Value::numeric(Decimal::parse("600.00"))},
                            {"pa314", account(i + 7)},
                            {"pa315", Value::numeric(Decimal::parse("300.00"))},
                            {"pa316", account(i + 13)},
                            {"pa317", Value::numeric(Decimal::parse("180.00"))}});
            unit.commit();
        }
        payables::AnalysisRequest request;  // the unposted documents of every supplier
        long long rows = 0;
        const auto start = std::chrono::steady_clock::now();
        const auto bound =
            payables::pa700(session, {kCompany, "BENCH MOTORS", "1 MAIN STREET"}, request,
                            [&](db::Session& s, const std::string&, const std::string& alias) {
                                rows = s.cursor(alias).recordCount();
                            });
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%sregister_rows: %d\n", p, kRegisterRows);
        std::printf("%sreport_rows: %lld\n", p, rows);
        std::printf("%sbound: %lld\n", p, bound.value_or(0));
        std::printf("%sanalysis_s: %.2f\n", p, seconds);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
