// Speed of the payment entry over 20,000 suppliers and 500,000 open lines,
// one supplier holding 10,000 documents: prints the milliseconds of the
// pick list's first window (and of the whole list), of loading that
// supplier's open items with their ageing and memory, and the median of
// saving one payment over 1,000 documents; on SQLite, then, with
// TORQ_TEST_PG naming a server, the same with "pg_". Targets: 1,000, 300
// and 2,000 milliseconds. The save's round trips to a server (none on
// SQLite) are printed too, by kind, per save.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "payables/payment_entry.h"
#include "payables/payment_save.h"
#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kSuppliers = torq::testing::benchSize(20000, 200);
const int kLines = torq::testing::benchSize(500000, 5000);
const int kBigDocuments = torq::testing::benchSize(10000, 500);
const int kSaveDocuments = torq::testing::benchSize(1000, 100);
constexpr int kSaveRuns = 3;
constexpr int kWindow = 40;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

std::string supplierOf(int n) {
    return digits(n, 5);
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Supplier 0 holds the 10,000 documents, suppliers 1 to 3 the 1,000 each
// that the saves pay, the others share the rest.
void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& suppliers = session.use("su001");
    const Value company = Value::character(kCompany);
    for (int i = 0; i < kSuppliers; ++i)
        suppliers.append({{"su100", company},
                          {"su101", Value::character(supplierOf(i))},
                          {"su102", Value::character("SUPPLIER " + std::to_string(i))}});
    db::Cursor& lines = session.use("pa001");
    const Value zero = Value::character(payables::lineNumberText(0));
    const Value inv = Value::character("INV");
    const Value can = Value::character("CAN");
    const Value amount = Value::numeric(Decimal::fromInt(100));
    long long document = 1000000;
    const auto add = [&](int supplier, int n) {
        lines.append({{"pa100", company},
                      {"pa101", Value::character(supplierOf(supplier))},
                      {"pa102", Value::character(digits(document++, 7))},
                      {"pa103", zero},
                      {"pa104", inv},
                      {"pa105", Value::date(Date::fromYmd(2024, 1, 1).addDays(n % 365))},
                      {"pa106", amount},
                      {"pa107", can},
                      {"pa109", Value::character("R" + std::to_string(n))}});
    };
    int n = 0;
    for (int d = 0; d < kBigDocuments; ++d, ++n) add(0, n);
    for (int s = 1; s <= kSaveRuns; ++s)
        for (int d = 0; d < kSaveDocuments; ++d, ++n) add(s, n);
    const int others = kSuppliers - 1 - kSaveRuns;
    for (; n < kLines; ++n) add(1 + kSaveRuns + n % others, n);
    unit.commit();
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-pa5", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        fill(session);

        auto start = std::chrono::steady_clock::now();
        const auto window =
            payables::payment_suppliers_after(session, kCompany, std::nullopt, kWindow);
        const double firstWindow = msSince(start);
        start = std::chrono::steady_clock::now();
        const auto all = payables::payment_suppliers(session, kCompany);
        const double wholeList = msSince(start);
        start = std::chrono::steady_clock::now();
        const payables::PaymentOpenItems big =
            payables::payment_open_items(session, kCompany, supplierOf(0), Date::today(), true);
        const double openItems = msSince(start);
        size_t settled = 0;
        std::uint64_t statements = 0, savepoints = 0, locks = 0;
        const double save = torq::testing::medianMs(kSaveRuns, [&](int r) {
            payables::PaymentEntryValues v;
            v.company = kCompany;
            v.supplier = supplierOf(1 + r);
            v.date = Date::fromYmd(2024, 6, 3);
            v.currency = "CAN";
            v.bank = "1010";
            v.payee.name = "BENCH PAYEE";
            v.items =
                payables::payment_open_items(session, kCompany, v.supplier, v.date, false).rows;
            for (payables::PaymentItem& i : v.items) {
                i.selected = i.dirty = true;
                i.amount = i.balance;
            }
            const db::backend::RoundTrips before = db::backend::roundTrips();
            settled += payables::save_payment(session, v, {}, {}).settled.size();
            const db::backend::RoundTrips after = db::backend::roundTrips();
            statements += after.statements - before.statements;
            savepoints += after.savepoints - before.savepoints;
            locks += after.locks - before.locks;
        });
        std::printf("%ssuppliers: %d\n", p, kSuppliers);
        std::printf("%sopen_lines: %d\n", p, kLines);
        std::printf("%ssupplier_list_window_rows: %zu\n", p, window.size());
        std::printf("%ssupplier_list_ms: %.2f\n", p, firstWindow);
        std::printf("%ssupplier_list_whole_rows: %zu\n", p, all.size());
        std::printf("%ssupplier_list_whole_ms: %.2f\n", p, wholeList);
        std::printf("%sopen_items_rows: %zu\n", p, big.rows.size());
        std::printf("%sopen_items_ms: %.2f\n", p, openItems);
        std::printf("%ssave_documents_settled: %zu of %d\n", p, settled,
                    kSaveRuns * kSaveDocuments);
        std::printf("%ssave_1000_ms: %.2f\n", p, save);
        std::printf("%ssave_1000_round_trips: %llu statements, %llu savepoints, %llu locks\n", p,
                    static_cast<unsigned long long>(statements / kSaveRuns),
                    static_cast<unsigned long long>(savepoints / kSaveRuns),
                    static_cast<unsigned long long>(locks / kSaveRuns));
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
