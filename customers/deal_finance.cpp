// The amount financed, the level payment, the present value of level
// payments and the finance reserve.
#include "customers/deal_finance.h"

#include <algorithm>

#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

const char* const kAdded[] = {"cu190", "cu1c4", "cu1c5", "cu1c6", "cu1c7", "cu1c8",
                              "cu1c9", "cu1g0", "cu1d1", "cu1d2", "cu1d4", "cu1d5",
                              "cu1d6", "cu1d7", "cu1m6", "cu1k6", "cu1k8", "cu1m3",
                              "cu1m4", "cu1m5", "cu1m7", "cu1h4", "cu130"};
const char* const kSubtracted[] = {"cu1d0", "cu1d3"};

using u128 = unsigned __int128;

constexpr int kSignificantDigits = 20;

u128 pow10(int k) {
    u128 p = 1;
    for (int j = 0; j < k; ++j) p *= 10;
    return p;
}

int digitCount(u128 m) {
    int n = 0;
    for (; m != 0; m /= 10) ++n;
    return n;
}

// m ÷ 10^k, half away from zero (k at least 1), for a magnitude m.
u128 shiftRounded(u128 m, int k) {
    if (k >= 39) return 0;
    const u128 p = pow10(k);
    const u128 q = m / p;
    return (m % p) * 2 >= p ? q + 1 : q;
}

// A positive number m × 10^exp held to 20 significant digits, for the power of
// the compound factor and the products of the payment formulas: its digits do
// not run out at 18 decimals when the factor grows or shrinks over many
// months, nor at 128 bits when two long numbers meet.
struct Significant {
    u128 m = 1;
    int exp = 0;

    static Significant of(u128 mantissa, int exp) {
        Significant s{mantissa, exp};
        while (s.m != 0 && digitCount(s.m) > kSignificantDigits) {
            const int k = digitCount(s.m) - kSignificantDigits;
            s.m = shiftRounded(s.m, k);
            s.exp += k;
        }
        return s;
    }

    // a ÷ b of two positive integers.
    static Significant ratio(u128 a, u128 b) {
        // Scale a up to 37 digits so the quotient keeps more than 20; the
        // truncated tail cannot move a half-way decision, which falls on a
        // whole unit of the digits kept.
        const int up = std::max(0, 37 - digitCount(a));
        return of(a * pow10(up) / b, -up);
    }

    friend Significant operator*(const Significant& a, const Significant& b) {
        // Both mantissas are below 10^20; split b so no partial product
        // passes 10^30, and round the 40-digit product once.
        const u128 ten10 = pow10(10);
        const u128 hi = a.m * (b.m / ten10);
        const u128 lo = a.m * (b.m % ten10);
        const u128 q = hi + lo / ten10;  // the product ÷ 10^10, truncated
        if (q < pow10(27)) return of(hi * ten10 + lo, a.exp + b.exp);
        // The 10 dropped digits lie below the 20 kept, so only the
        // truncated quotient decides the rounding.
        const int k = digitCount(q) - kSignificantDigits;
        return of(shiftRounded(q, k), a.exp + b.exp + 10 + k);
    }

    Decimal toDecimal() const {
        if (exp >= 0) {
            if (digitCount(m) + exp > 38) throw ValueError("Numeric overflow");
            return Decimal::fromParts(static_cast<__int128>(m * pow10(exp)), 0);
        }
        const int scale = -exp;
        if (scale <= Decimal::kMaxScale) return Decimal::fromParts(static_cast<__int128>(m), scale);
        return Decimal::fromParts(
            static_cast<__int128>(shiftRounded(m, scale - Decimal::kMaxScale)), Decimal::kMaxScale);
    }
};

// A decimal's mantissa without its sign.
u128 magnitude(const Decimal& x) {
    const __int128 m = x.mantissa();
    return static_cast<u128>(m < 0 ? -m : m);
}

// a × b to twenty significant digits. A plain product of two numbers with
// many decimals (an unrounded principal and a monthly rate) would give up
// the decimals of one of them to fit 128 bits.
Decimal product(const Decimal& a, const Decimal& b) {
    if (a.isZero() || b.isZero()) return Decimal();
    const Significant p =
        Significant::of(magnitude(a), -a.scale()) * Significant::of(magnitude(b), -b.scale());
    const Decimal out = p.toDecimal();
    return a.sign() * b.sign() < 0 ? -out : out;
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

Decimal compoundFactor(const Decimal& rate, int periods) {
    // 1 + i = (1200 + rate) ÷ 1200, with the rate's decimals as integers.
    const Decimal top = Decimal::fromInt(1200) + rate;
    // At −1200 % or below, 1 + i is no longer positive: no factor.
    if (top.sign() <= 0) throw ValueError("Numeric overflow");
    const u128 bottom = 1200 * pow10(top.scale());
    Significant base = periods >= 0 ? Significant::ratio(magnitude(top), bottom)
                                    : Significant::ratio(bottom, magnitude(top));
    Significant out;
    for (unsigned n = periods >= 0 ? periods : -static_cast<long long>(periods); n != 0; n >>= 1) {
        if (n & 1) out = out * base;
        if (n > 1) base = base * base;
    }
    return out.toDecimal();
}

Decimal levelPayment(const Decimal& principal, const Decimal& rate, int months) {
    if (months <= 0) return Decimal();
    const Decimal n = Decimal::fromInt(months);
    if (rate.isZero()) return cents(divide(principal, n));
    const Decimal one = Decimal::fromInt(1);
    const Decimal i = divide(rate, Decimal::fromInt(1200));
    return cents(divide(product(principal, i), one - compoundFactor(rate, -months)));
}

Decimal discountedPayments(const Decimal& payment, const Decimal& rate, int months) {
    if (months <= 0) return Decimal();
    if (rate.isZero()) return payment * Decimal::fromInt(months);
    const Decimal one = Decimal::fromInt(1);
    const Decimal i = divide(rate, Decimal::fromInt(1200));
    return divide(product(payment, one - compoundFactor(rate, -months)), i);
}

Decimal pv(const Decimal& payment, const Decimal& rate, int months) {
    return cents(discountedPayments(payment, rate, months));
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
