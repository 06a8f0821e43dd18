// Speed of the payables' key look-ups over a company of 1,000,000 open
// lines and 200,000 history lines: prints the median milliseconds of the
// duplicate-reference check (a PA001B seek that misses, then the PA002B
// seek that finds the reference in history) and of closing a three-line
// document to history, on SQLite; then, with TORQ_TEST_PG naming a server,
// the same with "pg_". Targets: 50 milliseconds each.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kOpenLines = torq::testing::benchSize(1000000, 4000);
const int kHistoryLines = torq::testing::benchSize(200000, 800);
const int kSuppliers = torq::testing::benchSize(5000, 500);
constexpr int kLinesPerDocument = 4;
constexpr int kRuns = 11;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

std::string supplierOf(int n) {
    return "S" + digits(n, 4);
}

// `count` lines under the field prefix `f` ("pa1" or "pa2"), four to a
// document, the documents spread over the suppliers; each document's
// reference is "R" and its number.
void fill(db::Cursor& lines, const std::string& f, int count, long long firstDocument) {
    const Value company = Value::character(kCompany);
    const Date base = Date::fromYmd(2024, 1, 1);
    for (int i = 0; i < count; ++i) {
        const long long document = firstDocument + i / kLinesPerDocument;
        const int line = i % kLinesPerDocument;
        lines.append({{f + "00", company},
                      {f + "01", Value::character(supplierOf(int(document % kSuppliers)))},
                      {f + "02", Value::character(digits(document, 7))},
                      {f + "03", Value::character(payables::lineNumberText(line))},
                      {f + "04", Value::character(line == 0 ? "INV" : "PAY")},
                      {f + "05", Value::date(base.addDays(i % 365))},
                      {f + "06", Value::numeric(Decimal::fromInt(line == 0 ? 300 : -100))},
                      {f + "08", Value::character(line == 0 ? "" : "CHQ" + digits(i % 1000, 4))},
                      {f + "09", Value::character("R" + digits(document, 7))}});
    }
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-pa-lookups", backend, catalogue);
        db::Session& session = bench.session;
        constexpr long long kFirstOpen = 1000000;
        constexpr long long kFirstHistory = 5000000;
        constexpr long long kFirstClosed = 9000000;
        {
            db::Session::Transaction unit(session);
            db::Cursor& items = session.use("pa001");
            fill(items, "pa1", kOpenLines, kFirstOpen);
            fill(session.use("pa002"), "pa2", kHistoryLines, kFirstHistory);
            // The documents the close runs take: three lines each, paid off.
            for (int r = 0; r < kRuns; ++r)
                for (int line = 0; line < 3; ++line)
                    items.append(
                        {{"pa100", Value::character(kCompany)},
                         {"pa101", Value::character(supplierOf(r))},
                         {"pa102", Value::character(digits(kFirstClosed + r, 7))},
                         {"pa103", Value::character(payables::lineNumberText(line))},
                         {"pa104", Value::character(line == 0 ? "INV" : "PAY")},
                         {"pa106", Value::numeric(Decimal::fromInt(line == 0 ? 200 : -100))}});
            unit.commit();
        }
        int found = 0;
        const double reference = torq::testing::medianMs(kRuns, [&](int r) {
            const long long document = kFirstHistory + 1000 * r;
            found += payables::find_by_reference(session, kCompany,
                                                 supplierOf(int(document % kSuppliers)),
                                                 "r" + digits(document, 7))
                         ? 1
                         : 0;
        });
        int moved = 0;
        const double close = torq::testing::medianMs(kRuns, [&](int r) {
            moved += payables::close_invoice_to_history(session, kCompany, supplierOf(r),
                                                        digits(kFirstClosed + r, 7));
        });
        std::printf("%sopen_lines: %d\n", p, kOpenLines);
        std::printf("%shistory_lines: %d\n", p, kHistoryLines);
        std::printf("%sreferences_found: %d of %d\n", p, found, kRuns);
        std::printf("%slines_closed: %d of %d\n", p, moved, 3 * kRuns);
        std::printf("%sreference_check_ms: %.2f\n", p, reference);
        std::printf("%sdocument_close_ms: %.2f\n", p, close);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
