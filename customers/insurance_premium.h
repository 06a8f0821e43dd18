// The credit-insurance premium calculation of a deal: from the deal's
// figures, the insurer, its rate table and the six coverages on the
// insurance sub-form, the premium of each coverage, the total premium and
// the total cost to the dealer. The premiums are financed with the deal, so
// the payment they rest on is found by repeated passes. Exact decimals
// throughout; premiums and totals are brought to cents, halves away from
// zero, the rest keeps 18 decimals.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "customers/deal_figures.h"

namespace torq::db {
class Session;
}

namespace torq::customers {

// The only insurer with a calculation.
inline constexpr const char* kCalculatedInsurer = "MF001";

// The six coverages, in the order they are calculated and returned.
enum class CoverageKind { CreditLife, ResidualLife, Retro7, Retro14, Retro30, Elimination30 };
inline constexpr int kCoverageCount = 6;

// The word of a coverage inside a plan name (" LIFE ", " RESIDUAL LIFE "...).
const char* coveragePlanWord(int coverage);

// A coverage as ticked on the form: taken, joint plan, own term in months
// (0: the deal's term).
struct CoverageChoice {
    bool ticked = false;
    bool joint = false;
    int term = 0;
};

// What the calculation reads of a rate plan tb001: the commission tb103
// and the rate of a term's six-month bracket (0 outside 1 to 84 months).
struct InsurancePlan {
    Decimal commission;
    std::array<Decimal, 14> rates{};  // tb111, tb117 ... tb189
    Decimal rateFor(int months) const;
};

// Finds a plan by its 50-character name (insurancePlanName); none when the
// plan is not on file.
using PlanLookup = std::function<std::optional<InsurancePlan>(const std::string& planName)>;

// The live tb001 plans of `company` and `insurer`, found by TB001A exactly.
// The lookup opens tb001 under an alias of its own in `session` while it
// reads and closes it again.
PlanLookup planLookup(db::Session& session, const std::string& company, const std::string& insurer);

struct PremiumInput {
    std::string insurer;    // C(5); only "MF001" has a calculation
    std::string rateTable;  // the table name, last word of the plan names
    std::array<CoverageChoice, kCoverageCount> coverages{};
    DealFigures cu001;            // cu190 ... the amounts, cu191, cu193, cu194, cu195, cu109, cu1m6
    DealFigures cu003;            // cu3n2, cu3n3, cu357
    std::string country;          // gccountry
    std::string companyProvince;  // gcprovince
    bool customerProvince = false;  // position 30 of gccompaccessoptions is "1"
};

struct PremiumResult {
    std::array<Decimal, kCoverageCount> premiums{};  // in cents
    Decimal total;                                   // sum of the six premiums
    Decimal cost;     // sum of cents(p × (100 − commission) ÷ 100)
    int passes = 0;   // passes run (0 when none was needed)
    Decimal payment;  // the payment the premiums that stand rest on, unrounded
    Decimal residual;
};

// The tax on the insurance taken off the base: in "CAN" cents(cu1m6 ×
// cu357 ÷ 100), except 0 for a "DEALER TRADE" or "WHOLESALE" deal outside
// "QC"; elsewhere 0. The province is the customer's cu109 when
// customerProvince, else the company's.
Decimal insuranceTax(const PremiumInput& input);

// The base B: the amount financed without cu1m6 and cu130, less the tax
// on the insurance. Not rounded.
Decimal insuranceBase(const PremiumInput& input);

// The calculation. An insurer other than "MF001", or a deal term cu195 of
// 0, gives zeros throughout. A ticked coverage whose plan is missing or
// whose rate term lies outside 1 to 84 months gets 0. At a sell rate of 0
// with an amortization term other than the deal's, the residual is the
// previous pass's financed amount × (N − T) ÷ N in cents; a residual on
// fewer amortization months than the term is 0. Never throws for deal
// values that fit their fields; writes nothing.
PremiumResult calculatePremiums(const PremiumInput& input, const PlanLookup& plans);

// "per Day" and "per Month" of a total premium over a term in months:
// cents(total ÷ term ÷ (365 ÷ 12)) and cents(total ÷ term); 0 for a term of
// 0.
Decimal premiumPerDay(const Decimal& total, int term);
Decimal premiumPerMonth(const Decimal& total, int term);

}  // namespace torq::customers
