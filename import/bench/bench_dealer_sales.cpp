// The dealer-system sales import and the mailing export over a large
// company: 200,000 customers on file, then a reference sales file of
// 100,000 deals (a tenth of them second sales of a vehicle) imported into
// it, then the mailing list of every sales customer. TORQ_BENCH_ROWS sets
// the deals (and twice as many customers). Prints
// sales_import_rows_per_s and sales_import_s (target 1,000 rows a second,
// about 100 s), mail_export_rows_per_s and mail_export_s (target 50,000
// rows a second), then with TORQ_TEST_PG naming a server the same with
// "pg_".
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/run_progress.h"
#include "import/customer_export.h"
#include "import/dealer_import_runs.h"
#include "import/sales_pipeline.h"
#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"

namespace {

using namespace torq;

// TORQ_BENCH_ROWS, when set, is the number of deals instead (the company
// keeps twice as many customers), for a quick look.
int deals() {
    const char* rows = std::getenv("TORQ_BENCH_ROWS");
    return rows && std::atoi(rows) > 0 ? std::atoi(rows) : torq::testing::benchSize(100000, 200);
}
const int kDeals = deals();
const int kCustomers = 2 * kDeals + (torq::testing::smallBench() ? 100 : 0);
const char* const kCompany = "BENCH";

std::string seven(long long n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 7 ? 7 - s.size() : 0, '0') + s;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

bool report(const char* prefix, const char* backend) {
    torq::testing::BenchInstallation run("bench-dealer-sales", backend,
                                         torq::testing::benchCompanyCatalogue());
    db::Session& session = run.session;
    {
        db::Cursor& cu001 = session.use("cu001", "bench_cu001");
        std::vector<std::vector<Value>> rows;
        const db::TableDecl& decl = cu001.structure();
        const auto at = [&](const char* f) { return size_t(decl.fieldIndex(f)); };
        for (int i = 0; i < kCustomers; ++i) {
            std::vector<Value> row;
            for (const db::FieldDecl& f : decl.fields) row.push_back(Value::empty(f.type));
            const std::string number = std::string(i % 4 == 3 ? "V-" : "S-") + seven(1000000 + i);
            row[at("cu100")] = Value::character(kCompany);
            row[at("cu1d9")] = Value::character(number);
            row[at("cu101")] = Value::character("2HG" + seven(i) + "0000000");
            row[at("cu1a0")] = Value::character(std::to_string(i));
            row[at("cu102")] = Value::character("FIRST");
            row[at("cu104")] = Value::character("LAST " + std::to_string(i % 1000));
            row[at("cu106")] = Value::character(std::to_string(i) + " MAIN ST");
            row[at("cu108")] = Value::character("MONTREAL");
            row[at("cu111")] = Value::character("H3B 1A1");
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
                      {"bc102", Value::numeric(Decimal::fromInt(1000000 + kCustomers))}});
        session.close("bench_bc001");
    }
    const auto file = run.root() / "sales.csv";
    import::writeReferenceSalesFile(file, kDeals, 50000000);

    import::SalesImportRequest request;
    request.company = kCompany;
    request.country = "CAN";
    request.today = Date::fromYmd(2024, 4, 15);
    framework::RunProgress quiet;
    const db::backend::RoundTrips before = db::backend::roundTrips();
    auto started = std::chrono::steady_clock::now();
    const import::SalesFileResult imported =
        import::importSalesFile(session, import::importfile01Member(), file, request, quiet);
    const double importSeconds = seconds(started);
    const db::backend::RoundTrips after = db::backend::roundTrips();
    if (!imported.staged.ok() || imported.imported.rows != kDeals) {
        std::fprintf(stderr, "the import read %lld of %d rows\n", imported.imported.rows, kDeals);
        return false;
    }

    started = std::chrono::steady_clock::now();
    const import::CustomerExportResult mailed =
        import::processit(session, import::kMailingExport, {1000000, 9999999, 0, 0}, kCompany,
                          run.root() / import::kMailingFile, quiet);
    const double mailSeconds = seconds(started);

    std::printf("%ssales_import_rows: %d\n", prefix, kDeals);
    std::printf("%ssales_import_added: %lld\n", prefix, imported.imported.added);
    std::printf("%ssales_import_s: %.2f\n", prefix, importSeconds);
    std::printf("%ssales_import_rows_per_s: %.0f\n", prefix, kDeals / importSeconds);
    // Round trips to the server per row (zero on SQLite): statements,
    // savepoints, lock calls.
    const auto perRow = [&](std::uint64_t a, std::uint64_t b) { return double(a - b) / kDeals; };
    std::printf("%ssales_import_trips_per_row: %.1f statements, %.1f savepoints, %.1f locks\n",
                prefix, perRow(after.statements, before.statements),
                perRow(after.savepoints, before.savepoints), perRow(after.locks, before.locks));
    std::printf("%smail_export_rows: %lld\n", prefix, mailed.written);
    std::printf("%smail_export_s: %.2f\n", prefix, mailSeconds);
    std::printf("%smail_export_rows_per_s: %.0f\n", prefix, mailed.written / mailSeconds);
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
