// The premium calculation by repeated passes, the tax on the insurance and
// the plan look-up in tb001.
#include "customers/insurance_premium.h"

#include "customers/deal_finance.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/lookup_tables.h"

namespace torq::customers {

namespace {

// Works out insurance premiums that are financed together with the deal, so that the payment
// depends on the premiums and the premiums on the payment. calculatePremiums settles this by
// repeated passes, starting from the amount insuranceBase gives without the insurance. Rates and
// commissions come through the function planLookup returns, called once for each coverage before
// the passes begin. Premiums stay unrounded during the passes and are rounded to cents at the end.
const char* const kPlanWords[kCoverageCount] = {" LIFE ",          " RESIDUAL LIFE ",
                                                " 7 DAYS RETRO ",  " 14 DAYS RETRO ",
                                                " 30 DAYS RETRO ", " 30 DAYS ELIMINATION "};
constexpr int kResidual = static_cast<int>(CoverageKind::ResidualLife);
// Ends the passes when the payment has not settled to the cent; the figures of the last pass then
// stand.
constexpr int kMaxPasses = 25;

using utf8::trimmed;

Decimal power(const Decimal& base, int n) {
    Decimal out = Decimal::fromInt(1);
    for (int k = 0; k < n; ++k) out = out * base;
    return out;
}

// At 4 percent, 250 gives 250 * 4 / 100 = 10.
Decimal percentOf(const Decimal& amount, const Decimal& percent) {
    return divide(amount * percent, Decimal::fromInt(100));
}

// The annuity factors of one sell rate r ≠ 0: a(n) = (1 − v^n) ÷ i.
struct Annuity {
    // The monthly rate as a fraction: 12 percent a year gives 12 / 1200 = 0.01.
    Decimal i;
    // The discount for one month, 1 / (1 + i): at 12 percent, 12 / 12.12 = 0.990099.
    Decimal v;
    explicit Annuity(const Decimal& rate)
        : i(divide(rate, Decimal::fromInt(1200))),
          v(divide(Decimal::fromInt(12),
                   Decimal::fromInt(12) + divide(rate, Decimal::fromInt(100)))) {}
    Decimal a(int n) const { return divide(Decimal::fromInt(1) - power(v, n), i); }
};

}  // namespace

const char* coveragePlanWord(int coverage) {
    return coverage >= 0 && coverage < kCoverageCount ? kPlanWords[coverage] : "";
}

Decimal InsurancePlan::rateFor(int months) const {
    if (months < 1 || months > 84) return Decimal();
    // Fourteen brackets of six months: months 1 to 6 use index 0, 7 to 12 index 1, and 84 gives 83
    // / 6 = 13, the last. Terms outside 1 to 84 have rate 0.
    return rates[static_cast<size_t>((months - 1) / 6)];
}

PlanLookup planLookup(db::Session& session, const std::string& company,
                      const std::string& insurer) {
    const std::string prefix =
        utf8::padRight(company, 5).substr(0, 5) + utf8::padRight(insurer, 5).substr(0, 5);
    // The function holds the session by reference and must not outlive it; the key prefix is its
    // own copy.
    return [&session, prefix](const std::string& planName) -> std::optional<InsurancePlan> {
        db::Session::SettingsGuard settings(session);
        session.setDeleted(true);
        session.setExact(true);
        db::Cursor& plans = session.use("tb001", "premium_plans");
        std::optional<InsurancePlan> out;
        plans.setOrder("TB001A");
        if (plans.seek(prefix + utf8::padRight(planName, shell::kPlanNameWidth))) {
            InsurancePlan plan;
            plan.commission = plans.decimal("tb103");
            // 1 + 6 * k is the first month of each bracket (1, 7 .. 79), so index k here is the
            // one rateFor works out.
            for (int k = 0; k < 14; ++k)
                plan.rates[static_cast<size_t>(k)] =
                    plans.decimal(*shell::rateBracketField(1 + 6 * k));
            out = plan;
        }
        session.close("premium_plans");
        return out;
    };
}

Decimal insuranceTax(const PremiumInput& input) {
    if (trimmed(input.country) != "CAN") return Decimal();
    const Decimal tax = cents(percentOf(input.cu001.number("cu1m6"), input.cu003.number("cu357")));
    const std::string province =
        trimmed(input.customerProvince ? input.cu001.text("cu109") : input.companyProvince);
    const std::string method = trimmed(input.cu001.text("cu191"));
    // Dealer trades and wholesale deals carry no tax on the insurance, except in QC.
    if (province != "QC" && (method == "DEALER TRADE" || method == "WHOLESALE")) return Decimal();
    return tax;
}

Decimal insuranceBase(const PremiumInput& input) {
    const DealFigures& d = input.cu001;
    // cu1m6 and its tax are taken out again, so a deal that already holds insurance does not
    // finance it twice when recalculated.
    return dealTotal(d) - d.number("cu1m6") - d.number("cu130") - d.number("cu192") -
           d.number("cu1p5") - insuranceTax(input);
}

PremiumResult calculatePremiums(const PremiumInput& input, const PlanLookup& plans) {
    PremiumResult out;
    const int term = input.cu001.whole("cu195");
    // A term of 0 must stop here because it is a divisor further on. The result then has 0 passes
    // and no premiums.
    if (utf8::padRight(input.insurer, 5).substr(0, 5) != kCalculatedInsurer || term == 0)
        return out;

    std::array<Decimal, kCoverageCount> rate{}, commission{};
    for (int k = 0; k < kCoverageCount; ++k) {
        const CoverageChoice& c = input.coverages[static_cast<size_t>(k)];
        const std::string name =
            shell::insurancePlanName(utf8::padRight(input.insurer, 5).substr(0, 5), kPlanWords[k],
                                     c.joint, trimmed(input.rateTable));
        // Without a plan the rate stays 0, and so does the premium, even for a ticked coverage.
        if (const auto plan = plans ? plans(name) : std::nullopt) {
            // A coverage's own term picks just the rate bracket; the premium below is still
            // charged over the deal's term.
            rate[size_t(k)] = plan->rateFor(c.term != 0 ? c.term : term);
            commission[size_t(k)] = plan->commission;
        }
    }

    const Decimal base = insuranceBase(input);
    const Decimal r = input.cu001.number("cu193");
    const int amortization = input.cu003.whole("cu3n2");
    const int second = input.cu003.whole("cu3n3");
    const int n = amortization != 0 ? amortization : term;
    const Decimal T = Decimal::fromInt(term);
    std::optional<Annuity> annuity;
    Decimal aN;
    if (!r.isZero()) {
        annuity.emplace(r);
        aN = annuity->a(n);
        // The factor divides every payment, so a zero leaves with an empty result.
        if (aN.isZero()) return out;
    }
    const auto paymentOf = [&](const Decimal& financed) {
        return annuity ? divide(financed, aN) : divide(financed, T);
    };

    std::array<Decimal, kCoverageCount> p{};
    Decimal payment = paymentOf(base);
    Decimal previous;
    Decimal financedBefore = base;
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        out.passes = pass;
        Decimal residual;
        // A balance remains when the amortization is longer than the term. For 60 and 48 months it
        // is the value of the last 12 payments, or without interest 12/60 of the amount financed:
        // 12000 leaves 2400.
        if (n > term) {
            if (annuity)
                residual = annuity->a(n - term) * payment;
            else if (amortization != 0 || second != 0)
                residual =
                    cents(divide(financedBefore * Decimal::fromInt(n - term), Decimal::fromInt(n)));
        }
        Decimal financed = base;
        for (int k = 0; k < kCoverageCount; ++k) {
            const bool ticked = input.coverages[size_t(k)].ticked;
            Decimal& pk = p[size_t(k)];
            // Residual cover is charged on that balance, the others on all payments of the term:
            // 500 * 48 = 24000 at 2 percent is 480.
            pk = !ticked          ? Decimal()
                 : k == kResidual ? percentOf(residual, rate[size_t(k)])
                                  : percentOf(payment * T, rate[size_t(k)]);
            financed += pk;
        }
        // Stored before the test below, so the payment and residual returned are the ones the
        // premiums were worked out from.
        out.payment = payment;
        out.residual = residual;
        const Decimal next = paymentOf(financed);
        // `previous` starts at 0, so a payment that isn't zero needs at least two passes, even
        // with nothing ticked.
        if (cents(previous) == cents(next)) break;
        previous = next;
        payment = next;
        financedBefore = financed;
    }

    for (int k = 0; k < kCoverageCount; ++k) {
        out.premiums[size_t(k)] = cents(p[size_t(k)]);
        // Adding the rounded premiums makes the total agree with the single amounts. The cost is
        // what remains after commission: 480 at 40 percent gives 288.
        out.total += out.premiums[size_t(k)];
        out.cost += cents(percentOf(p[size_t(k)], Decimal::fromInt(100) - commission[size_t(k)]));
    }
    return out;
}

Decimal premiumPerDay(const Decimal& total, int term) {
    if (term == 0) return Decimal();
    // A total of 730 over 12 months gives 8760 / 4380 = 2.00 a day.
    return cents(
        divide(total * Decimal::fromInt(12), Decimal::fromInt(term) * Decimal::fromInt(365)));
}

Decimal premiumPerMonth(const Decimal& total, int term) {
    if (term == 0) return Decimal();
    return cents(divide(total, Decimal::fromInt(term)));
}

}  // namespace torq::customers
