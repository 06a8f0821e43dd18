// The document sales-tax rule: a receivable document's
// discount, GST (U.S.: the one sales tax), PST with the compound rule,
// commission and total, from amounts and percentages both ways. The
// recalculation takes the figures and returns them; the entry screen only
// keeps the boxes, the override flags and the changed figure and calls it.
// Every figure is an exact decimal; rnd(x) takes x to two decimals, halves
// away from zero.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// The figures of one document (two decimals; percentages two decimals).
struct DocumentFigures {
    Decimal amount;                       // A, ar304
    Decimal discountPercent;              // p1
    Decimal discount;                     // D, ar305
    Decimal freight;                      // F, ar306
    Decimal gstPercent;                   // p2 (U.S.: the tax rate)
    Decimal gst;                          // G, ar307
    Decimal pstPercent;                   // p3
    Decimal pst;                          // P, ar308
    Decimal commissionPercent;            // p4
    Decimal commission;                   // C, ar325
    Decimal total;                        // T, ar309 = A - D + F + G + P
    std::array<Decimal, 5> distribution;  // the five distribution amounts
    Decimal distributionTotal;            // their sum, refreshed by every recalculation

    friend bool operator==(const DocumentFigures&, const DocumentFigures&) = default;
};

// While a flag is set the recalculation leaves that amount as typed and
// derives its percentage from it.
struct Overrides {
    bool discount = false;    // ldiscountoverride
    bool gst = false;         // lgstoverride
    bool pst = false;         // lpstoverride
    bool commission = false;  // lcommissionoverride

    friend bool operator==(const Overrides&, const Overrides&) = default;
};

// The entry boxes of the figures.
enum class Box {
    Amount,
    Freight,
    Distribution,
    DiscountAmount,
    DiscountPercent,
    GstAmount,
    GstPercent,
    PstAmount,
    PstPercent,
    CommissionAmount,
    CommissionPercent,
};

// The changed figure a recalculation is called with: the box just left, or
// none (the amount, the freight, a distribution amount, the calculator, a
// cleared distribution account).
enum class ChangedFigure {
    None,
    DiscountAmount,
    DiscountPercent,
    GstAmount,
    GstPercent,
    PstAmount,
    PstPercent,
    CommissionAmount,
    CommissionPercent,
};

// A digit key ("0" to "9") typed into a box: into an amount box it sets
// that figure's override flag, into its percentage box it clears it; other
// boxes change nothing.
void digitTyped(Overrides& overrides, Box box);
// What leaving a box calls: its changed figure (none for the amount, the
// freight and a distribution amount), or none
// at all (no recalculation) for the GST or PST amount while its override is
// not set.
std::optional<ChangedFigure> figureOnLeaving(Box box, const Overrides& overrides);

// Where the document is taxed.
struct TaxContext {
    bool usa = false;              // a U.S. company (de001.de106 "USA")
    std::string companyProvince;   // gcprovince
    bool option30 = false;         // company option 30: the document's province counts
    std::string documentProvince;  // the province box, ar311
};
// The tax province: the document's with option 30 on, else the company's.
std::string taxProvince(const TaxContext& context);
// The compound rule: the province, blanks trimmed, is exactly "PEI" or
// exactly "QCx" (case counts; "QC" does not qualify).
bool compoundRule(std::string_view province);
// Company option n (from 1) of gccompaccessoptions: position n is "1".
bool companyOption(std::string_view options, int n);

// recalc_amounts: step 0 refreshes the distribution total and finds the tax
// province; the reverse step for the changed figure turns a typed amount
// into its percentage or a typed percentage into its amount (0.00 for both
// when their base is 0.00); the forward step then recomputes, in order, the
// discount, the subtotal S = A - D + F, the GST, the PST (under the
// compound rule with p2 not 0: on S grossed up by the GST rate), the
// commission on A - D and the total, leaving each overridden amount as
// typed. For a U.S. company p3 and P are 0.00 whatever was typed.
DocumentFigures recalc_amounts(const DocumentFigures& figures, const Overrides& overrides,
                               ChangedFigure changed, const TaxContext& context);

// --- the company's and the customer's rates --------------------------------

// The company defaults of the screen (`localize`).
struct CompanyTaxDefaults {
    bool usa = false;
    std::string currency;  // "USA" or "CAN"
    Decimal gstRate;       // ngst: de1b1, or the U.S. tax rate de1b3
    Decimal pstRate;       // npst: de1b2, or 0.00 for a U.S. company
    // The screen's captions and boxes for a U.S. company: the GST amount's
    // caption "Tax Amount", the province caption "State", the PST boxes and
    // captions hidden (the percentage box disabled too). Empty captions:
    // the screen keeps its own.
    std::string gstAmountCaption;
    std::string provinceCaption;
    bool pstShown = true;
};
// From the company settings' country and rates (percentages taken to two
// decimals, as their boxes hold them).
CompanyTaxDefaults localize(std::string_view country, const Decimal& gstRate,
                            const Decimal& pstRate, const Decimal& usRate);
// The same from the company's settings record `de001` (the row of
// `company`, else the first row; a missing record gives Canadian defaults
// of 0.00).
CompanyTaxDefaults localize(db::Session& session, std::string_view company);

// A new document: p1 = p4 = 0.00, p2 and p3 the default rates, every
// amount 0.00 and every override cleared.
struct DocumentStart {
    DocumentFigures figures;
    Overrides overrides;
};
DocumentStart newDocument(const CompanyTaxDefaults& defaults);

// The customer's rates, applied when a customer is chosen for a new
// document, after the province has been taken from the customer: a
// province found in `cp002` gives p2 = cp202 and p3 = cp203 (`country`
// "CAN") or p2 = cp204 (`country` "USA", p3 untouched); then the
// customer's second record `cu002` of the company zeroes p2 (cu251) and p3
// (cu252) in Canada, p2 (cu253) in the U.S. No recalculation runs.
void applyCustomerRates(db::Session& session, std::string_view country, std::string_view company,
                        std::string_view customer, std::string_view province,
                        DocumentFigures& figures);

}  // namespace torq::receivables
