// The premium calculation on the worked deals of 900.00: the passes at a
// sell rate and at rate 0, residual life on an amortized deal, the rate
// column a coverage's term chooses, joint plans, the tax on the insurance
// by country, province and payment method, and the insurers without a
// calculation.
#include <gtest/gtest.h>

#include <map>

#include "customers/insurance_premium.h"
#include "shell/lookup_tables.h"

namespace torq::customers {
namespace {

// Amounts enter the tests as text, so an expected 28.23 is parsed straight into a Decimal and is
// not first rounded to a binary fraction.
Decimal d(const char* s) {
    return Decimal::parse(s);
}

constexpr const char* kTable = "STANDARD";

// Plans by name, each with one rate in one bracket.
class Plans {
  public:
    // The rate goes into the six-month bracket that ends at bracketMonths: 60 gives slot (60 - 1)
    // / 6 = 9, 12 gives slot 1 and 84 gives slot 13. The other slots stay as a new plan has them.
    // Adding the same coverage and joint flag again replaces the earlier plan; it does not give it
    // a second rate.
    Plans& add(int coverage, bool joint, int bracketMonths, const char* rate,
               const char* commission) {
        InsurancePlan plan;
        plan.commission = d(commission);
        plan.rates[size_t((bracketMonths - 1) / 6)] = d(rate);
        plans_[shell::insurancePlanName("MF001", coveragePlanWord(coverage), joint, kTable)] = plan;
        return *this;
    }
    // The returned function keeps a pointer to this object, so the Plans must outlive it. An
    // unknown name gives nullopt, which stands for a plan that the insurer does not have.
    PlanLookup lookup() const {
        return [this](const std::string& name) -> std::optional<InsurancePlan> {
            auto it = plans_.find(name);
            if (it == plans_.end()) return std::nullopt;
            return it->second;
        };
    }

