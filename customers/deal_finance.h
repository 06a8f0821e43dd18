// The finance rules of a deal: calc_amount_financed (the deal total, the
// amount financed, its adjustment for the days to the first payment and the
// level monthly payment), the present value of level payments, and
// recalc_reserve (the dealer's finance reserve).
// All amounts are exact decimals in dollars; rates are percent a year.
// Amounts are brought to cents, halves away from zero, only where the rule
// says; every other step keeps 18 decimals.
#pragma once

#include <optional>
#include <string>

#include "customers/deal_figures.h"

namespace torq::customers {

// Deal total T of a cu001 row: cu190, cu1c4 to cu1c9 and cu1g0, less the
// trade-in cu1d0, plus the taxes cu1d1 and cu1d2, less cu1d3, plus cu1d4
// to cu1d7, plus the F&I products cu1m6, cu1k6, cu1k8, cu1m3, cu1m4, cu1m5,
// cu1m7 and cu1h4, plus cu130. Not rounded.
Decimal dealTotal(const DealFigures& cu001);

// The adjustment of `financed` for `days` to the first payment at `rate`:
// cents(financed × rate ÷ 36500 × (days − 30)); negative before 30 days,
// 0 at exactly 30.
Decimal daysAdjustment(const Decimal& financed, const Decimal& rate, int days);

// The level payment of `principal` over `months` equal monthly payments at
// `rate`: cents(P × i ÷ (1 − (1 + i)^−n)), i = rate ÷ 1200. At rate 0 the
// principal is shared evenly, cents(P ÷ n). A term of 0 or less has no
// payment: 0.
Decimal levelPayment(const Decimal& principal, const Decimal& rate, int months);

// The present value of `months` level payments of `payment`, each at the end
// of its month, at `rate`: cents(Q × (1 − (1 + i)^−n) ÷ i), i = rate ÷ 1200.
// At rate 0 the payments are simply added, cents(Q × n); no months give 0.
Decimal pv(const Decimal& payment, const Decimal& rate, int months);
// The same present value before its rounding to cents, for a sum that is
// rounded once at its end.
Decimal discountedPayments(const Decimal& payment, const Decimal& rate, int months);

// (1 + i)^periods with i = rate ÷ 1200, the growth of one dollar over
// `periods` months (a negative count discounts instead). The power is taken by
// repeated squaring with 20 significant digits and handed back with at most
// 18 decimals. Throws ValueError ("Numeric overflow") when the factor does not
// fit an exact decimal.
Decimal compoundFactor(const Decimal& rate, int periods);

struct AmountFinanced {
    Decimal total;       // T
    Decimal financed;    // A = T − cu192 − cu1p5, not rounded
    Decimal adjustment;  // daysAdjustment(A, rate, cu1g8)
    Decimal principal;   // A + adjustment
    Decimal payment;     // levelPayment(principal, rate, cu195)
};

// The amount financed of a cu001 row and its payment at `rate` over the
// deal's term cu195, with the days to the first payment cu1g8.
AmountFinanced calc_amount_financed(const DealFigures& cu001, const Decimal& rate);

// The finance reserve of a deal.
struct Reserve {
    // The fixed part: the lender's percentage of the markup when the
    // percentage is not 0 on a "FINANCE" deal with a markup, else the given
    // fixed reserve. Stored as cu354.
    Decimal fixed;
    // The reserve to store as cu355; none for a "LEASE" deal, whose stored
    // reserve stays.
    std::optional<Decimal> reserve;
};

// recalc_reserve: with b = `buyRate` (the deal's cu353), s the sell rate
// cu193, n the term cu195, m the stored payment cu194, F = `fixed` and
// p = `percent` (the lender's tb214 and tb213, or the deal's own cu354):
// - payment method cu191 "FINANCE": b = 0 gives F; b = s gives −F;
//   otherwise the markup R = cents((m − payment at b) × n), F becomes
//   cents(R × p ÷ 100) when p is not 0, and the reserve is R − F. A term of
//   0 gives a markup of 0.
// - "LEASE": no reserve (the stored one stays).
// - any other method: 0.
Reserve recalc_reserve(const DealFigures& cu001, const Decimal& buyRate, const Decimal& fixed,
                       const Decimal& percent);

}  // namespace torq::customers
