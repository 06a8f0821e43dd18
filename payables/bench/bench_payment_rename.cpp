// Speed of the payment rename in a filled company: 1,000,000 open and
// 2,000,000 settled lines and 1,000,000 applications over 1,000
// suppliers, one of which has 10,000 open and 20,000 settled lines; its
// payment of 50 invoices renamed. Prints rename_rows and rename_ms on
// SQLite, then with TORQ_TEST_PG naming a server the same with "pg_".
// Target: 500 ms. TORQ_BENCH_SMALL runs a small fill.
#include <cstdio>
#include <string>

#include "framework/app_ids.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "rename_bench.h"
#include "shell/counters.h"

namespace {

using namespace torq;

const int kSuppliers = 1000;
const int kOpen = torq::testing::benchSize(1000000, 20000);
const int kHistory = torq::testing::benchSize(2000000, 40000);
const int kApplications = torq::testing::benchSize(1000000, 20000);
const int kBigOpen = torq::testing::benchSize(10000, 1000);
const int kBigHistory = torq::testing::benchSize(20000, 2000);
constexpr int kPaid = 50;
constexpr int kChunk = 50000;
const char* const kCompany = "BENCH";
const char* const kBig = "S0000";
const Date kToday = Date::fromYmd(2024, 6, 28);

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

// `n` lines of a table (prefix "pa1" or "pa2"), two a document (the
// invoice and a payment), the first `big` of them the big supplier's.
void fillLines(db::Session& session, const char* table, const std::string& p, int n, int big) {
    const Value company = Value::character(kCompany);
    for (int from = 0; from < n; from += kChunk) {
        db::Session::Transaction unit(session);
        db::Cursor& c = session.use(table, "fill");
        for (int i = from; i < std::min(n, from + kChunk); ++i) {
            const int supplier = i < big ? 0 : 1 + i % (kSuppliers - 1);
            const bool payment = i % 2 == 1;
            const Date date = kToday.addDays(-(i / 2) % 900);
            c.append({{p + "00", company},
                      {p + "01", Value::character("S" + digits(supplier, 4))},
                      {p + "02", Value::character(digits(1000000 + i / 2, 7))},
                      {p + "03", Value::character(payment ? "  1" : "  0")},
                      {p + "04", Value::character(payment ? "PAY" : "INV")},
                      {p + "05", Value::date(date)},
                      {p + "06", Value::numeric(Decimal::fromInt(payment ? -50 : 100))},
                      {p + "07", Value::character("CAN")},
                      {p + "08", Value::character(payment ? digits(i % 100000, 6) : "")},
                      {p + "19", Value::numeric(Decimal::fromInt(payment ? 1 + i / 2 : 0))}});
        }
        session.close("fill");
        unit.commit();
    }
}

void fillApplications(db::Session& session) {
    const Value company = Value::character(kCompany);
    for (int from = 0; from < kApplications; from += kChunk) {
        db::Session::Transaction unit(session);
        db::Cursor& c = session.use("pa005", "fill");
        for (int i = from; i < std::min(kApplications, from + kChunk); ++i)
            c.append({{"pa500", company},
                      {"pa501", Value::character("S" + digits(i % kSuppliers, 4))},
                      {"pa502", Value::character(digits(1000000 + i, 7))},
                      {"pa503", Value::date(kToday.addDays(-(i % 900)))},
                      {"pa504", Value::numeric(Decimal::fromInt(50))},
                      {"pa505", Value::character("CAN")},
                      {"pa506", Value::character(digits(i % 100000, 6))},
                      {"pa507", Value::numeric(Decimal::fromInt(1 + i))}});
        session.close("fill");
        unit.commit();
    }
}

bool measure(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    payables::declareTables(*catalogue);
    framework::declareAuditAndIdTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-rename", backend, catalogue);
    fillLines(bench.session, "pa001", "pa1", kOpen, kBigOpen);
    fillLines(bench.session, "pa002", "pa2", kHistory, kBigHistory);
    fillApplications(bench.session);
    const payables::bench::RenameFigures figures =
        payables::bench::renameTimes(bench.session, kCompany, kBig, kToday, kPaid);
    payables::bench::printRename(p, figures);
    // The payment's 50 lines, its pa004 row, 50 applications and its cheque.
    return figures.renamedRows == 2 * kPaid + 2;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(measure);
}
