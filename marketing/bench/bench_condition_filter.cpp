// Counts the customers a five-condition builder filter selects over 200,000
// customer rows, the way the search definition form counts before it sets
// the filter. Prints filter_count_ms (target 300) and the rows matched.
#include <chrono>
#include <cstdio>

#include "framework/builder_condition.h"
#include "marketing/testing/query_fixture.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

using namespace torq;

// Fills cu001 inside one transaction, turns the builder text into a parsed condition, then counts
// with it twice and times the second count. The fill commits and closes its bench_fill cursor
// before the count opens cu001 again without an alias. A refused condition ends the run with exit
// code 1 before anything is timed. The match count is printed for the reader and has no effect on
// the exit code.
int main() {
    const int kRows = torq::testing::benchSize(200000, 2000);
    marketing::testing::QueryFixture fixture;
    db::Session& session = fixture.session();
    const char* firsts[] = {"Ann", "Bo", "Carl", "Dana", "Eve"};
    const char* lasts[] = {"Smith", "Smythe", "Jones", "Brown", "Snow", "Taylor"};
    {
        db::Session::Transaction unit(session);
        db::Cursor& c = session.use("cu001", "bench_fill");
        for (int i = 0; i < kRows; ++i) {
            char vin[18];
            // "VIN" and fourteen digits make 17 characters, so with the terminator the buffer is
            // exactly full; row 42 gives VIN00000000000042.
            std::snprintf(vin, sizeof vin, "VIN%014d", i);
            c.append({{"cu100", Value::character("CUS")},
                      {"cu101", Value::character(vin)},
                      {"cu1d9", Value::character(vin)},
                      {"cu102", Value::character(firsts[i % 5])},
                      {"cu104", Value::character(lasts[i % 6])}});
        }
        unit.commit();
        session.close("bench_fill");
    }
    const QString condition =
        "UPPER(cu001.cu104) = \"SM\" AND NOT EMPTY(cu001.cu102) AND "
        "INLIST(UPPER(cu001.cu102),\"ANN\",\"BO\",\"EVE\") AND \"1\"$cu001.cu101 AND "
        "BETWEEN(cu001.cu104, \"A\", \"T\")";
    const framework::CheckedCondition read = framework::readBuilderCondition(
        condition, marketing::testing::QueryFixture::customerFields(), "cu001");
    if (!read) {
        std::fprintf(stderr, "refused: %s\n", read.error.toStdString().c_str());
        return 1;
    }
    db::Cursor& c = session.use("cu001");
    c.count(db::Condition(*read.parsed));  // warm the statement cache
    const auto start = std::chrono::steady_clock::now();
    // Building the db::Condition falls inside the timed span, while reading the condition text
    // happened before it.
    const long long met = c.count(db::Condition(*read.parsed));
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("filter_rows: %d\n", kRows);
    std::printf("filter_matched: %lld\n", met);
    std::printf("filter_count_ms: %.1f\n", ms);
    return 0;
}
