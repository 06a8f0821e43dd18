// The document sales-tax rule: override flags, tax province, the
// recalculation, the company defaults and the customer's rates.
#include "receivables/sales_tax.h"

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "receivables/receivable_access.h"
#include "receivables/receivable_tables.h"

namespace torq::receivables {
namespace {

using detail::padded;
using detail::ScopedTable;

// Works out a receivable document's discount, taxes, commission and total, and supplies the rates
// it starts from. The entry screen feeds keystrokes to digitTyped and box exits to
// figureOnLeaving; the flags and changed figure they yield go into recalc_amounts, which works on
// a copy and returns it. Rates come separately: localize reads the company defaults, newDocument
// puts them into a blank document, and applyCustomerRates may replace them. That last call changes
// percentages only, so amounts and total stay as they were until the next recalculation.
const Decimal kHundred = Decimal::fromInt(100);
const Decimal kOne = Decimal::fromInt(1);

Decimal rnd(const Decimal& x) {
    return x.rounded(2);
}

// Company and table rates pass through here before they reach a percentage, so a rate of 9.975 is
// held and charged as 9.98.
Decimal percent(const Decimal& rate) {
    return rate.rounded(2);
}

}  // namespace

// Within an amount and percentage pair the last digit typed decides which of the two drives the
// other, because each box overwrites the same flag.
void digitTyped(Overrides& overrides, Box box) {
    switch (box) {
        case Box::DiscountAmount:
            overrides.discount = true;
            break;
        case Box::DiscountPercent:
            overrides.discount = false;
            break;
        case Box::GstAmount:
            overrides.gst = true;
            break;
        case Box::GstPercent:
            overrides.gst = false;
            break;
        case Box::PstAmount:
            overrides.pst = true;
            break;
        case Box::PstPercent:
            overrides.pst = false;
            break;
        case Box::CommissionAmount:
            overrides.commission = true;
            break;
        case Box::CommissionPercent:
            overrides.commission = false;
            break;
        case Box::Amount:
        case Box::Freight:
        case Box::Distribution:
            break;
    }
}

std::optional<ChangedFigure> figureOnLeaving(Box box, const Overrides& overrides) {
    switch (box) {
        case Box::Amount:
        case Box::Freight:
        case Box::Distribution:
            return ChangedFigure::None;
        case Box::DiscountAmount:
            return ChangedFigure::DiscountAmount;
        case Box::DiscountPercent:
            return ChangedFigure::DiscountPercent;
        case Box::GstAmount:
            // Without a typed amount there is nothing to derive. Otherwise merely passing through
            // the box would shift the rate: 5.00% of 0.99 is 0.05, and 0.05 / 0.99 gives back
            // 5.05%.
            if (!overrides.gst) return std::nullopt;
            return ChangedFigure::GstAmount;
        case Box::GstPercent:
            return ChangedFigure::GstPercent;
        case Box::PstAmount:
            if (!overrides.pst) return std::nullopt;
            return ChangedFigure::PstAmount;
        case Box::PstPercent:
            return ChangedFigure::PstPercent;
        case Box::CommissionAmount:
            return ChangedFigure::CommissionAmount;
        case Box::CommissionPercent:
            return ChangedFigure::CommissionPercent;
    }
    // The switch names every Box, so this is reached only by a value outside the enumeration.
    return std::nullopt;
}

std::string taxProvince(const TaxContext& context) {
    return context.option30 ? context.documentProvince : context.companyProvince;
}

bool compoundRule(std::string_view province) {
    const std::string p = detail::trimmed(province);
    return p == "PEI" || p == "QCx";
}

bool companyOption(std::string_view options, int n) {
    // Options count from 1, so option 30 reads index 29. The lower bound is tested before the
    // cast, which would turn a negative n into a huge index; a string too short for n counts as
    // off.
    return n >= 1 && static_cast<size_t>(n) <= options.size() && options[n - 1] == '1';
}

DocumentFigures recalc_amounts(const DocumentFigures& in, const Overrides& overrides,
                               ChangedFigure changed, const TaxContext& context) {
    DocumentFigures f = in;
    // Step 0.
    f.distributionTotal = Decimal();
    // The sum starts from a cleared total, so recalculating the same document twice does not
    // double it.
    for (const Decimal& d : f.distribution) f.distributionTotal += d;
    const bool compound = compoundRule(taxProvince(context));
    // A U.S. document ignores a set PST flag, so the forward step still computes the PST, from the
    // zero percentage set below.
    const bool pstOverride = overrides.pst && !context.usa;
    if (context.usa) {
        f.pstPercent = Decimal();
        f.pst = Decimal();
    }
    const Decimal& A = f.amount;
    // Evaluated at each call, since the discount can change between the reverse and the forward
    // step.
    const auto subtotal = [&] { return f.amount - f.discount + f.freight; };

    // Step 1, the reverse step.
    switch (changed) {
        case ChangedFigure::DiscountAmount:
            if (!A.isZero()) {
                // The rounded percentage may not reproduce the amount: 10.00 off 300.00 gives
                // 3.33%, which would come back as 9.99. The override flag is what keeps the typed
                // 10.00 through the forward step.
                f.discountPercent = rnd(f.discount / A * kHundred);
            } else {
                f.discount = Decimal();
                f.discountPercent = Decimal();
            }
            break;
        case ChangedFigure::DiscountPercent:
            if (!A.isZero()) {
                // The forward step repeats this when the flag is clear. With the flag still set it
                // skips the discount, and this is the only place the new percentage reaches the
                // amount.
                f.discount = rnd(A * f.discountPercent / kHundred);
            } else {
                f.discount = Decimal();
                f.discountPercent = Decimal();
            }
            break;
        case ChangedFigure::GstAmount: {
            const Decimal S = subtotal();
            if (!A.isZero()) {
                // S can be zero while A is not, as with 100.00 less a 100.00 discount and no
                // freight, so it is tested before dividing.
                f.gstPercent = S.isZero() ? Decimal() : rnd(f.gst / S * kHundred);
            } else {
                f.gst = Decimal();
                f.gstPercent = Decimal();
            }
            break;
        }
        case ChangedFigure::PstAmount: {
            if (context.usa) break;
            const Decimal S = subtotal();
            if (A.isZero() || S.isZero()) {
                f.pst = Decimal();
                f.pstPercent = Decimal();
            } else if (compound && !f.gstPercent.isZero()) {
                // Undoes the compound formula of the forward step. With S 100.00, GST 5% and PST
                // 10.50: 1050 / (100 * 1.05) = 10.00%.
                f.pstPercent = rnd(f.pst * kHundred / (S * (kOne + f.gstPercent / kHundred)));
            } else {
                f.pstPercent = rnd(f.pst * kHundred / S);
            }
            break;
        }
        case ChangedFigure::CommissionAmount: {
            // Commission is earned on the discounted amount alone; freight and taxes stay out of
            // the base.
            const Decimal base = A - f.discount;
            if (!base.isZero()) {
                f.commissionPercent = rnd(f.commission / base * kHundred);
            } else {
                f.commission = Decimal();
                f.commissionPercent = Decimal();
            }
            break;
        }
        case ChangedFigure::CommissionPercent: {
            const Decimal base = A - f.discount;
            if (!base.isZero()) {
                f.commission = rnd(base * f.commissionPercent / kHundred);
            } else {
                f.commission = Decimal();
                f.commissionPercent = Decimal();
            }
            break;
        }
        // No reverse step is needed here, as the forward step derives the tax from its percentage
        // whenever the flag is clear.
        case ChangedFigure::GstPercent:
        case ChangedFigure::PstPercent:
        case ChangedFigure::None:
            break;
    }

    // Step 2, the forward step.
    if (!overrides.discount) f.discount = rnd(A * f.discountPercent / kHundred);
    // Taken only after the discount is settled, so both taxes rest on the new discount.
    const Decimal S = subtotal();
    if (!overrides.gst) f.gst = rnd(S * f.gstPercent / kHundred);
    if (!pstOverride) {
        // PST is charged on S plus the GST rate: S 100.00, GST 5% and PST 10% give 10.50, against
        // 10.00 without the rule. It uses the GST percentage, not the GST amount.
        if (compound && !f.gstPercent.isZero())
            f.pst = rnd(S * (kOne + f.gstPercent / kHundred) * f.pstPercent / kHundred);
        else
            f.pst = rnd(S * f.pstPercent / kHundred);
    }
    if (!overrides.commission)
        f.commission = rnd((A - f.discount) * f.commissionPercent / kHundred);
    // Adds parts already rounded, so the total agrees with the figures shown: 100.00 - 10.00 +
    // 5.00 + 4.75 + 7.60 = 107.35. Commission is not part of it.
    f.total = A - f.discount + f.freight + f.gst + f.pst;
    return f;
}

CompanyTaxDefaults localize(std::string_view country, const Decimal& gstRate,
                            const Decimal& pstRate, const Decimal& usRate) {
    CompanyTaxDefaults d;
    // Any country other than "USA", blank included, takes the Canadian branch.
    d.usa = detail::trimmed(country) == "USA";
    if (d.usa) {
        d.currency = "USA";
        // The single U.S. sales tax travels in the GST fields, so the recalculation needs no
        // separate U.S. tax.
        d.gstRate = percent(usRate);
        d.pstRate = Decimal::fromScaled(0, 2);
        d.gstAmountCaption = "Tax Amount";
        d.provinceCaption = "State";
        d.pstShown = false;
    } else {
        d.currency = "CAN";
        d.gstRate = percent(gstRate);
        d.pstRate = percent(pstRate);
    }
    return d;
}

CompanyTaxDefaults localize(db::Session& session, std::string_view company) {
    ScopedTable de001(session, "de001", "DE001A");
    if (company.empty() || !de001->seek(padded(company, kCompanyWidth))) de001->goTop();
    // Still at the end after going to the top means the table has no rows, so no field is read.
    if (de001->eof()) return localize("CAN", Decimal(), Decimal(), Decimal());
    return localize(de001->text("de106"), de001->decimal("de1b1"), de001->decimal("de1b2"),
                    de001->decimal("de1b3"));
}

// The total needs no recalculation here, because zero amounts give zero tax at any rate. The
// override flags keep their cleared defaults.
DocumentStart newDocument(const CompanyTaxDefaults& defaults) {
    DocumentStart start;
    const Decimal zero = Decimal::fromScaled(0, 2);
    DocumentFigures& f = start.figures;
    f.amount = f.discount = f.freight = f.gst = f.pst = f.commission = f.total = zero;
    f.discountPercent = f.commissionPercent = zero;
    f.gstPercent = defaults.gstRate;
    f.pstPercent = defaults.pstRate;
    for (Decimal& d : f.distribution) d = zero;
    f.distributionTotal = zero;
    return start;
}

// The order matters: province rates go in first, then the customer's exemptions zero them. With
// 5.00 and 8.00 from the province and only cu252 set, the result is 5.00 and 0.00.
void applyCustomerRates(db::Session& session, std::string_view country, std::string_view company,
                        std::string_view customer, std::string_view province,
                        DocumentFigures& figures) {
    const std::string c = detail::trimmed(country);
    const bool canada = c == "CAN", usa = c == "USA";
    const std::string code = detail::trimmed(province);
    // A blank code or one longer than the three-character key skips the lookup and leaves the
    // rates already in the figures.
    if (!code.empty() && code.size() <= 3) {
        ScopedTable cp002(session, "cp002", "CP002A");
        session.setExact(true);
        if (cp002->seek(padded(code, 3))) {
            if (canada) {
                figures.gstPercent = percent(cp002->decimal("cp202"));
                figures.pstPercent = percent(cp002->decimal("cp203"));
            } else if (usa) {
                figures.gstPercent = percent(cp002->decimal("cp204"));
            }
        }
    }
    const std::string who = detail::trimmedRight(customer);
    // Without a company or customer there is no key to seek; the province's rates stay in force.
    if (detail::trimmed(company).empty() || who.empty()) return;
    ScopedTable cu002(session, "cu002", "CU002A");
    // Set again because the first lookup, with its own setting, is skipped when the province is
    // blank or too long.
    session.setExact(true);
    if (!cu002->seek(padded(detail::trimmedRight(company), kCompanyWidth) +
                     padded(who, kAccountWidth)))
        return;
    const Decimal zero = Decimal::fromScaled(0, 2);
    if (canada) {
        if (cu002->logical("cu251")) figures.gstPercent = zero;
        if (cu002->logical("cu252")) figures.pstPercent = zero;
    } else if (usa) {
        if (cu002->logical("cu253")) figures.gstPercent = zero;
    }
}

}  // namespace torq::receivables
