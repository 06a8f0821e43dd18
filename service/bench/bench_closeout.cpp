// Close-out speed: 10,000 closed and posted repair orders of the previous
// year, ten lines each (four labour, four parts, two product lines), moved
// one by one from the history tables into the archive set of their year,
// each document its own unit of work. Prints documents moved per second; on
// a run with TORQ_TEST_PG naming a server the same follows with "pg_". The
// server's statistics of the filled tables are gathered before the moves, as
// its autovacuum does for tables in use: a freshly filled table without them
// is planned as if it were empty.
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"
#include "service/oe100.h"
#include "service/repair_orders.h"
#include "service/service_tables.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;
using Clock = std::chrono::steady_clock;

const int kDocuments = torq::testing::benchSize(10000, 100);
constexpr int kCurrentYear = 2024;
const char* const kCompany = "BENCH";

Value text(const std::string& s) {
    return Value::character(s);
}
Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
Value cents(long long c) {
    return Value::numeric(Decimal::fromScaled(c, 2));
}

void fill(db::Session& session) {
    db::Cursor& header = session.use("oe001h");
    db::Cursor& labour = session.use("oe002h");
    db::Cursor& parts = session.use("oe003h");
    db::Cursor& products = session.use("oe004h");
    for (int d = 1; d <= kDocuments; d += 500) {
        db::Session::Transaction unit(session);
        for (int n = d; n < d + 500 && n <= kDocuments; ++n) {
            const std::string number = service::documentNumber(std::to_string(n));
            header.append({{"oe100", text(kCompany)},
                           {"oe101", text(number)},
                           {"oe146", text("RO")},
                           {"oe147", text("H")},
                           {"oe185", text("*")},
                           {"oe102", Value::date(Date::fromYmd(2023, 1 + n % 12, 1))},
                           {"oe132", Value::date(Date::fromYmd(2023, 1 + n % 12, 2 + n % 27))},
                           {"oe104", text("FIRST")},
                           {"oe106", text("LAST " + std::to_string(n % 300))},
                           {"oe154", text("C" + std::to_string(n % 700))},
                           {"oe103", text("1HGCM82633A" + std::to_string(100000 + n))},
                           {"oe150", cents(10000 + n)},
                           {"oe151", cents(5000 + n)},
                           {"oe148", Value::memo("CUSTOMER WAITING")}});
            for (int i = 1; i <= 4; ++i) {
                labour.append({{"oe200", text(kCompany)},
                               {"oe201", text(number)},
                               {"oe202", whole(i)},
                               {"oe203", text("OP" + std::to_string(i * 7))},
                               {"oe204", text("LABOUR OPERATION")},
                               {"oe205", cents(4000 + i)},
                               {"oe206", cents(100)},
                               {"oe211", text("T" + std::to_string(n % 9))}});
                parts.append({{"oe300", text(kCompany)},
                              {"oe301", text(number)},
                              {"oe302", whole(1 + i / 3)},
                              {"oe303", whole(i)},
                              {"oe304", text("PART-" + std::to_string((n * 7 + i) % 5000))},
                              {"oe305", text("PART DESCRIPTION")},
                              {"oe307", whole(i)},
                              {"oe308", cents(1999)}});
            }
            for (int i = 1; i <= 2; ++i)
                products.append({{"oe400", text(kCompany)},
                                 {"oe401", text(number)},
                                 {"oe402", whole(i)},
                                 {"oe404", text("ITEM-" + std::to_string((n + i) % 900))},
                                 {"oe407", whole(1)},
                                 {"oe408", cents(899)}});
        }
        unit.commit();
    }
    for (const char* alias : {"oe001h", "oe002h", "oe003h", "oe004h"}) session.close(alias);
}

// Gathers the server's statistics of the tables in `schema`.
void analyse(const db::DatabaseOptions& options, const std::string& schema) {
    PGconn* c = PQconnectdb(std::getenv("TORQ_TEST_PG"));
    for (const char* table : {"oe001h", "oe002h", "oe003h", "oe004h"}) {
        char* name = PQescapeIdentifier(c, schema.c_str(), schema.size());
        PQclear(PQexec(c, ("ANALYZE " + std::string(name) + "." + table).c_str()));
        PQfreemem(name);
    }
    PQfinish(c);
}

// Moves every document to the 2023 set; returns documents per second, or -1
// when a document did not move.
double run(const std::string& backend, const std::string& prefix) {
    auto catalogue = std::make_shared<db::Catalogue>();
    service::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    double perSecond = -1;
    {
        testing::BenchInstallation bench("torq-bench-closeout", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        fill(session);
        if (backend == "postgres")
            analyse(torq::testing::databaseOptions(bench.root(), true, backend),
                    location.companyDatabase()->serverSchema());
        service::CloseOut closeOut(session, {kCompany, kCurrentYear});
        const auto start = Clock::now();
        int moved = 0;
        for (int n = 1; n <= kDocuments; ++n)
            moved +=
                closeOut.run(std::to_string(n), 2023).outcome == service::CloseOutOutcome::Moved;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (moved == kDocuments) perSecond = kDocuments / seconds;
        std::printf("%scloseout_seconds: %.2f\n", prefix.c_str(), seconds);
    }
    return perSecond;
}

}  // namespace

int main() {
    const double sqlite = run("sqlite", "");
    std::printf("closeout_docs_per_s: %.0f\n", sqlite);
    if (const char* pg = std::getenv("TORQ_TEST_PG"); pg && *pg) {
        const double server = run("postgres", "pg_");
        std::printf("pg_closeout_docs_per_s: %.0f\n", server);
    }
    return sqlite > 0 ? 0 : 1;
}
