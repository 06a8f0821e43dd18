// Parts look-up speed on a large parts file: 500,000 parts and 200,000 open
// repair-order parts lines counted as used. Prints the median milliseconds of
// a part-number prefix search listing 100 parts, each with its available
// quantity (two index searches per part), and of an "ALL" description search
// over every part of the company: its first screenful as the look-up shows
// it (partsrch_all_ms) and its whole list (partsrch_all_full_ms); on a run with TORQ_TEST_PG naming
// a server the same follows with "pg_".
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "parts/lookup.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "service/service_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kParts = torq::testing::benchSize(500000, 5000);
const int kLines = torq::testing::benchSize(200000, 2000);
constexpr int kRuns = 7;
// The rows the look-up's grid reads as it opens.
constexpr size_t kScreenful = 64;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

std::string partNumber(long long i) {
    return "P" + digits(i, 6);
}

// Gathers the server's statistics of the filled tables, as its autovacuum
// does for tables in use: a freshly filled table without them is planned as
// if it were empty.
void analyse(const std::string& schema) {
    PGconn* c = PQconnectdb(std::getenv("TORQ_TEST_PG"));
    for (const char* table : {"pt001", "oe003", "oe004"}) {
        char* name = PQescapeIdentifier(c, schema.c_str(), schema.size());
        PQclear(PQexec(c, ("ANALYZE " + std::string(name) + "." + table).c_str()));
        PQfreemem(name);
    }
    PQfinish(c);
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-partsrch", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        const Value company = Value::character(kCompany);
        const char* const words[] = {"BRAKE", "FILTER", "GASKET", "PUMP", "SENSOR", "BELT"};
        for (int start = 0; start < kParts; start += 50000) {
            db::Session::Transaction unit(session);
            db::Cursor& c = session.use("pt001", "fill");
            for (int i = start; i < start + 50000 && i < kParts; ++i)
                c.append({{"pt100", company},
                          {"pt101", Value::character(partNumber(i))},
                          {"pt102", Value::character(std::string(words[i % 6]) + " ASSEMBLY " +
                                                     digits(i % 9973, 4))},
                          {"pt104", Value::character("MAKE" + digits(i % 20, 2))},
                          {"pt106", Value::character("STANDARD")},
                          {"pt111", Value::numeric(Decimal::fromInt(i % 50))},
                          {"pt121", Value::numeric(Decimal::fromInt(i % 50))}});
            session.close("fill");
            unit.commit();
        }
        {
            db::Session::Transaction unit(session);
            db::Cursor& lines = session.use("oe003", "fill");
            for (int i = 0; i < kLines; ++i)
                lines.append({{"oe300", company},
                              {"oe301", Value::character(digits(i / 10, 7))},
                              {"oe302", Value::numeric(Decimal::fromInt(1))},
                              {"oe303", Value::numeric(Decimal::fromInt(i % 10 + 1))},
                              {"oe304", Value::character(partNumber((i * 7LL) % kParts))},
                              {"oe307", Value::numeric(Decimal::fromInt(1 + i % 3))},
                              {"oe321", Value::logical(true)}});
            session.close("fill");
            unit.commit();
        }
        if (std::string(backend) == "postgres") analyse(location.companyDatabase()->serverSchema());
        size_t prefixRows = 0, allRows = 0;
        const double prefix = testing::medianMs(kRuns, [&](int run) {
            parts::PartSearch search;
            search.company = kCompany;
            search.option = parts::SearchOption::PartNumber;
            search.key = "P" + digits(100 + run * 37, 4);  // 100 part numbers
            prefixRows = parts::searchParts(session, search).size();
        });
        const auto anySearch = [](int run) {
            parts::PartSearch search;
            search.company = kCompany;
            search.option = parts::SearchOption::Description;
            search.anyMatch = true;
            search.key = "assembly " + digits(1000 + run, 4);
            return search;
        };
        size_t screenRows = 0;
        const double any = testing::medianMs(kRuns, [&](int run) {
            parts::PartSearchRows found(session, anySearch(run));
            screenRows = found.rows(0, kScreenful).size();
        });
        const double anyFull = testing::medianMs(
            3, [&](int run) { allRows = parts::searchParts(session, anySearch(run)).size(); });
        std::printf("%sparts: %d\n", p, kParts);
        std::printf("%sopen_lines: %d\n", p, kLines);
        std::printf("%spartsrch_prefix_rows: %zu\n", p, prefixRows);
        std::printf("%spartsrch_prefix_ms: %.1f\n", p, prefix);
        std::printf("%spartsrch_all_rows: %zu\n", p, allRows);
        std::printf("%spartsrch_all_screen_rows: %zu\n", p, screenRows);
        std::printf("%spartsrch_all_ms: %.1f\n", p, any);
        std::printf("%spartsrch_all_full_ms: %.1f\n", p, anyFull);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
