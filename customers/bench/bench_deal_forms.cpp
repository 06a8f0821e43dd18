// Speed of the deal-form fill over 1,000,000 customer records of one
// company (a deal record of each kind for every tenth, its salespeople,
// lender, package, warranty and insurance companies on file): prints the
// median milliseconds of the four procedures for one deal (fill_ms) on
// SQLite; then, with TORQ_TEST_PG naming a server, the same figure with
// the prefix "pg_".
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "customers/customer_tables.h"
#include "customers/deal_form_fill.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "shell/shell_tables.h"

namespace {

using namespace torq;

const int kCustomers = torq::testing::benchSize(1000000, 5000);
constexpr int kRuns = 21;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

Value text(const std::string& s) {
    return Value::character(s);
}
Value money(const char* s) {
    return Value::numeric(Decimal::parse(s));
}

bool report(const char* p, const char* backend) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    testing::BenchInstallation bench("torq-bench-deal-forms", backend, catalogue);
    db::Session session(bench.location);
    const Value company = text(kCompany);
    {
        db::Session::Transaction unit(session);
        session.use("de001").append(
            {{"de100", company}, {"de101", text("BENCH MOTORS")}, {"de106", text("CAN")}});
        db::Cursor& salespeople = session.use("sp002");
        for (int k = 0; k < 30; ++k)
            salespeople.append({{"sp200", company},
                                {"sp201", text("SP" + digits(k, 2))},
                                {"sp202", text("SALES " + digits(k, 2))}});
        session.use("sp001").append({{"sp100", company}, {"sp101", text("M1")}});
        session.use("tb002").append(
            {{"tb200", company}, {"tb201", text("BENCH BANK")}, {"tb202", text("001")}});
        session.use("tb006").append({{"tb600", company}, {"tb601", text("PK1")}});
        session.use("tb007").append({{"tb700", company}, {"tb701", text("WC1")}});
        session.use("tb004").append({{"tb400", company},
                                     {"tb401", text("WC1")},
                                     {"tb402", text("GOLD")},
                                     {"tb407", Value::memo("Warranty text.")}});
        session.use("tb008").append({{"tb800", company}, {"tb801", text("IN1")}});
        db::Cursor& c = session.use("cu001");
        db::Cursor& r2 = session.use("cu002");
        db::Cursor& r3 = session.use("cu003");
        db::Cursor& r4 = session.use("cu004");
        for (int i = 0; i < kCustomers; ++i) {
            const std::string number = "S-" + digits(i, 7);
            c.append({{"cu100", company},
                      {"cu101", text("1BENCH000" + digits(i, 8))},
                      {"cu1d9", text(number)},
                      {"cu102", text("FIRST" + digits(i % 977, 3))},
                      {"cu104", text("NAME" + digits(i % 10000, 4))},
                      {"cu190", money("24995.00")},
                      {"cu191", text("FINANCE")},
                      {"cu193", money("6.49")},
                      {"cu195", Value::numeric(Decimal::fromInt(60))},
                      {"cu1g8", Value::numeric(Decimal::fromInt(45))},
                      {"cu169", text("M1")},
                      {"cu171", text("SP" + digits(i % 30, 2))},
                      {"cu1l8", text("BENCH BANK")},
                      {"cu1l9", text("001")},
                      {"cu1l1", text("SHIELD")},
                      {"cu1l2", text("PK1")},
                      {"cu1k5", text("GOLD")},
                      {"cu1f2", text("IN1")}});
            if (i % 10 != 0) continue;
            r2.append({{"cu200", company}, {"cu201", text(number)}});
            r3.append({{"cu300", company},
                       {"cu301", text(number)},
                       {"cu3a0", text("CO")},
                       {"cu3o9", money("5000")}});
            r4.append({{"cu400", company}, {"cu401", text(number)}});
        }
        unit.commit();
    }
    session.closeAll();
    db::Cursor& deals = session.use("cu001");
    deals.setOrder("CU001E");
    customers::DealFormRun run;
    run.dealerCode = kCompany;
    run.nameOption = 7;
    customers::PreprintedPaper paper;
    bool refused = false;
    const double fill = torq::testing::medianMs(kRuns, [&](int r) {
        const long long n = (r * 40009LL) % (kCustomers / 10) * 10;
        deals.seek(std::string(kCompany) + "S-" + digits(n, 7));
        refused = refused || customers::fillDealForms(session, run, paper).has_value();
    });
    if (refused) return false;
    std::printf("%scustomers: %d\n", p, kCustomers);
    std::printf("%sfill_ms: %.2f\n", p, fill);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(report);
}
