// Benchmark of the conditions the utility commands count and purge by:
// the milliseconds to count a checked condition on an unindexed field of
// 200,000 rows (filter_count_ms), and the rows per second a purge deletes
// when 10,000 rows meet its condition (purge_rows_per_s). Prints "key:
// value" lines, on SQLite and, when TORQ_TEST_PG names a server, as "pg_".
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/query_conditions.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"

using namespace torq;
namespace fs = std::filesystem;

namespace {

// Fills one table, then times two conditions that go through checkCondition as a user's would.
// report builds its own installation for a backend, seeds it, takes the fastest of several counts
// and afterwards times a single purge. The order matters, because the purge removes rows the
// counts would otherwise have read. Each printed key starts with the prefix report is given, and
// main returns what reportOnEachBackend makes of the runs.
const int kRows = torq::testing::benchSize(200000, 2000);

// The count is repeated and the fastest run reported, so that one disturbed run does not spoil the
// figure.
constexpr int kCounts = 5;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = std::make_shared<db::Catalogue>();
        using F = db::FieldDecl;
        catalogue->declare(
            db::DatabaseKind::Company,
            {"bq001",
             {F::character("bq100", 8), F::character("bq101", 20), F::integer("bq102")},
             {{"BQ100", "bq100"}}});
        testing::BenchInstallation bench("torq-bench-filter", backend, catalogue, "COMPANY");
        db::Location& location = bench.location;
        db::Session session(location);
        {
            // All rows go in under one transaction, committed before the seed cursor closes; the
            // seeding is not timed.
            db::Session::Transaction unit(session);
            db::Cursor& seed = session.use("bq001", "seed");
            // With 200,000 rows, every twentieth gives 10,000 rows to purge, and bq102 equals 7 in
            // 200 rows. Those 200 are never multiples of 20, so they all hold "keep" and also meet
            // the "ee" half of the counted condition.
            for (int i = 0; i < kRows; ++i)
                seed.append({{"bq100", Value::character(std::to_string(i))},
                             {"bq101", Value::character(i % 20 == 0 ? "PURGE ME" : "keep")},
                             {"bq102", Value::integer(i % 1000)}});
            unit.commit();
            session.close("seed");
        }
        db::Cursor& rows = session.use("bq001");
        const framework::CheckedCondition counted =
            framework::checkCondition("bq102 == 7 AND \"ee\" $ bq101", rows);
        if (!counted) return false;
        // Starts above any likely time, so the first run replaces it.
        double best = 1e9;
        long long met = 0;
        for (int i = 0; i < kCounts; ++i) {
            const auto start = std::chrono::steady_clock::now();
            met = rows.count(db::Condition(*counted.parsed));
            best = std::min(best, msSince(start));
        }
        const framework::CheckedCondition purged =
            framework::checkCondition("bq101 == \"PURGE ME\"", rows);
        if (!purged) return false;
        // Counted before the clock starts, since purgeRows takes the expected number and the count
        // must not weigh on the purge time.
        const long long expected = rows.count(db::Condition(*purged.parsed));
        const auto start = std::chrono::steady_clock::now();
        const framework::PurgeOutcome outcome =
            framework::purgeRows(rows, *purged.parsed, expected);
        const double seconds = msSince(start) / 1000.0;
        std::printf("%sfilter_rows: %d\n", p, kRows);
        std::printf("%sfilter_count_ms: %.1f\n", p, best);
        std::printf("%sfilter_count_met: %lld\n", p, met);
        std::printf("%spurge_rows: %lld\n", p, outcome.deleted);
        // Guards the division when the clock shows no time passed.
        std::printf("%spurge_rows_per_s: %.0f\n", p,
                    seconds > 0 ? double(outcome.deleted) / seconds : 0.0);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
