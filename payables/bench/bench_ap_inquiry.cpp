// Speed of the supplier inquiry in a company of 1,000,000 open and
// 2,000,000 paid-off lines and 1,000,000 payment applications over 1,000
// suppliers, one of which has 10,000 open and 20,000 paid-off lines (one
// cheque paying three invoices) and a current-year register: prints the
// median milliseconds of loading that supplier as the screen opens (the
// ageing and dates, the open list's first screenful, the history and
// payments lists built whole), of sorting the open list by each heading,
// and of one payment rename, on SQLite; then, with TORQ_TEST_PG naming a
// server, the same with "pg_". Targets: inquiry_load_ms 100
// (pg_inquiry_load_ms 200), inquiry_sort_ms 200, rename_ms 500.
// TORQ_BENCH_SMALL runs a small fill.
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/app_ids.h"
#include "payables/payable_tables.h"
#include "payables/supplier_inquiry.h"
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
const int kCheques = torq::testing::benchSize(2000, 200);
constexpr int kRuns = 5;
constexpr int kScreenful = 64;  // the grid's first read
constexpr int kChunk = 50000;
const char* const kCompany = "BENCH";
const char* const kBig = "S0000";
const Date kToday = Date::fromYmd(2024, 6, 28);

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

// `n` lines of a table (prefix "pa1" or "pa2"), two a document (the
// invoice and a payment), the first `big` of them the big supplier's;
// every cheque pays three invoices on one date.
void fillLines(db::Session& session, const char* table, const std::string& p, int n, int big) {
    const Value company = Value::character(kCompany);
    for (int from = 0; from < n; from += kChunk) {
        db::Session::Transaction unit(session);
        db::Cursor& c = session.use(table, "fill");
        for (int i = from; i < std::min(n, from + kChunk); ++i) {
            const int supplier = i < big ? 0 : 1 + i % (kSuppliers - 1);
            const bool payment = i % 2 == 1;
            const int cheque = i / 6;
            const Date date = kToday.addDays(-(payment ? cheque : i / 2) % 900);
            c.append({{p + "00", company},
                      {p + "01", Value::character("S" + digits(supplier, 4))},
                      {p + "02", Value::character(digits(1000000 + i / 2, 7))},
                      {p + "03", Value::character(payment ? "  1" : "  0")},
                      {p + "04", Value::character(payment ? "PAY" : "INV")},
                      {p + "05", Value::date(date)},
                      {p + "06", Value::numeric(Decimal::fromInt(payment ? -50 - i % 7 : 100))},
                      {p + "07", Value::character("CAN")},
                      {p + "08", Value::character(payment ? digits(cheque % 100000, 6) : "")},
                      {p + "09", Value::character(payment ? "" : "REF" + digits(i % 99991, 5))},
                      {p + "19", Value::numeric(Decimal::fromInt(payment ? 1 + cheque : 0))}});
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

// The big supplier's register cheques: most match a payment, every tenth
// does not.
void fillCheques(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& c = session.use("pa008", "fill");
    for (int i = 0; i < kCheques; ++i)
        c.append({{"pa800", Value::character(kCompany)},
                  {"pa801", Value::character(kBig)},
                  {"pa802", Value::character(i % 10 ? digits(i, 6) : "X" + digits(i, 5))},
                  {"pa803", Value::date(kToday.addDays(-(i % 900)))},
                  {"pa804", Value::character("BENCH SUPPLY")},
                  {"pa808", Value::numeric(Decimal::fromInt(150))},
                  {"pa809", Value::character("CAN")},
                  {"pa812", Value::numeric(Decimal::fromInt(1 + i))}});
    session.close("fill");
    unit.commit();
}

bool measure(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareCounterTables(*catalogue);
    payables::declareTables(*catalogue);
    framework::declareAuditAndIdTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-ap-inquiry", backend, catalogue);
    db::Session& session = bench.session;
    fillLines(session, "pa001", "pa1", kOpen, kBigOpen);
    fillLines(session, "pa002", "pa2", kHistory, kBigHistory);
    fillApplications(session);
    fillCheques(session);

    // What the screen's opening reads: the ageing and dates, the open
    // list's count and first screenful, the history and payments whole.
    size_t firstRows = 0, historyRows = 0, paymentRows = 0;
    long long openCount = 0;
    payables::OpenItemSummary summary;
    const double load = torq::testing::medianMs(kRuns, [&](int) {
        summary = payables::openItemSummary(session, kCompany, kBig, kToday);
        payables::OpenItemWindow window(session, kCompany, kBig);
        openCount = window.count();
        firstRows = window.after(0, kScreenful).size();
        const payables::HistoryLists lists =
            payables::historyLists(session, kCompany, kBig, {false, false});
        historyRows = lists.history.size();
        paymentRows = lists.payments.size();
    });
    const double summaryPart = torq::testing::medianMs(
        kRuns, [&](int) { payables::openItemSummary(session, kCompany, kBig, kToday); });
    const double historyPart = torq::testing::medianMs(kRuns, [&](int) {
        payables::historyLists(session, kCompany, kBig, {false, false});
    });
    // A heading sort reads the open list whole, then sorts it.
    const double sort = torq::testing::medianMs(kRuns, [&](int run) {
        const payables::OpenItemSort sorts[] = {payables::OpenItemSort::Amount,
                                                payables::OpenItemSort::Remarks,
                                                payables::OpenItemSort::Invoice};
        payables::sortedOpenItems(payables::openItemRows(session, kCompany, kBig),
                                  sorts[run % 3]);
    });
    std::printf("%sopen_lines: %d\n", p, kOpen);
    std::printf("%shistory_lines: %d\n", p, kHistory);
    std::printf("%sapplications: %d\n", p, kApplications);
    std::printf("%sinquiry_open_rows: %lld\n", p, openCount);
    std::printf("%sinquiry_first_rows: %zu\n", p, firstRows);
    std::printf("%sinquiry_history_rows: %zu\n", p, historyRows);
    std::printf("%sinquiry_payment_rows: %zu\n", p, paymentRows);
    std::printf("%sinquiry_load_ms: %.1f\n", p, load);
    std::printf("%sinquiry_load_ageing_ms: %.1f\n", p, summaryPart);
    std::printf("%sinquiry_load_history_ms: %.1f\n", p, historyPart);
    std::printf("%sinquiry_sort_ms: %.1f\n", p, sort);
    std::fflush(stdout);
    const payables::bench::RenameFigures figures =
        payables::bench::renameTimes(session, kCompany, kBig, kToday, 50);
    payables::bench::printRename(p, figures);
    return openCount == kBigOpen && firstRows == size_t(kScreenful);
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(measure);
}
