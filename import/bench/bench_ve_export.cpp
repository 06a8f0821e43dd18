// Speed of the vehicle files out over 100,000 vehicles with 300,000 cost
// lines and 100,000 sold and delivered deals: every total recomputed and
// stored, then the comma layout export (VIN, year, make, model, stock
// number, cost) and the hosted file; and the sold-vehicles file without a
// range, one deal in ten with a further vehicle, one in ten with a deal
// number naming another customer and one in ten lacking its deal records
// (made by the export). Prints layout_export_rows_per_s,
// hosted_export_rows_per_s and sold_export_rows_per_s (deals written a
// second) on SQLite; then, with TORQ_TEST_PG naming a server, the same
// figures with the prefix "pg_".
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "import/sold_export.h"
#include "import/tests/support/import_company.h"
#include "import/vehicle_export.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

// Deals reuse the vehicles' stock number pattern, and the two counts are given the same sizes, so
// each deal's stock number, say STK0000042, is also that of a vehicle on file. The deals' VINs
// begin 2SOLD rather than 1BENCH and match none of the stock.
const int kVehicles = torq::testing::benchSize(100000, 1000);
constexpr int kLinesPerVehicle = 3;
const int kDeals = torq::testing::benchSize(100000, 1000);

// Pads with zeros on the left: digits(42, 7) gives 0000042. A number already longer than the width
// comes back whole, and std::max keeps the difference from going negative and turning into a huge
// size_t.
std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

