// The dealer-system service import over a large company: 200,000
// customers and 500,000 repair-order history headers on file, then a
// reference service file of 40,000 repair orders on 100,000 lines (two or
// three lines each), every change of address answered No. TORQ_BENCH_ROWS
// sets the repair orders (the company keeps five times as many customers
// and 12.5 times as many history headers). Prints service_import_ros,
// service_import_s (aim 10 s) and service_import_ros_per_s (target 300),
// then with TORQ_TEST_PG naming a server the same with "pg_".
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "import/dealer_import_runs.h"
#include "import/service_pipeline.h"
#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"

namespace {

using namespace torq;

int repairOrders() {
    const char* rows = std::getenv("TORQ_BENCH_ROWS");
    return rows && std::atoi(rows) > 0 ? std::atoi(rows) : torq::testing::benchSize(40000, 80);
}
const int kRepairOrders = repairOrders();
const int kCustomers = 5 * kRepairOrders;
const int kHistory = kRepairOrders * 25 / 2;
const char* const kCompany = "BENCH";

std::string digits(long long n, size_t width) {
    std::string s = std::to_string(n);
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Appends `count` rows of `table`, each its declared empty values with
// `fill` setting some, 5,000 a write.
template <typename Fill>
void appendRows(db::Session& session, const char* table, int count, Fill fill) {
    db::Cursor& c = session.use(table, std::string("bench_") + table);
    const db::TableDecl& decl = c.structure();
    const auto at = [&](const char* f) { return size_t(decl.fieldIndex(f)); };
    std::vector<std::vector<Value>> rows;
    for (int i = 0; i < count; ++i) {
        std::vector<Value> row;
        for (const db::FieldDecl& f : decl.fields) row.push_back(Value::empty(f.type));
        fill(i, row, at);
        rows.push_back(std::move(row));
        if (rows.size() >= 5000) {
            c.appendRows(rows);
            rows.clear();
        }
    }
    if (!rows.empty()) c.appendRows(rows);
    session.close(std::string("bench_") + table);
}

bool report(const char* prefix, const char* backend) {
    torq::testing::BenchInstallation run("bench-dealer-service", backend,
                                         torq::testing::benchCompanyCatalogue());
    db::Session& session = run.session;
    // Customers with vehicles of their own, none of them the file's (the
    // file's VINs begin "2RS"), and closed repair orders of those vehicles
    // numbered below the file's.
    appendRows(session, "cu001", kCustomers, [](int i, std::vector<Value>& row, auto at) {
        row[at("cu100")] = Value::character(kCompany);
        row[at("cu1d9")] = Value::character("S-" + digits(1000000 + i, 7));
        row[at("cu101")] = Value::character("2HG" + digits(i, 14));
        row[at("cu102")] = Value::character("FIRST");
        row[at("cu104")] = Value::character("LAST " + std::to_string(i % 1000));
        row[at("cu106")] = Value::character(std::to_string(i) + " MAIN ST");
        row[at("cu108")] = Value::character("MONTREAL");
        row[at("cu111")] = Value::character("H3B 1A1");
    });
    appendRows(session, "oe001h", kHistory, [](int i, std::vector<Value>& row, auto at) {
        row[at("oe100")] = Value::character(kCompany);
        row[at("oe101")] = Value::character(digits(100000 + i, 7));
        row[at("oe154")] = Value::character("S-" + digits(1000000 + i % kCustomers, 7));
        row[at("oe146")] = Value::character("RO");
    });
    {
        db::Cursor& bc001 = session.use("bc001", "bench_bc001");
        bc001.append({{"bc100", Value::character(kCompany)},
                      {"bc101", Value::character("001")},
                      {"bc102", Value::numeric(Decimal::fromInt(1000000 + kCustomers))}});
        session.close("bench_bc001");
    }
    // Two or three lines a repair order: 100,000 lines at full size.
    const auto file = run.root() / "service.csv";
    const long long third = kRepairOrders / 2;
    import::writeReferenceServiceFile(file, kRepairOrders - third, 7000000, 2);
    {
        const auto more = run.root() / "more.csv";
        import::writeReferenceServiceFile(more, third, 7000000 + kRepairOrders - third, 3);
        // The second part without its header line, after the first.
        std::FILE* in = std::fopen(more.c_str(), "rb");
        std::FILE* out = std::fopen(file.c_str(), "ab");
        if (!in || !out) return false;
        int c;
        while ((c = std::fgetc(in)) != EOF && c != '\n') {
        }
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, n, out);
        std::fclose(in);
        std::fclose(out);
    }

    import::ServiceImportRequest request;
    request.company = kCompany;
    request.country = "CAN";
    request.user = "BENCH";
    request.today = Date::fromYmd(2024, 4, 15);
    framework::RunProgress quiet;
    const db::backend::RoundTrips before = db::backend::roundTrips();
    const auto started = std::chrono::steady_clock::now();
    const import::ServiceFileResult imported =
        import::importServiceFile(session, import::importfile02Member(), file, request, quiet);
    const double importSeconds = seconds(started);
    const db::backend::RoundTrips after = db::backend::roundTrips();
    if (!imported.staged.ok() || imported.imported.repairOrders != kRepairOrders) {
        std::fprintf(stderr, "the import read %lld of %d repair orders: %s\n",
                     imported.imported.repairOrders, kRepairOrders,
                     imported.imported.note().c_str());
        return false;
    }
    std::printf("%sservice_import_ros: %d\n", prefix, kRepairOrders);
    std::printf("%sservice_import_imported: %lld\n", prefix, imported.imported.imported);
    std::printf("%sservice_import_new_customers: %lld\n", prefix, imported.imported.newCustomers);
    std::printf("%sservice_import_s: %.2f\n", prefix, importSeconds);
    std::printf("%sservice_import_ros_per_s: %.0f\n", prefix, kRepairOrders / importSeconds);
    const auto perRo = [&](std::uint64_t a, std::uint64_t b) {
        return double(a - b) / kRepairOrders;
    };
    std::printf("%sservice_import_trips_per_ro: %.1f statements, %.1f savepoints, %.1f locks\n",
                prefix, perRo(after.statements, before.statements),
                perRo(after.savepoints, before.savepoints), perRo(after.locks, before.locks));
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
