// The valuation of the vehicle inventory reports: a stock vehicle's cost,
// carrying cost, total cost, price and margin, the same for a vehicle rebuilt
// from its deal record, and the small texts every stock row carries (the
// transmission text, the odometer unit, the make abbreviation tsfr00, the
// options line). Amounts are exact decimals; nothing here reads a table.
#pragma once

#include <string>

#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::vehicles {

// What one vehicle is listed at: cost (t108), carrying cost (t109), total
// cost (t110), total price (t111) and margin percent with one decimal (t123).
struct VehicleValue {
    Decimal cost;
    Decimal carryingCost;
    Decimal totalCost;
    Decimal totalPrice;
    Decimal margin;
};

// The terms of one run that the valuation takes.
struct ValuationTerms {
    Decimal packCost;               // de001.de1n9, added to every cost
    Decimal packPrice;              // the run's pack price, added to every price
    bool valueOnCostAlone = false;  // company option 97: the vehicle cost ve115 alone
    Date asOf;                      // carrying-cost days run from the purchase date to here
    bool addRoCost = true;          // the repair-order cost joins the carrying cost
};

// Days from `from` to `to` (negative when `from` is later); 0 when either
// date is empty.
long long daysBetween(Date from, Date to);

// ROUND(base x ratePercent / 100 x days / 365, 2).
Decimal vehicle_carrying_cost(const Decimal& base, const Decimal& ratePercent, long long days);

// 0 when the price is 0, else 100 x (price - totalCost) / price rounded to
// one decimal and held to the range of N(5,1) (-99.9 to 999.9).
Decimal marginPercent(const Decimal& totalPrice, const Decimal& totalCost);

// The valuation of the stock vehicle on the cursor's row (a ve001 row):
// value V = the inventory value (ve115 alone with valueOnCostAlone); cost
// V + pack cost, raised by ROUND(V x (ve193 - 1), 2) when ve193 is not 0;
// carrying cost on ve115 at the rate ve117 from ve114, plus `roCost` after
// the rounding when addRoCost; total ROUND(cost + carrying, 2); price ve116
// + pack price.
VehicleValue vehicle_stock_valuation(const db::Cursor& vehicle, const ValuationTerms& terms,
                                     const Decimal& roCost);

// The valuation of a sold vehicle rebuilt from its deal record (a cu001
// row): cost cu1a4 + pack cost (no additions, deductions or exchange);
// carrying cost on cu1a4 at the rate cu1m9 from the stock-in date cu1n0,
// plus `roCost` when addRoCost; price cu189 + pack price.
VehicleValue rebuiltValuation(const db::Cursor& deal, const ValuationTerms& terms,
                              const Decimal& roCost);

// The transmission and cylinders text t119: "A-", "M4-", "M5-", "M6-",
// "SA-", "O-" for codes 1 to 6, " -" otherwise, then the cylinders with at
// most two digits; " -0" becomes blank.
std::string transmissionText(long long transmission, long long cylinders);

// The odometer unit t113a: "mi" when in miles, else "kms" in kilometres,
// else blank.
std::string odometerUnit(bool kilometres, bool miles);

// The make abbreviation routine of the inventory reports: `make` (up to 20
// characters) becomes its first four characters, leading blanks dropped, in
// capitals, padded with blanks to 20.
void tsfr00(std::string& make);

// The options line of a stock vehicle: the names of its fitted options
// (ve141) in print order, then the words of the coded equipment fields
// ve129 to ve137, joined by ", ".
std::string optionsLine(const db::Cursor& vehicle);

}  // namespace torq::vehicles
