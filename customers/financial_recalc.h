// The quick quote's arithmetic: financial_recalc over the values of the
// quote screen and the company's settings, the option totals, the figures of
// the amortization schedule and of the contract payout quotation, and the
// future and present value calculators. Headless; reads and writes nothing.
// Amounts are exact decimals in dollars, rates percent a year.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::customers {

class DealFigures;

// The seven company settings the quote reads once when it opens (localize),
// with the company's country and province or state (gccountry, gcprovince)
// that choose the tax rules. Stored as read: never trimmed or upper-cased.
struct QuoteSettings {
    Decimal gst;            // de1b1, GST rate, percent
    Decimal pst;            // de1b2, PST rate, percent
    Decimal tax;            // de1b3, U.S. sales tax of the states other than DC, MA, MD, VA
    int paymentDays = 0;    // de1c1, days to the first payment
    Decimal baseTax;        // de1l2, DC/MA/MD/VA: tax on the base price
    Decimal optionsTax;     // de1k8, DC/MA/MD/VA: tax on the vehicle options
    Decimal tradeInCredit;  // de1k9, DC/MA/MD/VA: tax credit on the trade-in
    std::string country;    // gccountry: "CAN", "USA" or anything else (no tax)
    std::string province;   // gcprovince
};

// The seven settings of a de001 row (a row that is not held reads zeros, as a
// settings table without a row gives zero rates and zero days), with the
// given country and province.
QuoteSettings quoteSettings(const DealFigures& de001, std::string country, std::string province);

// What the quote screen holds when it recalculates.
struct QuoteValues {
    Decimal msrPrice{};        // A1, txtCAL1 "MSR Price"
    Decimal options{};         // A2, txtCAL2 "Vehicle Options"
    Decimal warranty{};        // A9, txtCAL9
    Decimal docFee{};          // A10, txtCAL10, as shown (a fee computed before is kept unrounded)
    Decimal tradeIn{};         // A6, txtCAL6
    Decimal lienPayoff{};      // A7, txtCAL7
    Decimal deposit{};         // A4, txtCAL4
    Decimal cashOnDelivery{};  // A5, txtCAL5
    Decimal financeRate{};     // R, txtFinanceRate
    Decimal effectiveRate{};   // E, txtEffectiveRate
    int term = 12;             // N, months of cmbTerm; 0 when the list holds no term
    int paymentDays = 30;      // D, npaymentdays (the "First Payment" spinner)
    bool gstBox = false;       // GST_Check ("Tax" for a U.S. company)
    bool pstBox = false;       // PST_Check
    Decimal financeDue{};      // F, txtFinanceDue
    int closedMonths = 0;      // K, cmbClosedContract (blank is 0)
    Decimal penaltyFee{};      // Y, txtPenaltyFee
};

// The terms of the sixteen payments: 6, 12, ... 96 months, the k-th
// (k = 0 .. 15) of quoteTermMonths(k).
inline constexpr int kQuoteTerms = 16;
inline constexpr int quoteTermMonths(int k) {
    return 6 * (k + 1);
}

struct QuoteResults {
    Decimal sellingPrice;    // A3 = A1 + A2
    Decimal financeBalance;  // A8: A3 + A10 + A9 − A6 + A7 − A4 − A5
    // A10 after the recalculation: the typed fee, or the fee derived from the
    // effective rate, unrounded (the screen shows it to two decimals).
    Decimal docFee;
    bool docFeeDerived = false;                 // the effective rate replaced the fee
    Decimal gst, pst, usTax;                    // the taxes of the final values (not shown)
    Decimal principal;                          // A8 + taxes, adjusted for the days (not shown)
    std::array<Decimal, kQuoteTerms> payments;  // txtFinance1 .. txtFinance16, cents
    Decimal payment;                            // M, the payment of the chosen term; 0 for none
    int remainingPayments = 0;                  // n of the buyout, at most 1001
    Decimal buyout;                             // txtBuyout, cents
};

// Which quote recalculates. The stock quote (misc/sa301) is the plain one
// reduced: no documentation fee (the U.S. trade-in is compared with the
// selling price alone), no effective rate, no term and no buyout (payment,
// remaining payments and buyout stay 0), and the days to the first payment
// always the company's (settings.paymentDays); the values' fee, effective
// rate, term, days and buyout fields are not read.
enum class QuoteMode { Plain, Stock };

// The recalculation of the quick quote. Never fails and refuses nothing:
// negative amounts, a trade-in above the price and an effective rate below
// the finance rate all give numbers.
QuoteResults financial_recalc(const QuoteValues& values, const QuoteSettings& settings,
                              QuoteMode mode = QuoteMode::Plain);

// The options panel's totals: Txtmdx35 = Txtmdx24 + ... + Txtmdx32 and
// Txtmdx36 = Txtmdx18 + ... + Txtmdx23.
Decimal residual_recalc(const std::array<Decimal, 9>& residualAmounts);
Decimal nonresidual_recalc(const std::array<Decimal, 6>& nonResidualAmounts);

// One row of the amortization schedule.
struct AmortizationRow {
    int number = 0;
    Decimal payment, interest, principal, balance;
};

// The schedule of `months` rows from the finance balance A8 with the chosen
// payment M at the finance rate R: interest in cents of the balance, the rest
// of the payment off the balance, never below 0; the last row takes up what
// is left. Empty for a term of 0 or less.
std::vector<AmortizationRow> amortizationSchedule(const Decimal& financeBalance,
                                                  const Decimal& payment,
                                                  const Decimal& financeRate, int months);

// The figures of the contract payout quotation.
struct PayoutQuotation {
    Decimal monthlyInterest;  // I = cents(A8 × R ÷ 1200); not printed as a payout text
    Decimal dailyInterest;    // cents(I ÷ (365 ÷ 12))
    Decimal perDiem;          // daily interest × 15
    Decimal payout;           // F
    Decimal paymentsDue;      // buyout − F − Y
    Decimal penaltyFee;       // Y
    Decimal totalPayout;      // buyout + per diem

    // The six printed texts, in the order daily interest, per diem, payout,
    // payments due, penalty fee, total payout.
    std::array<std::string, 6> texts() const;
};

PayoutQuotation payoutQuotation(const Decimal& financeBalance, const Decimal& financeRate,
                                const Decimal& financeDue, const Decimal& buyout,
                                const Decimal& penaltyFee);

// "$" and the amount with two decimals, no blanks; a minus after the "$":
// "$3.29", "$-12.00".
std::string payoutText(const Decimal& amount);

// The calculators of misc/fi400 and misc/fi500: payments of `payment` at the
// end of each of `periods` months at the annual `rate` percent, compounded
// monthly. Nothing is rounded. At a rate of 0 both give payment × periods.
// Empty when the value is too large for an exact decimal (the screen shows
// asterisks).
std::optional<Decimal> futureValue(const Decimal& payment, const Decimal& rate, int periods);
std::optional<Decimal> presentValue(const Decimal& payment, const Decimal& rate, int periods);

}  // namespace torq::customers