// Fills a fresh installation, times the three exports in it, and prints only once all of them have
// succeeded, so a failed run returns false without any figures. The inner block ends the session
// and the installation before the printing.
bool report(const char* p, const char* backend) {
    double layout = 0, hosted = 0, sold = 0;
    {
        testing::BenchInstallation bench("torq-bench-ve-export", backend,
                                         import::testing::importCatalogue());
        const fs::path& root = bench.root();
        db::Location& location = bench.location;
        db::Session session(location);
        const Date today = Date::fromYmd(2025, 6, 30);
        {
            // One transaction holds the whole fill, and it is committed before the cursors close
            // and before any clock starts, so the filling is not part of a measured rate.
            db::Session::Transaction unit(session);
            db::Cursor& ve001 = session.use("ve001", "fill");
            db::Cursor& ve002 = session.use("ve002", "lines");
            for (int i = 0; i < kVehicles; ++i) {
                // Ids start at 1 while the other values count from 0: vehicle 0 has id
                // 000000000000001 and VIN 1BENCH00000000000, 17 characters long. The cost lines
                // carry the same id in ve200, which ties them to their vehicle.
                const std::string id = digits(i + 1, 15);
                ve001.append({{"ve100", Value::character(id)},
                              {"ve107", Value::character("1BENCH" + digits(i, 11))},
                              {"ve111", Value::character("STK" + digits(i, 7))},
                              {"ve101", Value::numeric(Decimal::fromInt(1990 + i % 30))},
                              {"ve102", Value::character("MAKE" + digits(i % 40, 2))},
                              {"ve103", Value::character("MODEL" + digits(i % 300, 3))},
                              {"ve115", Value::numeric(Decimal::fromInt(5000 + i % 1000))},
                              {"ve144", Value::numeric(Decimal::fromInt(100))},
                              {"ve117", Value::numeric(Decimal::fromInt(10))},
                              {"ve114", Value::date(today.addDays(-(i % 400)))}});
                for (int k = 0; k < kLinesPerVehicle; ++k)
                    ve002.append({{"ve200", Value::character(id)},
                                  {"ve205", Value::numeric(Decimal::fromScaled(5000 + k, 2))}});
            }
            unit.commit();
            session.close("fill");
            session.close("lines");
        }
        import::VehicleExportRequest r;
        r.terms.today = today;
        // Each pair is a field number and its column in the file. The array counts from 0, so {13,
        // 6} puts 6 in columns[12], making cost the sixth column.
        const int columns[][2] = {{7, 1}, {1, 2}, {2, 3}, {3, 4}, {9, 5}, {13, 6}};
        for (const auto& [n, c] : columns) r.columns[size_t(n - 1)] = c;
        // Both vehicle exports share the request r, so the columns set above are still in it for
        // the hosted run. The clock covers the export call alone.
        const auto rate = [&](bool hostedFile) {
            r.hosted = hostedFile;
            r.file = root / (hostedFile ? "hosted.txt" : "layout.csv");
            const auto start = std::chrono::steady_clock::now();
            const import::VehicleExportResult result = import::exportVehicles(session, r);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // A short or failed export has no meaningful speed; -1 marks it, and the check after
            // the block turns it into a failed report.
            if (!result.exported() || result.written != kVehicles) return -1.0;
            return kVehicles / seconds;
        };
        // Both vehicle exports run before the deals are appended, so the customer tables filled
        // below do not weigh on these two figures.
        layout = rate(false);
        hosted = rate(true);

        {
            db::Session::Transaction unit(session);
            db::Cursor& cu001 = session.use("cu001", "deals");
            db::Cursor& cu002 = session.use("cu002", "deals2");
            db::Cursor& cu003 = session.use("cu003", "deals3");
            // The last digit of i picks the special cases, so they never fall on the same deal: 0
            // has a further vehicle, 5 a deal number naming another customer, and 9 no deal
            // records. The other seven in ten are plain.
            for (int i = 0; i < kDeals; ++i) {
                const std::string customer = "S-" + digits(i, 7);
                // In cu1a0, deal 15 gets S-0000010, the customer of deal 10; the target always
                // ends in 0, so it exists and has its own cu002 and cu003 rows. Other deals leave
                // it empty.
                cu001.append({{"cu100", Value::character("VEH")},
                              {"cu101", Value::character("2SOLD" + digits(i, 12))},
                              {"cu1d9", Value::character(customer)},
                              {"cu1a7", Value::character("STK" + digits(i, 7))},
                              {"cu145", Value::numeric(Decimal::fromInt(1990 + i % 30))},
                              {"cu146", Value::character("MAKE" + digits(i % 40, 2))},
                              {"cu147", Value::character("MODEL" + digits(i % 300, 3))},
                              {"cu102", Value::character("FIRST" + digits(i % 500, 3))},
                              {"cu104", Value::character("LAST" + digits(i % 900, 3))},
                              {"cu106", Value::character(digits(i % 999, 3) + " MAIN STREET")},
                              {"cu108", Value::character("CITY")},
                              {"cu160", Value::date(today.addDays(-(i % 700)))},
                              {"cu190", Value::numeric(Decimal::fromInt(20000 + i % 5000))},
                              {"cu171", Value::character("SP" + digits(i % 20, 2))},
                              {"cu188", Value::logical(true)},
                              {"cu1k4", Value::logical(true)},
                              {"cu1a0", Value::character(i % 10 == 5 ? "S-" + digits(i - 5, 7)
                                                                     : std::string())}});
                // Skips both appends below, so deals 9, 19 and so on have a cu001 row only.
                if (i % 10 == 9) continue;
                // Built apart from the append so that the further vehicle's fields can join the
                // same row.
                db::FieldValues second = {{"cu200", Value::character("VEH")},
                                          {"cu201", Value::character(customer)},
                                          {"cu258", Value::date(today.addDays(-(i % 700)))}};
                if (i % 10 == 0) {
                    second.push_back({"cu241", Value::character("3MORE" + digits(i, 12))});
                    second.push_back({"cu228", Value::character("MAKE")});
                }
                cu002.append(second);
                cu003.append({{"cu300", Value::character("VEH")},
                              {"cu301", Value::character(customer)},
                              {"cu3n4", Value::character("MANUFACTURER")}});
            }
            unit.commit();
            for (const char* alias : {"deals", "deals2", "deals3"}) session.close(alias);
        }
        import::SoldExportRequest s;
        s.file = root / "sold.txt";
        s.company = "VEH";
        const auto start = std::chrono::steady_clock::now();
        const import::SoldExportResult result = import::exportSoldVehicles(session, s);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The count must reach kDeals, including the deals that started without cu002 and cu003
        // rows. The rate is per deal, so further vehicles do not raise it.
        sold = result.exported() && result.deals == kDeals ? kDeals / seconds : -1.0;
    }
    if (layout < 0 || hosted < 0 || sold < 0) return false;
    std::printf("%slayout_export_rows_per_s: %.0f\n", p, layout);
    std::printf("%shosted_export_rows_per_s: %.0f\n", p, hosted);
    std::printf("%ssold_export_rows_per_s: %.0f\n", p, sold);
    // Pushes the figures out as soon as this backend is done, even when stdout is a pipe or a file
    // and would otherwise hold them back.
    std::fflush(stdout);
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
