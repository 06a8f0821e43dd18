// The quick quote's arithmetic and the value calculators: the taxes of the
// quote, the documentation fee that carries the effective rate, the sixteen
// payments, the buyout, and the figures the dealership forms print.
#include "customers/financial_recalc.h"

#include "customers/deal_figures.h"
#include "customers/deal_finance.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

Decimal percentOf(const Decimal& amount, const Decimal& percent) {
    return divide(amount * percent, Decimal::fromInt(100));
}

// Without its trailing zeros, so that a product with an unrounded amount
// keeps the amount's decimals.
Decimal onePlus(const Decimal& percent) {
    return (Decimal::fromInt(1) + divide(percent, Decimal::fromInt(100))).normalized();
}

std::string upper(std::string_view s) {
    std::string out(s);
    utf8::toUpper(out);
    return out;
}

// The U.S. states whose tax falls on the base price and the options.
bool isBaseTaxState(std::string_view trimmedState) {
    return !trimmedState.empty() &&
           std::string_view("DC|MA|MD|VA").find(trimmedState) != std::string_view::npos;
}

// The quote's amounts as the steps change them.
struct Amounts {
    const QuoteValues& in;
    Decimal docFee;

    Decimal sellingPrice() const { return in.msrPrice + in.options; }
    // S, the deal total before tax.
    Decimal total() const {
        return sellingPrice() + docFee + in.warranty - in.tradeIn + in.lienPayoff - in.deposit -
               in.cashOnDelivery;
    }
};

struct Taxes {
    Decimal gst, pst, us;
    Decimal sum() const { return gst + pst + us; }
};

Taxes taxesOf(const Amounts& a, const QuoteSettings& s) {
    const QuoteValues& v = a.in;
    Taxes t;
    const std::string country = upper(s.country);
    if (country == "CAN") {
        const Decimal base = a.sellingPrice() + a.docFee + v.warranty - v.tradeIn;
        const bool pei = upper(utf8::trim(s.province)) == "PEI";
        if (v.gstBox) t.gst = cents(percentOf(base, s.gst));
        if (v.pstBox) {
            const Decimal pstBase = pei && v.gstBox ? base * onePlus(s.gst) : base;
            t.pst = cents(percentOf(pstBase, s.pst));
        }
    } else if (country == "USA" && (v.gstBox || v.pstBox)) {
        if (isBaseTaxState(utf8::trim(s.province))) {
            t.us = cents(percentOf(v.msrPrice, s.baseTax)) +
                   cents(percentOf(v.options, s.optionsTax)) -
                   cents(percentOf(v.tradeIn, s.tradeInCredit));
        } else if (v.tradeIn < a.sellingPrice() + a.docFee) {
            t.us = cents(percentOf(a.sellingPrice() + a.docFee - v.tradeIn, s.tax));
        }
    }
    return t;
}

// The share of an excess that is the fee itself, the rest being its tax:
// none when no row of the table applies. Country and province as stored.
std::optional<Decimal> taxFactor(const Amounts& a, const QuoteSettings& s, const Decimal& excess) {
    const QuoteValues& v = a.in;
    const std::string_view province = utf8::trim(s.province);
    if (s.country == "CAN") {
        if (v.gstBox && v.pstBox) {
            if (province == "PEI") return onePlus(s.gst) * onePlus(s.pst);
            return onePlus(s.gst) + divide(s.pst, Decimal::fromInt(100));
        }
        if (v.gstBox) return onePlus(s.gst);
        if (v.pstBox) return onePlus(s.pst);
        return std::nullopt;
    }
    if (s.country == "USA" && (v.gstBox || v.pstBox)) {
        if (isBaseTaxState(province)) return onePlus(s.baseTax);
        if (v.tradeIn < a.sellingPrice() + a.docFee - excess) return onePlus(s.tax);
    }
    return std::nullopt;
}

// Rule D: the amount with the interest of the days before or after the
// first month.
Decimal withDays(const Decimal& amount, const Decimal& rate, int days) {
    return amount + daysAdjustment(amount, rate, days);
}

// The values the stock quote reads: what it has no field for is absent.
QuoteValues stockValues(const QuoteValues& given, const QuoteSettings& s) {
    QuoteValues v;
    v.msrPrice = given.msrPrice;
    v.options = given.options;
    v.warranty = given.warranty;
    v.tradeIn = given.tradeIn;
    v.lienPayoff = given.lienPayoff;
    v.deposit = given.deposit;
    v.cashOnDelivery = given.cashOnDelivery;
    v.financeRate = given.financeRate;
    v.gstBox = given.gstBox;
    v.pstBox = given.pstBox;
    v.term = 0;
    v.paymentDays = s.paymentDays;
    return v;
}

}  // namespace

QuoteSettings quoteSettings(const DealFigures& de001, std::string country, std::string province) {
    QuoteSettings s;
    s.gst = de001.number("de1b1");
    s.pst = de001.number("de1b2");
    s.tax = de001.number("de1b3");
    s.paymentDays = de001.whole("de1c1");
    s.baseTax = de001.number("de1l2");
    s.optionsTax = de001.number("de1k8");
    s.tradeInCredit = de001.number("de1k9");
    s.country = std::move(country);
    s.province = std::move(province);
    return s;
}

