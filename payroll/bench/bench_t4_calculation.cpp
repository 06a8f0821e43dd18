// Speed of the T4 calculation: 2,000 employees with 52 history rows each in
// the year, in a history of 1,000,000 rows (the same employees' previous
// year and another company's rows besides), every T4 made;
// t4_calculation_s on SQLite, then, with TORQ_TEST_PG naming a server, the
// same with "pg_". Target: 10 s.
#include <chrono>
#include <cstdio>
#include <string>

#include "payroll/bench/bench_payroll_company.h"
#include "payroll/t4_amounts.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace {

using namespace torq;

const int kEmployees = torq::testing::benchSize(2000, 40);
const int kHistory = torq::testing::benchSize(1000000, 20000);
constexpr int kWeeks = 52;
constexpr int kYear = 2024;
constexpr const char* kCompany = "BENCH";

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    db::Cursor& employees = session.use("py001");
    for (int e = 0; e < kEmployees; ++e)
        employees.append({{"py100", Value::character(kCompany)}, {"py101", Value::character(std::to_string(200000 + e))}});
    db::Cursor& history = session.use("py005");
    // This year's and last year's weeks of every employee, then the rest of
    // the history in another company.
    const auto amount = [](long long cents) { return Value::numeric(Decimal::fromScaled(cents, 2)); };
    const Value salary = amount(95000), hours = amount(4000), over = amount(500),
                rate = amount(2000), tax = amount(15000), cpp = amount(5500);
    std::vector<Value> blank;
    for (const db::FieldDecl& f : history.structure().fields) blank.push_back(Value::empty(f.type));
    const auto at = [&](const char* field) { return size_t(history.fieldIndex(field)); };
    const size_t company = at("py500"), reg = at("py501"), number = at("py502"),
                 deposit = at("py543");
    const std::vector<std::pair<size_t, Value>> amounts = {{at("py513"), hours}, {at("py514"), rate},
                                                           {at("py515"), salary}, {at("py516"), over},
                                                           {at("py536"), cpp}, {at("py539"), tax}};
    long long made = 0;
    history.appendRows([&](std::vector<Value>& row) {
        if (made == kHistory) return false;
        const long long n = made++;
        const bool ours = n < 2LL * kEmployees * kWeeks;
        const int employee = int(ours ? n / (2 * kWeeks) : n % 5000);
        const int week = int(n % kWeeks);
        const int year = ours && (n / kWeeks) % 2 == 0 ? kYear : kYear - 1;
        row = blank;
        row[company] = Value::character(ours ? kCompany : "OTHER");
        row[reg] = Value::character(std::to_string(100000 + week));
        row[number] = Value::character(std::to_string(200000 + employee));
        row[deposit] = Value::date(Date::fromYmd(year, 1, 5).addDays(7 * week));
        for (const auto& [i, v] : amounts) row[i] = v;
        return true;
    });
    unit.commit();
    session.close("py001");
    session.close("py005");
}

bool report(const char* p, const char* backend) {
    const auto catalogue = payroll::bench::benchCatalogue();
    testing::BenchInstallation bench("torq-bench-t4-calculation", backend, catalogue);
    db::Session& session = bench.session;
    fill(session);
    const auto start = std::chrono::steady_clock::now();
    const payroll::T4CalculationResult r = payroll::calculateT4s(session, kCompany, kYear, false);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%st4_calculation_employees: %d\n", p, r.made);
    std::printf("%st4_calculation_history_rows: %d\n", p, kHistory);
    std::printf("%st4_calculation_s: %.2f\n", p, seconds);
    std::fflush(stdout);
    const auto t4 = payroll::readT4(session, kCompany, kYear, "200000");
    return r.made == kEmployees && t4 && t4->pya07.toString(2) == "41600.00";
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
