// The invoice entry's header figures: recalc_amounts and its helpers.
#include "payables/invoice_amounts.h"

#include "payables/payable_access.h"
#include "payables/payable_tables.h"
#include "payables/supplier_rules.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::payables {
namespace {

using detail::trimmed;

// Derives an invoice's discounts, taxes, total and exchange text from its amount and percents, and
// spreads the distribution base over the lines. Each amount is paired with a percent: digitTyped
// records which of the two the user typed, callerStep brings the other into line, and
// recalc_amounts then recomputes every amount not marked as typed. The order matters, as the
// discount feeds the subtotal, the subtotal the taxes, and these the total. The percentage fill
// works once per arming, while gl_recalc fills a single empty line with what is left.
Decimal cents(const Decimal& x) {
    return x.rounded(2);
}

const Decimal kHundred = Decimal::fromInt(100);
const Decimal kOne = Decimal::fromInt(1);

// a / b × 100 to two decimals; 0.00 for a zero base.
Decimal percentOf(const Decimal& a, const Decimal& b) {
    return b.isZero() ? Decimal::fromScaled(0, 2) : cents(a / b * kHundred);
}

bool isPei(const InvoiceTaxContext& context) {
    return trimmed(context.companyProvince) == "PEI";
}

// The base of the taxes. The term discount is not taken off here.
Decimal subtotalOf(const InvoiceFigures& f) {
    return f.amount - f.discount + f.freight;
}

// Overwrites all 38 lines, so amounts already entered are lost. With base 100.00 and three
// percents of 33.33 the lines get 33.33 each, and the missing 0.01 makes the third 33.34.
void fillByPercent(InvoiceFigures& f, PercentFill& fill, const Decimal& base) {
    Decimal sum;
    for (int i = 0; i < kDistributionLines; ++i) {
        f.lines[size_t(i)] = cents(base * fill.percents[size_t(i)] / kHundred);
        sum += f.lines[size_t(i)];
    }
    // The rounding difference goes to the last of the first fifteen lines
    // that holds an amount.
    const Decimal difference = base - sum;
    for (int i = 14; i >= 0; --i)
        if (!f.lines[size_t(i)].isZero()) {
            f.lines[size_t(i)] += difference;
            break;
        }
    fill.armed = false;
}

// Runs before the general recalculation, which would otherwise work from a stale percent. A
// discount of 1.00 on 300.00 gives 0.33 percent, and that gives back only 0.99, so the override
// flag is what keeps the typed 1.00.
void callerStep(InvoiceFigures& f, const AmountOverrides& o, const InvoiceTerms& terms,
                const InvoiceTaxContext& context, std::string_view caller) {
    const Decimal zero = Decimal::fromScaled(0, 2);
    const Decimal subtotal = subtotalOf(f);
    const Decimal termBase = f.amount - f.discount;
    if (caller == "txtPA305" || caller == "txtPer1") {
        if (f.amount.isZero()) {
            f.discount = f.discountPercent = zero;
        } else if (caller == "txtPA305") {
            f.discountPercent = percentOf(f.discount, f.amount);
        } else if (!o.discount) {
            f.discount = cents(f.amount * f.discountPercent / kHundred);
        }
    } else if (caller == "txtPA307" || caller == "txtPA3B7") {
        Decimal& value = caller == "txtPA307" ? f.gst : f.itc;
        Decimal& percent = caller == "txtPA307" ? f.gstPercent : f.itcPercent;
        if (!f.amount.isZero())
            percent = percentOf(value, subtotal);
        else if (!percent.isZero())
            value = zero;
    } else if (caller == "txtPA308") {
        // The subtotal is tested here because the divisions below do not go through percentOf. For
        // PEI the tax also lies on the GST: 10.50 on a subtotal of 100.00 with 5 percent GST is
        // 10.50 / 105.00, or 10.00 percent.
        if (!f.amount.isZero() && !subtotal.isZero()) {
            if (isPei(context) && !f.gstPercent.isZero())
                f.pstPercent =
                    cents(f.pst * kHundred / (subtotal * (kOne + f.gstPercent / kHundred)));
            else
                f.pstPercent = cents(f.pst * kHundred / subtotal);
        } else if (!f.pstPercent.isZero()) {
            f.pst = zero;
        }
    } else if (caller == "txtPA327" || caller == "txtPer4") {
        if (termBase.isZero()) {
            f.termDiscount = f.termPercent = zero;
        } else if (caller == "txtPA327") {
            f.termPercent = percentOf(f.termDiscount, termBase);
        } else if (!o.term) {
            f.termDiscount = cents(termBase * f.termPercent / kHundred);
        }
    } else if (caller == "txtPA303") {
        // A temporary supplier carrying the invoice's own terms, so that the supplier date rules
        // can be reused; no supplier record is touched.
        Supplier s;
        s.terms = terms.dueDays;
        s.termsOnDay = terms.firstFollowing;
        s.discountDays = terms.discountDays;
        s.discountPercent = terms.termPercent;
        f.dueDate = f.invoiceDate.isEmpty() ? Date() : dueDate(s, f.invoiceDate);
        f.discountDate = f.invoiceDate.isEmpty() ? Date() : discountDate(s, f.invoiceDate);
    }
}

// "$" and the amount with two decimals; a minus sign follows the "$".
std::string exchangeText(const Decimal& amount) {
    return "$" + amount.toString(2);
}

}  // namespace

