// The HISTORY take-back list's opening over many posted payments, and the
// card lists' and the adjustment list's over many card payments.
#include "reversal_open_bench.h"

#include <cstdio>

#include "payables/adjustments.h"
#include "payables/card_reconciliation.h"
#include "payables/payment_reversal.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace torq::payables::bench {
namespace {

constexpr int kSuppliers = 500;
constexpr int kRuns = 5;
constexpr int kScreenful = 64;  // the rows the grid reads first
constexpr int kDays = 730;

std::string digits(long long n, int width) {
    std::string s = std::to_string(n);
    return std::string(size_t(std::max(0, width - int(s.size()))), '0') + s;
}

}  // namespace

ReversalOpenFigures reversalOpen(db::Session& session, const std::string& company, int payments) {
    const Date today = Date::fromYmd(2024, 6, 30);
    {
        db::Session::Transaction unit(session);
        db::Cursor& su = session.use("su001");
        db::Cursor& pa5 = session.use("pa005");
        const Value c = Value::character(company);
        for (int s = 0; s < kSuppliers; ++s)
            su.append({{"su100", c},
                       {"su101", Value::character("S" + digits(s, 4))},
                       {"su102", Value::character("SUPPLIER " + digits(s, 4))}});
        for (int i = 0; i < payments; ++i) {
            const Value supplier = Value::character("S" + digits(i % kSuppliers, 4));
            const Value date = Value::date(today.addDays(-kDays + (long long)i * kDays / payments));
            const Value cheque = Value::character(digits(100000 + i, 6));
            for (int a = 0; a <= i % 3; ++a)
                pa5.append({{"pa500", c},
                            {"pa501", supplier},
                            {"pa502", Value::character(digits(1000000 + i, 7))},
                            {"pa503", date},
                            {"pa504", Value::numeric(Decimal::fromInt(10 + a))},
                            {"pa505", Value::character("CAN")},
                            {"pa506", cheque},
                            {"pa507", Value::numeric(Decimal::fromInt(1 + i % 9999999))},
                            {"pa509", Value::character("1000")}});
        }
        unit.commit();
        session.close("su001");
        session.close("pa005");
    }
    ReversalOpenFigures figures;
    figures.payments = payments;
    const ReversalListRequest request{company, ReversalMode::History, false, today};
    figures.openMs = torq::testing::medianMs(kRuns, [&](int) {
        figures.firstRows = reversal_list_after(session, request, 0, kScreenful).size();
    });
    return figures;
}

void printReversalOpen(const char* p, const ReversalOpenFigures& f) {
    std::printf("%sreversal_payments: %d\n", p, f.payments);
    std::printf("%sreversal_first_rows: %zu\n", p, f.firstRows);
    std::printf("%sreversal_open_ms: %.1f\n", p, f.openMs);
    std::fflush(stdout);
}

CardListsFigures cardListsOpen(db::Session& session, const std::string& company, int payments) {
    constexpr int kCardSuppliers = 50;
    const Date today = Date::fromYmd(2024, 6, 30);
    {
        db::Session::Transaction unit(session);
        db::Cursor& su = session.use("su001");
        db::Cursor& pa1 = session.use("pa001");
        const Value c = Value::character(company);
        for (int s = 0; s < kCardSuppliers; ++s)
            su.append({{"su100", c},
                       {"su101", Value::character("C" + digits(s, 4))},
                       {"su102", Value::character("CARD SUPPLIER " + digits(s, 4))}});
        for (int k = 1; k <= 9; ++k)
            su.append({{"su100", c},
                       {"su101", Value::character("****" + std::to_string(k))},
                       {"su102", Value::character("CARD " + std::to_string(k))}});
        for (int i = 0; i < payments; ++i) {
            const Value date = Value::date(today.addDays(-(long long)(i % kDays)));
            const Value sync = Value::numeric(Decimal::fromInt(1 + i));
            const Value amount = Value::numeric(Decimal::fromInt(10 + i % 90));
            const Value minus = Value::numeric(-Decimal::fromInt(10 + i % 90));
            const std::string supplier =
                "C" + digits(i % 5 == 0 ? 0 : 1 + i % (kCardSuppliers - 1), 4);
            pa1.append({{"pa100", c},
                        {"pa101", Value::character("****" + std::to_string(1 + i % 9))},
                        {"pa102", Value::character(digits(i, 7))},
                        {"pa103", Value::character("  0")},
                        {"pa104", Value::character("D/N")},
                        {"pa105", date},
                        {"pa106", amount},
                        {"pa107", Value::character("CAN")},
                        {"pa108", Value::character("VISA")},
                        {"pa119", sync}});
            pa1.append({{"pa100", c},
                        {"pa101", Value::character(supplier)},
                        {"pa102", Value::character("*" + digits(i, 6))},
                        {"pa103", Value::character("  0")},
                        {"pa104", Value::character("O/A")},
                        {"pa105", date},
                        {"pa106", minus},
                        {"pa107", Value::character("CAN")},
                        {"pa108", Value::character("VISA")},
                        {"pa119", sync}});
        }
        unit.commit();
        session.close("su001");
        session.close("pa001");
    }
    CardListsFigures f;
    f.payments = payments;
    const ReversalListRequest request{company, ReversalMode::Card, false, today};
    f.cardOpenMs = torq::testing::medianMs(kRuns, [&](int) {
        f.cardRows = reversal_list_after(session, request, 0, kScreenful).size();
    });
    f.accountOpenMs = torq::testing::medianMs(kRuns, [&](int) {
        f.accountRows = card_open_lines_after(session, company, "****1", 0, kScreenful).size();
    });
    f.supplierOpenMs = torq::testing::medianMs(kRuns, [&](int) {
        f.supplierRows =
            adjustment_open_items_after(session, company, "C0000", 0, kScreenful).size();
        adjustment_ageing(session, company, "C0000", today);
    });
    return f;
}

void printCardListsOpen(const char* p, const CardListsFigures& f) {
    std::printf("%scard_payments: %d\n", p, f.payments);
    std::printf("%scard_first_rows: %zu\n", p, f.cardRows);
    std::printf("%scard_open_ms: %.1f\n", p, f.cardOpenMs);
    std::printf("%sgl210pa_first_rows: %zu\n", p, f.accountRows);
    std::printf("%sgl210pa_open_ms: %.1f\n", p, f.accountOpenMs);
    std::printf("%spa4_first_rows: %zu\n", p, f.supplierRows);
    std::printf("%spa4_open_ms: %.1f\n", p, f.supplierOpenMs);
    std::fflush(stdout);
}

}  // namespace torq::payables::bench
