// The rules of the vehicle stock that every vehicle screen and report
// shares: opening a stock table under the shared-stock prefix, the
// inventory value, the status words and the state of a vehicle, the new
// vehicle with its sequence id, and the import's identity by VIN.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/app_ids.h"
#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}
namespace torq::vehicles {

class DealRow;

// The counter of APPIDS that hands out the sequence ids `ve100`.
inline constexpr const char* kVehicleIdCounter = "VE001.VE100";

// Opens stock table `table` ("VE001", "VE001H", "VE002", "VE003") as
// `prefix` + `table` under `alias` in `session`. `prefix` is the company's
// vehicle-inventory setting (`gcvehicleinventory`), never text from a
// screen: empty means the company's own database, a folder (ending in a
// slash or backslash) a stock that several companies share. Throws DbError
// 1 naming the folder when the prefix points to a folder without a company
// database.
db::Cursor& openStockTable(db::Session& session, const std::string& prefix, std::string_view table,
                           std::string_view alias);

// The inventory value of the vehicle on the cursor's current row: ve115 +
// ve162 + ve163 + ve164 - ve165 - ve166 - ve167 + ve1e5 + ve1e6, exact.
Decimal inventoryValue(const db::Cursor& vehicle);

// The stock status words of `ve119`, compared after trimming, exactly.
enum class StockStatus { InInventory, InTransit, InWholesale, InService, Inactive, Other };
StockStatus stockStatus(std::string_view ve119);
// The status as the picker lists it: "IN-TRANSIT", "IN-WHOLESALE",
// "IN-SERVICE", "{INACTIVE}", blank for "IN INVENTORY" and any other value.
std::string listedStatus(std::string_view ve119);

// The sum of the cost amounts (`ve205` of ve002, `ve305` of ve003: `prefix`
// "ve2" or "ve3") over the non-deleted cost lines of vehicle `vehicleId`
// dated on or before `asOf`; 0 for a blank id. `lines` is the cost table in
// the order of its vehicle id (VE002A, VE003A).
Decimal stockCostLines(db::Cursor& lines, const std::string& prefix, const std::string& vehicleId,
                       Date asOf);

// Whether the deal (a cu001 row) sold a vehicle that was in
// stock on `asOf` and has been delivered since: its VIN `cu101` has no "-"
// as second character, its stock-in date `cu1n0` and delivery date `cu160`
// are both filled, the stock-in not after `asOf` and the delivery after it.
bool stockedOnAndDeliveredSince(const DealRow& deal, Date asOf);

// Where a vehicle stands: sold when `ve110` is not blank; otherwise inactive
// for "{INACTIVE}", pending when `ve128` is true, else in stock.
enum class VehicleState { InStock, Pending, Sold, Inactive };
VehicleState vehicleState(const db::Cursor& vehicle);

// Whether option `n` (1-based) is fitted by the flags `ve141`: its
// character n is "1"; a position past the end counts as not fitted.
bool optionFitted(std::string_view ve141, int n);

// Whether the model code `ve196` of a vehicle is the chosen model code
// `code` (padded to 10 characters, trailing blanks ignored).
bool modelCodeMatches(std::string_view ve196, std::string_view code);

// The model codes `vn001` of company `company` in the order of `VN001A`:
// code `vn106` and text STR(vn101,4) + " " + trimmed make + " " + trimmed
// model. Rows of other companies in the same database are never given.
struct ModelCode {
    std::string code;
    std::string text;
};
std::vector<ModelCode> modelCodes(db::Session& session, const std::string& company);

// Appends a vehicle to `prefix` + "VE001" with `values` and a new sequence
// id drawn from the APPIDS counter, both in one unit of work (the session's
// own when one is open, else one of its own), so two users never receive one
// id and an append that fails hands out none. Returns the id. Throws
// DbError as the draw and the append do.
QString appendNewVehicle(db::Session& session, const std::string& prefix,
                         const db::FieldValues& values);

// The record number in `prefix` + "VE001" of the in-stock row (`ve110`
// blank, not deleted) that holds VIN `vin`; nullopt when only sold rows or
// none hold it.
std::optional<long long> inStockVehicleWithVin(db::Session& session, const std::string& prefix,
                                               const std::string& vin);

// An incoming vehicle of an import, identified by its VIN `ve107`: the
// in-stock row holding that VIN takes `values`; otherwise a new row is
// appended through appendNewVehicle. Returns the row's sequence id and
// whether it was new.
struct ImportedVehicle {
    QString id;
    bool added = false;
};
ImportedVehicle importVehicle(db::Session& session, const std::string& prefix,
                              const db::FieldValues& values);

// The in-stock row an import line found, as an adjustment reads it.
struct FoundVehicle {
    std::string ve100;  // sequence id
    std::string ve111;  // stock number, trailing blanks removed
    std::string ve171;  // purchase posted mark, trailing blanks removed
    Decimal ve115;      // cost
};

// How an import finds and fills a vehicle. `vins` are looked for in turn,
// the first with an in-stock row winning (empty: the ve107 of the values).
// `adjust`, when set, sees the values just before they are written, with
// the in-stock row found (null for a new vehicle), and may change them.
struct ImportMatch {
    std::vector<std::string> vins;
    std::function<void(const FoundVehicle* found, db::FieldValues& values)> adjust;
};

// One incoming vehicle of importEach.
struct IncomingVehicle {
    db::FieldValues values;
    ImportMatch match;
};

// The import's identity by VIN over the many vehicles of one file:
// `prefix` + "VE001" stays open under an alias of its own while the object
// lives. Each import() is the importVehicle above with a match: it joins
// the session's unit of work when one is open (a new vehicle's id is drawn
// inside it), else runs in one of its own. Made inside a unit of work, the
// object draws its ids with the counter table kept open, and imports
// nothing after that unit ends.
class VehicleImporter {
  public:
    VehicleImporter(db::Session& session, const std::string& prefix);
    ~VehicleImporter();
    VehicleImporter(const VehicleImporter&) = delete;
    VehicleImporter& operator=(const VehicleImporter&) = delete;

    ImportedVehicle import(const db::FieldValues& values, const ImportMatch& match = {});

    // The vehicles imported as import() one after another would import
    // them (the same rows found, ids drawn, adjustments seen and appends in
    // the same order), in one unit of work as import() joins or makes one,
    // but read and written a run at a time: the in-stock rows of a run's
    // VINs read together, its updates and its appends written in a few
    // statements. A run ends before a vehicle whose VIN an earlier one in
    // the run looks for, so each vehicle sees what those before it wrote.
    // Rows another user holds go to the error handler as marlock's do.
    std::vector<ImportedVehicle> importEach(const std::vector<IncomingVehicle>& vehicles);

  private:
    void importRun(const std::vector<IncomingVehicle>& vehicles, size_t first, size_t end,
                   std::vector<ImportedVehicle>& out, framework::AppIdDraws& draws);

    db::Session& session_;
    std::string prefix_;
    db::Cursor& stock_;
    bool inCallersUnit_;
    std::unique_ptr<framework::AppIdDraws> draws_;
};

}  // namespace torq::vehicles
