// Speed of the supplier inquiry in a company of 1,000,000 open and
// 2,000,000 paid-off lines and 1,000,000 payment applications over 1,000
// suppliers, one of which has 10,000 open and 20,000 paid-off lines (one
// cheque paying three invoices) and a current-year register: prints the
// median milliseconds of loading that supplier as the screen opens (the
// ageing and dates, the open list's and the history's counts and first
// screenfuls, the payments and the history's dates), of sorting the open list by each heading,
// and of one payment rename, on SQLite; then, with TORQ_TEST_PG naming a
// server, the same with "pg_". Targets: inquiry_load_ms 100
// (pg_inquiry_load_ms 200), inquiry_sort_ms 200, rename_ms 500.
// TORQ_BENCH_SMALL runs a small fill.
#include <algorithm>
#include <cstdio>
#include <string>

#include "ap_company_fill.h"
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

const int kOpen = torq::testing::benchSize(1000000, 20000);
const int kHistory = torq::testing::benchSize(2000000, 40000);
const int kApplications = torq::testing::benchSize(1000000, 20000);
const int kBigOpen = torq::testing::benchSize(10000, 1000);
const int kBigHistory = torq::testing::benchSize(20000, 2000);
const int kCheques = torq::testing::benchSize(2000, 200);
constexpr int kRuns = 5;
constexpr int kScreenful = 64;  // the grid's first read
const char* const kCompany = "BENCH";
const char* const kBig = "S0000";
const Date kToday = Date::fromYmd(2024, 6, 28);

// The big supplier's register cheques: most match a payment, every tenth
// does not.
void fillCheques(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& c = session.use("pa008", "fill");
    for (int i = 0; i < kCheques; ++i)
        c.append({{"pa800", Value::character(kCompany)},
                  {"pa801", Value::character(kBig)},
                  {"pa802", Value::character((i % 10 ? "" : "X") + std::to_string(100000 + i))},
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
    payables::bench::fillLines(session, kCompany, "pa001", "pa1", kOpen, kBigOpen, kToday);
    payables::bench::fillLines(session, kCompany, "pa002", "pa2", kHistory, kBigHistory, kToday);
    payables::bench::fillApplications(session, kCompany, kApplications, kToday);
    fillCheques(session);

    // What the screen's opening reads: the ageing and dates, the open
    // list's and the history's counts and first screenfuls, the payments.
    size_t firstRows = 0, firstHistoryRows = 0, paymentRows = 0;
    long long openCount = 0, historyRows = 0;
    payables::OpenItemSummary summary;
    const auto history = [&] {
        payables::HistoryWindow window(session, kCompany, kBig, {false, false});
        historyRows = window.count();
        firstHistoryRows = window.after(nullptr, kScreenful).size();
        paymentRows = payables::historySummary(session, kCompany, kBig, {false, false})
                          .payments.size();
    };
    const double load = torq::testing::medianMs(kRuns, [&](int) {
        summary = payables::openItemSummary(session, kCompany, kBig, kToday);
        payables::OpenItemWindow window(session, kCompany, kBig);
        openCount = window.count();
        firstRows = window.after(0, kScreenful).size();
        history();
    });
    const double summaryPart = torq::testing::medianMs(
        kRuns, [&](int) { payables::openItemSummary(session, kCompany, kBig, kToday); });
    const double historyPart = torq::testing::medianMs(kRuns, [&](int) { history(); });
    // A heading sort reads the open list whole, then sorts it.
    const double sort = torq::testing::medianMs(kRuns, [&](int run) {
        const payables::OpenItemSort sorts[] = {payables::OpenItemSort::Amount,
                                                payables::OpenItemSort::Remarks,
                                                payables::OpenItemSort::Invoice};
        payables::sortedOpenItems(payables::openItemRows(session, kCompany, kBig), sorts[run % 3]);
    });
    std::printf("%sopen_lines: %d\n", p, kOpen);
    std::printf("%shistory_lines: %d\n", p, kHistory);
    std::printf("%sapplications: %d\n", p, kApplications);
    std::printf("%sinquiry_open_rows: %lld\n", p, openCount);
    std::printf("%sinquiry_first_rows: %zu\n", p, firstRows);
    std::printf("%sinquiry_history_rows: %lld\n", p, historyRows);
    std::printf("%sinquiry_history_first_rows: %zu\n", p, firstHistoryRows);
    std::printf("%sinquiry_payment_rows: %zu\n", p, paymentRows);
    std::printf("%sinquiry_load_ms: %.1f\n", p, load);
    std::printf("%sinquiry_load_ageing_ms: %.1f\n", p, summaryPart);
    std::printf("%sinquiry_load_history_ms: %.1f\n", p, historyPart);
    std::printf("%sinquiry_sort_ms: %.1f\n", p, sort);
    std::fflush(stdout);
    const payables::bench::RenameFigures figures =
        payables::bench::renameTimes(session, kCompany, kBig, kToday, 50);
    payables::bench::printRename(p, figures);
    return openCount == kBigOpen && firstRows == size_t(kScreenful) &&
           firstHistoryRows == size_t(kScreenful);
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(measure);
}
