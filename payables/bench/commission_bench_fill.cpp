// The commission benchmarks' company, written in one unit.
#include "payables/bench/commission_bench_fill.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "platform/value/value.h"

namespace torq::payables::bench {

int fill_commission_deals(db::Session& session, const CommissionBenchShape& shape) {
    if (shape.people.empty()) return 0;
    const auto text = [](const std::string& s) { return Value::character(s); };
    const auto money = [](long long cents) {
        return Value::numeric(Decimal::fromScaled(cents, 2));
    };
    const Date last = Date::fromYmd(2026, 6, 30);
    const char* const roles[] = {"SMAN1", "SMAN2", "-MGR-"};
    const char* const sequences[] = {"  1", "  2", "  3"};
    db::Session::Transaction unit(session);
    db::Cursor& cu = session.use("cu001", "bench_deals");
    db::Cursor& cm = session.use("cm001", "bench_commissions");
    int rows = 0;
    size_t turn = 0;
    for (int d = 0; d < shape.deals; ++d) {
        const std::string number = "S-" + utf8::padLeft(std::to_string(d + 1), 7, "0");
        const std::string stock = "B" + utf8::padLeft(std::to_string(d + 1), 6, "0");
        const Date delivered = last.addDays(-(d % 365));
        const long long price = 2000000 + (d % 1000) * 1000;
        std::string slots[3];
        for (std::string& person : slots) person = shape.people[turn++ % shape.people.size()];
        cu.append({{"cu100", text(shape.company)},
                   {"cu1d9", text(number)},
                   {"cu101", text("1BENCH" + utf8::padLeft(std::to_string(d), 11, "0"))},
                   {"cu104", text("BUYER " + std::to_string(d % 5000))},
                   {"cu1a7", text(stock)},
                   {"cu145", Value::numeric(Decimal::fromInt(2020 + d % 7))},
                   {"cu146", text("MAKE")},
                   {"cu147", text("MODEL " + std::to_string(d % 40))},
                   {"cu160", Value::date(delivered)},
                   {"cu188", Value::logical(true)},
                   {"cu171", text(slots[0])},
                   {"cu172", text(slots[1])},
                   {"cu169", text(slots[2])},
                   {"cu190", money(price)}});
        for (int s = 0; s < 3; ++s) {
            cm.append({{"cm100", text(shape.company)},
                       {"cm101", text(slots[s])},
                       {"cm102", text(stock)},
                       {"cm103", text(sequences[s])},
                       {"cm104", text(number)},
                       {"cm105", text("INV")},
                       {"cm106", Value::date(delivered)},
                       {"cm110", money(2500)},
                       {"cm116", text("*")},
                       {"cm121", text(roles[s])},
                       {"cm122", text(stock)},
                       {"cm123", Value::date(delivered)},
                       {"cm124", money(price)}});
            ++rows;
        }
    }
    db::Cursor& managers = session.use("sp001", "bench_managers");
    db::Cursor& salespeople = session.use("sp002", "bench_salespeople");
    for (size_t i = 0; i < shape.people.size() && i < shape.people.size(); ++i) {
        const std::string& code = shape.people[i];
        managers.append({{"sp100", text(shape.company)},
                         {"sp101", text(code)},
                         {"sp102", text("MANAGER " + code)}});
        salespeople.append({{"sp200", text(shape.company)},
                            {"sp201", text(code)},
                            {"sp202", text("SALESPERSON " + code)}});
    }
    unit.commit();
    for (const char* alias :
         {"bench_deals", "bench_commissions", "bench_managers", "bench_salespeople"})
        session.close(alias);
    return rows;
}

}  // namespace torq::payables::bench
