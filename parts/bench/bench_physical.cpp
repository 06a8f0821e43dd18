// Physical inventory update speed: 100,000 counted parts of one company,
// each with two cost layers and a count in Main, updated in one pass.
// Prints the seconds of the update as `physical_update_s`; on a run with
// TORQ_TEST_PG naming a server the same follows with "pg_".
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "parts/parts_tables.h"
#include "parts/physical_inventory.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kParts = torq::testing::benchSize(100000, 1000);
const char* const kCompany = "BENCH";

std::string partNumber(long long i) {
    std::string s = std::to_string(i);
    return "P" + std::string(s.size() < 6 ? 6 - s.size() : 0, '0') + s;
}

Value whole(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = std::make_shared<db::Catalogue>();
        parts::declareTables(*catalogue);
        shell::declareCounterTables(*catalogue);
        testing::BenchInstallation bench("torq-bench-physical", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        const Value company = Value::character(kCompany);
        for (int start = 0; start < kParts; start += 20000) {
            db::Session::Transaction unit(session);
            db::Cursor& c = session.use("pt001", "fill");
            for (int i = start; i < start + 20000 && i < kParts; ++i)
                c.append({{"pt100", company},
                          {"pt101", Value::character(partNumber(i))},
                          {"pt104", Value::character("MAKE" + std::to_string(i % 20))},
                          {"pt111", whole(5)},
                          {"pt112", Value::numeric(Decimal::parse("2.000"))},
                          {"pt113", whole(5)},
                          {"pt114", Value::numeric(Decimal::parse("4.000"))},
                          {"pt121", whole(10)},
                          {"pt124", whole(10)},
                          {"pt138", Value::character("*")},
                          {"pt139", Value::character("1")},
                          {"pt140", whole(i % 13)},
                          {"pt145", whole(i + 1)}});
            session.close("fill");
            unit.commit();
        }
        const auto start = std::chrono::steady_clock::now();
        const long long updated =
            parts::updatePhysical(session, kCompany, "", Date::fromYmd(2026, 4, 30));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%sphysical_parts: %lld\n", p, updated);
        std::printf("%sphysical_update_s: %.2f\n", p, seconds);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