// Typing an amount protects it from recalculation, and typing its percent lifts that again. Box
// names must match exactly; other boxes change nothing.
void digitTyped(AmountOverrides& o, std::string_view box) {
    struct Pair {
        const char* amount;
        const char* percent;
        bool AmountOverrides::*flag;
    };
    static const Pair pairs[] = {{"txtPA305", "txtPer1", &AmountOverrides::discount},
                                 {"txtPA307", "txtPer2", &AmountOverrides::gst},
                                 {"txtPA308", "txtPer3", &AmountOverrides::pst},
                                 {"txtPA3B7", "txtPer2itc", &AmountOverrides::itc},
                                 {"txtPA327", "txtPer4", &AmountOverrides::term}};
    for (const Pair& p : pairs) {
        if (box == p.amount) o.*p.flag = true;
        if (box == p.percent) o.*p.flag = false;
    }
}

// An untouched tax amount must not be turned back into a percent: 5 percent of 33.33 is 1.67,
// which would come back as 5.01 percent just from leaving the box.
bool recalcsOnLeaving(std::string_view box, const AmountOverrides& o) {
    if (box == "txtPA307") return o.gst;
    if (box == "txtPA308") return o.pst;
    if (box == "txtPA3B7") return o.itc;
    return true;
}

// Discount, freight and GST stay out of the base. With amount 100.00, PST 8.00 and ITC 5.00 it is
// 108.00, or 113.00 under option138, and 100.00 for QC.
Decimal distributionBase(const InvoiceFigures& f, const InvoiceTaxContext& context) {
    if (trimmed(context.companyProvince) == "QC") return f.amount;
    Decimal base = f.amount + f.pst;
    if (context.option138) base += f.itc;
    return base;
}

void recalc_amounts(InvoiceFigures& f, const AmountOverrides& o, PercentFill& fill,
                    const InvoiceTerms& terms, const InvoiceTaxContext& context,
                    std::string_view caller) {
    const Decimal zero = Decimal::fromScaled(0, 2);
    // 1. The percentage fill, on the base as it stands before the taxes move.
    if (fill.armed) {
        const Decimal base = distributionBase(f, context);
        // On a zero base the fill stays armed and waits for a later recalculation.
        if (!base.isZero()) fillByPercent(f, fill, base);
    }
    // 2. The distribution total.
    f.distributionTotal = zero;
    for (const Decimal& line : f.lines) f.distributionTotal += line;
    // 3. The caller's own step.
    callerStep(f, o, terms, context, caller);
    // 4. to 10.
    if (!o.discount) f.discount = cents(f.amount * f.discountPercent / kHundred);
    // Taken again here, since the discount may just have changed.
    const Decimal subtotal = subtotalOf(f);
    // A zero subtotal clears the taxes even when they were typed.
    if (subtotal.isZero()) {
        f.gst = f.itc = f.pst = zero;
    } else {
        if (!o.gst) f.gst = cents(subtotal * f.gstPercent / kHundred);
        if (!o.itc) f.itc = cents(subtotal * f.itcPercent / kHundred);
        if (!o.pst) {
            if (isPei(context) && !f.gstPercent.isZero())
                f.pst =
                    cents(subtotal * (kOne + f.gstPercent / kHundred) * f.pstPercent / kHundred);
            else
                f.pst = cents(subtotal * f.pstPercent / kHundred);
        }
    }
    if (!o.term) f.termDiscount = cents((f.amount - f.discount) * f.termPercent / kHundred);
    // ITC and the term discount do not enter the total.
    f.total = f.amount - f.discount + f.freight + f.gst + f.pst;
    // 11. The exchange display.
    f.exchangeRate = Decimal::fromScaled(100000, 5);
    const std::string currency = trimmed(f.currency);
    if (!currency.empty() && currency != trimmed(context.country) && context.currencyRate)
        if (const std::optional<Decimal> rate = context.currencyRate(currency))
            f.exchangeRate = *rate;
    f.exchangeText = exchangeText(cents(f.total * (f.exchangeRate - kOne)));
}

// The line may be an element of f.lines. Being zero it adds nothing to the sum, and it is written
// only after the summing. An overspent base leaves it at zero.
void gl_recalc(const InvoiceFigures& f, const InvoiceTaxContext& context, Decimal& line) {
    if (!line.isZero()) return;
    Decimal sum;
    for (const Decimal& l : f.lines) sum += l;
    const Decimal rest = distributionBase(f, context) - sum;
    if (rest.sign() > 0) line = cents(rest);
}

// Works the amount back from a typed total. For PEI the divisor is (1 + g)(1 + p) multiplied out:
// 115.50 at 5 and 10 percent is 115.50 / 1.155, or 100.00. For other countries only the total is
// set.
void amountFromTotal(InvoiceFigures& f, const Decimal& total, const InvoiceTaxContext& context) {
    const std::string country = trimmed(context.country);
    const Decimal g = f.gstPercent / kHundred;
    const Decimal p = f.pstPercent / kHundred;
    if (country == "CAN")
        f.amount = cents(total / (isPei(context) ? kOne + g + p + g * p : kOne + g + p));
    else if (country == "USA")
        f.amount = cents(total / (kOne + g));
    f.total = total;
}

std::optional<Decimal> companyCurrencyRate(db::Session& session, std::string_view company,
                                           std::string_view currency) {
    // Both parts are padded to fixed widths, so the currency starts at the same place in every
    // key.
    const std::string key =
        detail::padded(trimmed(company), kCompanyWidth) + detail::padded(trimmed(currency), 3);
    detail::ScopedTable currencies(session, "cr001", "CR001A");
    session.setExact(true);
    if (!currencies->seek(key)) return std::nullopt;  // deleted rows are hidden
    return currencies->decimal("cr102");
}

}  // namespace torq::payables
