// Speed of the re-order report over 100,000 parts, each with its sales
// history, 5,000 open purchase orders of ten lines each and 20,000 parts
// lines on open repair orders: the whole run, every make, each part's
// recount written in a unit of its own, then the list. Prints reorder_s and
// reorder_parts_per_s on SQLite, then, with TORQ_TEST_PG naming a server,
// the same with "pg_". Targets: 3,000 parts a second, 10 s.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "parts/bench/bench_fill.h"
#include "parts/part54.h"
#include "parts/stock.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"

namespace {

using namespace torq;
using parts::bench::appendMany;
using parts::bench::partNumber;
using parts::bench::text;
using parts::bench::whole;

const int kParts = torq::testing::benchSize(100000, 500);
const int kOrders = torq::testing::benchSize(5000, 25);
constexpr int kLinesPerOrder = 10;
const int kDocuments = torq::testing::benchSize(2000, 10);
const int kRepairLines = torq::testing::benchSize(20000, 100);
const char* const kCompany = "BENCH";

void fill(db::Session& session) {
    const Value company = text(kCompany);
    appendMany(session, "pt001", kParts, [&](int i, const auto& set) {
        set("pt100", company);
        set("pt101", text(partNumber(i)));
        set("pt102", text("DESCRIPTION OF PART " + std::to_string(i)));
        set("pt103", text("EA"));
        set("pt104", text("MAKE" + std::to_string(i % 20)));
        set("pt111", whole(i % 12));
        set("pt112", Value::numeric(Decimal::fromScaled(2500, 3)));
        set("pt121", whole(i % 12));
        set("pt124", whole(i % 12));  // available, as the postings keep it
        set("pt128", whole(i % 7));
        set("pt129", whole(i % 7 + 6));
        set("pt130", whole(i % 3 == 0 ? 4 : 0));
        set("pt194", Value::logical(i % 50 == 0));
    });
    appendMany(session, "pt002", kParts, [&](int i, const auto& set) {
        set("pt200", company);
        set("pt201", text(partNumber(i)));
        for (int m = 1; m <= 12; ++m) {
            set(parts::salesQuantityField(m, 0).c_str(), whole((i + m) % 4));
            set(parts::salesQuantityField(m, 1).c_str(), whole((i * m) % 5));
        }
    });
    appendMany(session, "po001", kOrders, [&](int o, const auto& set) {
        set("po100", company);
        set("po101", text(std::to_string(1000000 + o)));
        set("po133", text(o % 10 == 0 ? "H" : " "));
        set("po159", text(o % 4 == 0 ? "ALT-1" : "Main"));
    });
    appendMany(session, "po002", kOrders * kLinesPerOrder, [&](int l, const auto& set) {
        set("po200", company);
        set("po201", text(std::to_string(1000000 + l / kLinesPerOrder)));
        set("po202", whole(l % kLinesPerOrder + 1));
        set("po203", text(partNumber((l * 7919LL) % kParts)));
        set("po206", whole(10));
        set("po207", whole(l % 3 == 0 ? 4 : 0));
        set("po208", whole(l % 3 == 0 ? 6 : 0));
    });
    appendMany(session, "oe001", kDocuments, [&](int d, const auto& set) {
        set("oe100", company);
        set("oe101", text(std::to_string(2000000 + d)));
        set("oe146", text(d % 10 == 0 ? "CR" : "RO"));
        set("oe1d9", text(d % 5 == 0 ? "ALT-1" : ""));
    });
    appendMany(session, "oe003", kRepairLines, [&](int l, const auto& set) {
        set("oe300", company);
        set("oe301", text(std::to_string(2000000 + l % kDocuments)));
        set("oe304", text(partNumber((l * 104729LL) % kParts)));
        set("oe307", Value::numeric(Decimal::fromInt(1 + l % 3)));
    });
}

bool run(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-reorder", backend,
                                     testing::benchCompanyCatalogue());
    db::Session& session = bench.session;
    fill(session);

    parts::ReorderRequest request;
    request.company = kCompany;
    request.heading = {"BENCH MOTORS", "1 MAIN ST"};
    request.make = " ";
    request.today = Date::fromYmd(2026, 3, 15);
    const auto start = std::chrono::steady_clock::now();
    const parts::ReportRun done = parts::part54(session, request);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%sreorder_listed: %lld\n", p, done.rows);
    std::printf("%sreorder_s: %.2f\n", p, seconds);
    std::printf("%sreorder_parts_per_s: %.0f\n", p, seconds > 0 ? kParts / seconds : 0.0);
    std::fflush(stdout);
    return !done.stopped;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(run);
}
