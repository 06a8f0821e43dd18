// The document sales-tax rule: its cases as a table of
// screen steps (figures typed, digits typed into boxes, boxes left), the
// company defaults and the customer's rates.
#include <gtest/gtest.h>

#include "platform/db/cursor.h"
#include "receivables/sales_tax.h"
#include "shell/de_tables.h"
#include "support/receivable_fixture.h"

namespace torq::receivables {
namespace {

using testing::money;

// One user step on the entry screen: a value typed into a box (with a
// digit key, so the override flags follow), then the box left.
struct Step {
    // The value goes into this box through Screen::set, and the same box then decides which
    // override flag moves and which recalculation follows.
    Box box;
    // Decimal text, turned into a number by money() when the step is played, so "10" and "1000.00"
    // are both valid here.
    const char* value;
};

// A screen's state: the figures, the flags, and the tax context.
struct Screen {
    // Screen plays the part of the entry screen without any user interface. A step changes the
    // figures and the flags, while the context stays as the test set it and is handed to every
    // recalculation.
    DocumentFigures figures;
    Overrides overrides;
    TaxContext context;

    // Stores the raw value and nothing else: no flag moves and no other figure is recalculated.
    // The switch has no default branch, so a new Box value needs its own case, or a typed value
    // would be dropped without a word. Distribution steps reach only the first distribution line.
    void set(Box box, const Decimal& v) {
        switch (box) {
            case Box::Amount:
                figures.amount = v;
                break;
            case Box::Freight:
                figures.freight = v;
                break;
            case Box::Distribution:
                figures.distribution[0] = v;
                break;
            case Box::DiscountAmount:
                figures.discount = v;
                break;
            case Box::DiscountPercent:
                figures.discountPercent = v;
                break;
            case Box::GstAmount:
                figures.gst = v;
                break;
            case Box::GstPercent:
                figures.gstPercent = v;
                break;
            case Box::PstAmount:
                figures.pst = v;
                break;
            case Box::PstPercent:
                figures.pstPercent = v;
                break;
            case Box::CommissionAmount:
                figures.commission = v;
                break;
            case Box::CommissionPercent:
                figures.commissionPercent = v;
                break;
        }
    }
    // Plays one step in the order the rule depends on: store the value, move the flags, then
    // recalculate. If the value were stored last, the recalculation would work from the old figure
    // and the typed one would then overwrite its result.
    void type(const Step& step) {
        set(step.box, money(step.value));
        // The flags must move before the box is left, because figureOnLeaving reads them: a GST or
        // PST amount is recalculated only if its flag is already set.
        digitTyped(overrides, step.box);
        // The test is whether a value came back, not which one. ChangedFigure::None is a value, so
        // leaving the amount or freight box still recalculates; only an empty result leaves the
        // other figures untouched.
        if (auto changed = figureOnLeaving(step.box, overrides))
            figures = recalc_amounts(figures, overrides, *changed, context);
    }
};

// The first example: A 1000.00, p1 10, F 50.00, p2 5, p3 8, p4 2.
Screen firstExample(const char* province = "ON") {
    // Returns a screen with the example already played, for a test to type further steps on.
    // Traced for ON: D is 10% of 1000.00 = 100.00, the tax base is 900.00 + 50.00 = 950.00, G is
    // 47.50, P is 76.00, C is 2% of 900.00 = 18.00 and T is 1073.50.
    Screen s;
    // The GST and PST rates are not typed; they come in with the new document from the company
    // defaults of 5 and 8. The third rate is for a U.S. company and plays no part here.
    s.figures = newDocument(localize("CAN", money("5"), money("8"), money("0"))).figures;
    // The province has to be in place before the first step, since each step below may recalculate
    // the PST with it.
    s.context.companyProvince = province;
    for (const Step& step : {Step{Box::Amount, "1000.00"}, Step{Box::DiscountPercent, "10"},
                             Step{Box::Freight, "50.00"}, Step{Box::CommissionPercent, "2"}})
        s.type(step);
    return s;
}

// The figures a row expects, as decimal text. A null pointer means the figure is not checked, so a
// row can name just the ones it is about. Rows are filled by position, so changing the order of
// these fields shifts the meaning of every row.
struct Expected {
    const char* discountPercent;
    const char* discount;
    const char* gstPercent;
    const char* gst;
    const char* pstPercent;
    const char* pst;
    const char* commissionPercent;
    const char* commission;
    const char* total;
};

// Compares the figures with the ones the row names. The checks are EXPECT and not ASSERT, so one
// run reports each wrong figure of a case instead of stopping at the first.
void expectFigures(const DocumentFigures& f, const Expected& e) {
    // The name is the short label of the figure (p1 to p4 for percentages, D, G, P, C and T for
    // amounts), which ties a failure message to the notation of the example.
    const auto check = [](const char* want, const Decimal& got, const char* name) {
        if (want) {
            EXPECT_EQ(money(want), got) << name << " is " << got;
        }
    };
    check(e.discountPercent, f.discountPercent, "p1");
    check(e.discount, f.discount, "D");
    check(e.gstPercent, f.gstPercent, "p2");
    check(e.gst, f.gst, "G");
    check(e.pstPercent, f.pstPercent, "p3");
    check(e.pst, f.pst, "P");
    check(e.commissionPercent, f.commissionPercent, "p4");
    check(e.commission, f.commission, "C");
    check(e.total, f.total, "T");
}

// Each row starts from the first example, types its own steps and compares the outcome. The rows
// are independent of each other, so they can be reordered or added to freely; the steps within a
// row cannot, because a typed amount is treated differently once a later figure changes.
TEST(SalesTax, StepsOnTheEntryScreenGiveTheirFigures) {
    // PST on a base of 950.00 shows the two rules. Plain, 10% gives 95.00. Compounded, the base is
    // first raised by the 5% GST rate to 997.50, which gives 99.75. The same division works
    // backwards for a typed PST of 80.00: 80.00 / 950.00 is 8.42%, but 80.00 / 997.50 is 8.02%.
    const struct {
        const char* what;
        // The company's own province. The rows with odd spellings show that the outcome depends on
        // letter case and on extra characters, while surrounding blanks are ignored.
        const char* province;
        // Decides whose province counts for the PST: when off, the document's province is ignored;
        // when on, it takes the place of the company's, in either direction. PEI on the document
        // compounds in an ON company, and ON on the document stops it in a PEI company.
        bool option30;
        const char* documentProvince;
        // Typed after the first example is complete. An empty list checks the example itself.
        std::vector<Step> steps;
        // Typed amounts give percentages rounded to two places: 50.00 on 950.00 is 5.26%. Typing
        // 5.26 back gives 49.97 and not 50.00, so the amount and its percentage do not convert
        // both ways without loss.
        Expected expected;
        // The flags wanted at the end, in the order discount, GST, PST, commission. They are
        // compared only when the discount or GST flag is set here, so an empty value makes no
        // statement about the flags.
        Overrides overrides;
    } cases[] = {
        {"first example, Ontario",
         "ON",
         false,
         "",
         {},
         {"10", "100.00", "5", "47.50", "8", "76.00", "2", "18.00", "1073.50"},
         {}},
        {"PEI compounds the PST",
         "PEI",
         false,
         "",
         {{Box::PstPercent, "10"}},
         {nullptr, nullptr, nullptr, "47.50", "10", "99.75", nullptr, nullptr, "1097.25"},
         {}},
        {"PEI grosses up by the GST rate, not a typed GST amount",
         "PEI",
         false,
         "",
         {{Box::DiscountPercent, "0"},
          {Box::Freight, "0.00"},
          {Box::Amount, "100000.00"},
          {Box::PstPercent, "10"},
          {Box::GstAmount, "5004.00"}},
         {nullptr, nullptr, "5.00", "5004.00", "10", "10500.00", nullptr, nullptr, "115504.00"},
         {}},
        {"\"QC\" does not compound",
         "QC",
         false,
         "",
         {{Box::PstPercent, "10"}},
         {nullptr, nullptr, nullptr, "47.50", "10", "95.00", nullptr, nullptr, "1092.50"},
         {}},
        {"\"QCx\" compounds",
         "QCx",
         false,
         "",
         {{Box::PstPercent, "10"}},
         {nullptr, nullptr, nullptr, nullptr, nullptr, "99.75", nullptr, nullptr, nullptr},
         {}},
        {"\"qcx\" does not compound",
         "qcx",
         false,
         "",
         {{Box::PstPercent, "10"}},
         {nullptr, nullptr, nullptr, nullptr, nullptr, "95.00", nullptr, nullptr, nullptr},
         {}},
        {"\" PEI \" trimmed compounds",
         " PEI ",
         false,
         "",
         {{Box::PstPercent, "10"}},
         {nullptr, nullptr, nullptr, nullptr, nullptr, "99.75", nullptr, nullptr, nullptr},
         {}},
        {"GST typed 50.00",
         "ON",
         false,
         "",
         {{Box::GstAmount, "50.00"}},
         {nullptr, nullptr, "5.26", "50.00", nullptr, "76.00", nullptr, nullptr, "1076.00"},
         {false, true, false, false}},
        {"GST typed, then its percentage",
         "ON",
         false,
         "",
         {{Box::GstAmount, "50.00"}, {Box::GstPercent, "6"}},
         {nullptr, nullptr, "6", "57.00", nullptr, nullptr, nullptr, nullptr, "1083.00"},
         {}},
        {"GST typed, percentage re-typed as 5.26",
         "ON",
         false,
         "",
         {{Box::GstAmount, "50.00"}, {Box::GstPercent, "5.26"}},
         {nullptr, nullptr, "5.26", "49.97", nullptr, nullptr, nullptr, nullptr, nullptr},
         {}},
        {"discount 125.00 typed",
         "ON",
         false,
         "",
         {{Box::DiscountAmount, "125.00"}},
         {"12.50", "125.00", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
         {true, false, false, false}},
        {"discount 125.00 kept when A becomes 2000.00",
         "ON",
         false,
         "",
         {{Box::DiscountAmount, "125.00"}, {Box::Amount, "2000.00"}},
         {"12.50", "125.00", nullptr, "96.25", nullptr, "154.00", nullptr, "37.50", "2175.25"},
         {true, false, false, false}},
        {"p1 follows when the discount is left again",
         "ON",
         false,
         "",
         {{Box::DiscountAmount, "125.00"},
          {Box::Amount, "2000.00"},
          {Box::DiscountAmount, "125.00"}},
         {"6.25", "125.00", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
         {}},
        {"A = 0, a typed discount",
         "ON",
         false,
         "",
         {{Box::Amount, "0.00"}, {Box::DiscountAmount, "30.00"}},
         {"0.00", "0.00", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
         {}},
        {"A = 0, a typed GST",
         "ON",
         false,
         "",
         {{Box::Amount, "0.00"}, {Box::GstAmount, "30.00"}},
         {nullptr, nullptr, "0.00", "0.00", nullptr, nullptr, nullptr, nullptr, nullptr},
         {}},
        {"A = 0, a typed PST",
         "ON",
         false,
         "",
         {{Box::Amount, "0.00"}, {Box::PstAmount, "30.00"}},
         {nullptr, nullptr, nullptr, nullptr, "0.00", "0.00", nullptr, nullptr, "52.50"},
         {}},
        {"A = 0, a typed discount percentage",
         "ON",
         false,
         "",
         {{Box::Amount, "0.00"}, {Box::DiscountPercent, "15"}},
         {"0.00", "0.00", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
         {}},
        {"A - D = 0, a typed commission",
         "ON",
         false,
         "",
         {{Box::DiscountAmount, "1000.00"}, {Box::CommissionAmount, "20.00"}},
         {nullptr, "1000.00", nullptr, nullptr, nullptr, nullptr, "0.00", "0.00", nullptr},
         {}},
        {"A - D = 0, a typed commission percentage",
         "ON",
         false,
         "",
         {{Box::DiscountAmount, "1000.00"}, {Box::CommissionPercent, "3"}},
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "0.00", "0.00", nullptr},
         {}},
        {"commission typed 30.00",
         "ON",
         false,
         "",
         {{Box::CommissionAmount, "30.00"}},
         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "3.33", "30.00", "1073.50"},
         {}},
        {"PST typed 80.00, plain",
         "ON",
         false,
         "",
         {{Box::PstAmount, "80.00"}},
         {nullptr, nullptr, nullptr, nullptr, "8.42", "80.00", nullptr, nullptr, "1077.50"},
         {}},
        {"PST typed 80.00, compound",
         "PEI",
         false,
         "",
         {{Box::PstAmount, "80.00"}},
         {nullptr, nullptr, nullptr, nullptr, "8.02", "80.00", nullptr, nullptr, nullptr},
         {}},
        {"option 30 off: the document's PEI does not count",
         "ON",
         false,
         "PEI",
         {{Box::PstPercent, "10"}},
         {nullptr, nullptr, nullptr, nullptr, nullptr, "95.00", nullptr, nullptr, nullptr},
         {}},
        {"option 30 on: the document's PEI counts",
         "ON",
         true,
         "PEI",
         {{Box::PstPercent, "10"}},
         {nullptr, nullptr, nullptr, nullptr, nullptr, "99.75", nullptr, nullptr, "1097.25"},
         {}},
        {"option 30 on: the document's ON in a PEI company",
         "PEI",
         true,
         "ON",
         {{Box::PstPercent, "10"}},
         {nullptr, nullptr, nullptr, nullptr, nullptr, "95.00", nullptr, nullptr, nullptr},
         {}},
        {"a distribution amount changes no tax",
         "ON",
         false,
         "",
         {{Box::Distribution, "300.00"}},
         {nullptr, nullptr, nullptr, "47.50", nullptr, "76.00", nullptr, nullptr, "1073.50"},
         {}},
        {"cents of every figure",
         "ON",
         false,
         "",
         {{Box::Amount, "1000.10"}, {Box::Freight, "0.00"}},
         {nullptr, "100.01", nullptr, "45.00", nullptr, "72.01", nullptr, "18.00", "1017.10"},
         {}},
        {"half a cent rounds away from zero",
         "ON",
         false,
         "",
         {{Box::DiscountPercent, "0"}, {Box::Freight, "0.00"}, {Box::Amount, "0.10"}},
         {nullptr, "0.00", nullptr, "0.01", nullptr, "0.01", nullptr, "0.00", "0.12"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s = firstExample(c.province);
        // Option 30 and the document's province are set after the example has been played, so its
        // figures were worked out with the company's province alone.
        s.context.option30 = c.option30;
        s.context.documentProvince = c.documentProvince;
        // Brings the figures in line with the full context before the row's own steps.
        // ChangedFigure::None names no typed figure, so nothing is taken as newly entered by the
        // user.
        s.figures = recalc_amounts(s.figures, s.overrides, ChangedFigure::None, s.context);
        // A typed discount shows why the steps are played one at a time. With 125.00 typed and A
        // then raised to 2000.00, the discount stays 125.00 and p1 stays 12.50; only leaving the
        // discount box again brings p1 to 125.00 / 2000.00 = 6.25.
        for (const Step& step : c.steps) s.type(step);
        expectFigures(s.figures, c.expected);
        if (c.overrides.discount || c.overrides.gst) {
            EXPECT_EQ(c.overrides, s.overrides);
        }
        const DocumentFigures& f = s.figures;
        // Holds for every row, whichever figures it names: 1000.00 - 100.00 + 50.00 + 47.50 +
        // 76.00 = 1073.50. The commission is not part of the total, so typing a commission of
        // 30.00 leaves T at 1073.50.
        EXPECT_EQ(f.amount - f.discount + f.freight + f.gst + f.pst, f.total);
        Decimal distributed;
        // The total must match the sum over the whole array, not just the first line that steps
        // can type into.
        for (const Decimal& d : f.distribution) distributed += d;
        EXPECT_EQ(distributed, f.distributionTotal);
    }
}

// Digits in an amount box set that figure's flag, digits in its percentage box clear it, and the
// document amount touches none. The second half checks which recalculation leaving a box asks for.
TEST(SalesTax, OverrideFlagsFollowTheDigitsAndTheBoxesLeft) {
    // One set of flags is carried through the whole table, so each row states the result of all
    // digits typed so far. Inserting or moving a row changes what the rows after it must expect.
    Overrides o;
    const struct {
        Box box;
        bool discount, gst, pst, commission;
    } steps[] = {
        {Box::DiscountAmount, true, false, false, false},
        {Box::GstAmount, true, true, false, false},
        {Box::PstAmount, true, true, true, false},
        {Box::CommissionAmount, true, true, true, true},
        {Box::Amount, true, true, true, true},
        {Box::GstPercent, true, false, true, true},
        {Box::DiscountPercent, false, false, true, true},
        {Box::PstPercent, false, false, false, true},
        {Box::CommissionPercent, false, false, false, false},
    };
    for (const auto& s : steps) {
        digitTyped(o, s.box);
        // All four flags are compared each time, which also proves that a digit in one box leaves
        // the other three flags alone.
        EXPECT_EQ((Overrides{s.discount, s.gst, s.pst, s.commission}), o);
    }
    // Leaving the GST or PST amount recalculates only while its flag is set.
    EXPECT_EQ(std::nullopt, figureOnLeaving(Box::GstAmount, Overrides{}));
    EXPECT_EQ(std::nullopt, figureOnLeaving(Box::PstAmount, Overrides{}));
    EXPECT_EQ(ChangedFigure::GstAmount, figureOnLeaving(Box::GstAmount, Overrides{false, true}));
    EXPECT_EQ(ChangedFigure::PstAmount,
              figureOnLeaving(Box::PstAmount, Overrides{false, false, true}));
    // The discount differs from the two taxes above: leaving its amount box recalculates even with
    // no flag set. That is how p1 catches up with a discount kept from earlier.
    EXPECT_EQ(ChangedFigure::DiscountAmount, figureOnLeaving(Box::DiscountAmount, Overrides{}));
    for (Box b : {Box::Amount, Box::Freight, Box::Distribution})
        EXPECT_EQ(ChangedFigure::None, figureOnLeaving(b, Overrides{}));
    // Options are counted from one: the same text is on for 30 and off for 29. A text too short to
    // reach the option, as in the last check, reads as off.
    EXPECT_TRUE(companyOption("00000000000000000000000000000100", 30));
    EXPECT_FALSE(companyOption("00000000000000000000000000000100", 29));
    EXPECT_FALSE(companyOption("0001", 30));
}

// In a U.S. company the single tax lives in the GST fields: localize puts the third rate, 6.5,
// there and sets the PST rate to zero. The second half checks the Canadian side, where the first
// two rates are used.
TEST(SalesTax, AUsCompanyHasOneTax) {
    const CompanyTaxDefaults d = localize("USA", money("5"), money("8"), money("6.5"));
    EXPECT_TRUE(d.usa);
    EXPECT_EQ("USA", d.currency);
    EXPECT_EQ(money("6.5"), d.gstRate);
    EXPECT_EQ(money("0"), d.pstRate);
    EXPECT_EQ("Tax Amount", d.gstAmountCaption);
    EXPECT_EQ("State", d.provinceCaption);
    EXPECT_FALSE(d.pstShown);
    Screen s;
    s.figures = newDocument(d).figures;
    // The context is filled separately from the defaults. Without this flag the recalculation
    // would not know that the document belongs to a U.S. company, whatever rates the figures
    // started with.
    s.context.usa = true;
    s.context.companyProvince = "PEI";  // no compound rule without a PST
    s.type({Box::Amount, "1000.00"});
    s.type({Box::PstPercent, "8"});  // the hidden box counts for nothing
    s.type({Box::PstAmount, "12.00"});
    // Both PST steps above end as 0.00, so the total is the amount and one tax: 6.5% of 1000.00 is
    // 65.00, giving 1065.00.
    expectFigures(s.figures,
                  {nullptr, "0.00", "6.5", "65.00", "0.00", "0.00", nullptr, nullptr, "1065.00"});
    const CompanyTaxDefaults ca = localize("CAN", money("5.125"), money("8"), money("6.5"));
    EXPECT_FALSE(ca.usa);
    EXPECT_EQ("CAN", ca.currency);
    // Default rates are kept to two places, with a half rounded up here: 5.125 becomes 5.13. A new
    // document then starts from the rounded rate.
    EXPECT_EQ(money("5.13"), ca.gstRate);
    EXPECT_EQ(money("8"), ca.pstRate);
    EXPECT_TRUE(ca.pstShown);
    EXPECT_EQ("", ca.gstAmountCaption);
    const DocumentStart start = newDocument(ca);
    // A new document starts with no overrides and with zero discount and commission percentages;
    // only the tax rates are carried over from the company.
    EXPECT_EQ(Overrides{}, start.overrides);
    EXPECT_EQ(money("0"), start.figures.discountPercent);
    EXPECT_EQ(money("0"), start.figures.commissionPercent);
    EXPECT_EQ(money("5.13"), start.figures.gstPercent);
}

// Adds provinces and customers with exemptions to the receivable test company, for the tests that
// read their rates from tables instead of passing them in.
class SalesTaxRatesTest : public testing::ReceivableTest {
  protected:
    // The base set-up has to run first, because the lines below work through session_. The tables
    // are filled one after another under the same "setup" name, each closed before the next is
    // opened.
    void SetUp() override {
        ReceivableTest::SetUp();
        db::Cursor& cp = session_->use("cp002", "setup");
        // The three rates are GST, PST and U.S. tax, in that order. A Canadian company reads the
        // first two and a U.S. company the third, so NY carries only a U.S. rate.
        const auto province = [&](const char* code, const char* gst, const char* pst,
                                  const char* us) {
            cp.append({{"cp200", Value::character(code)},
                       {"cp201", Value::character(std::string("Province ") + code)},
                       {"cp202", Value::numeric(money(gst))},
                       {"cp203", Value::numeric(money(pst))},
                       {"cp204", Value::numeric(money(us))}});
        };
        province("ON", "5", "8", "0");
        province("PEI", "5", "10", "0");
        province("NY", "0", "0", "4");
        province("QC", "5", "9.975", "0");
        // The mark falls on the row the cursor stands on, which is the one just appended. QC must
        // therefore stay the last province added; a row placed after it would be deleted in its
        // stead.
        cp.markDeleted();  // a deleted row counts for nothing
        session_->close("setup");
        db::Cursor& cu = session_->use("cu002", "setup");
        const auto customer = [&](const char* company, const char* number, bool noGst, bool noPst,
                                  bool noUs) {
            cu.append({{"cu200", Value::character(company)},
                       {"cu201", Value::character(number)},
                       {"cu251", Value::logical(noGst)},
                       {"cu252", Value::logical(noPst)},
                       {"cu253", Value::logical(noUs)}});
        };
        // The first three customers have one exemption each, so a test can tell which flag had an
        // effect. S-OTHER has all three but belongs to the other company, so any of them taking
        // effect would show a lookup that ignores the company.
        customer(testing::kCompany, "S-GST", true, false, false);
        customer(testing::kCompany, "S-PST", false, true, false);
        customer(testing::kCompany, "S-US", false, false, true);
        customer(testing::kOtherCompany, "S-OTHER", true, true, true);
        session_->close("setup");
        // LocalizeReadsTheCompanySettings edits the first de001 row without appending one, so a
        // settings row must exist by the end of the set-up.
        shell::ensureCompanySettings(*session_);
    }
};

// Starts from rates found in no province, so a rate that was left alone can be told from one that
// was looked up. A province replaces the rates first, then an exemption that fits the company's
// country sets its rate to zero.
TEST_F(SalesTaxRatesTest, TheCustomersProvinceAndExemptionsGiveTheRates) {
    const struct {
        const char* what;
        const char* country;
        // S-NONE is not among the customers added in the set-up, so those rows show the province's
        // effect with no exemption involved.
        const char* customer;
        const char* province;
        const char* gst;
        const char* pst;
    } cases[] = {
        {"no province: the defaults", "CAN", "S-NONE", "", "7", "9"},
        {"Ontario", "CAN", "S-NONE", "ON", "5", "8"},
        {"PEI", "CAN", "S-NONE", "PEI", "5", "10"},
        {"an unknown province", "CAN", "S-NONE", "XX", "7", "9"},
        {"a deleted province", "CAN", "S-NONE", "QC", "7", "9"},
        {"a state of a U.S. company", "USA", "S-NONE", "NY", "4", "9"},
        {"GST exemption", "CAN", "S-GST", "ON", "0", "8"},
        {"PST exemption", "CAN", "S-PST", "ON", "5", "0"},
        {"U.S. exemption in Canada counts for nothing", "CAN", "S-US", "ON", "5", "8"},
        {"U.S. exemption", "USA", "S-US", "NY", "0", "9"},
        {"GST exemption in the U.S. counts for nothing", "USA", "S-GST", "NY", "4", "9"},
        {"another company's customer", "CAN", "S-OTHER", "ON", "5", "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentFigures f;
        // 7 and 9 stand for the rates already on the document. They survive a blank, unknown or
        // deleted province, and the 9 also survives in a U.S. company, where only the GST field is
        // written.
        f.gstPercent = money("7");
        f.pstPercent = money("9");
        applyCustomerRates(*session_, c.country, testing::kCompany, c.customer, c.province, f);
        EXPECT_EQ(money(c.gst), f.gstPercent);
        EXPECT_EQ(money(c.pst), f.pstPercent);
    }
    // The exemption shows at the next recalculation: G = 0.00.
    DocumentFigures f = newDocument(localize("CAN", money("5"), money("8"), money("0"))).figures;
    f.amount = money("1000.00");
    applyCustomerRates(*session_, "CAN", testing::kCompany, "S-GST", "ON", f);
    // With the GST rate at zero, the PST is 8% of 1000.00 = 80.00 and the total 1080.00. ON does
    // not compound, so the exemption has no influence on the PST.
    f = recalc_amounts(f, {}, ChangedFigure::None, {false, "ON", false, ""});
    EXPECT_EQ(money("0.00"), f.gst);
    EXPECT_EQ(money("80.00"), f.pst);
    EXPECT_EQ(money("1080.00"), f.total);
}

// All three rates are stored once and only the country changes between the two reads, so the
// country alone decides which of them end up in the defaults.
TEST_F(SalesTaxRatesTest, LocalizeReadsTheCompanySettings) {
    db::Cursor& de = session_->use("de001", "setup");
    de.goTop();
    de.replace("de1b1", money("5"));
    de.replace("de1b2", money("8"));
    de.replace("de1b3", money("6.25"));
    // The company code is taken from the row being edited, so localize looks up the very row that
    // holds these rates.
    const std::string company = de.text("de100");
    de.replace("de106", "CAN");
    CompanyTaxDefaults d = localize(*session_, company);
    EXPECT_FALSE(d.usa);
    EXPECT_EQ(money("5"), d.gstRate);
    EXPECT_EQ(money("8"), d.pstRate);
    de.replace("de106", "USA");
    session_->close("setup");
    // The earlier result does not follow the table, so the settings are read again after the
    // country has become USA. The GST rate is now the third one, 6.25, and the PST rate zero.
    d = localize(*session_, company);
    EXPECT_TRUE(d.usa);
    EXPECT_EQ(money("6.25"), d.gstRate);
    EXPECT_EQ(money("0"), d.pstRate);
}

}  // namespace
}  // namespace torq::receivables
