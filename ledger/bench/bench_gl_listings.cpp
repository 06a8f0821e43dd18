// Speed of the journal entry setup's reads over a large year: 1,000,000
// current-year journal lines in 50,000 batches of 20 (500 of them one cent
// out of balance) in period 6. Prints the milliseconds of the not-in-balance
// listing of the period, of the exception listing to period 12, and of the
// batch search for a future-year batch from "Current Year" (every year of the
// cycle tried), each the best of three runs, on SQLite; then, with
// TORQ_TEST_PG naming a server, the same figures with the prefix "pg_".
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ledger/delete_gl_batch.h"
#include "ledger/exception_listing.h"
#include "ledger/fiscal_year.h"
#include "ledger/ledger_tables.h"
#include "ledger/not_in_balance_listing.h"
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

const int kBatches = torq::testing::benchSize(50000, 500);
constexpr int kLinesPerBatch = 20;
const int kUnbalancedEvery = kBatches / 500;
constexpr int kPeriod = 6;
const char* const kCompany = "BENCH";

std::string batchNumber(int b) {
    std::string n = std::to_string(100000 + b);
    return n.substr(n.size() - 6);
}

template <class F>
double bestMs(F&& run) {
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        run();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

bool report(const char* p, const char* backend) {
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-listings", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        {
            db::Session::Transaction unit(session);
            db::Cursor& accounts = session.use("gl001");
            for (const char* code : {"1000", "5000"})
                accounts.append({{"gl100", Value::character(kCompany)},
                                 {"gl101", Value::character(code)},
                                 {"gl103", Value::character("CURRENT ASSETS")}});
            db::Cursor& journal = session.use("gl003");
            const Value company = Value::character(kCompany);
            const Value period = Value::numeric(Decimal::fromInt(kPeriod));
            const Value date = Value::date(Date::fromYmd(2024, 6, 15));
            for (int b = 0; b < kBatches; ++b) {
                const Value batch = Value::character(batchNumber(b));
                for (int l = 0; l < kLinesPerBatch; ++l) {
                    long long cents = l % 2 ? -1000 - b % 97 : 1000 + b % 97;
                    if (l == 0 && b % kUnbalancedEvery == 0) cents += 1;
                    journal.append(
                        {{"gl300", company},
                         {"gl301", Value::character(l % 2 ? "1000" : "5000")},
                         {"gl302", period},
                         {"gl303", Value::numeric(Decimal::fromInt((b * 20 + l) % 100000))},
                         {"gl304", date},
                         {"gl305", Value::character("J/E")},
                         {"gl306", Value::character("BENCH LINE")},
                         {"gl307", Value::numeric(Decimal::fromScaled(cents, 2))},
                         {"gl308", batch},
                         {"gl311", Value::character("CTL" + std::to_string(l))}});
                }
            }
            session.use("gl007").append({{"gl700", company},
                                         {"gl701", Value::character("1000")},
                                         {"gl702", period},
                                         {"gl708", Value::character("999999")}});
            unit.commit();
        }
        const ledger::ListingCompany company{kCompany, "BENCH MOTORS", ""};
        long long unbalanced = 0, exceptions = 0;
        const double notInBalance = bestMs([&] {
            unbalanced = ledger::buildNotInBalanceListing(session, company,
                                                          ledger::FiscalYear::Current, kPeriod);
        });
        const double exception = bestMs([&] {
            exceptions =
                ledger::buildExceptionListing(session, company, ledger::FiscalYear::Current, 12);
        });
        bool found = false;
        const double search = bestMs([&] {
            found = ledger::searchBatch(session, kCompany, ledger::FiscalYear::Current, kPeriod,
                                        "999999")
                        .found;
        });
        std::printf("%sjournal_lines: %d\n", p, kBatches * kLinesPerBatch);
        std::printf("%sbatches: %d\n", p, kBatches);
        std::printf("%sunbalanced_listed: %lld\n", p, unbalanced);
        std::printf("%sexceptions_listed: %lld\n", p, exceptions);
        std::printf("%sbatch_search_found: %d\n", p, found ? 1 : 0);
        std::printf("%snot_in_balance_ms: %.0f\n", p, notInBalance);
        std::printf("%sexception_ms: %.0f\n", p, exception);
        std::printf("%sbatch_search_ms: %.1f\n", p, search);
        std::fflush(stdout);
    }
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
