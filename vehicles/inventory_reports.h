// The report cursors of the three vehicle inventory report screens (ve100,
// ve101, ve102): the one-row header `header1`, the work cursor
// `Inventory_TEMP` of stock rows and rows rebuilt from deal records, and the
// sorted `Inventory_Report` that the layouts print; with the selection
// texts, the status and inactive codes and the choice of layout. A run only
// reads: tables are opened shared under aliases of its own and closed
// again, no row is locked, and the cursors are private to the session.
#pragma once

#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::vehicles {

// The connected company as the runs need it.
struct InventoryCompany {
    std::string company;      // gcdealercode: rebuilt rows come from its deal records only
    std::string dealerName;   // gcdealername
    std::string address;      // gcaddress
    std::string dealerType;   // gcdealertype ("NV", "UV", "CY", "RV", "MA")
    std::string stockPrefix;  // gcvehicleinventory
    bool option97 = false;    // gccompaccessoptions position 97
    Date today = Date::today();
    ValueSettings dates;  // the session's date format; years print with four digits
};

// The five status boxes "Vehicles In Inventory" ... "{InActive} Vehicles".
struct StatusBoxes {
    bool inventory = true;
    bool transit = false;
    bool wholesale = false;
    bool service = false;
    bool inactive = false;

    bool any() const { return inventory || transit || wholesale || service || inactive; }
    // A vehicle of a named status passes when its box is ticked; any other
    // status (blank included) always passes.
    bool admits(const std::string& ve119) const;
    // "X", "B", "I", "T", "W", "S" or "?"; and "X" or "-".
    char statusCode() const;
    char inactiveCode() const { return inactive ? 'X' : '-'; }
    // The selection text of the two codes: the status words, then the
    // "{InActive}" part.
    std::string text() const;
};

// The three vehicle-type boxes "New", "Used", "Demo".
struct TypeBoxes {
    bool newType = true;
    bool used = true;
    bool demo = true;

    bool all() const { return newType && used && demo; }
    // Only the three types, each when its box is ticked (ve100 and ve102).
    bool admitsOnly(const std::string& type) const;
    // A named type when its box is ticked, any other type always (ve101).
    bool keeps(const std::string& type) const;
};

// ----------------------------------------------------------------------------
// misc/ve100: the six report types.

enum class Basis { PurchaseDate, InStockDate };

struct Ve100Options {
    int reportType = 1;  // 1, 2, 3, 6, 7, 8; any other number lists as type 1
    StatusBoxes status;
    TypeBoxes types;
    bool withCost = false;   // "(incl. Vehicle Cost)"; else the plain price list
    bool landscape = false;  // "Landscape Print-Out"
    bool receiptDate = true;
    bool inServiceDate = false;
    bool includeDays = true;
    bool includeRoCost = true;
    bool includeGp = false;
    bool includePrice = true;
    Date asOf;
    Basis basis = Basis::InStockDate;
    Decimal packPrice;
    bool abbreviations = false;
    std::string lot;         // "" every yard
    std::string wholesaler;  // "" every wholesaler
    bool excludeTradeIns = false;
};

// The label and title of a report type ("Inventory Reports" and "" for a
// number outside the table).
std::string ve100Label(int reportType);
std::string ve100Title(int reportType);
// The selection text rpt103.
std::string ve100SelectionText(const Ve100Options& options, const InventoryCompany& company);
// The layout name ("VE100" ... "VE701bt") for the options and dealer type.
std::string ve100Layout(const Ve100Options& options, const std::string& dealerType);

// Builds header1, Inventory_TEMP and Inventory_Report in `session` (closing
// any left open) and returns the number of rows of Inventory_Report.
long long buildVe100Report(db::Session& session, const InventoryCompany& company,
                           const Ve100Options& options);

// ----------------------------------------------------------------------------
// misc/ve101: kinds "A" to "E".

struct Ve101Options {
    char kind = 'A';
    Date asOf;  // today for "A", "B", "C"
    bool includeInactive = false;
    TypeBoxes types;       // aged kinds only
    std::string daysCode;  // "", "0", "30", "60", "90+"; aged kinds only
    std::string lot;
};

// The days codes and texts of the days combo, in order.
struct DaysCode {
    const char* code;
    const char* text;
};
const std::vector<DaysCode>& daysCodes();
// Whether `days` falls in the range of the days code (trimmed; "" takes all).
bool daysCodeKeeps(const std::string& code, long long days);
// The age group t129 of kind "D" (0/15/30/45), "E" (0/30/60/90), else "  0".
std::string ageGroup(char kind, long long days);

std::string ve101SelectionText(const Ve101Options& options, const InventoryCompany& company);
std::string ve101Layout(char kind, const std::string& dealerType);
long long buildVe101Report(db::Session& session, const InventoryCompany& company,
                           const Ve101Options& options);
// The bank file's projection xInventory_Report of Inventory_Report: YEAR,
// MAKE, MODEL, VIN, COST, MILEAGE, PURCHASED, AGE.
void buildBankProjection(db::Session& session);

// ----------------------------------------------------------------------------
// misc/ve102: today's stock on VE400.

enum class Ve102Sort { StockNumber, Year, MakeModel, Price };

struct Ve102Options {
    StatusBoxes status;
    TypeBoxes types;
    bool description = false;
    bool vehicleOptions = false;
    Ve102Sort sort = Ve102Sort::StockNumber;
    Decimal packPrice;
    std::string daysCode;
    std::string lot;
};

std::string ve102SelectionText(const Ve102Options& options);
long long buildVe102Report(db::Session& session, const InventoryCompany& company,
                           const Ve102Options& options);

// The columns of Inventory_TEMP (37 for ve100, 35 for ve101 and ve102).
db::TableDecl inventoryTempStructure(bool withReportDates);
// Closes header1, Inventory_TEMP, Inventory_Report, xInventory_Report and
// vehicles where open.
void closeInventoryCursors(db::Session& session);

}  // namespace torq::vehicles
