// Speed of the direct cheque's save: the median milliseconds of saving a
// cheque of 20 distribution lines and seven vehicle lines over a chart of
// 5,000 accounts, a stock of 5,000 vehicles and a register of 100,000
// cheques, then those of the history void (bench_direct_cheque_void.h), on
// SQLite; then, with TORQ_TEST_PG naming a server, the same with "pg_".
// Targets: save_ms 200, void_ms 200.
#include <cstdio>
#include <memory>
#include <string>

#include "bench_direct_cheque_void.h"
#include "payables/direct_cheque_save.h"
#include "payables/payable_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

using namespace torq;

const int kAccounts = torq::testing::benchSize(5000, 100);
const int kVehicles = torq::testing::benchSize(5000, 100);
const int kRegisterRows = torq::testing::benchSize(100000, 1000);
constexpr int kLines = 20;
constexpr int kRuns = 11;
const char* const kCompany = "BENCH";

Value text(const std::string& s) {
    return Value::character(s);
}
Value money(const char* s) {
    return Value::numeric(Decimal::parse(s));
}

std::string accountOf(int n) {
    return std::to_string(5000 + n);
}

std::shared_ptr<db::Catalogue> catalogue() {
    auto c = torq::testing::benchCompanyCatalogue();
    return c;
}

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    const Value company = text(kCompany);
    db::Cursor& chart = session.use("gl001");
    chart.append({{"gl100", company}, {"gl101", text("1010")}, {"gl103", text("ASSET")}});
    chart.append({{"gl100", company}, {"gl101", text("1300")}, {"gl103", text("ASSET")}});
    for (int i = 0; i < kAccounts; ++i)
        chart.append({{"gl100", company},
                      {"gl101", text(accountOf(i))},
                      {"gl102", text("EXPENSE " + std::to_string(i))},
                      {"gl103", text("EXPENSE")}});
    session.use("gl005").append({{"gl500", company},
                                 {"gl503", text("1010")},
                                 {"gl530", text("1300")},
                                 {"gl523", text("2100")},
                                 {"gl502", text("3900")}});
    session.use("de001").append({{"de1g6", money("12")}, {"de1g7", money("2024")}});
    session.use("su001").append(
        {{"su100", company}, {"su101", text("ACME")}, {"su102", text("ACME PARTS LTD")}});
    db::Cursor& stock = session.use("ve001");
    for (int i = 0; i < kVehicles; ++i)
        stock.append({{"ve100", text("V" + std::to_string(i))},
                      {"ve107", text("VIN" + std::to_string(100000000000 + i))},
                      {"ve111", text("ST" + std::to_string(i))}});
    db::Cursor& reg = session.use("pa008");
    for (int i = 0; i < kRegisterRows; ++i)
        reg.append({{"pa800", company},
                    {"pa802", text(std::to_string(i + 1))},
                    {"pa803", Value::date(Date::fromYmd(2024, 1, 1).addDays(i % 365))},
                    {"pa804", text("PAYEE " + std::to_string(i % 500))},
                    {"pa808", money("10.00")},
                    {"pa813", text("1010")}});
    unit.commit();
}

payables::DirectChequeValues cheque(int run) {
    payables::DirectChequeValues v;
    v.company = kCompany;
    v.userId = "BENCH";
    v.dealerType = "NV";
    v.date = Date::fromYmd(2024, 3, 15);
    v.period = 3;
    v.bank = "1010";
    v.currency = "CAN";
    v.cheque = std::to_string(200000 + run);
    v.payee = {"ACME PARTS LTD", "1 MAIN STREET", "", "OTTAWA", "ON", "CAN", "K1A 0B1"};
    v.supplier = "ACME";
    Decimal total;
    for (int l = 0; l < kLines; ++l) {
        const Decimal amount = Decimal::parse("12.50");
        v.lines.push_back(
            {accountOf((run * kLines + l) % kAccounts), "LINE " + std::to_string(l), "", amount});
        total += amount;
    }
    v.amount = total;
    for (int k = 0; k < 7; ++k)
        v.vehicles.push_back(
            {"ST" + std::to_string((run * 7 + k) % kVehicles), Decimal::parse("5.00")});
    v.vehicleAccounts = {"1300", "", "", "", "", "", ""};
    return v;
}

bool report(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-direct-cheque", backend, catalogue());
    db::Session& session = bench.session;
    fill(session);
    int saved = 0;
    const double save = torq::testing::medianMs(kRuns, [&](int r) {
        const payables::DirectChequeResult result = payables::save_direct_cheque(
            session, cheque(r), [](const ledger::LedgerMessage&) { return true; });
        if (result.outcome == payables::DirectChequeOutcome::Saved) ++saved;
    });
    const long long costLines = session.use("ve002").recordCount();
    std::printf("%saccounts: %d\n", p, kAccounts);
    std::printf("%sregister_rows: %d\n", p, kRegisterRows);
    std::printf("%scheques_saved: %d of %d\n", p, saved, kRuns);
    std::printf("%scost_lines: %lld of %d\n", p, costLines, 7 * kRuns);
    std::printf("%ssave_ms: %.2f\n", p, save);
    std::fflush(stdout);
    return saved == kRuns;
}

}  // namespace

// The save's figures, then the history void's.
int main() {
    return torq::testing::reportOnEachBackend([](const char* prefix, const char* backend) {
        return report(prefix, backend) && reportDirectChequeVoid(prefix, backend);
    });
}