QuoteResults financial_recalc(const QuoteValues& given, const QuoteSettings& s, QuoteMode mode) {
    const bool stock = mode == QuoteMode::Stock;
    const QuoteValues v = stock ? stockValues(given, s) : given;
    Amounts a{v, v.docFee};
    QuoteResults r;
    const int days = v.paymentDays;

    // The effective rate: the fee becomes the amount that brings the payment
    // at the finance rate to the payment the effective rate gives without it.
    if (!v.financeRate.isZero() && !v.effectiveRate.isZero()) {
        r.docFeeDerived = true;
        a.docFee = Decimal();
        const Decimal target =
            levelPayment(withDays(a.total() + taxesOf(a, s).sum(), v.effectiveRate, days),
                         v.effectiveRate, v.term);
        for (int pass = 0; pass < 3; ++pass) {
            const Decimal owed = a.total() + taxesOf(a, s).sum();
            const Decimal carried = pv(target, v.financeRate, v.term);
            const Decimal financed = carried - daysAdjustment(carried, v.financeRate, days);
            const Decimal excess = owed - financed;
            const std::optional<Decimal> f = taxFactor(a, s, excess);
            a.docFee -= f && !f->isZero() ? divide(excess, *f) : excess;
        }
    }

    r.sellingPrice = a.sellingPrice();
    r.financeBalance = a.total();
    r.docFee = a.docFee;
    const Taxes t = taxesOf(a, s);
    r.gst = t.gst;
    r.pst = t.pst;
    r.usTax = t.us;
    r.principal = withDays(r.financeBalance + t.sum(), v.financeRate, days);
    for (int k = 0; k < kQuoteTerms; ++k) {
        r.payments[k] = levelPayment(r.principal, v.financeRate, quoteTermMonths(k));
        if (quoteTermMonths(k) == v.term) r.payment = r.payments[k];
    }

    if (stock) return r;

    // The buyout: the payments left of Finance Due after the closed months,
    // discounted at the finance rate, the closed months at the full payment,
    // and the penalty fee.
    const Decimal m = r.payment;
    const Decimal closed = m * Decimal::fromInt(v.closedMonths);
    Decimal left = v.closedMonths != 0 ? v.financeDue - closed : v.financeDue;
    if (!m.isZero()) {
        while (left.sign() > 0 && r.remainingPayments < 1001) {
            left -= m;
            ++r.remainingPayments;
        }
    }
    r.buyout =
        cents(discountedPayments(m, v.financeRate, r.remainingPayments) + closed + v.penaltyFee);
    return r;
}

Decimal residual_recalc(const std::array<Decimal, 9>& residualAmounts) {
    Decimal sum;
    for (const Decimal& x : residualAmounts) sum += x;
    return sum;
}

Decimal nonresidual_recalc(const std::array<Decimal, 6>& nonResidualAmounts) {
    Decimal sum;
    for (const Decimal& x : nonResidualAmounts) sum += x;
    return sum;
}

std::vector<AmortizationRow> amortizationSchedule(const Decimal& financeBalance,
                                                  const Decimal& payment,
                                                  const Decimal& financeRate, int months) {
    std::vector<AmortizationRow> rows;
    Decimal balance = financeBalance;
    for (int i = 1; i <= months; ++i) {
        AmortizationRow row;
        row.number = i;
        row.interest = cents(divide(balance * financeRate, Decimal::fromInt(1200)));
        row.principal = payment - row.interest;
        balance -= row.principal;
        if (balance.sign() < 0) {
            row.principal += balance;
            balance = Decimal();
        }
        if (i == months) {
            row.principal += balance;
            balance = Decimal();
        }
        row.payment = row.interest + row.principal;
        row.balance = balance;
        rows.push_back(row);
    }
    return rows;
}

std::array<std::string, 6> PayoutQuotation::texts() const {
    return {payoutText(dailyInterest), payoutText(perDiem),    payoutText(payout),
            payoutText(paymentsDue),   payoutText(penaltyFee), payoutText(totalPayout)};
}

PayoutQuotation payoutQuotation(const Decimal& financeBalance, const Decimal& financeRate,
                                const Decimal& financeDue, const Decimal& buyout,
                                const Decimal& penaltyFee) {
    PayoutQuotation q;
    q.monthlyInterest = cents(divide(financeBalance * financeRate, Decimal::fromInt(1200)));
    // A month of 365 ÷ 12 days, as the printed form has always divided it.
    q.dailyInterest = cents(divide(q.monthlyInterest, Decimal::parse("30.416666666666668")));
    q.perDiem = q.dailyInterest * Decimal::fromInt(15);
    q.payout = financeDue;
    q.paymentsDue = buyout - financeDue - penaltyFee;
    q.penaltyFee = penaltyFee;
    q.totalPayout = buyout + q.perDiem;
    return q;
}

std::string payoutText(const Decimal& amount) {
    return (amount.sign() < 0 ? "$-" : "$") + amount.abs().toString(2);
}

std::optional<Decimal> futureValue(const Decimal& payment, const Decimal& rate, int periods) {
    try {
        if (rate.isZero()) return payment * Decimal::fromInt(periods);
        const Decimal i = divide(rate, Decimal::fromInt(1200));
        return divide(payment * (compoundFactor(rate, periods) - Decimal::fromInt(1)), i);
    } catch (const ValueError&) {
        return std::nullopt;
    }
}

std::optional<Decimal> presentValue(const Decimal& payment, const Decimal& rate, int periods) {
    try {
        return discountedPayments(payment, rate, periods);
    } catch (const ValueError&) {
        return std::nullopt;
    }
}

}  // namespace torq::customers
