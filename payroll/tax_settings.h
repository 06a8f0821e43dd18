// The company's payroll tax settings `py007`: its provincial health
// insurance rates, its workplace-insurance codes and rates and the personal
// exemptions it gives its employees' claims.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::payroll {

// Declares `py007` in the company database (schema step 17), one row per
// company, order PY007A = `py700`: `py700` company C(5); `py701` and
// `py702` the health insurance rates in percent outside and in Quebec
// N(7,3); `py703`, `py705`, `py707` the workplace-insurance classification
// codes C(8), each followed by its rate per $100 (`py704`, `py706`,
// `py708`, N(7,3)); `py709` the workplace-insurance account C(15);
// `py710` and `py711` the federal and provincial fixed tax percents
// N(7,3); `py712` and `py713` the federal and provincial personal
// exemptions in whole dollars N(6).
void declareTaxSettings(db::Catalogue& catalogue);

inline constexpr int kTaxSettingsStep = 17;

// The thirteen settings of a company's row, `py701` to `py713`. Codes are
// kept as stored (eight characters, blanks for the default class).
struct TaxSettings {
    Decimal py701, py702;
    std::string py703;
    Decimal py704;
    std::string py705;
    Decimal py706;
    std::string py707;
    Decimal py708;
    std::string py709;
    Decimal py710, py711, py712, py713;

    bool operator==(const TaxSettings&) const = default;
};

// One workplace-insurance classification: the code stored, its
// description and the board's rate group (blank for the default).
struct WsibClass {
    const char* code;
    const char* description;
    const char* rateGroup;
};
// The classifications a code box offers, the default (eight blanks) first.
const std::array<WsibClass, 7>& wsibClasses();
// The classification of `code`, compared without leading and trailing
// blanks; null for a code not among them (the default's blanks included).
const WsibClass* findWsibClass(std::string_view code);

// The settings of `company`. Its row is made, empty, when it has none (in a
// unit of its own unless one is open), and stays whatever follows; a row
// another workstation made meanwhile is read instead.
TaxSettings openTaxSettings(db::Session& session, std::string_view company);

// The settings of `company` as stored, without making a row: none when it
// has no row. Reads only.
std::optional<TaxSettings> readTaxSettings(db::Session& session, std::string_view company);

// The rate per $100 of the workplace-insurance class `code` among the three
// pairs (`py703`, `py704`) ... (`py707`, `py708`), codes compared without
// leading and trailing blanks; when several pairs name it the last one
// counts; 0 when none does.
Decimal wsibRate(const TaxSettings& settings, std::string_view code);

// Writes the thirteen settings into the company's row (made when missing),
// in one unit of work.
void saveTaxSettings(db::Session& session, std::string_view company, const TaxSettings& settings);

// The outcome of giving the active employees new claim amounts.
struct ClaimsUpdate {
    int employees = 0;  // the active employees whose claims were set
    // The employee numbers another user holds: nothing was written then.
    std::vector<std::string> busy;
};

// Sets `py135` to `federal` and `py136` to `provincial` for every employee
// of `company` that is not deleted and whose `py123` is "Y", in employee
// number order, in one unit of work that holds their rows until it ends.
// `shown` is told each one as "number : printed name" as its claims are
// set. When another user holds one of those rows nothing is written and
// the numbers held are returned. Inactive employees keep their claims.
ClaimsUpdate updateActiveClaims(db::Session& session, std::string_view company,
                                const Decimal& federal, const Decimal& provincial,
                                const std::function<void(const std::string&)>& shown);

}  // namespace torq::payroll
