// The automatic payment run over a large company: 2,000 suppliers of 100
// open documents each, one in ten due by the run's date (half by their due
// date, half by a discount date), each due one with a part payment line.
#include "bench_payment_auto.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "payables/auto_payment.h"
#include "payables/payable_lines.h"
#include "payables/payable_tables.h"
#include "platform/db/backend.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "platform/testing/test_database.h"
#include "shell/counters.h"
#include "shell/de_tables.h"

namespace {

namespace fs = std::filesystem;
using namespace torq;

const int kSuppliers = torq::testing::benchSize(2000, 50);
constexpr int kDocumentsEach = 100;
constexpr int kDueEach = 10;
const char* const kCompany = "BENCH";

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

void fill(db::Session& session) {
    db::Session::Transaction unit(session);
    const Value company = Value::character(kCompany);
    const auto text = [](const std::string& t) { return Value::character(t); };
    const auto money = [](const char* t) { return Value::numeric(Decimal::parse(t)); };
    const Value zero = text(payables::lineNumberText(0));
    const Value one = text(payables::lineNumberText(1));
    const Value may = Value::date(Date::fromYmd(2024, 5, 1));
    const Value dueSoon = Value::date(Date::fromYmd(2024, 5, 31));
    const Value dueLate = Value::date(Date::fromYmd(2024, 7, 31));
    const Value empty = Value::date(Date());
    db::Cursor& lines = session.use("pa001");
    db::Cursor& suppliers = session.use("su001");
    long long control = 1000000;
    for (int s = 0; s < kSuppliers; ++s) {
        const Value supplier = text("S" + digits(s, 4));
        suppliers.append({{"su100", company},
                          {"su101", supplier},
                          {"su102", text("SUPPLIER " + std::to_string(s))},
                          {"su103", text(std::to_string(s) + " MAIN STREET")},
                          {"su105", text("OTTAWA")},
                          {"su106", text("ON")},
                          {"su108", text("K1A 0B1")},
                          {"su115", Value::numeric(Decimal::fromInt(30))}});
        for (int d = 0; d < kDocumentsEach; ++d) {
            const bool due = d < kDueEach;
            const Value document = text(digits(control++, 7));
            lines.append({{"pa100", company},
                          {"pa101", supplier},
                          {"pa102", document},
                          {"pa103", zero},
                          {"pa104", text("INV")},
                          {"pa105", may},
                          {"pa106", money("100.00")},
                          {"pa107", text("CAN")},
                          {"pa109", text("R" + document.asString())},
                          {"pa115", due && d % 2 == 0 ? dueSoon : dueLate},
                          {"pa116", due && d % 2 == 1 ? dueSoon : empty}});
            if (due)
                lines.append({{"pa100", company},
                              {"pa101", supplier},
                              {"pa102", document},
                              {"pa103", one},
                              {"pa104", text("PAY")},
                              {"pa105", may},
                              {"pa106", money("-10.00")},
                              {"pa107", text("CAN")},
                              {"pa109", text("R" + document.asString())}});
        }
    }
    db::Cursor& chart = session.use("gl001");
    chart.append({{"gl100", company}, {"gl101", text("1010")}, {"gl102", text("BANK")}});
    session.use("gl005").append({{"gl500", company}, {"gl503", text("1010")}});
    unit.commit();
    for (const char* t : {"pa001", "su001", "gl001", "gl005"}) session.close(t);
}

double secondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

bool reportAutoPayment(const char* p, const char* backend) {
    bool made = true;
    {
        auto catalogue = torq::testing::benchCompanyCatalogue();
        testing::BenchInstallation bench("torq-bench-pa-auto", backend, catalogue);
        db::Location& location = bench.location;
        db::Session session(location);
        const double filled = secondsOf([&] { fill(session); });
        const Date by = Date::fromYmd(2024, 6, 3);
        std::vector<payables::AutoPaymentRow> rows;
        const double list =
            secondsOf([&] { rows = payables::auto_payment_list(session, kCompany, by); });
        payables::AutoPaymentRun run;
        run.company = kCompany;
        run.country = "CAN";
        run.bank = "1010";
        run.today = by;
        run.rows = rows;
        payables::AutoPaymentResult result;
        const db::backend::RoundTrips before = db::backend::roundTrips();
        const double execute =
            secondsOf([&] { result = payables::execute_auto_payment(session, run); });
        const db::backend::RoundTrips after = db::backend::roundTrips();
        made = rows.size() == size_t(kSuppliers * kDueEach) &&
               result.paid.size() == size_t(kSuppliers);
        std::printf("%sopen_documents: %d\n", p, kSuppliers * kDocumentsEach);
        std::printf("%sfill_s: %.2f\n", p, filled);
        std::printf("%sauto_list_rows: %zu\n", p, rows.size());
        std::printf("%sauto_list_ms: %.2f\n", p, list * 1000.0);
        std::printf("%sauto_paid_suppliers: %zu (refused %zu)\n", p, result.paid.size(),
                    result.refused.size());
        std::printf("%sauto_execute_s: %.2f\n", p, execute);
        const auto perSupplier = [&](std::uint64_t from, std::uint64_t to) {
            return static_cast<double>(to - from) / kSuppliers;
        };
        std::printf(
            "%sauto_execute_round_trips_per_supplier: %.1f statements, %.1f savepoints, %.1f "
            "locks\n",
            p, perSupplier(before.statements, after.statements),
            perSupplier(before.savepoints, after.savepoints),
            perSupplier(before.locks, after.locks));
        std::fflush(stdout);
    }
    if (!made) std::fprintf(stderr, "%sthe run did not list or pay what it should\n", p);
    return made;
}
