// The gross of one vehicle deal, as the sales and F&I reports and the
// commission report figure it: the sold vehicle's description and cost
// lines, the trade-in value, the reserve, the first- and second-gross items
// the company switches on, the carrying cost, the pack, the total cost, the
// fees, the sale price, the amount financed, the gross, the profit and the
// commission as a percentage of the gross. One set of steps; where the
// reports differ, `GrossRules` says how, as data.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/value/value.h"
#include "vehicles/deal_row.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::customers {

// The fields of one deal row as the steps read them, and a missing row.
using vehicles::CursorRow;
using vehicles::DealRow;
using vehicles::MissingRow;
using vehicles::ValuesRow;

// Whether a step applies: always, never, or while a company option
// (a position of gccompaccessoptions) is on.
struct Gate {
    enum class Kind { Always, Never, ByOption };
    Kind kind = Kind::Always;
    int option = 0;

    static constexpr Gate always() { return {Kind::Always, 0}; }
    static constexpr Gate never() { return {Kind::Never, 0}; }
    static constexpr Gate byOption(int n) { return {Kind::ByOption, n}; }
    bool on(const std::string& companyOptions) const;
};

// How one report figures a deal.
struct GrossRules {
    // Step 1, the vehicle and its cost lines. A record keyed by a customer
    // number (second character "-") finds its stock vehicle by the sequence
    // id cu1k3 first, and by its pending VIN cu1i5 only without one (else
    // by the pending VIN alone); a record keyed by its VIN takes the sold
    // vehicle of cu1k3.
    bool sequenceIdFirst = true;
    bool describesVehicle = true;       // ve109 and ve121 of the vehicle
    bool additionalVehicles = true;     // the lines of cu242, cu244, cu246 count too
    Gate markedLines = Gate::always();  // a line marked "*" (ve212, ve312) counts
    // The trade-in value: cu181 + cu1f0, with cu265 + cu273 of cu002.
    bool laterTradeIns = true;
    // Carrying cost: figured at all; an undelivered deal counts its days
    // to today (else it has none); taken off the gross.
    Gate carrying = Gate::byOption(8);
    bool carryToToday = true;
    Gate carryingOffGross = Gate::never();
    // Total cost: the deal's commission cost cu1a6 in it; the pack cu1h5
    // taken at all, in the total cost, off the gross.
    bool totalWithCommission = false;
    Gate pack = Gate::byOption(48);
    Gate packInTotal = Gate::byOption(23);
    Gate packOffGross = Gate::byOption(182);
    // The gross with the first-gross items and the other product's price
    // less its cost, a lease from its own price and amounts; the fee
    // deduction cu2l8 off the gross.
    bool grossWithItems = true;
    bool leasePrices = true;
    bool feeDeductionOffGross = false;
};

// The sales and F&I gross reports.
extern const GrossRules kSalesGrossRules;
// The commission report.
extern const GrossRules kCommissionGrossRules;

// The company's side: the switches of de001 and the company's settings.
struct GrossCompany {
    // de1f9, de1l5, de1l6, de1l7, de1l8, de1l9, de1m0, de1m1 (first gross)
    std::array<bool, 8> firstGross{};
    // de1g0, de1m2, de1m3, de1m4, de1m5, de1m6, de1m7, de1m8 (second gross)
    std::array<bool, 8> secondGross{};
    std::string options;  // gccompaccessoptions
    std::string country;  // gccountry
    Date today;
};

// The switches of the first de001 row (all off without one) and the
// settings given.
GrossCompany readGrossCompany(db::Session& session, std::string options, std::string country,
                              Date today);

// A vehicle's description and location code, and the sum and count of its
// live cost lines.
struct VehicleCard {
    std::string description;  // ve109
    std::string lot;          // ve121
};
struct CostLines {
    Decimal amount = Decimal::fromScaled(0, 2);
    int lines = 0;
};

// Where the vehicle tables are read (ve001 and ve002 for `stock`, else
// ve001h and ve003).
class VehicleLookup {
  public:
    virtual ~VehicleLookup() = default;
    // The sequence id ve100 of the stock vehicle with that VIN; blank when
    // none.
    virtual std::string stockIdOfVin(const std::string& vin) = 0;
    // A vehicle not on file has a blank card.
    virtual VehicleCard vehicle(bool stock, const std::string& id) = 0;
    // The live cost lines of the id; a line marked "*" only with
    // `countMarked`.
    virtual CostLines costLines(bool stock, const std::string& id, bool countMarked) = 0;
};

// Step 1's vehicles of a deal: the sold vehicle's sequence id (among the
// stock vehicles for a record keyed by a customer number, else the
// history), or, without one, the pending VIN its stock id is found by; and
// the ids of the deal's further vehicles (cu242, cu244, cu246) when the
// rules count them.
struct DealVehicles {
    bool stock = false;
    std::string id;
    std::string pendingVin;
    std::vector<std::string> further;
};
DealVehicles dealVehicles(const DealRow& deal, const DealRow& second, const GrossRules& rules);

// The lookup by key on the tables under `prefix` (gcvehicleinventory),
// opened in `session` when first needed and closed with the lookup.
std::unique_ptr<VehicleLookup> seekingVehicleLookup(db::Session& session, std::string prefix);

// The figures of one deal. Amounts are exact, rounded to cents where the
// steps round; `commissionPct` is rounded to one decimal.
struct DealGross {
    std::string description;
    std::string lot;
    Decimal roCost;   // the cost lines and the six we-owe costs
    int roLines = 0;  // cost lines only
    Decimal acvTradeIn;
    Decimal reserve;      // cu355
    Decimal firstGross;   // A: the switched first-gross items (freight)
    Decimal secondGross;  // B
    Decimal carryingCost;
    Decimal pack;
    Decimal totalCost;
    Decimal fees;
    Decimal salePrice;
    Decimal financeAmount;
    Decimal gross;
    Decimal profit;
    Decimal commissionPct;
    long long vehicleAge = 0;   // days from stock-in to delivery; 0 without both
    Decimal otherProductPrice;  // M7 = cu1m7 + cu2n6 + cu2o2
    Decimal otherProductCost;   // G7 = cu1g7 + cu2n5 + cu2o1
};

// A product's exclusion flag of cu002 (cu2m0 to cu2m4 for cu1m3, cu1m4,
// cu1m5, cu1k6, cu1k8): the product counts in no figure.
bool productExcluded(const DealRow& second, const char* product);
// The five products in that pairing.
extern const std::array<const char*, 5> kExcludableProducts;

// The figures of the deal `deal` (cu001) with its cu002 and cu003 rows
// (MissingRow when the deal has none).
DealGross deal_gross_figures(const DealRow& deal, const DealRow& second, const DealRow& third,
                             const GrossCompany& company, const GrossRules& rules,
                             VehicleLookup& vehicles);

}  // namespace torq::customers
