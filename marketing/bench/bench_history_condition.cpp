// Counts the customers a two-condition marketing search selects when one
// condition is on the vehicle history: 200,000 customers with five history
// rows each (1,000,000), the search "Last Name Is Equal To Smith" and
// "Event Type Is Equal To APP", the way the search definition form runs it.
// Prints history_condition_count_ms (target 500) and the customers matched,
// then with TORQ_TEST_PG naming a server the same with "pg_".
#include <chrono>
#include <cstdio>

#include "framework/condition_builder.h"
#include "marketing/customer_search.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"

using namespace torq;

namespace {

const int kCustomers = torq::testing::benchSize(200000, 500);
constexpr int kRowsPerVehicle = 5;

framework::SearchField field(const char* table, const char* name) {
    framework::SearchField f;
    f.table = QString::fromLatin1(table);
    f.field = QString::fromLatin1(name);
    f.type = QStringLiteral("C");
    return f;
}

bool report(const char* prefix, const char* backend) {
    torq::testing::BenchInstallation run("bench-history-condition", backend,
                                         torq::testing::benchCompanyCatalogue());
    db::Session& session = run.session;
    const char* lasts[] = {"Smith", "Jones", "Brown", "Snow"};
    const char* types[] = {"SRV", "APP", "REM", "THK", "LET", "BOK", "SRV", "SRV"};
    {
        db::Session::Transaction unit(session);
        db::Cursor& c = session.use("cu001", "bench_cu");
        db::Cursor& h = session.use("hi001", "bench_hi");
        for (int i = 0; i < kCustomers; ++i) {
            char vin[18];
            std::snprintf(vin, sizeof vin, "VIN%014d", i);
            c.append({{"cu100", Value::character("BENCH")},
                      {"cu101", Value::character(vin)},
                      {"cu104", Value::character(lasts[i % 4])}});
            for (int r = 0; r < kRowsPerVehicle; ++r)
                h.append({{"hi100", Value::character("BENCH")},
                          {"hi101", Value::character(vin)},
                          {"hi102", Value::numeric(Decimal::fromInt(r + 1))},
                          // One vehicle in seven has an appointment among its rows.
                          {"hi106", Value::character(types[(i % 7 == 0 && r == 2)
                                                               ? 1
                                                               : (i + r) % 8 == 1 ? 0 : (i + r) % 8])}});
        }
        unit.commit();
        session.close("bench_cu");
        session.close("bench_hi");
    }
    const QList<framework::SearchField> offered = {field("cu001", "cu104"),
                                                   field("hi001", "hi106")};
    const QString condition =
        QStringLiteral("UPPER(cu001.cu104) = \"SMITH\" AND hi001.hi106 = \"APP\"");
    marketing::runCustomerSearch(session, condition, offered);  // warm the statements
    long long met = 0;
    const double ms = torq::testing::medianMs(3, [&](int) {
        const marketing::SearchRun r = marketing::runCustomerSearch(session, condition, offered);
        met = static_cast<long long>(r.customers.size());
    });
    std::printf("%shistory_condition_customers: %d\n", prefix, kCustomers);
    std::printf("%shistory_condition_rows: %d\n", prefix, kCustomers * kRowsPerVehicle);
    std::printf("%shistory_condition_matched: %lld\n", prefix, met);
    std::printf("%shistory_condition_count_ms: %.1f\n", prefix, ms);
    return met > 0;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
