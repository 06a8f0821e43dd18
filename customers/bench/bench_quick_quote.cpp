// Speed of the quick quote's recalculation, the work done after every
// confirmed change on the quote screen: a Canadian deal with both taxes, the
// effective rate folded into the fee (its three passes) and a buyout of
// Finance Due with closed-contract months. Prints the median microseconds of
// one recalculation as
//   financial_recalc_us    (target 2000)
// with the buyout it came to, so the work cannot be skipped.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "customers/financial_recalc.h"
#include "platform/testing/bench_backends.h"

int main() {
    using namespace torq;
    using namespace torq::customers;
    const int runs = torq::testing::benchSize(2001, 51);
    QuoteSettings settings;
    settings.country = "CAN";
    settings.province = "PEI";
    settings.gst = Decimal::parse("5");
    settings.pst = Decimal::parse("10");
    QuoteValues values;
    values.msrPrice = Decimal::parse("38995.00");
    values.options = Decimal::parse("2450.00");
    values.warranty = Decimal::parse("1295.00");
    values.tradeIn = Decimal::parse("8500.00");
    values.lienPayoff = Decimal::parse("3200.00");
    values.deposit = Decimal::parse("500.00");
    values.financeRate = Decimal::parse("4.99");
    values.effectiveRate = Decimal::parse("6.99");
    values.term = 72;
    values.paymentDays = 45;
    values.gstBox = values.pstBox = true;
    values.financeDue = Decimal::parse("15000.00");
    values.closedMonths = 2;
    values.penaltyFee = Decimal::parse("250.00");

    std::vector<double> micros;
    micros.reserve(size_t(runs));
    Decimal buyout;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const QuoteResults r = financial_recalc(values, settings);
        const auto end = std::chrono::steady_clock::now();
        buyout = r.buyout;
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::nth_element(micros.begin(), micros.begin() + runs / 2, micros.end());
    std::printf("financial_recalc_us: %.1f\n", micros[size_t(runs / 2)]);
    std::printf("buyout: %s\n", buyout.toString(2).c_str());
    return 0;
}
