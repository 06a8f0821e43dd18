// The amount financed, the level payment and the finance reserve.
#include "customers/deal_finance.h"

#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

const char* const kAdded[] = {"cu190", "cu1c4", "cu1c5", "cu1c6", "cu1c7", "cu1c8",
                              "cu1c9", "cu1g0", "cu1d1", "cu1d2", "cu1d4", "cu1d5",
                              "cu1d6", "cu1d7", "cu1m6", "cu1k6", "cu1k8", "cu1m3",
                              "cu1m4", "cu1m5", "cu1m7", "cu1h4", "cu130"};
const char* const kSubtracted[] = {"cu1d0", "cu1d3"};

Decimal power(const Decimal& base, int n) {
    Decimal out = Decimal::fromInt(1);
    for (int k = 0; k < n; ++k) out = out * base;
    return out;
}

}  // namespace

Decimal dealTotal(const DealFigures& cu001) {
    Decimal t;
    for (const char* f : kAdded) t += cu001.number(f);
    for (const char* f : kSubtracted) t -= cu001.number(f);
    return t;
}

Decimal daysAdjustment(const Decimal& financed, const Decimal& rate, int days) {
    if (days == 30) return Decimal();
    const Decimal perDay = divide(financed * rate, Decimal::fromInt(36500));
    return cents(perDay * Decimal::fromInt(days - 30));
}

Decimal levelPayment(const Decimal& principal, const Decimal& rate, int months) {
    if (months <= 0) return Decimal();
    const Decimal n = Decimal::fromInt(months);
    if (rate.isZero()) return cents(divide(principal, n));
    const Decimal one = Decimal::fromInt(1);
    const Decimal i = divide(rate, Decimal::fromInt(1200));
    // (1 + i)^−n = 1 ÷ (1 + i)^n
    const Decimal discount = divide(one, power(one + i, months));
    return cents(divide(principal * i, one - discount));
}

AmountFinanced calc_amount_financed(const DealFigures& cu001, const Decimal& rate) {
    AmountFinanced out;
    out.total = dealTotal(cu001);
    out.financed = out.total - cu001.number("cu192") - cu001.number("cu1p5");
    out.adjustment = daysAdjustment(out.financed, rate, cu001.whole("cu1g8"));
    out.principal = out.financed + out.adjustment;
    out.payment = levelPayment(out.principal, rate, cu001.whole("cu195"));
    return out;
}

Reserve recalc_reserve(const DealFigures& cu001, const Decimal& buyRate, const Decimal& fixed,
                       const Decimal& percent) {
    const std::string trimmedMethod(utf8::trim(cu001.text("cu191")));
    Reserve out{fixed, Decimal()};
    if (trimmedMethod == "LEASE") {
        out.reserve.reset();
        return out;
    }
    if (trimmedMethod != "FINANCE") return out;
    if (buyRate.isZero()) {
        out.reserve = fixed;
        return out;
    }
    if (buyRate == cu001.number("cu193")) {
        out.reserve = -fixed;
        return out;
    }
    const int term = cu001.whole("cu195");
    const Decimal buyPayment = calc_amount_financed(cu001, buyRate).payment;
    const Decimal markup = cents((cu001.number("cu194") - buyPayment) * Decimal::fromInt(term));
    if (!percent.isZero()) out.fixed = cents(divide(markup * percent, Decimal::fromInt(100)));
    out.reserve = markup - out.fixed;
    return out;
}

}  // namespace torq::customers
