// Speed of the payroll bank file: 20,000 employees paid by deposit over two
// ticked files (every employee in both, so each row is summed), the ROYAL
// file drawn and written with its creation number raised; bank_file_ms on
// SQLite, then, with TORQ_TEST_PG naming a server, the same with "pg_".
// Target: bank_file_ms 1,000.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/errorlog.h"
#include "payroll/payroll_bank_file.h"
#include "payroll/payroll_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

using namespace torq;

const int kEmployees = torq::testing::benchSize(20000, 200);
constexpr const char* kCompany = "BENCH";

Value text(const std::string& t) {
    return Value::character(t);
}

std::vector<long long> fill(db::Session& session) {
    db::Session::Transaction unit(session);
    session.use("py002").append({{"py200", text(kCompany)},
                                 {"py201", text("1234567890")},
                                 {"py202", Value::numeric(Decimal::fromInt(1))},
                                 {"py204", text("BENCH MOTORS")},
                                 {"py205", text("BENCH MOTORS LTD")}});
    db::Cursor& employees = session.use("py001");
    for (int e = 0; e < kEmployees; ++e)
        employees.append({{"py100", text(kCompany)},
                          {"py101", text(std::to_string(200000 + e))},
                          {"py102", text("FIRST" + std::to_string(e))},
                          {"py104", text("LAST")},
                          {"py118", text("003-12345-" + std::to_string(1000000 + e))}});
    db::Cursor& headers = session.use("py003");
    db::Cursor& lines = session.use("py004");
    std::vector<long long> files;
    for (int f = 0; f < 2; ++f) {
        const std::string number = std::to_string(300000 + f);
        headers.append({{"py300", text(kCompany)},
                        {"py301", text(number)},
                        {"py303", text(" ")},
                        {"py304", Value::date(Date::fromYmd(2025, 3, 3))},
                        {"py306", Value::date(Date::fromYmd(2025, 3, 5))},
                        {"py307", text("100000")}});
        files.push_back(headers.recno());
        for (int e = 0; e < kEmployees; ++e)
            lines.append({{"py400", text(kCompany)},
                          {"py401", text(number)},
                          {"py402", text(std::to_string(200000 + e))},
                          {"py408", Value::numeric(Decimal::parse("729.15"))}});
    }
    unit.commit();
    for (const char* t : {"py002", "py001", "py003", "py004"}) session.close(t);
    return files;
}

bool report(const char* p, const char* backend) {
    auto catalogue = torq::testing::benchCompanyCatalogue();
    testing::BenchInstallation bench("torq-bench-payroll-bank-file", backend, catalogue);
    db::Session& session = bench.session;
    const payroll::PayrollBankChoice choice{kCompany, fill(session), false};
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("torq-bench-payroll-bank-" + std::string(backend));
    const auto start = std::chrono::steady_clock::now();
    int count = 0;
    const shell::WrittenBankFile written = shell::writeBankFile(
        session, kCompany, shell::OriginatorBlock::Payroll, path,
        [&](const shell::BankOriginator& o) {
            shell::BankFileResult f = shell::bankFileText(
                payroll::payrollBankParameters(session, choice, shell::BankFormat::Royal, o));
            count = f.count;
            return f;
        });
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove(path);
    std::printf("%sbank_file_deposits: %d\n", p, count);
    std::printf("%sbank_file_ms: %.0f\n", p, ms);
    if (!written.file) std::printf("%srefused: %s\n", p, written.refusal.c_str());
    std::fflush(stdout);
    return written.file && count == kEmployees;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
