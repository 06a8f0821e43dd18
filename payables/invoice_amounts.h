// The payable invoice entry's header figures: `recalc_amounts` (discount,
// freight, GST, PST, ITC-restricted amount, term discount, total and the
// exchange display, from amounts and percents both ways), the rest fill of
// a distribution line, the amount derived from a typed total, and the
// override flags a digit sets or clears. The screen keeps the boxes and
// calls these; nothing here writes a table. Every figure is an exact
// decimal taken to two decimals, halves away from zero.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "payables/distribution_lines.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// The figures of the header as their boxes hold them (a credit note's
// positive); percents are percent figures (5.00 is 5 %).
struct InvoiceFigures {
    Decimal amount;           // txtPA304, pa304
    Decimal discountPercent;  // txtPer1
    Decimal discount;         // txtPA305, pa305
    Decimal freight;          // txtPA306, pa306
    Decimal gstPercent;       // txtPer2 (a U.S. company's sales-tax rate)
    Decimal gst;              // txtPA307, pa307
    Decimal pstPercent;       // txtPer3
    Decimal pst;              // txtPA308, pa308
    Decimal itcPercent;       // txtPer2itc
    Decimal itc;              // txtPA3B7, pa3b7
    Decimal termPercent;      // txtPer4, pa326
    Decimal termDiscount;     // txtPA327, pa327
    Decimal total;            // txtPA309, pa309
    // The 38 distribution line amounts and their sum (_TempA).
    std::array<Decimal, kDistributionLines> lines{};
    Decimal distributionTotal;
    // The exchange rate (five decimals) and the text of lblFExchange2.
    Decimal exchangeRate = Decimal::fromInt(1);
    std::string exchangeText = "$0.00";
    std::string currency;  // cmbPA310
    // The dates "txtPA303" recomputes.
    Date invoiceDate;  // txtPA303
    Date dueDate;
    Date discountDate;

    friend bool operator==(const InvoiceFigures&, const InvoiceFigures&) = default;
};

// While a flag is set the recalculation keeps that amount as typed and
// derives its percent from it.
struct AmountOverrides {
    bool discount = false;  // ldiscountoverride
    bool gst = false;       // lgstoverride
    bool pst = false;       // lpstoverride
    bool itc = false;       // litcoverride
    bool term = false;      // ltermoverride

    friend bool operator==(const AmountOverrides&, const AmountOverrides&) = default;
};

// The boxes whose digits move a flag: a digit in an amount box sets its
// flag, in the matching percent box clears it; any other box changes none.
void digitTyped(AmountOverrides& overrides, std::string_view box);
// Whether leaving the box runs recalc_amounts: the GST, PST and ITC amount
// boxes only while their flag is set; every other figure box always.
bool recalcsOnLeaving(std::string_view box, const AmountOverrides& overrides);

// The percentage fill of the distribution lines (armed by the lines'
// rules): each line's default percent, and whether the fill is armed; the
// recalculation clears `armed` once it has filled.
struct PercentFill {
    bool armed = false;  // lautofill
    std::array<Decimal, kDistributionLines> percents{};
};

// The supplier's terms as the date step reads them.
struct InvoiceTerms {
    int dueDays = 0;              // dduedate (su115)
    bool firstFollowing = false;  // lfirstfollowing (su157)
    int discountDays = 0;         // su117
    Decimal termPercent;          // su116
};

// Where the invoice is taxed and what the exchange step reads.
struct InvoiceTaxContext {
    std::string companyProvince;  // gcprovince (never the province box)
    std::string country;          // gccountry, "CAN" or "USA"
    bool option138 = false;       // company option 138: the ITC amount is distributed
    // The company's rate of a currency code (trimmed), none when it has no
    // live row; null: every currency counts at 1.00000.
    std::function<std::optional<Decimal>(std::string_view)> currencyRate;
};

// The amount the 38 lines are to add up to: the amount alone for the
// province "QC"; else amount + PST, + the ITC amount with option 138.
Decimal distributionBase(const InvoiceFigures& figures, const InvoiceTaxContext& context);

// recalc_amounts(ccaller): the percentage fill when armed and the base is
// not 0.00, the distribution total, the caller's own step ("txtPA305",
// "txtPer1", "txtPA307", "txtPA3B7", "txtPA308", "txtPA327", "txtPer4",
// "txtPA303"; any other name none), then discount, subtotal, GST,
// ITC-restricted amount, PST ("PEI" compounds on the GST), term discount,
// total and the exchange display. No figure is refused; every division by
// a zero base gives 0.00.
void recalc_amounts(InvoiceFigures& figures, const AmountOverrides& overrides, PercentFill& fill,
                    const InvoiceTerms& terms, const InvoiceTaxContext& context,
                    std::string_view caller = {});

// gl_recalc: a line amount of 0.00 takes the undistributed rest when that
// is above 0.00; any other line, or a rest of 0.00 or less, stays.
void gl_recalc(const InvoiceFigures& figures, const InvoiceTaxContext& context, Decimal& line);

// The amount from a total typed into txtPA309, before recalc_amounts: "CAN"
// takes the GST and PST off (compounded for "PEI"), "USA" the sales tax;
// any other country leaves the amount.
void amountFromTotal(InvoiceFigures& figures, const Decimal& total,
                     const InvoiceTaxContext& context);

// The company's rate of `currency` in `cr001` (company + the code padded
// to three, tag CR001A); none without a live row.
std::optional<Decimal> companyCurrencyRate(db::Session& session, std::string_view company,
                                           std::string_view currency);

}  // namespace torq::payables
