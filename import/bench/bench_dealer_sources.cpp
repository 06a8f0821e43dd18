// The other dealer systems' files over a company with customers on file:
// the two-file service export of 30,000 repair orders and 100,000 line
// rows, a repair order's rows apart in the line file, a third of the
// vehicles already customers. TORQ_BENCH_ROWS sets the repair orders (the
// line rows stay ten to three of them). Prints two_file_service_ros,
// two_file_service_lines, two_file_service_s and
// two_file_service_ros_per_s (target 300 a second; aim 10 s), then with
// TORQ_TEST_PG naming a server the same with "pg_".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "import/dealer_source_runs.h"
#include "import/service_pipeline.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"

namespace {

using namespace torq;

long long repairOrders() {
    const char* rows = std::getenv("TORQ_BENCH_ROWS");
    return rows && std::atoll(rows) > 0 ? std::atoll(rows) : torq::testing::benchSize(30000, 200);
}
const long long kRepairOrders = repairOrders();
const long long kLines = kRepairOrders * 10 / 3;
constexpr long long kFirstRo = 100000;
const char* const kCompany = "BENCH";

std::string digits(long long n, size_t width) {
    std::string s = std::to_string(n);
    return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

bool report(const char* prefix, const char* backend) {
    torq::testing::BenchInstallation run("bench-dealer-sources", backend,
                                         torq::testing::benchCompanyCatalogue());
    db::Session& session = run.session;
    {
        // Every third repair order's vehicle is a customer's, as the
        // reference files' VINs are made.
        db::Cursor& cu001 = session.use("cu001", "bench_cu001");
        const db::TableDecl& decl = cu001.structure();
        const auto at = [&](const char* f) { return size_t(decl.fieldIndex(f)); };
        std::vector<std::vector<Value>> rows;
        for (long long i = 0; i < kRepairOrders; i += 3) {
            std::vector<Value> row;
            for (const db::FieldDecl& f : decl.fields) row.push_back(Value::empty(f.type));
            row[at("cu100")] = Value::character(kCompany);
            row[at("cu1d9")] = Value::character("S-" + digits(1000000 + i, 7));
            row[at("cu101")] = Value::character("2AD" + digits(kFirstRo + i, 14));
            row[at("cu104")] = Value::character("LAST " + std::to_string(i % 1000));
            rows.push_back(std::move(row));
            if (rows.size() >= 5000) {
                cu001.appendRows(rows);
                rows.clear();
            }
        }
        if (!rows.empty()) cu001.appendRows(rows);
        session.close("bench_cu001");
        db::Cursor& bc001 = session.use("bc001", "bench_bc001");
        bc001.append({{"bc100", Value::character(kCompany)},
                      {"bc101", Value::character("001")},
                      {"bc102", Value::numeric(Decimal::fromInt(1000000 + kRepairOrders))}});
        session.close("bench_bc001");
    }
    const auto ros = run.root() / "adp_ro.csv", lines = run.root() / "adp_lines.csv";
    import::writeReferenceAdpServiceFiles(ros, lines, kRepairOrders, kLines, kFirstRo);

    import::ServiceImportRequest request;
    request.company = kCompany;
    request.country = "CAN";
    request.user = "BENCH";
    request.today = Date::fromYmd(2024, 4, 15);
    framework::RunProgress quiet;
    const auto started = std::chrono::steady_clock::now();
    const import::ServiceFileResult imported = import::importServiceFile(
        session, import::importfile04Member(), ros, request, quiet, lines);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (!imported.staged.ok() || imported.imported.imported != kRepairOrders) {
        std::fprintf(stderr, "the import wrote %lld of %lld repair orders: %s\n",
                     imported.imported.imported, kRepairOrders,
                     imported.imported.note().c_str());
        return false;
    }
    std::printf("%stwo_file_service_ros: %lld\n", prefix, kRepairOrders);
    std::printf("%stwo_file_service_lines: %lld\n", prefix, kLines);
    std::printf("%stwo_file_service_s: %.2f\n", prefix, seconds);
    std::printf("%stwo_file_service_ros_per_s: %.0f\n", prefix, kRepairOrders / seconds);
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
