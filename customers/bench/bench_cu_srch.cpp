// Speed of the customer look-up search over 1,000,000 customer records of
// one company (10,000 last names of 100 records each, a deal record for
// every tenth): prints the median milliseconds of a last-name prefix search
// listing 100 rows in the account and in the sales family, and of a
// V.I.N. (8-Digits) search, and of the service look-up's main last-name
// search in "SERVICE_EDIT", on SQLite; then, with TORQ_TEST_PG naming a
// server, the same figures with the prefix "pg_".
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "customers/customer_search.h"
#include "customers/customer_tables.h"
#include "customers/service_search.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kCustomers = torq::testing::benchSize(1000000, 5000);
const int kNames = torq::testing::benchSize(10000, 100);
constexpr int kRuns = 21;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

std::string lastName(int i) {
    return "NAME" + digits(i % kNames, 4);
}
std::string vin(int i) {
    return "1BENCH000" + digits(i, 8);
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = std::make_shared<db::Catalogue>();
        customers::declareTables(*catalogue);
        testing::BenchInstallation bench("torq-bench-cu-srch", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        {
            db::Session::Transaction unit(session);
            db::Cursor& c = session.use("cu001");
            db::Cursor& deals = session.use("cu002");
            const Value company = Value::character(kCompany);
            const Date base = Date::fromYmd(2024, 1, 1);
            for (int i = 0; i < kCustomers; ++i) {
                const std::string number = "S-" + digits(i, 7);
                c.append({{"cu100", company},
                          {"cu101", Value::character(vin(i))},
                          {"cu1d9", Value::character(number)},
                          {"cu102", Value::character("FIRST" + digits(i % 977, 3))},
                          {"cu104", Value::character(lastName(i))},
                          {"cu106", Value::character(digits(i, 6) + " MAIN STREET")},
                          {"cu145", Value::numeric(Decimal::fromInt(2000 + i % 25))},
                          {"cu146", Value::character("MAKE" + digits(i % 40, 2))},
                          {"cu147", Value::character("MODEL" + digits(i % 300, 3))},
                          {"cu171", Value::character("SP" + digits(i % 30, 2))},
                          {"cu175", Value::date(base.addDays(i % 365))}});
                if (i % 10 == 0)
                    deals.append({{"cu200", company},
                                  {"cu201", Value::character(number)},
                                  {"cu2h1", Value::logical(i % 20 == 0)}});
            }
            unit.commit();
        }
        customers::SearchContext context;
        context.company = kCompany;
        context.dealerType = "NV";
        context.userId = "BENCH";
        size_t accountRows = 0, salesRows = 0, vinRows = 0;
        const auto nameSearch = [&](const char* mode, size_t& rows) {
            return torq::testing::medianMs(kRuns, [&](int run) {
                customers::SearchRequest request;
                request.mode = mode;
                request.key = customers::SearchKey::Last;
                request.text = lastName(run * 457 + 11).substr(0, 8);
                rows = customers::searchCustomers(session, context, request).main.size();
            });
        };
        const double account = nameSearch("AR-RECEIPT", accountRows);
        const double sales = nameSearch("SALESEDIT", salesRows);
        const double vin8 = torq::testing::medianMs(kRuns, [&](int run) {
            customers::SearchRequest request;
            request.mode = "AR-RECEIPT";
            request.key = customers::SearchKey::Vin8;
            request.text = vin(run * 40009 + 7).substr(9, 8);
            vinRows = customers::searchCustomers(session, context, request).main.size();
        });
        size_t serviceRows = 0;
        customers::ServiceSearchContext serviceContext;
        serviceContext.company = kCompany;
        serviceContext.dealerType = "NV";
        serviceContext.userId = "BENCH";
        const double service = torq::testing::medianMs(kRuns, [&](int run) {
            customers::ServiceSearchRequest request;
            request.key = customers::SearchKey::Last;
            request.text = lastName(run * 457 + 11).substr(0, 8);
            request.kinds = {true, false, false};  // "SERVICE_EDIT": Service only
            serviceRows =
                customers::searchServiceCustomers(session, serviceContext, request).rows.size();
        });
        std::printf("%scustomers: %d\n", p, kCustomers);
        std::printf("%sprefix_rows_account: %zu\n", p, accountRows);
        std::printf("%sprefix_rows_sales: %zu\n", p, salesRows);
        std::printf("%svin8_rows: %zu\n", p, vinRows);
        std::printf("%scu_srch_prefix_ms_account: %.1f\n", p, account);
        std::printf("%scu_srch_prefix_ms_sales: %.1f\n", p, sales);
        std::printf("%scu_srch_prefix_ms: %.1f\n", p, std::max(account, sales));
        std::printf("%scu_srch_vin8_ms: %.1f\n", p, vin8);
        std::printf("%scu_srch2_prefix_rows: %zu\n", p, serviceRows);
        std::printf("%scu_srch2_prefix_ms: %.1f\n", p, service);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
