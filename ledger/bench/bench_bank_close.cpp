// Speed of the reconcile screen over a large company: 10,000 listed items
// of the chosen bank account as of its date (a tenth of them saved) and
// 100,000 journal lines of that account in the period. Prints the
// milliseconds of one timer tick's recalculation (recalc_ms, target 50), of
// the opening (open_ms) and the seconds of a Close with every item ticked
// (close_s, target 5), on SQLite and then on the test server.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ledger/bank_reconcile.h"
#include "ledger/bench/bank_bench.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace {

using namespace torq;

const int kItems = torq::testing::benchSize(10000, 200);
const int kLines = torq::testing::benchSize(100000, 1000);
const char* const kCompany = "BENCH";
const char* const kBank = "1000";

bool measure(const char* prefix, const char* backend) {
    auto catalogue = ledger::bench::bankBenchCatalogue();
    torq::testing::BenchInstallation bench("torq-bench-bankclose", backend, catalogue);
    db::Session& session = bench.session;
    const auto& kinds = ledger::bench::kBenchKinds;
    {
        db::Session::Transaction unit(session);
        session.use("gl001").append({{"gl100", Value::character(kCompany)},
                                     {"gl101", Value::character(kBank)},
                                     {"gl103", Value::character("CURRENT ASSETS")},
                                     {"gl104", Value::numeric(Decimal::fromInt(50000))}});
        std::vector<std::vector<Value>> items;
        items.reserve(size_t(kItems));
        for (int i = 0; i < kItems; ++i)
            items.push_back({Value::character(kCompany), Value::character(kinds[i % 5]),
                             Value::date(Date::fromYmd(2025, 1 + i % 3, 1 + i % 28)),
                             Value::character("000001"), Value::character("BENCH ITEM"),
                             Value::numeric(Decimal::fromScaled((i % 5 == 4 && i % 2 ? -1 : 1) *
                                                                    (100 + i % 9000),
                                                                2)),
                             Value::character(std::to_string(i)), Value::character(kBank),
                             Value::character(i % 10 == 0 ? "+" : " ")});
        session.use("gl006").appendRows(items);
        ledger::bench::appendBankLines(session, kCompany, kBank, kLines);
        unit.commit();
    }

    ledger::ReconciliationChoice choice;
    choice.bank = kBank;
    choice.period = 3;
    choice.asOf = Date::fromYmd(2025, 3, 31);
    ledger::Reconciliation state(kCompany, choice, Decimal::fromInt(1000));
    const double openMs = torq::testing::medianMs(3, [&](int) { state.load(session); });
    size_t listed = 0;
    for (ledger::ReconcileList l :
         {ledger::ReconcileList::Debit, ledger::ReconcileList::Credit, ledger::ReconcileList::History})
        listed += state.rows(l).size();
    if (listed != size_t(kItems)) {
        std::fprintf(stderr, "%zu items listed of %d\n", listed, kItems);
        return false;
    }
    Decimal difference;
    const double recalcMs = torq::testing::medianMs(
        5, [&](int) { difference = state.recalculate(session).difference; });

    for (ledger::ReconcileList l : {ledger::ReconcileList::Debit, ledger::ReconcileList::Credit}) {
        std::vector<long long> recnos;
        for (const ledger::ReconcileItem& item : state.rows(l)) recnos.push_back(item.recno);
        for (long long recno : recnos) state.setTick(recno, true);
    }
    const auto start = std::chrono::steady_clock::now();
    const ledger::ReconcileWrite written = state.close(session);
    const double closeS =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!written.written || written.closed != kItems) {
        std::fprintf(stderr, "the close wrote %d items, closed %d\n", written.items,
                     written.closed);
        return false;
    }
    std::printf("%sitems %d, lines %d\n", prefix, kItems, kLines);
    std::printf("%sopen_ms %.1f\n", prefix, openMs);
    std::printf("%srecalc_ms %.1f (target 50)\n", prefix, recalcMs);
    std::printf("%sclose_s %.2f (target 5)\n", prefix, closeS);
    std::printf("%sdifference %s\n", prefix, difference.toString(2).c_str());
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(measure);
}
