// The invoice entry's header figures: recalc_amounts over its cases, the
// override flags, the distribution base and rest fill, the amount from a
// typed total and the exchange display.
#include "payables/invoice_amounts.h"

#include <gtest/gtest.h>

#include "ledger/ledger_tables.h"
#include "platform/db/cursor.h"
#include "support/payable_fixture.h"

namespace torq::payables {
namespace {

using testing::money;

// Figures are compared as text with two decimals, so digits of a derived percentage beyond the
// second place do not count.
std::string text(const Decimal& d) {
    return d.toString(2);
}

// Option 138 and the currency rate lookup keep their default values; a test that needs them sets
// them on the returned context.
InvoiceTaxContext canada(const char* province = "ON") {
    InvoiceTaxContext c;
    c.companyProvince = province;
    c.country = "CAN";
    return c;
}

// One recalculation of figures set by the case.
struct Recalc {
    // The figures, flags and fill stay between calls, so a second run starts from what the first
    // one left, just as the boxes on the screen do.
    InvoiceFigures f;
    AmountOverrides o;
    PercentFill fill;
    InvoiceTerms terms;
    InvoiceTaxContext context = canada();
    // The caller is the name of the box that set off the recalculation, and some steps run only
    // for certain names. An empty caller asks for the general recalculation.
    void operator()(std::string_view caller = {}) {
        recalc_amounts(f, o, fill, terms, context, caller);
    }
};

// The first case has a subtotal of 1000.00 - 20.00 + 50.00 = 1030.00, so 5 percent GST is 51.50, 8
// percent PST is 82.40 and the total 1163.90. The term discount leaves freight and taxes out: 2
// percent of 980.00 is 19.60. In PEI the PST is taken on 1000.00 + 50.00, so 10 percent gives
// 105.00, against 100.00 in Quebec.
TEST(InvoiceAmountsTest, TheRecalculationGivesEachFigureFromAmountsAndPercents) {
    const struct {
        const char* name;
        const char* province;
        // These become the override flags for the second run. A flagged tax keeps its typed amount
        // and its percentage is worked out from it, the reverse of the usual direction.
        bool gstTyped, pstTyped;
        // The gst and pst amounts are read only when the matching flag above is true; the "0" in
        // other cases is a filler.
        const char *amount, *discountPercent, *freight, *gstPercent, *gst, *pstPercent, *pst,
            *termPercent;
        // For a typed amount this names its box, so that the step deriving the percentage runs. A
        // PST of 105.00 typed in PEI gives 105.00 / 1050.00 = 10.00 percent.
        const char* caller;
        // discount, GST, PST, total, term discount, GST percent, PST percent
        const char *discount, *gstOut, *pstOut, *total, *term, *gstPercentOut, *pstPercentOut;
    } cases[] = {
        {"every figure from its percent",
         "ON",
         false,
         false,
         "1000.00",
         "2",
         "50.00",
         "5",
         "0",
         "8",
         "0",
         "2",
         "",
         "20.00",
         "51.50",
         "82.40",
         "1163.90",
         "19.60",
         "5.00",
         "8.00"},
        {"PEI charges the PST on the GST too",
         "PEI",
         false,
         false,
         "1000.00",
         "0",
         "0",
         "5",
         "0",
         "10",
         "0",
         "0",
         "",
         "0.00",
         "50.00",
         "105.00",
         "1155.00",
         "0.00",
         "5.00",
         "10.00"},
        {"a typed PEI PST gives its percent back",
         "PEI",
         false,
         true,
         "1000.00",
         "0",
         "0",
         "5",
         "0",
         "0",
         "105.00",
         "0",
         "txtPA308",
         "0.00",
         "50.00",
         "105.00",
         "1155.00",
         "0.00",
         "5.00",
         "10.00"},
        {"QC charges the PST on the subtotal",
         "QC",
         false,
         false,
         "1000.00",
         "0",
         "0",
         "5",
         "0",
         "10",
         "0",
         "0",
         "",
         "0.00",
         "50.00",
         "100.00",
         "1150.00",
         "0.00",
         "5.00",
         "10.00"},
        {"a typed GST stays and gives its percent",
         "ON",
         true,
         false,
         "1000.00",
         "2",
         "50.00",
         "5",
         "50.00",
         "0",
         "0",
         "0",
         "txtPA307",
         "20.00",
         "50.00",
         "0.00",
         "1080.00",
         "0.00",
         "4.85",
         "0.00"},
        {"a GST typed on a zero subtotal is 0.00",
         "ON",
         true,
         false,
         "0.00",
         "0",
         "0",
         "5",
         "10.00",
         "0",
         "0",
         "0",
         "txtPA307",
         "0.00",
         "0.00",
         "0.00",
         "0.00",
         "0.00",
         "5.00",
         "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recalc run;
        run.context = canada(c.province);
        run.f.amount = money(c.amount);
        run.f.discountPercent = money(c.discountPercent);
        run.f.freight = money(c.freight);
        run.f.gstPercent = money(c.gstPercent);
        run.f.pstPercent = money(c.pstPercent);
        run.f.termPercent = money(c.termPercent);
        run();  // the boxes as the screen holds them before the typed amount
        // The flags are set after the first run, which therefore still computes both taxes from
        // their percentages.
        run.o.gst = c.gstTyped;
        run.o.pst = c.pstTyped;
        // On a zero subtotal a typed 10.00 does not survive: the GST returns to 0.00 and the
        // percentage stays at 5.00, as there is nothing to divide by.
        if (c.gstTyped) run.f.gst = money(c.gst);
        if (c.pstTyped) run.f.pst = money(c.pst);
        // For the cases without a typed amount this repeats the same recalculation, so they also
        // show that a second run does not move the figures.
        run(c.caller);
        EXPECT_EQ(c.discount, text(run.f.discount));
        EXPECT_EQ(c.gstOut, text(run.f.gst));
        EXPECT_EQ(c.pstOut, text(run.f.pst));
        EXPECT_EQ(c.total, text(run.f.total));
        EXPECT_EQ(c.term, text(run.f.termDiscount));
        // A typed 50.00 on the subtotal of 1030.00 is 4.854 percent, shown as 4.85. The percentage
        // entered before is replaced.
        EXPECT_EQ(c.gstPercentOut, text(run.f.gstPercent));
        EXPECT_EQ(c.pstPercentOut, text(run.f.pstPercent));
    }
}

TEST(InvoiceAmountsTest, ADigitInAnAmountBoxSetsItsFlagAndOneInItsPercentBoxClearsIt) {
    Recalc run;
    run.f.amount = money("1000.00");
    run.f.discountPercent = money("2");
    run.f.freight = money("50.00");
    run.f.gstPercent = money("5");
    run();
    // Differs from the 51.50 that the run above computed at 5 percent of 1030.00, so it is visible
    // whether the typed amount was kept.
    run.f.gst = money("50.00");
    // The flag must be set before the run, or the GST would be computed again from its percentage
    // and the typed 50.00 lost.
    digitTyped(run.o, "txtPA307");
    EXPECT_TRUE(run.o.gst);
    EXPECT_TRUE(recalcsOnLeaving("txtPA307", run.o));
    run("txtPA307");
    EXPECT_EQ("50.00", text(run.f.gst));
    EXPECT_EQ("4.85", text(run.f.gstPercent));
    // A digit in the percentage box hands control back to the percentage: the amount's flag falls
    // and the next run computes the amount again.
    digitTyped(run.o, "txtPer2");
    EXPECT_FALSE(run.o.gst);
    EXPECT_FALSE(recalcsOnLeaving("txtPA307", run.o));  // leaving the amount no longer recalculates
    // Needed because the run for txtPA307 left 4.85 in the percentage. At 5 percent the GST is
    // 51.50 again.
    run.f.gstPercent = money("5");
    run("txtPer2");
    EXPECT_EQ("51.50", text(run.f.gst));
    // Each pair moves its own flag only.
    const struct {
        // The expected flags are given in member order. The second one, for the GST, is covered by
        // txtPA307 above; txtPA306 and txtPA304 have no flag, so their rows expect none set.
        const char* box;
        AmountOverrides expected;
    } cases[] = {{"txtPA305", {true, false, false, false, false}},
                 {"txtPA308", {false, false, true, false, false}},
                 {"txtPA3B7", {false, false, false, true, false}},
                 {"txtPA327", {false, false, false, false, true}},
                 {"txtPA306", {}},
                 {"txtPA304", {}}};
    for (const auto& c : cases) {
        // A fresh set for each box, so a flag left by an earlier row cannot hide a wrong one.
        AmountOverrides o;
        digitTyped(o, c.box);
        EXPECT_EQ(c.expected, o) << c.box;
    }
    // Starts with the five flags set and clears them through the five percentage boxes in turn.
    // Only the end result is compared, so this shows that together they clear everything.
    AmountOverrides all{true, true, true, true, true};
    for (const char* box : {"txtPer1", "txtPer2", "txtPer3", "txtPer2itc", "txtPer4"})
        digitTyped(all, box);
    EXPECT_EQ(AmountOverrides{}, all);
    // Unlike txtPA307, this box recalculates on leaving even though no flag is set.
    EXPECT_TRUE(recalcsOnLeaving("txtPA306", AmountOverrides{}));
}

// One set of figures runs through the whole test, so the order of the steps matters: the discount
// of 25.00 from the first step lowers the base of the term discount in the second.
TEST(InvoiceAmountsTest, TheCallersStepDerivesThePercentOrClearsOnAZeroBase) {
    Recalc run;
    run.f.amount = money("1000.00");
    run.f.discount = money("25.00");
    run.o.discount = true;
    // The percentage comes from the typed amount: 25.00 of 1000.00 is 2.50.
    run("txtPA305");
    EXPECT_EQ("2.50", text(run.f.discountPercent));
    run.f.termDiscount = money("19.50");
    run.o.term = true;
    run("txtPA327");
    EXPECT_EQ("2.00", text(run.f.termPercent));  // 19.50 of 975.00
    // The flags for the discount and the term discount are still set. With no base to derive a
    // percentage from, the typed amounts are cleared along with their percentages instead of being
    // kept.
    run.f.amount = money("0");
    run("txtPA305");
    EXPECT_EQ("0.00", text(run.f.discount));
    EXPECT_EQ("0.00", text(run.f.discountPercent));
    // The term discount is cleared from its percentage box too, although its flag is still set.
    run("txtPer4");
    EXPECT_EQ("0.00", text(run.f.termDiscount));
    EXPECT_EQ("0.00", text(run.f.termPercent));
}

// Thirty days from 15 January is 14 February, and ten discount days give 25 January. With 31 days
// in the first-following form the due day falls in the next month and is cut to its last day, 28
// February.
TEST(InvoiceAmountsTest, TheInvoiceDateStepGivesTheDueAndDiscountDates) {
    const struct {
        // The terms are given as due days, the first-following switch, discount days and discount
        // percentage. Zero discount days with a percentage of 2 give the invoice date itself as
        // the discount date; zero days without a percentage give no date.
        InvoiceTerms terms;
        Date due, discount;
    } cases[] = {
        {{30, false, 10, Decimal()}, testing::day(2025, 2, 14), testing::day(2025, 1, 25)},
        {{31, true, 0, money("2")}, testing::day(2025, 2, 28), testing::day(2025, 1, 15)},
        {{0, false, 0, Decimal()}, testing::day(2025, 1, 15), Date()},
    };
    for (const auto& c : cases) {
        Recalc run;
        run.terms = c.terms;
        run.f.invoiceDate = testing::day(2025, 1, 15);
        // An old date is put in first, so the third case proves that the step empties the discount
        // date and does not merely leave it alone.
        run.f.discountDate = testing::day(2000, 1, 1);
        // The dates are worked out for this caller, the invoice date's box.
        run("txtPA303");
        EXPECT_EQ(c.due, run.f.dueDate);
        EXPECT_EQ(c.discount, run.f.discountDate);
    }
}

// The taxes are taken back out of the total: 1130.00 / 1.13 in Ontario and 1155.00 / (1.05 x 1.10)
// in PEI, where the PST is charged on the GST too, both give 1000.00.
TEST(InvoiceAmountsTest, ATypedTotalGivesTheAmountByTheCountrysTaxes) {
    const struct {
        const char* country;
        const char* province;
        const char *gstPercent, *pstPercent, *total;
        // The total after the run can differ from the typed one by rounding. For 1.00, the amount
        // is 1.00 / 1.13 = 0.88, the taxes on it are 0.04 and 0.07, and the total comes to 0.99.
        const char *amount, *totalAfter;
    } cases[] = {
        {"CAN", "ON", "5", "8", "1130.00", "1000.00", "1130.00"},
        {"CAN", "PEI", "5", "10", "1155.00", "1000.00", "1155.00"},
        {"USA", "", "7", "0", "1070.00", "1000.00", "1070.00"},  // the sales tax alone
        {"CAN", "ON", "5", "8", "1.00", "0.88", "0.99"},
        {"MEX", "", "5", "0", "1130.00", "10.00", "10.50"},  // the amount is not changed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.total);
        Recalc run;
        run.context.country = c.country;
        run.context.companyProvince = c.province;
        // A starting amount lets the MEX case show that nothing was changed: 10.00 stays, and its
        // 5 percent GST brings the total to 10.50.
        run.f.amount = money("10.00");
        run.f.gstPercent = money(c.gstPercent);
        run.f.pstPercent = money(c.pstPercent);
        amountFromTotal(run.f, money(c.total), run.context);
        // Computes the taxes and the total afresh from the new amount, so the total checked below
        // is not simply the one typed in.
        run();
        EXPECT_EQ(c.amount, text(run.f.amount));
        EXPECT_EQ(c.totalAfter, text(run.f.total));
    }
}

TEST(InvoiceAmountsTest, TheExchangeDisplayShowsTheDifferenceAtTheCurrencysRate) {
    const struct {
        const char* currency;
        const char* total;
        const char* shown;
    } cases[] = {{"USA", "1000.00", "$350.00"},
                 {"CAN", "1000.00", "$0.00"},
                 {"", "1000.00", "$0.00"},
                 {"EUR", "1000.00", "$-250.00"},  // the minus after the "$"
                 {"GBP", "1000.00", "$0.00"}};    // no rate row: 1.00000
    for (const auto& c : cases) {
        Recalc run;
        // Stands in for the rate table. An empty result counts as a rate of 1, which makes the
        // difference 0.00 and not an error.
        run.context.currencyRate = [](std::string_view code) -> std::optional<Decimal> {
            if (code == "USA") return money("1.35000");
            if (code == "EUR") return money("0.75000");
            return std::nullopt;
        };
        run.f.currency = c.currency;
        // No taxes, freight or discount are set, so the total equals this amount.
        run.f.amount = money(c.total);
        run();
        EXPECT_EQ(c.shown, run.f.exchangeText) << c.currency;
    }
}

// The figures are set by hand and not recalculated, so the base is seen to come from the PST and
// ITC amounts: 1000.00 + 80.00 + 25.00 = 1105.00 with option 138, 1080.00 without it.
TEST(InvoiceAmountsTest, TheDistributionBaseAndTheRestFill) {
    InvoiceFigures f;
    f.amount = money("1000.00");
    f.pst = money("80.00");
    f.itc = money("25.00");
    InvoiceTaxContext c = canada();
    c.option138 = true;
    EXPECT_EQ("1105.00", text(distributionBase(f, c)));
    c.option138 = false;
    EXPECT_EQ("1080.00", text(distributionBase(f, c)));
    c = canada("QC");
    c.option138 = true;
    EXPECT_EQ("1000.00", text(distributionBase(f, c)));
    // The rest goes into an empty line only.
    c = canada();
    // With 880.00 already distributed out of a base of 1080.00, the rest is 200.00.
    f.lines[0] = money("880.00");
    // The line is passed by reference and stands apart from f.lines, so filling it does not change
    // what counts as distributed.
    Decimal line = money("0");
    gl_recalc(f, c, line);
    EXPECT_EQ("200.00", text(line));
    Decimal typed = money("5.00");
    gl_recalc(f, c, typed);
    EXPECT_EQ("5.00", text(typed));
    // The lines now add up to 880.00 + 200.00 = 1080.00, the whole base, so an empty line has
    // nothing left to take.
    f.lines[1] = money("200.00");
    Decimal none = money("0");
    gl_recalc(f, c, none);
    EXPECT_EQ("0.00", text(none));
}

TEST(InvoiceAmountsTest, AnArmedFillSharesTheBaseByPercentOnceAndTheRestGoesToTheLastLine) {
    Recalc run;
    run.f.amount = money("100.00");
    // Armed by hand here, which shows that recalc_amounts makes the fill on its own, without the
    // entry lines.
    run.fill.armed = true;
    for (int i : {0, 1, 2}) run.fill.percents[size_t(i)] = money("33.33");
    run();
    // Disarmed by the run that made the fill, so amounts changed later are not overwritten by the
    // next recalculation.
    EXPECT_FALSE(run.fill.armed);
    EXPECT_EQ("33.33", text(run.f.lines[0]));
    EXPECT_EQ("33.33", text(run.f.lines[1]));
    // Three shares of 33.33 make 99.99; the missing cent goes to the last line with a percentage.
    EXPECT_EQ("33.34", text(run.f.lines[2]));
    EXPECT_EQ("100.00", text(run.f.distributionTotal));
    // A zero base leaves the fill armed for a later run.
    Recalc empty;
    empty.fill.armed = true;
    empty.fill.percents[0] = money("100");
    empty();
    EXPECT_TRUE(empty.fill.armed);
}

class CurrencyRateTest : public testing::PayableTest {
  protected:
    // The ledger tables are added to the payable ones so that the rate table can be opened in
    // these tests.
    std::shared_ptr<db::Catalogue> makeCatalogue() const override {
        auto c = testing::payableCatalogue();
        ledger::declareTables(*c);
        return c;
    }
};

// Three rows differ in what makes them usable: the company's own live row, a row of another
// company and a deleted row. Only the first may give a rate.
TEST_F(CurrencyRateTest, TheRateIsTheCompanysLiveRow) {
    db::Cursor& cr = session_->use("cr001", "rates");
    cr.append({{"cr100", Value::character(testing::kCompany)},
               {"cr101", Value::character("USA")},
               {"cr102", Value::numeric(money("1.35000"))}});
    cr.append({{"cr100", Value::character(testing::kOtherCompany)},
               {"cr101", Value::character("EUR")},
               {"cr102", Value::numeric(money("1.50000"))}});
    cr.append({{"cr100", Value::character(testing::kCompany)},
               {"cr101", Value::character("GBP")},
               {"cr102", Value::numeric(money("1.70000"))}});
    // Marks the current row, the GBP one just appended, so it has to come right after that append.
    cr.markDeleted();
    session_->close("rates");
    EXPECT_EQ(money("1.35000"), companyCurrencyRate(*session_, testing::kCompany, "USA"));
    EXPECT_EQ(std::nullopt, companyCurrencyRate(*session_, testing::kCompany, "EUR"));
    EXPECT_EQ(std::nullopt, companyCurrencyRate(*session_, testing::kCompany, "GBP"));
    // The code is compared as a plain value, so text with a quote in it matches no row and gives
    // an empty result.
    EXPECT_EQ(std::nullopt, companyCurrencyRate(*session_, testing::kCompany, "' OR 1=1"));
}

}  // namespace
}  // namespace torq::payables
