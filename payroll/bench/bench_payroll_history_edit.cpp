// Speed of the history edit's save: one employee with 5,000 history rows in
// a history of 500,000 (100 employees), the row of one posted line opened
// and saved with its pension changed, each save in its own unit with the
// audit row; history_save_ms (median of the saves, opening included) on
// SQLite, then, with TORQ_TEST_PG naming a server, the same with "pg_".
// Target: 100 ms.
#include <cstdio>
#include <string>

#include "framework/app_ids.h"
#include "payroll/bench/bench_payroll_company.h"
#include "payroll/history_edit.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace {

using namespace torq;

const int kEmployees = torq::testing::benchSize(100, 4);
const int kRows = torq::testing::benchSize(5000, 50);
constexpr const char* kCompany = "BENCH";
constexpr const char* kFile = "300000";

Value text(const std::string& t) {
    return Value::character(t);
}
std::string employee(int e) {
    return std::to_string(200000 + e);
}
Value money(const char* t) {
    return Value::numeric(Decimal::parse(t));
}
std::string reg(int h) {
    return std::to_string(100000 + h);
}

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    session.use("py003").append({{"py300", text(kCompany)},
                                 {"py301", text(kFile)},
                                 {"py303", text("*")},
                                 {"py307", text(reg(kRows / 2))}});
    db::Cursor& employees = session.use("py001");
    db::Cursor& lines = session.use("py004");
    db::Cursor& history = session.use("py005");
    for (int e = 0; e < kEmployees; ++e) {
        employees.append({{"py100", text(kCompany)},
                          {"py101", text(employee(e))},
                          {"py102", text("FIRST")},
                          {"py104", text("LAST")},
                          {"py163", money("2000.00")}});
        lines.append({{"py400", text(kCompany)},
                      {"py401", text(kFile)},
                      {"py402", text(employee(e))},
                      {"py405", money("950.00")},
                      {"py417", money("50.00")},
                      {"py408", money("900.00")},
                      {"py409", text("*")}});
        for (int h = 0; h < kRows; ++h)
            history.append({{"py500", text(kCompany)},
                            {"py501", text(reg(h))},
                            {"py502", text(employee(e))},
                            {"py505", money("900.00")},
                            {"py515", money("950.00")},
                            {"py536", money("50.00")},
                            {"py543", Value::date(Date::fromYmd(2024, 1, 1 + h % 28))}});
    }
    unit.commit();
    for (const char* t : {"py003", "py001", "py004", "py005"}) session.close(t);
}

bool report(const char* p, const char* backend) {
    const auto catalogue = payroll::bench::benchCatalogue();
    testing::BenchInstallation bench("torq-bench-history-edit", backend, catalogue);
    db::Session& session = bench.session;
    fill(session);
    const payroll::HistoryChoice choice{kCompany, kFile, reg(kRows / 2), employee(kEmployees / 2)};
    bool saved = true;
    const double ms = testing::medianMs(21, [&](int i) {
        const payroll::HistoryEdit opened = payroll::readHistoryEdit(session, choice);
        payroll::HistoryAmounts typed = opened.amounts;
        typed[size_t(payroll::historyAmountIndex("py536"))] =
            Decimal::parse(i % 2 ? "50.00" : "40.00");
        saved = saved && payroll::saveHistoryEdit(session, choice, opened, typed, "SUPERVISOR",
                                                      Date::fromYmd(2024, 6, 1))
                                .saved;
    });
    std::printf("%shistory_rows: %d\n", p, kEmployees * kRows);
    std::printf("%shistory_save_ms: %.2f\n", p, ms);
    std::fflush(stdout);
    return saved;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
