// The cost lines of vehicles: repair orders, bills and adjustments that
// raise or lower what a vehicle has cost. Stock vehicles keep theirs in
// `ve002`, with each line's payable document when the company integrates
// payables; sold vehicles keep theirs in `ve003`, beside the deal's cost and
// gross-profit worksheet. The screens gather input and ask the questions;
// the money rules and every write live here.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Session;
class Cursor;
}  // namespace torq::db

namespace torq::vehicles {

// Which cost lines: those of stock vehicles or those of sold ones.
enum class CostTable { Stock, Sold };

// What the cost rules need of the signed-in user and the company.
struct RoCostContext {
    std::string company;         // gcdealercode
    std::string prefix;          // gcvehicleinventory: "" or a shared stock folder
    std::string country;         // gccountry, "CAN" or "USA"
    std::string dealerType;      // gcdealertype
    std::string userId;          // gcid
    bool administrator = false;  // the signed-in user holds the administrator right
    std::string userOptions;     // gcaccessoptions
    std::string companyOptions;  // gccompaccessoptions
    Date today;

    bool userMay(int position) const;
    bool companyHas(int option) const;
    // The signed-in administrator: the administrator right, or "SUPERVISOR".
    bool supervisor() const;
    // Company option 80: every line added to a stock vehicle is also a
    // payable document of its supplier.
    bool integratesPayables() const { return companyHas(80); }
};

// The four vehicles of one call: slot 1 is the vehicle new lines are made
// for; vehicleSlots 2 to 4 are the further units of a deal. Empty means no vehicle.
struct VehicleSlots {
    std::array<std::string, 4> ids;
    std::array<std::string, 4> vins;
};

// Splits an argument text into four vehicleSlots of `width` characters: slot 1 is
// the first `width`, and only a text longer than `width` fills vehicleSlots 2 to 4.
// nullopt (an argument that is not text) gives four empty vehicleSlots.
std::array<std::string, 4> splitSlots(const std::optional<std::string>& text, size_t width);

// Resolves each slot of the stock screen: its sequence id, or with none but
// a VIN the sequence id of the first stored stock vehicle with that VIN.
VehicleSlots resolveStockSlots(db::Session& session, const std::string& prefix,
                               const std::array<std::string, 4>& ids,
                               const std::array<std::string, 4>& vins);

// Declares the pending work that writes the stock side of the steps below
// in a stock kept in another database file (called with the vehicle tables).
void declareStockCostWork(db::Catalogue& catalogue);

// One listed cost line.
struct CostLineRow {
    std::string roNumber;
    Date date;
    std::string type;
    std::string supplier;
    std::string description;  // as listed: a post-update line carries its mark
    Decimal amount;
    std::string madeHere;
    std::string vehicleId;
    long long recno = 0;  // the line's row in its table
};

struct CostListing {
    std::vector<CostLineRow> rows;
    Decimal total;
    std::array<Decimal, 4> slotSums;
};

// The description a line lists with: a post-update line ("*") shows the
// first 36 characters, a blank and "[POST-UPDATE-COST]".
std::string listedDescription(const std::string& description, const std::string& postUpdateMark);

// The undeleted lines of the vehicleSlots' vehicles, slot 1's first, each vehicle's
// in key order and equal keys in stored order, with their sums.
CostListing listCostLines(db::Session& session, const std::string& prefix, CostTable table,
                          const VehicleSlots& vehicleSlots);

// The refresh of the stock screen, one unit of work: lists the lines, sets
// each found slot vehicle's R.O. cost `ve126` to its sum (never added to),
// slot 1's pack `ve144` to `pack`, and the deal's pack `cu1h5` when the
// customer number names an undeleted deal.
CostListing refreshStockCosts(db::Session& session, const RoCostContext& context,
                              const VehicleSlots& vehicleSlots, const Decimal& pack,
                              const std::string& customerNumber);

// What one unit has cost: inventory value + ve168, raised by
// ROUND((inventory value + ve166) x (ve193 - 1), 2) when ve193 is not 0.
Decimal unitCost(const db::Cursor& vehicle);

// The vehicle-cost block: the four units' costs (nullopt for a unit not
// found) and their total.
struct UnitCosts {
    std::array<std::optional<Decimal>, 4> units;
    Decimal total;
};
// The captions of the four units by dealer type: a boat dealer's boat, two
// motors and trailer, else "VEHICLE" and three dashes.
std::array<std::string, 4> unitCaptions(const std::string& dealerType);

// The stock screen's block for a deal: unit 1 is the last stored stock
// vehicle with slot 1's VIN, units 2 to 4 the stock vehicles with the VINs
// of the deal's cu002 row, which is created (key only) when missing.
UnitCosts stockUnitCosts(db::Session& session, const RoCostContext& context,
                         const std::string& slot1Vin, const std::string& customerNumber);

// An entry of the entry box.
struct CostEntry {
    std::string roNumber;
    Date date;
    std::string type = "RO";
    std::string supplier;
    std::string description;
    Decimal amount;
    Decimal firstTax;
    Decimal secondTax;
    std::string account;
};

// The line types of the type box, code and description, in their order.
struct RoType {
    const char* code;
    const char* description;
};
const std::vector<RoType>& roTypes();

// The amounts of a line's payable document.
struct PayableAmounts {
    Decimal beforeTaxes;       // pa304 = amount - second tax
    Decimal firstTax;          // pa307
    Decimal secondTax;         // pa308
    Decimal total;             // pa309 = amount + first tax
    Decimal distributed;       // pa313 = amount
    std::string documentType;  // "INV", or "C/N" for a credit memo
};
PayableAmounts payableAmounts(const CostEntry& entry);

// The checks of a new line on a company that integrates payables, in their
// order: an empty date, type or supplier keeps the entry open silently;
// then the two questions.
enum class AcceptCheck { Ok, Incomplete, AskNoAccount, AskZeroTotal };
// The checks still to pass, first to last; an answered question is skipped
// by the caller passing what was confirmed.
AcceptCheck nextAcceptCheck(const RoCostContext& context, const CostEntry& entry,
                            bool accountConfirmed, bool zeroConfirmed);

// Why a change or an addition could not be written.
struct CostLineRefused {
    std::string message;
};

// A new line of slot 1's stock vehicle: the control number from counter
// "011" (taken with or without payables), the line, with payables its
// document, and the refresh, all in one unit of work. When the stock lives
// in another database file than the company's (a shared stock folder on
// SQLite, which commits each file on its own), the company's unit (number,
// document, deal pack) hands the stock side on as pending work, done in the
// stock's file as soon as that unit commits and, should the process die
// between the two, at the next open of the company: never lost, never
// twice. When the stock's file is busy past the wait, db::PendingLeft names
// the control number and the stock's file, and says the line follows when
// that file is reachable. On a server one unit holds both. The same holds
// for the refresh, a change and a deletion below.
struct AddedLine {
    std::string controlNumber;
    long long recno = 0;
    CostListing listing;
};
AddedLine addStockLine(db::Session& session, const RoCostContext& context,
                       const VehicleSlots& vehicleSlots, const Decimal& pack,
                       const std::string& customerNumber, const CostEntry& entry);

// A change of the stock line `recno`: its reference, date, type, supplier,
// description, amount, taxes and account; a line made here with a control
// number takes its payable document along. Refused, changing nothing, when
// that document is posted or already paid or settled. Then the refresh.
struct ChangedLine {
    std::optional<CostLineRefused> refused;
    CostListing listing;
};
ChangedLine changeStockLine(db::Session& session, const RoCostContext& context,
                            const VehicleSlots& vehicleSlots, const Decimal& pack,
                            const std::string& customerNumber, long long recno,
                            const CostEntry& entry);

// Who may delete a line: a line made here goes at once; a line made
// elsewhere only by the administrator after a second question.
enum class DeleteRule { Delete, AskSupervisor, Refuse };
DeleteRule deleteRule(const RoCostContext& context, const std::string& madeHereMark);

// Deletes the stock line `recno` and refreshes, in one unit. The payables
// are never touched.
CostListing deleteStockLine(db::Session& session, const RoCostContext& context,
                            const VehicleSlots& vehicleSlots, const Decimal& pack,
                            const std::string& customerNumber, long long recno);

// The made-here mark of a line (blank when the row is gone).
std::string madeHereMark(db::Session& session, const std::string& prefix, CostTable table,
                         long long recno);
// The line as the entry box shows it.
CostEntry readCostLine(db::Session& session, const std::string& prefix, CostTable table,
                       long long recno);

// --- the sold vehicle's worksheet -----------------------------------------

// The deal a worksheet serves: the first undeleted row of the company with
// the deal's VIN whose sold vehicle id is slot 1's id. (Only the connected
// company's deals are taken.) nullopt when none.
std::optional<long long> findWorksheetDeal(db::Session& session, const std::string& company,
                                           const std::string& vin, const std::string& vehicleId);

// What the worksheet reads of a deal; zero throughout without one.
struct WorksheetDeal {
    std::optional<long long> recno;
    std::string customerNumber;
    bool costPosted = false;
    Decimal cost, rate, pack, cu1a6;
    std::string owner;
    Date receiptDate;
    Date deliveryDate;
    Decimal sellingPrice, cu1d0, tradeIn1, tradeIn2;
    Decimal weOwe;                       // the six we-owe costs of cu002, taken once
    Decimal switched;                    // the F&I items the company's de001 switches add
    Decimal incomeA;                     // cu391 + cu393 + cu395
    Decimal incomeB;                     // cu397 + cu399, or -(cu387 + cu389) for "UV"
    std::array<std::string, 4> unitIds;  // slot 1's id, then cu242, cu244, cu246
};
WorksheetDeal readWorksheetDeal(db::Session& session, const RoCostContext& context,
                                std::optional<long long> recno, const std::string& slot1Id);

// The worksheet boxes the user can correct.
struct WorksheetBoxes {
    Decimal cost;
    Decimal rate;
    Date receiptDate;
    Decimal pack;
    std::string owner;
};
// The boxes as they open: without position 26 the pack is folded into the
// cost and shown as 0.00.
WorksheetBoxes openingBoxes(const RoCostContext& context, const WorksheetDeal& deal);

struct WorksheetFigures {
    long long days = 0;
    Decimal carryingCost;
    Decimal totalCost;
    Decimal profit;
};
// The worksheet's figures. Days run to the delivery date, or to today
// without one; with no receipt date they are 0.
WorksheetFigures recalcWorksheet(const RoCostContext& context, const WorksheetDeal& deal,
                                 const WorksheetBoxes& boxes, const Decimal& roCost);

// The 84-character text handed back on "Exit".
std::string worksheetResult(const WorksheetBoxes& boxes);

// The sold vehicles' block: each unit looked up by sequence id in the stock
// and then in its history.
UnitCosts soldUnitCosts(db::Session& session, const RoCostContext& context,
                        const std::array<std::string, 4>& unitIds);

// The sold vehicle's lines: a change (reference to amount), a new line for
// slot 1 (no counter, no payable), a deletion. Each one unit.
long long addSoldLine(db::Session& session, const RoCostContext& context,
                      const std::string& vehicleId, bool costPosted, const CostEntry& entry);
void changeSoldLine(db::Session& session, const RoCostContext& context, long long recno,
                    const CostEntry& entry);
void deleteSoldLine(db::Session& session, const RoCostContext& context, long long recno);

// The program a company may run after each saved line of a sold vehicle
// (company option 141): it is handed the deal's customer number, the R.O.
// number, the date, the amount and an empty text, and nothing is read back.
// None is registered by default.
using SoldLineHook =
    std::function<void(const std::string& customerNumber, const std::string& roNumber, Date date,
                       const Decimal& amount, const std::string& text)>;
void setSoldLineHook(SoldLineHook hook);
// Runs the registered program when option 141 is on; false when none ran.
bool runSoldLineHook(const RoCostContext& context, const std::string& customerNumber,
                     const CostEntry& entry);

}  // namespace torq::vehicles