  private:
    // Keyed by the full plan name, so a plan is found when insurer, coverage word, joint flag and
    // rate table all agree with what add() used.
    std::map<std::string, InsurancePlan> plans_;
};

// These numbers index both the coverages of the input and the premiums of the result, and add()
// passes them to coveragePlanWord.
constexpr int kLife = 0, kResidual = 1, kRetro7 = 2;

// B = 900.00 at `rate` over `term` months.
PremiumInput deal(const char* rate, int term) {
    PremiumInput in;
    // Insurer and table must match the names that Plans::add builds, or no lookup would find a
    // plan.
    in.insurer = "MF001";
    in.rateTable = kTable;
    in.cu001.set("cu190", "900.00").set("cu193", rate).set("cu195", Decimal::fromInt(term));
    in.cu001.set("cu194", "18.31").setText("cu191", "FINANCE");
    in.country = "CAN";
    in.companyProvince = "ON";
    return in;
}

// The premiums are financed too, so they raise the payment they are computed from and the
// calculation repeats. At the end about 973.39 is financed, which at 0.5% a month over 60 months
// is a payment near 18.82. All 60 payments come to about 1129.11, of which 2.5% is 28.23 and 4% is
// 45.16.
TEST(InsurancePremium, TheWorkedDealAtASellRateEndsAfterFourPasses) {
    PremiumInput in = deal("6.00", 60);
    in.coverages[kLife].ticked = true;
    in.coverages[kRetro7].ticked = true;
    Plans plans;
    plans.add(kLife, false, 60, "2.5", "40").add(kRetro7, false, 60, "4.0", "40");
    const PremiumResult r = calculatePremiums(in, plans.lookup());
    EXPECT_EQ(4, r.passes);
    EXPECT_EQ(d("28.23"), r.premiums[kLife]);
    EXPECT_EQ(d("45.16"), r.premiums[kRetro7]);
    for (int k : {1, 3, 4, 5}) EXPECT_EQ(d("0"), r.premiums[size_t(k)]) << k;
    EXPECT_EQ(d("73.39"), r.total);
    // The cost is what remains after the 40% commission, rounded for each coverage before adding:
    // 16.94 + 27.10 = 44.04. Taking 60% of the total 73.39 would give 44.03.
    EXPECT_EQ(d("44.04"), r.cost);
}

TEST(InsurancePremium, ResidualLifeRestsOnTheBalanceLeftAfterTheTerm) {
    PremiumInput in = deal("6.00", 60);
    // The payment is spread over 72 months while the deal ends after 60, so 12 payments of about
    // 15.33 are still owed. Their value at that point is the residual of 178.07, and 1% of it is
    // the residual premium of 1.78.
    in.cu003.set("cu3n2", Decimal::fromInt(72));
    in.coverages[kLife].ticked = true;
    in.coverages[kResidual].ticked = true;
    Plans plans;
    plans.add(kLife, false, 60, "2.5", "40").add(kResidual, false, 60, "1.0", "30");
    const PremiumResult r = calculatePremiums(in, plans.lookup());
    EXPECT_EQ(3, r.passes);
    EXPECT_EQ(d("15.33"), cents(r.payment));
    EXPECT_EQ(d("178.07"), cents(r.residual));
    EXPECT_EQ(d("22.99"), r.premiums[kLife]);
    EXPECT_EQ(d("1.78"), r.premiums[kResidual]);
    EXPECT_EQ(d("24.77"), r.total);
    // Each coverage has its own commission: 60% of 22.99 is 13.79 and 70% of 1.78 is 1.25,
    // together 15.04.
    EXPECT_EQ(d("15.04"), r.cost);

    // Without an amortization term nothing is left after the term.
    in.cu003.set("cu3n2", Decimal::fromInt(0));
    EXPECT_EQ(d("0"), calculatePremiums(in, plans.lookup()).premiums[kResidual]);
}

// Without interest the 48 payments add up to the amount financed, so the passes can be followed by
// hand: 2.5% of 900.00 is 22.50, of 922.50 about 23.06, and of 923.06 about 23.08.
TEST(InsurancePremium, AtRateZeroThePaymentIsTheFinancedAmountOverTheTerm) {
    PremiumInput in = deal("0", 48);
    in.coverages[kLife].ticked = true;
    Plans plans;
    plans.add(kLife, false, 48, "2.5", "40");
    const PremiumResult r = calculatePremiums(in, plans.lookup());
    EXPECT_EQ(3, r.passes);
    EXPECT_EQ(d("23.08"), r.premiums[kLife]);
    EXPECT_EQ(d("23.08"), r.total);
    EXPECT_EQ(d("13.85"), r.cost);
}

TEST(InsurancePremium, ACoveragesTermChoosesTheRateColumnAndTheDealsTermTheMultiplier) {
    // The 60-month credit life premium of the worked deal alone.
    Plans sixty;
    sixty.add(kLife, false, 60, "2.5", "40");
    PremiumInput base = deal("6.00", 60);
    base.coverages[kLife].ticked = true;
    const Decimal alone = calculatePremiums(base, sixty.lookup()).premiums[kLife];
    // A zero here would make the cases that expect a premium agree with those that expect none.
    ASSERT_FALSE(alone.isZero());

    // Term 0 falls back to the deal's 60 months. Term 7 belongs to the bracket of months 7 to 12,
    // so a rate stored for 6 months is not found. Term 84 still has a column, while 85 is past the
    // last one and gives no premium.
    struct Case {
        int coverageTerm;
        int bracket;   // the months of the bracket holding the rate
        bool premium;  // a premium is due
    } cases[] = {{0, 60, true},   {7, 12, true}, {84, 84, true}, {24, 24, true},
                 {85, 84, false}, {7, 6, false}, {24, 60, false}};
    for (const Case& c : cases) {
        Plans plans;
        plans.add(kLife, false, c.bracket, "2.5", "40");
        PremiumInput in = base;
        in.coverages[kLife].term = c.coverageTerm;
        const Decimal premium = calculatePremiums(in, plans.lookup()).premiums[kLife];
        // Whatever column the rate comes from, it multiplies all 60 payments.
        EXPECT_EQ(c.premium ? alone : d("0"), premium) << c.coverageTerm << " " << c.bracket;
    }
}

TEST(InsurancePremium, AJointCoverageTakesTheJointPlanOrNone) {
    PremiumInput in = deal("6.00", 60);
    in.coverages[kLife].ticked = true;
    in.coverages[kLife].joint = true;
    Plans singlePlans;
    singlePlans.add(kLife, false, 60, "2.5", "40");
    // A missing joint plan gives no premium; the calculation does not fall back to the single
    // plan.
    EXPECT_EQ(d("0"), calculatePremiums(in, singlePlans.lookup()).total);
    Plans joint;
    joint.add(kLife, true, 60, "2.5", "40");
    PremiumInput notJoint = in;
    notJoint.coverages[kLife].joint = false;
    const Decimal single = calculatePremiums(notJoint, singlePlans.lookup()).premiums[kLife];
    EXPECT_FALSE(single.isZero());
    EXPECT_EQ(single, calculatePremiums(in, joint.lookup()).premiums[kLife]);
    // The joint plan is not the single one.
    EXPECT_EQ(d("0"), calculatePremiums(notJoint, joint.lookup()).total);
    // A plan that is not ticked adds nothing.
    in.coverages[kLife].ticked = false;
    EXPECT_EQ(d("0"), calculatePremiums(in, joint.lookup()).total);
}

TEST(InsurancePremium, TheTaxOnTheInsuranceDependsOnCountryProvinceAndPaymentMethod) {
    // Without the customerProvince flag the company's province decides, with it the customer's
    // cu109. Quebec is taxed under the methods tried here, Ontario under FINANCE but not under
    // DEALER TRADE or WHOLESALE, and a USA deal is not taxed even in QC.
    struct Case {
        const char* country;
        const char* companyProvince;
        bool customerProvince;
        const char* customer;  // cu109
        const char* method;
        const char* tax;
    } cases[] = {
        {"CAN", "ON", false, "QC", "FINANCE", "8.00"},
        {"CAN", "ON", false, "QC", "DEALER TRADE", "0"},
        {"CAN", "ON", false, "QC", "WHOLESALE", "0"},
        {"CAN", "QC", false, "ON", "DEALER TRADE", "8.00"},
        {"CAN", "QC", false, "ON", "WHOLESALE", "8.00"},
        {"USA", "QC", false, "QC", "FINANCE", "0"},
        {"CAN", "ON", true, "QC", "WHOLESALE", "8.00"},
        {"CAN", "QC", true, "ON", "WHOLESALE", "0"},
    };
    for (const Case& c : cases) {
        PremiumInput in = deal("6.00", 60);
        in.country = c.country;
        in.companyProvince = c.companyProvince;
        in.customerProvince = c.customerProvince;
        in.cu001.setText("cu109", c.customer).setText("cu191", c.method).set("cu1m6", "100.00");
        // 8.000% of the 100.00 in cu1m6 is the 8.00 of the taxed cases.
        in.cu003.set("cu357", "8.000");
        EXPECT_EQ(d(c.tax), insuranceTax(in)) << c.country << c.companyProvince << c.method;
        // The base leaves out the stored premium and cu130, and takes off the tax.
        in.cu001.set("cu130", "55.00");
        // A taxed case gives 900.00 - 8.00 = 892.00, and the 55.00 just put in cu130 must not move
        // it.
        EXPECT_EQ(d("900.00") - d(c.tax), insuranceBase(in)) << c.method;
    }
}

TEST(InsurancePremium, OtherInsurersAndDealsWithoutATermGiveZeros) {
    Plans plans;
    plans.add(kLife, false, 60, "2.5", "40");
    PremiumInput other = deal("6.00", 60);
    other.coverages[kLife].ticked = true;
    other.insurer = "XX001";
    const PremiumResult r = calculatePremiums(other, plans.lookup());
    EXPECT_EQ(d("0"), r.total);
    EXPECT_EQ(d("0"), r.cost);
    // Zero passes show that the calculation was not entered at all, whereas a deal without a plan
    // could also end with a total of zero.
    EXPECT_EQ(0, r.passes);
    PremiumInput noTerm = deal("6.00", 0);
    noTerm.coverages[kLife].ticked = true;
    // The coverage's own term finds a rate in the 60-month column, but the multiplier is the
    // deal's term of 0, so nothing is due.
    noTerm.coverages[kLife].term = 60;
    EXPECT_EQ(d("0"), calculatePremiums(noTerm, plans.lookup()).total);
    // At rate 0 the payment is the amount divided by the term, so a term of 0 has to be caught
    // before that division.
    PremiumInput noTermAtZero = deal("0", 0);
    noTermAtZero.coverages[kLife].ticked = true;
    EXPECT_EQ(d("0"), calculatePremiums(noTermAtZero, plans.lookup()).total);
}

TEST(InsurancePremium, PerDayAndPerMonthDivideByTheTermAndAreZeroWithoutOne) {
    // 250.00 / 60 is 4.1666, rounded to 4.17.
    EXPECT_EQ(d("4.17"), premiumPerMonth(d("250.00"), 60));
    EXPECT_EQ(d("0.14"), premiumPerDay(d("250.00"), 60));  // 250 / 60 / 30.41666
    EXPECT_EQ(d("0"), premiumPerMonth(d("250.00"), 0));
    EXPECT_EQ(d("0"), premiumPerDay(d("250.00"), 0));
}

}  // namespace
}  // namespace torq::customers
