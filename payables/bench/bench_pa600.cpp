// Speed of the payment adjustments journal over 20,000 unposted discounts
// of 2,000 suppliers: prints the seconds of the print written to PDF
// through the layout PA600 and of the posting of every row as one batch,
// and their sum pa600_post_s, on SQLite; then, with TORQ_TEST_PG naming a
// server, the same with "pg_". Target for the sum: 10 seconds. Then the
// opening of the HISTORY take-back list over 200,000 posted payments
// (reversal_open_ms, the median of reading its first screenful; target
// 100 ms), in a company of its own; and over 50,000 card payments the
// first screenful of the CREDIT CARD take-back list (card_open_ms), of a
// card account's reconciliation (gl210pa_open_ms) and of the adjustment
// list of a supplier holding 10,000 of them, with its ageing (pa4_open_ms);
// target 100 ms each.
#include <QGuiApplication>

#include <cstdio>
#include <filesystem>
#include <string>

#include "ledger/bench/journal_bench.h"
#include "payables/adjustments_journal.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "reversal_open_bench.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kSuppliers = torq::testing::benchSize(2000, 50);
const int kDiscounts = torq::testing::benchSize(20000, 400);
const int kPayments = torq::testing::benchSize(200000, 2000);
const int kCardPayments = torq::testing::benchSize(50000, 500);
const char* const kCompany = "BENCH";

using ledger::bench::digits;

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    ledger::bench::appendAdjustmentsBench(
        session, kCompany, payables::paymentAdjustments(), "2000", "CURRENT LIABILITIES",
        kDiscounts, [](int i) { return "S" + digits(i % kSuppliers, 4); },
        [](int i) { return i % 10 ? digits(1000000 + i, 7) : std::string(); },
        [](int i) { return digits(i % 1000, 6) + " DISCOUNT"; });
    db::Cursor& su = session.use("su001");
    for (int s = 0; s < kSuppliers; ++s)
        su.append({{"su100", Value::character(kCompany)},
                   {"su101", Value::character("S" + digits(s, 4))},
                   {"su102", Value::character("SUPPLIER " + digits(s, 4))}});
    unit.commit();
}

// The HISTORY take-back list's first screenful over kPayments posted
// payments, read as the screen opens it.
bool takeBackListOpens(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    payables::declareTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-reversal", backend, catalogue);
    const payables::bench::ReversalOpenFigures figures =
        payables::bench::reversalOpen(bench.session, "BENCH", kPayments);
    payables::bench::printReversalOpen(p, figures);
    return figures.firstRows > 0;
}

// The card lists' and the adjustment list's first screenfuls over
// kCardPayments card payments.
bool cardListsOpen(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    payables::declareTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-card-lists", backend, catalogue);
    const payables::bench::CardListsFigures figures =
        payables::bench::cardListsOpen(bench.session, "BENCH", kCardPayments);
    payables::bench::printCardListsOpen(p, figures);
    return figures.cardRows > 0 && figures.accountRows > 0 && figures.supplierRows > 0;
}

bool measure(const char* p, const char* backend) {
    auto catalogue = torq::testing::benchCompanyCatalogue();
    testing::BenchInstallation bench("torq-bench-pa600", backend, catalogue);
    db::Session session(bench.location);
    fill(session);

    size_t printed = 0;
    payables::PaymentAdjustmentsJournalHost host(
        ledger::bench::benchJournalCompany(kCompany),
        ledger::bench::pdfListing(TORQ_LAYOUT_FOLDER, bench.root() / "pa600.pdf", printed));
    const size_t posted =
        ledger::bench::runJournalBench(p, "pa600", session, "progs/pa600", kCompany, host, printed);
    return posted == size_t(kDiscounts) && takeBackListOpens(p, backend) &&
           cardListsOpen(p, backend);
}

}  // namespace

int main(int argc, char** argv) {
    // The PDF is laid out with the report fonts.
    QGuiApplication app(argc, argv);
    return torq::testing::reportOnEachBackend(measure);
}
