// Speed of the vehicle file import by layout: a stock of 50,000 vehicles
// takes a 100,000-line comma file, half of whose lines update vehicles in
// stock and half add vehicles, then a fixed-length file of the same lines
// on a fresh stock. Prints comma_import_rows_per_s and
// fixed_import_rows_per_s on SQLite; then, with TORQ_TEST_PG naming a
// server, the same figures with the prefix "pg_". TORQ_BENCH_ROWS makes
// the file that many lines.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "import/tests/support/import_company.h"
#include "import/vehicle_import.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

// TORQ_BENCH_ROWS sets the lines of a smaller run; the stock is half of them.
int kLines = torq::testing::benchSize(100000, 1000);
int kStock = torq::testing::benchSize(50000, 500);

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}
std::string vin(int i) {
    return "1BENCH" + digits(i, 11);
}
std::string pad(const std::string& s, size_t width) {
    return s + std::string(width - s.size(), ' ');
}

// Lines 0 .. kLines-1: the even ones name a vehicle in stock, the odd ones
// a new VIN. Year, make, model, VIN, stock number, cost, receipt date.
struct Line {
    std::string year, make, model, vin, stock, cost, date;
};
Line line(int i) {
    const int v = i % 2 == 0 ? i / 2 : kStock + i;
    return {std::to_string(1990 + i % 30),       "MAKE" + digits(i % 40, 2),
            "MODEL" + digits(i % 300, 3),        vin(v),
            "STK" + digits(i, 7),                std::to_string(10000 + i % 5000) + ".50",
            "0" + std::to_string(1 + i % 9) + "/15/2020"};
}

void fillStock(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& c = session.use("ve001", "fill");
    for (int i = 0; i < kStock; ++i)
        c.append({{"ve100", Value::character(digits(i + 1, 15))},
                  {"ve107", Value::character(vin(i))},
                  {"ve111", Value::character("OLD" + digits(i, 7))},
                  {"ve115", Value::numeric(Decimal::fromInt(5000))}});
    db::Cursor& ids = session.use("appids", "ids");
    ids.append({{"ckey", Value::character("VE001.VE100")},
                {"cvalue", Value::character(digits(kStock, 15))}});
    unit.commit();
    session.close("fill");
    session.close("ids");
}

double rowsPerSecond(const char* backend, bool fixed) {
    testing::BenchInstallation bench(
        fixed ? "torq-bench-ve-import-fixed" : "torq-bench-ve-import-comma", backend,
        import::testing::importCatalogue());
    const fs::path& folder = bench.root();
    db::Location& location = bench.location;
    db::Session session(location);
    fillStock(session);

    import::VehicleImportRequest r;
    r.file = folder / (fixed ? "feed.txt" : "feed.csv");
    r.form = fixed ? import::FileForm::Fixed : import::FileForm::Comma;
    {
        std::ofstream out(r.file, std::ios::binary);
        for (int i = 0; i < kLines; ++i) {
            const Line l = line(i);
            if (fixed)
                out << pad(l.year, 4) << pad(l.make, 20) << pad(l.model, 20) << pad(l.vin, 17)
                    << pad(l.stock, 15) << pad(l.cost, 9) << pad(l.date, 10) << "\r\n";
            else
                out << l.year << ",\"" << l.make << "\",\"" << l.model << "\",\"" << l.vin
                    << "\",\"" << l.stock << "\"," << l.cost << "," << l.date << "\r\n";
        }
    }
    // Field: year 1, make 2, model 3, VIN 7, stock 9, receipt 12, cost 13.
    const int fields[] = {1, 2, 3, 7, 9, 13, 12};
    const int widths[] = {4, 20, 20, 17, 15, 9, 10};
    int at = 1;
    for (int k = 0; k < 7; ++k) {
        const size_t n = size_t(fields[k] - 1);
        if (fixed) {
            r.first[n] = at;
            r.last[n] = at + widths[k] - 1;
            at += widths[k];
        } else {
            r.first[n] = k + 1;
        }
    }
    // The comma file holds the cost before the date.
    if (!fixed) {
        r.first[12] = 6;
        r.first[11] = 7;
    }
    const auto start = std::chrono::steady_clock::now();
    const import::VehicleImportResult result = import::importVehicleFile(session, r);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.imported() || result.updated != kLines / 2 || result.added != kLines / 2) {
        std::fprintf(stderr, "%s import: %lld updated, %lld added, %lld bad lines%s%s\n",
                     fixed ? "fixed" : "comma", result.updated, result.added,
                     result.staged.badLineCount, result.staged.badLines.empty() ? "" : ": ",
                     result.staged.badLines.empty()
                         ? ""
                         : import::describe(result.staged.badLines.front()).c_str());
        return -1;
    }
    return kLines / seconds;
}

bool report(const char* p, const char* backend) {
    const double comma = rowsPerSecond(backend, false);
    const double fixed = rowsPerSecond(backend, true);
    if (comma < 0 || fixed < 0) return false;
    std::printf("%scomma_import_rows_per_s: %.0f\n", p, comma);
    std::printf("%sfixed_import_rows_per_s: %.0f\n", p, fixed);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main() {
    if (const char* rows = std::getenv("TORQ_BENCH_ROWS"); rows && std::atoi(rows) > 1) {
        kLines = std::atoi(rows) / 2 * 2;
        kStock = kLines / 2;
    }
    return torq::testing::reportOnEachBackend(report);
}
