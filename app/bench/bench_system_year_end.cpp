// Speed of the system month-end's and year-end's passes over a company
// folder of two companies: 100,000 parts each with their sales and receipts
// histories (200,000 pt002 and 200,000 pt003 rows), 1,000,000 repair-order
// history headers of 200,000 customers with a parts line each, and the
// follow-up letters. Prints retirement_customers_per_s (target 5,000),
// recalculate_parts_per_s (2,000), rollover_rows_per_s (20,000), then
// month_end_s and year_end_s of the whole procedures (aim 10 s each), on
// SQLite, then with TORQ_TEST_PG naming a server the same with "pg_".
#include <chrono>
#include <cstdio>
#include <string>

#include "cheques/cheque_registers.h"
#include "customers/customer_retirement.h"
#include "parts/bench/bench_fill.h"
#include "parts/history_rollover.h"
#include "parts/stock.h"
#include "platform/db/backend.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"
#include "platform/testing/bench_company.h"
#include "service/parts_history_recalc.h"
#include "shell/period_end.h"

namespace {

using namespace torq;
using parts::bench::appendMany;
using parts::bench::partNumber;
using parts::bench::text;
using parts::bench::whole;

const int kParts = torq::testing::benchSize(100000, 500);
const int kCustomers = torq::testing::benchSize(200000, 1000);
const int kHeaders = torq::testing::benchSize(1000000, 5000);
const char* const kCompany = "BENCH";
const char* const kOther = "OTHER";
const Date kToday = Date::fromYmd(2026, 6, 15);

std::string customerNumber(long long i) {
    return (i % 2 ? "S-" : "V-") + std::to_string(i);
}
std::string documentNumber(long long i) {
    std::string s = std::to_string(i);
    return std::string(s.size() < 7 ? 7 - s.size() : 0, '0') + s;
}

void fill(db::Session& session) {
    for (const char* company : {kCompany, kOther}) {
        const Value code = text(company);
        appendMany(session, "pt001", kParts, [&](int i, const auto& set) {
            set("pt100", code);
            set("pt101", text(partNumber(i)));
        });
        for (const char* table : {"pt002", "pt003"})
            appendMany(session, table, kParts, [&](int i, const auto& set) {
                const std::string p = std::string(table) == "pt002" ? "pt2" : "pt3";
                set((p + "00").c_str(), code);
                set((p + "01").c_str(), text(partNumber(i)));
                for (int m = 1; m <= 12; ++m)
                    for (int k = 0; k <= 3; ++k) {
                        const std::string q = p == "pt2" ? parts::salesQuantityField(m, k)
                                                         : parts::receiptsQuantityField(m, k);
                        set(q.c_str(), whole((i + m + k) % 5));
                    }
            });
    }
    const Value company = text(kCompany);
    appendMany(session, "cu001", kCustomers, [&](int i, const auto& set) {
        set("cu100", company);
        set("cu101", text("VIN" + std::to_string(i)));
        set("cu1d9", text(customerNumber(i)));
    });
    appendMany(session, "cu002", kCustomers, [&](int i, const auto& set) {
        set("cu200", company);
        set("cu201", text(customerNumber(i)));
    });
    appendMany(session, "hi001", kCustomers, [&](int i, const auto& set) {
        set("hi100", company);
        set("hi131", text(customerNumber(i)));
        set("hi101", text("VIN" + std::to_string(i)));
        set("hi102", whole(1));
        set("hi106", text("APP"));
    });
    // Five documents a customer; one customer in ten was last seen two
    // years back and is retired.
    appendMany(session, "oe001h", kHeaders, [&](int d, const auto& set) {
        const int customer = d % kCustomers;
        const bool old = customer % 10 == 0;
        set("oe100", company);
        set("oe101", text(documentNumber(d + 1)));
        set("oe146", text(d % 20 == 0 ? "CR" : "RO"));
        set("oe147", text("H"));
        set("oe132", Value::date(Date::fromYmd(old ? 2024 : 2026, 1 + d % 5, 1 + d % 28)));
        set("oe154", text(customerNumber(customer)));
    });
    appendMany(session, "oe003h", kHeaders, [&](int l, const auto& set) {
        set("oe300", company);
        set("oe301", text(documentNumber(l + 1)));
        set("oe302", whole(1));
        set("oe303", whole(1));
        set("oe304", text(partNumber(l % kParts)));
        set("oe307", whole(1 + l % 3));
        set("oe308", Value::numeric(Decimal::fromScaled(1250, 2)));
    });
    appendMany(session, "pa007", 10, [&](int, const auto& set) {
        set("pa700", company);
        set("pa710", text("Y"));
    });
}

// The round trips to the server since `before`, printed under `name`.
void printTrips(const char* p, const char* name, const db::backend::RoundTrips& before) {
    const db::backend::RoundTrips now = db::backend::roundTrips();
    std::printf("%s%s_round_trips: %llu statements, %llu savepoints, %llu locks\n", p, name,
                static_cast<unsigned long long>(now.statements - before.statements),
                static_cast<unsigned long long>(now.savepoints - before.savepoints),
                static_cast<unsigned long long>(now.locks - before.locks));
}

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool run(const char* p, const char* backend) {
    testing::BenchInstallation bench("torq-bench-system-year-end", backend,
                                     testing::benchCompanyCatalogue());
    db::Session& session = bench.session;
    fill(session);
    shell::PeriodEndPasses passes;
    customers::registerPeriodEndPasses(passes);
    service::registerPeriodEndPasses(passes);
    cheques::registerPeriodEndPasses(passes);
    parts::registerPeriodEndPasses(passes);
    framework::RunProgress progress;
    shell::PeriodEndRun run{session, kCompany, kToday, "BENCH", progress, {}};
    run.retirement = {true, Date::fromYmd(2025, 1, 1), true, Date::fromYmd(2025, 1, 1), 0};

    db::backend::RoundTrips trips = db::backend::roundTrips();
    auto start = std::chrono::steady_clock::now();
    const shell::PassCount retired = customers::retireInactiveCustomers(run);
    const double retirement = since(start);
    std::printf("%sretired_customers: %lld\n", p, retired.done);
    std::printf("%sretirement_customers_per_s: %.0f\n", p, kCustomers / retirement);
    printTrips(p, "retirement", trips);

    trips = db::backend::roundTrips();

    start = std::chrono::steady_clock::now();
    const shell::PassCount rebuilt = service::recalculatePartsHistories(run);
    std::printf("%srecalculate_parts_per_s: %.0f\n", p, rebuilt.done / since(start));
    printTrips(p, "recalculate", trips);

    trips = db::backend::roundTrips();

    start = std::chrono::steady_clock::now();
    const long long rows = parts::rollPartsHistories(run);
    std::printf("%srollover_rows_per_s: %.0f\n", p, rows / since(start));
    printTrips(p, "rollover", trips);

    start = std::chrono::steady_clock::now();
    const framework::RunResult monthEnd = shell::runMonthEnd(run, passes);
    std::printf("%smonth_end_s: %.2f\n", p, since(start));
    std::printf("%smonth_end: %s\n", p, monthEnd.note.toStdString().c_str());

    start = std::chrono::steady_clock::now();
    const shell::YearEndOutcome yearEnd = shell::runYearEnd(run, passes);
    std::printf("%syear_end_s: %.2f\n", p, since(start));
    std::printf("%syear_end: %s\n", p, yearEnd.result.note.toStdString().c_str());
    std::fflush(stdout);
    return yearEnd.refusal.isEmpty() && !monthEnd.cancelled;
}

}  // namespace

int main() {
    return torq::testing::reportOnEachBackend(run);
}
