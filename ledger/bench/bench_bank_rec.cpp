// Speed of the bank reconciliation's reads over a large company: 200,000
// bank items on 10 bank accounts (20,000 of them outstanding on the chosen
// one) and 100,000 journal lines of that account in the period. Prints the
// milliseconds of the list's first screenful (list_rebuild_ms, target 100;
// pg_ 200), of the figures (figures_ms, 200) and of the book balance
// (book_balance_ms, 50), on SQLite and then on the test server.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ledger/bank_items.h"
#include "ledger/bank_reconciliation.h"
#include "ledger/bench/bank_bench.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/test_database.h"

namespace {

using namespace torq;

const int kItems = torq::testing::benchSize(200000, 2000);
const int kLines = torq::testing::benchSize(100000, 1000);
constexpr int kBanks = 10;
constexpr int kScreenful = 40;
const char* const kCompany = "BENCH";

std::string bankCode(int b) {
    return std::to_string(1000 + 10 * b);
}

bool measure(const char* prefix, const char* backend) {
    auto catalogue = ledger::bench::bankBenchCatalogue();
    torq::testing::BenchInstallation bench("torq-bench-bankrec", backend, catalogue);
    db::Session& session = bench.session;
    const auto& kinds = ledger::bench::kBenchKinds;
    {
        db::Session::Transaction unit(session);
        db::Cursor& accounts = session.use("gl001");
        for (int b = 0; b < kBanks; ++b)
            accounts.append({{"gl100", Value::character(kCompany)},
                             {"gl101", Value::character(bankCode(b))},
                             {"gl103", Value::character("CURRENT ASSETS")},
                             {"gl104", Value::numeric(Decimal::fromInt(50000))}});
        std::vector<std::vector<Value>> items;
        items.reserve(size_t(kItems));
        // A tenth of the items on each bank; on bank 0 every one is
        // outstanding, on the others a third each outstanding, cleared and
        // closed.
        for (int i = 0; i < kItems; ++i) {
            const int b = i % kBanks;
            const char* state = b == 0                  ? " "
                                : (i / kBanks) % 3 == 0 ? " "
                                : (i / kBanks) % 3 == 1 ? "+"
                                                        : "*";
            items.push_back({Value::character(kCompany), Value::character(kinds[i % 5]),
                             Value::date(Date::fromYmd(2025, 1 + (i / 7) % 4, 1 + i % 28)),
                             Value::character("000001"), Value::character("BENCH ITEM"),
                             Value::numeric(Decimal::fromScaled(100 + i % 9000, 2)),
                             Value::character(std::to_string(i % 100000)),
                             Value::character(bankCode(b)), Value::character(state)});
        }
        session.use("gl006").appendRows(items);
        ledger::bench::appendBankLines(session, kCompany, bankCode(0), kLines);
        unit.commit();
    }

    ledger::ReconciliationChoice choice;
    choice.bank = bankCode(0);
    choice.period = 3;
    choice.asOf = Date::fromYmd(2025, 3, 31);
    const ledger::BankItemList list{kCompany, choice.bank};
    size_t shown = 0;
    const double listMs = torq::testing::medianMs(
        5, [&](int) { shown = ledger::bankItemsAfter(session, list, nullptr, kScreenful).size(); });
    Decimal difference;
    const double figuresMs = torq::testing::medianMs(5, [&](int) {
        difference = ledger::get_reconciliation(session, kCompany, choice, Decimal()).difference;
    });
    Decimal book;
    const double bookMs = torq::testing::medianMs(
        5, [&](int) { book = ledger::get_balance(session, kCompany, choice); });
    if (shown != size_t(kScreenful)) {
        std::fprintf(stderr, "the first screenful held %zu rows\n", shown);
        return false;
    }
    std::printf("%sitems %d, lines %d\n", prefix, kItems, kLines);
    std::printf("%slist_rebuild_ms %.1f (target %d)\n", prefix, listMs, *prefix ? 200 : 100);
    std::printf("%sfigures_ms %.1f (target 200)\n", prefix, figuresMs);
    std::printf("%sbook_balance_ms %.1f (target 50)\n", prefix, bookMs);
    std::printf("%sbook balance %s, difference %s\n", prefix, book.toString(2).c_str(),
                difference.toString(2).c_str());
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(measure);
}
