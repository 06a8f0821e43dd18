// The distribution lines while an invoice is entered: the percentage fill
// with its rounding cent, the whole base on line 1, the rest fill, the
// pending fill on a base of 0.00, the blank row, the base by province and
// option 138, and the defaults of lines 1 to 5 at Add.
#include "payables/distribution_entry.h"

#include <gtest/gtest.h>

#include <map>

#include "payables/payable_error.h"
#include "payables/supplier_rules.h"

namespace torq::payables {
namespace {

Decimal money(const char* text) {
    return Decimal::parse(text);
}

// One invoice being entered, recalculated as the screen does.
struct Entry {
    // One entry's state is shared by the steps of a case: the lines, the figures, the override
    // flags and the fill carry over from step to step, so a later step sees what an earlier one
    // left.
    EntryLines lines;
    InvoiceFigures figures;
    AmountOverrides overrides;
    PercentFill fill;
    InvoiceTerms terms;
    // The initialiser is positional, so the order of the members of InvoiceTaxContext matters
    // here. The empty last value means that no currency rate lookup is supplied.
    InvoiceTaxContext context{"ON", "CAN", false, {}};

    // An armed fill is carried out inside recalc_amounts, so this call may change the line amounts
    // as well as the header figures.
    void recalc() { recalc_amounts(figures, overrides, fill, terms, context); }
    void enter(int line) {
        // The recalculation goes in as a callback so that amountEntered can run it during the
        // entry itself. The 'E' steps depend on this, as their line amounts are compared before
        // any other recalculation.
        amountEntered(lines, figures, fill, context, line, [this] { recalc(); });
    }
    void leave() { recalc(); }
    // The lines holding an amount other than 0.00, by number.
    std::map<int, std::string> amounts() const {
        // Keys are line numbers from 1 while the array counts from 0. Lines at 0.00 are left out,
        // so a line missing from an expected map is thereby checked to be 0.00.
        std::map<int, std::string> out;
        for (int i = 0; i < kDistributionLines; ++i)
            if (!figures.lines[size_t(i)].isZero())
                out[i + 1] = figures.lines[size_t(i)].toString(2);
        return out;
    }
};

Supplier supplierWith(std::initializer_list<std::pair<const char*, const char*>> defaults) {
    Supplier s;
    size_t i = 0;
    for (const auto& [account, percent] : defaults) {
        s.defaultAccounts[i] = account;
        s.defaultPercents[i] = money(percent);
        ++i;
    }
    return s;
}

// A step the clerk takes: 'E' enters line n's amount box, 'T' types the
// value into line n's amount box (and leaves it), 'A' chooses the account
// (blank: the blank row) on line n and recalculates when the line asks to,
// 'I' types the invoice amount and leaves the box.
struct Step {
    char kind;
    // Counted from 1. The 'I' steps pass 0, as the invoice amount belongs to no line and this
    // value is not read for them.
    int line;
    const char* value = "";
};

// With percentages, the last line that has one takes whatever is left of the base. For 10.00 at
// 33.33 three times, two lines get 3.33 and the third 10.00 - 6.66 = 3.34. A single 50.00 on
// 200.00 gives 100.00 plus the difference of 100.00, and 60.00 twice on 100.00 gives 60.00 and
// then 60.00 - 20.00 = 40.00.
TEST(DistributionEntryTest, FillsAndRestsAsTheClerkEntersTheLines) {
    const struct {
        const char* name;
        Supplier supplier;
        const char* amount;
        std::vector<Step> steps;
        std::map<int, std::string> lines;
        const char* total;
        // Whether the percentage fill is still waiting at the end. Only the case whose base stays
        // at 0.00 expects true; once a fill has been made, later recalculations leave the lines as
        // they are.
        bool armed;
    } cases[] = {
        {"a third three times: the last line takes the cent",
         supplierWith({{"6200", "33.33"}, {"6210", "33.33"}, {"6220", "33.33"}}), "10.00",
         {{'E', 1}}, {{1, "3.33"}, {2, "3.33"}, {3, "3.34"}}, "10.00", false},
        {"half: the one line takes the whole difference", supplierWith({{"6200", "50.00"}}),
         "200.00", {{'E', 1}}, {{1, "200.00"}}, "200.00", false},
        {"sixty and sixty: the second gives back the excess",
         supplierWith({{"6200", "60.00"}, {"6210", "60.00"}}), "100.00", {{'E', 2}},
         {{1, "60.00"}, {2, "40.00"}}, "100.00", false},
        {"no percentages: line 1 takes the base", supplierWith({{"6200", "0"}}), "100.00",
         {{'E', 1}}, {{1, "100.00"}}, "100.00", false},
        {"no percentages: another line takes the rest",
         supplierWith({{"6200", "0"}, {"6210", "0"}}), "100.00",
         {{'T', 1, "30.00"}, {'E', 2}}, {{1, "30.00"}, {2, "70.00"}}, "100.00", false},
        {"no percentages: an empty line other than 1 takes the rest",
         supplierWith({{"6200", "0"}, {"6210", "0"}}), "100.00", {{'E', 2}}, {{2, "100.00"}},
         "100.00", false},
        {"a base of 0.00 keeps the fill pending", supplierWith({{"6200", "25.00"}, {"6210", "75"}}),
         "0.00", {{'E', 1}}, {}, "0.00", true},
        {"the pending fill overwrites typed amounts once the base is entered",
         supplierWith({{"6200", "25.00"}, {"6210", "75.00"}}), "0.00",
         {{'E', 1}, {'T', 2, "9.99"}, {'I', 0, "80.00"}}, {{1, "20.00"}, {2, "60.00"}}, "80.00",
         false},
        {"the fill is made once: a later amount stands",
         supplierWith({{"6200", "50.00"}, {"6210", "50.00"}}), "100.00",
         {{'E', 1}, {'I', 0, "300.00"}}, {{1, "50.00"}, {2, "50.00"}}, "100.00", false},
        {"over-distributed: an empty line stays 0.00",
         supplierWith({{"6200", "0"}, {"6210", "0"}}), "100.00",
         {{'T', 1, "150.00"}, {'E', 2}}, {{1, "150.00"}}, "150.00", false},
        {"the blank row zeroes the line and the total",
         supplierWith({{"6200", "0"}, {"6210", "0"}}), "100.00",
         {{'T', 1, "60.00"}, {'T', 2, "40.00"}, {'A', 2, ""}}, {{1, "60.00"}}, "60.00", false},
        {"an account again: 0.00 until entered, then the rest",
         supplierWith({{"6200", "0"}, {"6210", "0"}}), "100.00",
         {{'T', 1, "60.00"}, {'T', 2, "40.00"}, {'A', 2, ""}, {'A', 2, "6300"}, {'E', 2}},
         {{1, "60.00"}, {2, "40.00"}}, "100.00", false},
        {"a percentage without an account keeps its amount",
         supplierWith({{"6200", "40.00"}, {"", "60.00"}}), "50.00", {{'E', 1}},
         {{1, "20.00"}, {2, "30.00"}}, "50.00", false},
        {"a negative base on line 1", supplierWith({{"6200", "0"}}), "-25.00", {{'E', 1}},
         {{1, "-25.00"}}, "-25.00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Entry e;
        // Add zeroes the line amounts, so the invoice amount is put in after it, as the clerk
        // would do.
        linesAtAdd(e.lines, e.figures, e.fill, c.supplier);
        e.figures.amount = money(c.amount);
        // The header figures are brought up to date before the first step, as the distribution
        // base is read from them.
        e.leave();
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case 'E':
                    e.enter(s.line);
                    break;
                case 'T':
                    // The entry comes before the typed value, so a fill made on entry is
                    // overwritten by what is typed. In the other order, the entry would find the
                    // line already holding an amount.
                    e.enter(s.line);
                    e.figures.lines[size_t(s.line - 1)] = money(s.value);
                    e.leave();
                    break;
                case 'A':
                    // The return value says whether a recalculation is needed. The blank row asks
                    // for one because it takes an amount away, while choosing an account leaves
                    // the amount as it was.
                    if (accountChosen(e.lines, e.figures, s.line, s.value)) e.recalc();
                    break;
                case 'I':
                    e.figures.amount = money(s.value);
                    e.leave();
                    break;
            }
        }
        // Compared before the recalculation below, so an amount that appears only through that
        // extra run would fail here.
        EXPECT_EQ(c.lines, e.amounts());
        // A step may end without a recalculation, for instance when an account is chosen, so the
        // stored total is refreshed before it is read. This run must not change the armed flag
        // that the case expects.
        e.recalc();
        EXPECT_EQ(money(c.total), e.figures.distributionTotal);
        // The stored total and the one summed afresh from the lines must agree.
        EXPECT_EQ(money(c.total), distributionTotal(e.figures));
        EXPECT_EQ(c.armed, e.fill.armed);
    }
}

// With 1000.00 and 8.00 percent the PST is 80.00, so the base outside Quebec is 1080.00. Option
// 138 adds the 3.00 percent ITC of 30.00, which makes 1110.00. In Quebec neither is added,
// whatever the option says.
TEST(DistributionEntryTest, TheBaseIsTheAmountInQuebecAndCarriesThePstAndOption138Elsewhere) {
    const struct {
        const char* province;
        bool option138;
        const char* line1;
    } cases[] = {{"QC", false, "1000.00"}, {"QC", true, "1000.00"},
                 {"ON", false, "1080.00"}, {"ON", true, "1110.00"}};
    for (const auto& c : cases) {
        Entry e;
        e.context.companyProvince = c.province;
        e.context.option138 = c.option138;
        // A single line at 100.00 percent receives the whole base, so its amount shows the base
        // directly.
        linesAtAdd(e.lines, e.figures, e.fill, supplierWith({{"6200", "100.00"}}));
        e.figures.amount = money("1000.00");
        e.figures.gstPercent = money("5.00");
        e.figures.pstPercent = money("8.00");
        e.figures.itcPercent = money("3.00");
        e.leave();
        e.enter(1);
        EXPECT_EQ(money(c.line1), e.figures.lines[0]) << c.province << " " << c.option138;
        EXPECT_EQ(money("50.00"), e.figures.gst);  // never distributed
    }
}

TEST(DistributionEntryTest, AddGivesLinesOneToFiveTheSupplierDefaultsAndTheBlankRowDisables) {
    Entry e;
    // Left from an earlier invoice: Add clears it.
    e.lines.lines[20].account = "9999";
    e.figures.lines[20] = money("5.00");
    e.lines.lines[7].vin = "OLD";
    const Supplier s = supplierWith(
        {{"6200", "10"}, {"", "20"}, {"6220", "0"}, {"6230", "0"}, {"", "0"}});
    linesAtAdd(e.lines, e.figures, e.fill, s);
    EXPECT_TRUE(e.lines.runOnce);
    // Add only stores the percentages. The fill is armed when an amount box is entered, so no
    // amounts appear on the lines before that.
    EXPECT_FALSE(e.fill.armed);
    for (int n = 1; n <= kDistributionLines; ++n) {
        const EntryLine& l = e.lines.lines[size_t(n - 1)];
        const bool withAccount = n == 1 || n == 3 || n == 4;
        EXPECT_EQ(withAccount, l.amountEnabled) << n;
        EXPECT_EQ(withAccount, l.vehicleEnabled) << n;
        EXPECT_EQ(withAccount, !l.account.empty()) << n;
        EXPECT_TRUE(l.vin.empty()) << n;
        EXPECT_EQ(money("0.00"), e.figures.lines[size_t(n - 1)]) << n;
    }
    EXPECT_EQ(money("20"), e.fill.percents[1]);
    EXPECT_TRUE(vehiclePanelHasAccount(e.lines));

    // An account on a line beyond 15 enables its amount only.
    EXPECT_FALSE(accountChosen(e.lines, e.figures, 16, "6300"));
    EXPECT_TRUE(e.lines.lines[15].amountEnabled);
    EXPECT_FALSE(e.lines.lines[15].vehicleEnabled);
    // The blank row on a vehicle line: amount, VIN and code gone, all disabled.
    e.lines.lines[0].vin = "1HGCM82633A004352";
    e.lines.lines[0].code = 'X';
    e.figures.lines[0] = money("12.00");
    // An account made up of blanks counts as the blank row and is stored as an empty string, not
    // as eight spaces.
    EXPECT_TRUE(accountChosen(e.lines, e.figures, 1, "        "));
    const EntryLine& first = e.lines.lines[0];
    EXPECT_EQ("", first.account);
    EXPECT_EQ("", first.vin);
    EXPECT_EQ(' ', first.code);
    EXPECT_FALSE(first.amountEnabled);
    EXPECT_FALSE(first.vehicleEnabled);
    EXPECT_EQ(money("0.00"), e.figures.lines[0]);
    // Line numbers run from 1 to 38, and a number past the end raises an error instead of touching
    // the arrays.
    EXPECT_THROW(accountChosen(e.lines, e.figures, 39, "6200"), PayableError);

    // Clearing differs from Add: it leaves no default accounts behind and sets runOnce back to
    // false.
    clearLines(e.lines, e.figures, e.fill);
    EXPECT_FALSE(vehiclePanelHasAccount(e.lines));
    EXPECT_FALSE(e.lines.runOnce);
}

}  // namespace
}  // namespace torq::payables
