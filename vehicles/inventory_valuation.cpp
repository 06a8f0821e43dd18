// The inventory reports' valuation of a stock or rebuilt vehicle and the
// texts of its stock row.
#include "vehicles/inventory_valuation.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/value/utf8.h"
#include "vehicles/option_sheet.h"
#include "vehicles/vehicle_stock.h"

namespace torq::vehicles {

namespace {

const Decimal kHundred = Decimal::fromInt(100);

// Only the sum is rounded here, to cents; the cost passed in may still carry more decimals.
Decimal totalOf(const Decimal& cost, const Decimal& carrying) {
    return (cost + carrying).rounded(2);
}

}  // namespace

// Negative when `from` is later than `to`. An empty date on either side gives 0, so an undated
// vehicle bears no interest.
long long daysBetween(Date from, Date to) {
    if (from.isEmpty() || to.isEmpty()) return 0;
    return static_cast<long long>(to.dayNumber()) - from.dayNumber();
}

// Simple interest: 36500 is 100 for the percent times 365 days, and rounding happens once, at the
// end. 20000 at 7.3 percent for 50 days gives 200.00; negative days give a negative charge.
Decimal vehicle_carrying_cost(const Decimal& base, const Decimal& ratePercent, long long days) {
    return (base * ratePercent * Decimal::fromInt(days) / Decimal::fromInt(36500)).rounded(2);
}

// Margin as a share of price, not of cost: price 20000 and cost 17000 give 15.0. A zero price
// returns 0.0 before the division.
Decimal marginPercent(const Decimal& totalPrice, const Decimal& totalCost) {
    if (totalPrice.isZero()) return Decimal::fromScaled(0, 1);
    const Decimal m = (kHundred * (totalPrice - totalCost) / totalPrice).rounded(1);
    // Keeps the result within -99.9 to 999.9: price 100 against cost 500 works out at -400.0 and
    // is returned as -99.9.
    return std::clamp(m, Decimal::parse("-99.9"), Decimal::parse("999.9"));
}

VehicleValue vehicle_stock_valuation(const db::Cursor& v, const ValuationTerms& terms,
                                     const Decimal& roCost) {
    const Decimal value = terms.valueOnCostAlone ? v.decimal("ve115") : inventoryValue(v);
    VehicleValue out;
    out.cost = value + terms.packCost;
    const Decimal exchange = v.decimal("ve193");
    // ve193 is a factor on the value, and only the part above 1 is added: 10000 at 1.35 adds 3500.
    // Pack cost is not multiplied, and zero means no adjustment.
    if (!exchange.isZero()) out.cost += (value * (exchange - Decimal::fromInt(1))).rounded(2);
    // Interest runs on ve115 itself, even when `value` came from inventoryValue, and leaves out
    // the pack cost and exchange.
    out.carryingCost = vehicle_carrying_cost(v.decimal("ve115"), v.decimal("ve117"),
                                             daysBetween(v.date("ve114"), terms.asOf));
    // Repair cost joins the carrying cost, so it reaches the total and margin but leaves
    // `out.cost` unchanged. It must come before totalOf.
    if (terms.addRoCost) out.carryingCost += roCost;
    out.totalCost = totalOf(out.cost, out.carryingCost);
    out.totalPrice = v.decimal("ve116") + terms.packPrice;
    out.margin = marginPercent(out.totalPrice, out.totalCost);
    return out;
}

// Mirrors vehicle_stock_valuation on the deal's own fields, but applies no exchange factor and
// ignores valueOnCostAlone.
VehicleValue rebuiltValuation(const db::Cursor& deal, const ValuationTerms& terms,
                              const Decimal& roCost) {
    VehicleValue out;
    out.cost = deal.decimal("cu1a4") + terms.packCost;
    out.carryingCost = vehicle_carrying_cost(deal.decimal("cu1a4"), deal.decimal("cu1m9"),
                                             daysBetween(deal.date("cu1n0"), terms.asOf));
    if (terms.addRoCost) out.carryingCost += roCost;
    out.totalCost = totalOf(out.cost, out.carryingCost);
    out.totalPrice = deal.decimal("cu189") + terms.packPrice;
    out.margin = marginPercent(out.totalPrice, out.totalCost);
    return out;
}

// Code 5 with 6 cylinders gives "SA-6"; an unknown code with 4 gives " -4".
std::string transmissionText(long long transmission, long long cylinders) {
    static const char* const kPrefixes[] = {"A-", "M4-", "M5-", "M6-", "SA-", "O-"};
    std::string text = transmission >= 1 && transmission <= 6 ? kPrefixes[transmission - 1] : " -";
    std::string count = std::to_string(cylinders < 0 ? -cylinders : cylinders);
    // Keeps the last two digits, so 112 prints as "12".
    if (count.size() > 2) count = count.substr(count.size() - 2);
    text += count;
    // Blank only when both parts are missing; a known code without cylinders still prints, as
    // "A-0".
    return text == " -0" ? std::string() : text;
}

// Miles wins when both flags are set.
std::string odometerUnit(bool kilometres, bool miles) {
    if (miles) return "mi";
    return kilometres ? "kms" : "";
}

// Rewrites `make` in place: " Chevrolet" becomes "CHEV" padded to 20 characters. Leading blanks go
// first so they don't use up the four.
void tsfr00(std::string& make) {
    std::string word(utf8::leftChars(utf8::trimLeft(make), 4));
    utf8::toUpper(word);
    make = utf8::padRight(utf8::trimRight(word), 20);
}

std::string optionsLine(const db::Cursor& v) {
    struct Coded {
        const char* field;
        std::vector<const char*> words;
    };
    // Row order is print order, and a word's position is its stored code, counted from 1;
    // inserting a word mid-list would relabel existing vehicles.
    static const Coded kCoded[] = {
        {"ve129", {"Gas", "Diesel", "Natural Gas", "Propane", "Electric"}},
        {"ve130", {"Power Steering", "Manual Steering"}},
        {"ve131", {"Telescoping Steering", "Tilt Steering"}},
        {"ve132", {"FWD", "RWD", "AWD", "4WD"}},
        {"ve133",
         {"Automatic", "Manual (4 Speed)", "Manual (5 Speed)", "Manual (6 Speed)",
          "Semi-Automatic"}},
        {"ve134", {"Turbo", "SuperCharged"}},
        {"ve135", {"2 Door", "3 Door", "4 Door", "5 Door"}},
        {"ve136", {"Steel", "Chrome Wheels", "Alloy Wheels"}},
        {"ve137", {"Vinyl", "Leather Seats", "Cloth Seats"}}};

    std::vector<std::string> words;
    const std::string flags = v.padded("ve141");
    // The fitted options in the option sheet's print order, under their
    // plain names.
    for (int n : optionPrintOrder())
        if (optionFitted(flags, n)) words.emplace_back(optionText(n, 0));
    for (const Coded& c : kCoded) {
        const long long code = v.integer(c.field);
        // Zero or an out-of-range code adds no word.
        if (code >= 1 && size_t(code) <= c.words.size())
            words.emplace_back(c.words[size_t(code) - 1]);
    }
    std::string line;
    for (const std::string& w : words) {
        if (!line.empty()) line += ", ";
        line += w;
    }
    return line;
}

}  // namespace torq::vehicles
