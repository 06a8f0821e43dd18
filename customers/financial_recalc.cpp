// The quick quote's arithmetic and the value calculators.
#include "customers/financial_recalc.h"

#include "customers/deal_figures.h"

namespace torq::customers {

QuoteSettings quoteSettings(const DealFigures&, std::string country, std::string province) {
    QuoteSettings s;
    s.country = std::move(country);
    s.province = std::move(province);
    return s;
}

QuoteResults financial_recalc(const QuoteValues& values, const QuoteSettings&) {
    QuoteResults r;
    r.docFee = values.docFee;
    return r;
}

Decimal residual_recalc(const std::array<Decimal, 9>&) { return Decimal(); }
Decimal nonresidual_recalc(const std::array<Decimal, 6>&) { return Decimal(); }

std::vector<AmortizationRow> amortizationSchedule(const Decimal&, const Decimal&, const Decimal&,
                                                  int) {
    return {};
}

std::array<std::string, 6> PayoutQuotation::texts() const { return {}; }

PayoutQuotation payoutQuotation(const Decimal&, const Decimal&, const Decimal&, const Decimal&,
                                const Decimal&) {
    return {};
}

std::string payoutText(const Decimal&) { return {}; }

std::optional<Decimal> futureValue(const Decimal&, const Decimal&, int) { return Decimal(); }
std::optional<Decimal> presentValue(const Decimal&, const Decimal&, int) { return Decimal(); }

}  // namespace torq::customers
