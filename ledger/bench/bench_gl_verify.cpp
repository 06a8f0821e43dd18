// Speed of the account master's Verify and Rename over a large chart:
// 5,000 accounts and 1,000,000 current-year journal lines, 200 per account
// except one account with 20,000, with period totals that agree with them.
// Prints the seconds of an all-accounts Verify that finds nothing and of a
// rename of the account with 20,000 lines, on SQLite; then, with
// TORQ_TEST_PG naming a server, the same figures with the prefix "pg_".
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ledger/account_code_rewrite.h"
#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "ledger/verify_totals.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;
using Clock = std::chrono::steady_clock;

const int kAccounts = torq::testing::benchSize(5000, 50);
const int kLines = torq::testing::benchSize(1000000, 5000);
const int kBigAccountLines = torq::testing::benchSize(20000, 500);
const char* const kCompany = "BENCH";

std::string code(int a) {
    return std::to_string(10000 + a);
}

double seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-verify", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        {
            db::Session::Transaction unit(session);
            // The big account is account 0; the rest share the other lines.
            std::vector<std::array<long long, 12>> cents(kAccounts);
            db::Cursor& journal = session.use("gl003");
            const Value company = Value::character(kCompany);
            for (int i = 0; i < kLines; ++i) {
                const int a =
                    i < kBigAccountLines ? 0 : 1 + (i - kBigAccountLines) % (kAccounts - 1);
                const int period = 1 + i % 12;
                const long long amount = (i % 2 ? -1 : 1) * (100 + i % 997);
                cents[size_t(a)][size_t(period - 1)] += amount;
                journal.append({{"gl300", company},
                                {"gl301", Value::character(code(a))},
                                {"gl302", Value::numeric(Decimal::fromInt(period))},
                                {"gl303", Value::numeric(Decimal::fromInt(i % 100000))},
                                {"gl305", Value::character("J/E")},
                                {"gl306", Value::character("BENCH LINE")},
                                {"gl307", Value::numeric(Decimal::fromScaled(amount, 2))}});
            }
            db::Cursor& accounts = session.use("gl001");
            for (int a = 0; a < kAccounts; ++a) {
                db::FieldValues values = {{"gl100", company},
                                          {"gl101", Value::character(code(a))},
                                          {"gl103", Value::character("CURRENT ASSETS")}};
                for (int period = 1; period <= 12; ++period)
                    values.emplace_back(
                        ledger::periodTotalField(ledger::FiscalYear::Current, period),
                        Value::numeric(
                            Decimal::fromScaled(cents[size_t(a)][size_t(period - 1)], 2)));
                accounts.append(values);
            }
            session.use("gl005").append({{"gl500", company}});
            unit.commit();
        }
        auto start = Clock::now();
        const ledger::VerifyRun run = ledger::verifyAllAccounts(session, kCompany, "SUPERVISOR",
                                                                ledger::FiscalYear::Current, "");
        const double verify = seconds(start);
        db::Cursor& accounts = session.use("gl001", "find");
        accounts.setOrder("GL001A");
        accounts.seek(std::string(kCompany) + code(0) + "   ");
        const long long big = accounts.recno();
        session.close("find");
        start = Clock::now();
        const ledger::AccountChange change =
            ledger::renameAccount(session, kCompany, big, "NEWCODE");
        const double rename = seconds(start);
        std::printf("%saccounts: %d\n", p, kAccounts);
        std::printf("%sjournal_lines: %d\n", p, kLines);
        std::printf("%sverify_findings: %zu\n", p, run.accounts.size() + run.undefinedLines.size());
        std::printf("%srenamed: %d\n", p,
                    change.outcome == ledger::AccountChangeOutcome::Done ? 1 : 0);
        std::printf("%sverify_all_s: %.2f\n", p, verify);
        std::printf("%srename_s: %.2f\n", p, rename);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
