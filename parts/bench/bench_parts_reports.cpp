// Speed of the inventory value reports over 200,000 parts of two
// companies, each part with its receipts-history row: the extended
// inventory value (default format, every item, Main) and the aged
// inventory value (every item) of one company's 100,000 parts, each timed
// from the scan to the last page of its PDF. Prints extended_value_s,
// extended_value_rows_per_s, aged_value_s and aged_value_rows_per_s on
// SQLite, then, with TORQ_TEST_PG naming a server, the same with "pg_".
// Targets: 15,000 rows a second, 10 s each.
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "parts/bench/bench_fill.h"
#include "parts/part64.h"
#include "parts/part65.h"
#include "parts/parts_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/bench_backends.h"
#include "program_paths.h"
#include "shell/counters.h"

namespace {

using namespace torq;
using parts::bench::appendMany;
using parts::bench::partNumber;
using parts::bench::text;
using parts::bench::whole;

const int kParts = torq::testing::benchSize(100000, 500);  // per company
const char* const kCompanies[] = {"BENCH", "OTHER"};

void fillCompany(db::Session& session, const char* company) {
    const Value code = Value::character(company);
    appendMany(session, "pt001", kParts, [&](int i, const auto& set) {
        set("pt100", code);
        set("pt101", Value::character(partNumber(i)));
        set("pt102", Value::character("DESCRIPTION OF PART " + std::to_string(i)));
        set("pt103", Value::character("EA"));
        set("pt104", Value::character("MAKE" + std::to_string(i % 20)));
        set("pt105", Value::character("CLASS" + std::to_string(i % 7)));
        set("pt106", Value::character("STANDARD"));
        set("pt107", Value::numeric(Decimal::fromScaled(1000 + i % 5000, 2)));
        set("pt108", Value::numeric(Decimal::fromScaled(800 + i % 4000, 2)));
        set("pt111", whole(5));
        set("pt112", Value::numeric(Decimal::fromScaled(2000 + i % 3000, 3)));
        set("pt113", whole(i % 9));
        set("pt114", Value::numeric(Decimal::fromScaled(2500 + i % 3000, 3)));
        set("pt121", whole(5 + i % 9 - i % 4));
        set("pt163", whole(i % 4));
        set("pt125", Value::character(i % 3 ? "A" + std::to_string(i % 97) : ""));
        set("pt134", Value::date(Date::fromYmd(2025, 1 + i % 12, 1 + i % 28)));
        set("pt135", Value::date(Date::fromYmd(2025, 1 + i % 12, 1 + i % 28)));
    });
    appendMany(session, "pt003", kParts, [&](int i, const auto& set) {
        set("pt300", code);
        set("pt301", Value::character(partNumber(i)));
        set(parts::receiptsQuantityField(1 + i % 12, 0).c_str(), whole(2));
        set(parts::receiptsQuantityField(1 + i % 12, 1).c_str(), whole(3));
        set(parts::receiptsQuantityField(1 + (i + 5) % 12, 1).c_str(), whole(i % 5));
    });
}

// Seconds from the report's scan to its PDF's last page, and its rows.
struct Timed {
    double seconds = 0;
    long long rows = 0;
};

Timed timeReport(db::Session& session, const std::function<parts::ReportRun()>& run) {
    const report::LayoutStore layouts({std::filesystem::path(TORQ_BUILD_DATA_DIR) / "output"});
    const std::string pdf =
        (std::filesystem::temp_directory_path() / "torq-bench-parts-reports.pdf").string();
    const auto start = std::chrono::steady_clock::now();
    const parts::ReportRun done = run();
    {
        const report::Layout layout = layouts.load(done.layout);
        report::SessionData rows(session, done.detail);
        report::renderPdf(layout, rows, pdf);
    }
    Timed timed;
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timed.rows = done.rows;
    std::error_code ignored;
    std::filesystem::remove(pdf, ignored);
    return timed;
}

void print(const char* p, const char* name, const Timed& t) {
    std::printf("%s%s_rows: %lld\n", p, name, t.rows);
    std::printf("%s%s_s: %.2f\n", p, name, t.seconds);
    std::printf("%s%s_rows_per_s: %.0f\n", p, name, t.seconds > 0 ? t.rows / t.seconds : 0.0);
    std::fflush(stdout);
}

bool run(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    parts::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-parts-reports", backend, catalogue);
    db::Session& session = bench.session;
    for (const char* company : kCompanies) fillCompany(session, company);

    parts::ExtendedRequest request;
    request.company = kCompanies[0];
    request.heading = {"BENCH MOTORS", "1 MAIN ST"};
    request.make = " ";
    request.items = {true, true};
    request.today = Date::fromYmd(2026, 3, 15);
    const Timed extended = timeReport(session, [&] { return parts::part65(session, request); });
    print(p, "extended_value", extended);
    const Timed aged = timeReport(session, [&] { return parts::part64(session, request); });
    print(p, "aged_value", aged);
    return extended.rows == kParts && aged.rows == kParts;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(run);
}
