// Speed of receipts by date over 300,000 receipt applications spread over
// three years (100,000 of them in the chosen year) for 20,000 customers:
// prints the seconds of the print of that year written to PDF through the
// layout, and of the delete of the printed applications, on SQLite; then,
// with TORQ_TEST_PG naming a server, the same with "pg_". Targets: 8 and 5
// seconds.
#include <unistd.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "receivables/receipts_by_date.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;
using Clock = std::chrono::steady_clock;

const int kCustomers = torq::testing::benchSize(20000, 200);
const int kApplications = torq::testing::benchSize(300000, 3000);
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool measure(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-ar400", backend, catalogue);
        const fs::path& root = bench.root();
        db::Location& location = bench.location;
        db::Session session(location);
        {
            db::Session::Transaction unit(session);
            db::Cursor& cu = session.use("cu001");
            for (int c = 0; c < kCustomers; ++c)
                cu.append({{"cu100", Value::character(kCompany)},
                           {"cu1d9", Value::character("S-" + digits(c, 6))},
                           {"cu101", Value::character(c % 3 ? "VIN" + digits(c, 8) : "")},
                           {"cu102", Value::character("FIRST" + digits(c % 700, 3))},
                           {"cu104", Value::character("LAST" + digits(c % 3000, 4))},
                           {"cu150", Value::character(c % 2 ? "CAR" : "TRK")}});
            // Three years, one application in three in each: the chosen
            // year holds 100,000. Every receipt has left ar004.
            db::Cursor& ar005 = session.use("ar005");
            const Date first = Date::fromYmd(2022, 1, 1);
            for (int i = 0; i < kApplications; ++i)
                ar005.append({{"ar500", Value::character(kCompany)},
                              {"ar501", Value::character("S-" + digits(i % kCustomers, 6))},
                              {"ar502", Value::character(digits(1000000 + i, 7))},
                              {"ar503", Value::date(first.addDays((i % 3) * 365 + (i / 3) % 365))},
                              {"ar504", Value::numeric(Decimal::fromInt(10 + i % 90))},
                              {"ar505", Value::character("CAN")},
                              {"ar506", Value::character("CHQ" + digits(i % 1000, 4))},
                              {"ar507", Value::numeric(Decimal::fromInt(1 + i / 2))},
                              {"ar513", Value::character("1010")}});
            unit.commit();
        }
        receivables::ArJournalCompany company;
        company.code = kCompany;
        company.name = "BENCH MOTORS";
        company.address = "1 MAIN ST";
        const receivables::ReceiptsByDateSelection year{
            Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31), {}};
        const report::LayoutStore store({fs::path(TORQ_LAYOUT_FOLDER)});
        const fs::path pdf = root / "ar400.pdf";
        size_t printed = 0;
        const Clock::time_point startPrint = Clock::now();
        const auto bound = receivables::print_receipts_by_date(
            session, company, year,
            [&](db::Session& s, const std::string& layout, const std::string& alias) {
                printed = size_t(s.cursor(alias).recordCount());
                report::SessionData rows(s, alias);
                report::renderPdf(store.load(layout), rows, pdf.string());
            });
        const double print = secondsSince(startPrint);
        const Clock::time_point startDelete = Clock::now();
        const long long deleted =
            bound ? receivables::clear_receipts_by_date(session, company, year, *bound) : 0;
        const double remove = secondsSince(startDelete);
        std::printf("%sar400_printed: %zu\n", p, printed);
        std::printf("%sar400_deleted: %lld\n", p, deleted);
        std::printf("%sar400_preview_s: %.2f\n", p, print);
        std::printf("%sar400_delete_s: %.2f\n", p, remove);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The PDF is laid out with the report fonts.
    QGuiApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(measure);
}
