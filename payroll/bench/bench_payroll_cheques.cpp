// Speed of the payroll cheque run: a file of 2,000 posted lines in cheque
// mode among 200,000 ledger lines (50,000 of them in the future year, some
// of those ".Payroll" lines of other files). cheque_rows_per_s: the run's
// plan and its 2,000 cheque rows with their stubs; cheque_update_lines_per_s:
// the update of the 2,000 lines. On SQLite, then, with TORQ_TEST_PG naming a
// server, the same with "pg_". Targets: 200 and 500.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "payroll/bench/bench_payroll_company.h"
#include "payroll/cheque_update.h"
#include "payroll/payroll_cheques.h"
#include "payroll/payroll_register_update.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace {

using namespace torq;

const int kLines = torq::testing::benchSize(2000, 100);
const int kLedgerLines = torq::testing::benchSize(200000, 2000);
const int kFutureLines = kLedgerLines / 4;
constexpr const char* kCompany = "BENCH";
constexpr const char* kFile = "300000";

Value text(const std::string& t) {
    return Value::character(t);
}
Value money(const char* t) {
    return Value::numeric(Decimal::parse(t));
}

// `n` journal lines of `table` (prefix `p`): other accounts' lines, one in
// ten a ".Payroll" line of another file's employee.
void fillJournal(db::Session& session, const char* table, const std::string& p, int n) {
    db::Cursor& c = session.use(table);
    const auto at = [&](const std::string& field) { return size_t(c.fieldIndex(p + field)); };
    std::vector<Value> blank;
    for (const db::FieldDecl& f : c.structure().fields) blank.push_back(Value::empty(f.type));
    std::vector<std::vector<Value>> rows;
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        std::vector<Value> r = blank;
        r[at("00")] = text(kCompany);
        r[at("01")] = text(i % 2 ? "10000" : "50000");
        r[at("04")] = Value::date(Date::fromYmd(2024, 4, 1 + i % 28));
        r[at("07")] = money(i % 2 ? "-12.00" : "12.00");
        r[at("08")] = text(std::to_string(900000 + i / 50));
        if (i % 10 == 0) {
            r[at("05")] = text("CHK");
            r[at("11")] = text(std::to_string(200000 + i % kLines));
            r[at("12")] = text(".Payroll");
        } else {
            r[at("05")] = text("***");
        }
        rows.push_back(std::move(r));
    }
    c.appendRows(rows);
    session.close(table);
}

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    payroll::bench::addPostingCompany(session, kCompany);
    db::Cursor& employees = session.use("py001");
    for (int e = 0; e < kLines; ++e)
        employees.append({{"py100", text(kCompany)},
                          {"py101", text(std::to_string(200000 + e))},
                          {"py102", text("FIRST" + std::to_string(e))},
                          {"py104", text("LAST")},
                          {"py105", text(std::to_string(e) + " MAIN STREET")},
                          {"py107", text("TORONTO")},
                          {"py125", text("50000")}});
    session.use("py003").append({{"py300", text(kCompany)},
                                 {"py301", text(kFile)},
                                 {"py303", text(" ")},
                                 {"py305", Value::date(Date::fromYmd(2024, 5, 31))},
                                 {"py306", Value::date(Date::fromYmd(2024, 6, 5))},
                                 {"py307", text("100000")}});
    db::Cursor& lines = session.use("py004");
    for (int l = 0; l < kLines; ++l)
        lines.append({{"py400", text(kCompany)},
                      {"py401", text(kFile)},
                      {"py402", text(std::to_string(200000 + l))},
                      {"py405", money("1000.00")},
                      {"py415", money("150.00")},
                      {"py416", money("50.00")},
                      {"py445", money("21.00")},
                      {"py408", money("779.00")}});
    unit.commit();
    for (const char* t : {"de001", "gl005", "gl001", "py006", "py001", "py003", "py004"})
        session.close(t);
}

bool figures(const char* p, const char* backend) {
    const auto catalogue = payroll::bench::benchCatalogue();
    testing::BenchInstallation bench("torq-bench-payroll-cheques", backend, catalogue);
    db::Session& session = bench.session;
    fill(session);
    payroll::RegisterUpdateRun run;
    run.company = kCompany;
    run.userId = "BENCH";
    run.registerNumber = "100000";
    run.payEnding = Date::fromYmd(2024, 5, 31);
    run.deposit = Date::fromYmd(2024, 6, 5);
    run.period = 3;
    const payroll::RegisterUpdateResult posted = payroll::post_payroll_register(session, run);
    if (!posted.posted) {
        std::printf("%srefused: %s\n", p,
                    posted.messages.empty() ? "" : posted.messages[0].text.c_str());
        return false;
    }
    {
        db::Session::Transaction unit(session);
        fillJournal(session, "gl003", "gl3", kLedgerLines - kFutureLines);
        fillJournal(session, "gl007", "gl7", kFutureLines);
        unit.commit();
    }

    payroll::ChequeRunRequest request;
    request.company = kCompany;
    request.payrollNumber = kFile;
    request.start = "100001";
    const auto seconds = [](auto since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    };
    auto start = std::chrono::steady_clock::now();
    payroll::ChequeRunPlan plan = payroll::planChequeRun(session, request);
    const std::vector<cheques::ChequeRow> rows =
        payroll::payrollChequeRows(session, plan, "", session.valueSettings());
    const double printing = seconds(start);
    start = std::chrono::steady_clock::now();
    const payroll::ChequeUpdateResult updated = payroll::clear_journal(session, plan, {"", "CA"});
    const double updating = seconds(start);
    std::printf("%scheque_rows: %zu\n", p, rows.size());
    std::printf("%scheque_rows_per_s: %.0f\n", p, printing > 0 ? double(rows.size()) / printing : 0.0);
    std::printf("%scheque_update_lines: %d\n", p, updated.lines);
    std::printf("%scheque_update_lines_per_s: %.0f\n", p,
                updating > 0 ? updated.lines / updating : 0.0);
    std::fflush(stdout);
    return int(rows.size()) == kLines && updated.lines == kLines;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(figures);
}
