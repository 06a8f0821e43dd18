// Speed of the adjustments journal over 20,000 unposted discounts of 5,000
// customers: prints the seconds of the print written to PDF through the
// layout and of the posting of every row as one batch, and their sum
// ar600_post_s, on SQLite; then, with TORQ_TEST_PG naming a server, the same
// with "pg_". Target for the sum: 10 seconds.
#include <unistd.h>

#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ledger/bench/journal_bench.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "receivables/adjustments_journal.h"
#include "receivables/receivable_tables.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kCustomers = torq::testing::benchSize(5000, 100);
const int kDiscounts = torq::testing::benchSize(20000, 400);
const char* const kCompany = "BENCH";

using ledger::bench::digits;

bool measure(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-ar600", backend, catalogue);
        const fs::path& root = bench.root();
        db::Location& location = bench.location;
        db::Session session(location);
        {
            db::Session::Transaction unit(session);
            ledger::bench::appendAdjustmentsBench(
                session, kCompany, receivables::receiptAdjustments(), "1200", "CURRENT ASSETS",
                kDiscounts, [](int i) { return "S-" + digits(i % kCustomers, 6); },
                [](int i) { return digits(1000000 + i, 7); },
                [](int i) { return "CHQ" + digits(i % 1000, 4) + " DISCOUNT"; });
            db::Cursor& cu = session.use("cu001");
            for (int c = 0; c < kCustomers; ++c)
                cu.append({{"cu100", Value::character(kCompany)},
                           {"cu1d9", Value::character("S-" + digits(c, 6))},
                           {"cu101", Value::character(c % 3 ? "VIN" + digits(c, 8) : "")},
                           {"cu102", Value::character("FIRST" + digits(c % 700, 3))},
                           {"cu104", Value::character("LAST" + digits(c % 3000, 4))}});
            unit.commit();
        }
        size_t printed = 0;
        receivables::AdjustmentsJournalHost host(
            ledger::bench::benchJournalCompany(kCompany),
            ledger::bench::pdfListing(TORQ_LAYOUT_FOLDER, root / "ar600.pdf", printed));
        ledger::bench::runJournalBench(p, "ar600", session, "progs/ar600", kCompany, host, printed);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The PDF is laid out with the report fonts.
    QGuiApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(measure);
}
