// The vehicle cost application: an amount posted to one of the vehicle
// inventory accounts with a vehicle's stock number or VIN as control number
// is applied to that vehicle as well (cost, rebate, depreciation or a
// repair-order cost line), so that the vehicle stock keeps step with the
// ledger; a vehicle bought on a supplier's account may also get a payables
// debit or credit note.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// The "AS" box of an entry line: what an amount does to the vehicle.
enum class CostKind { None, Default, VehicleCost, Rebate, Depreciation, RoCost };

// "" (None), "{DEFAULT}", "VEHICLE COST", "REBATE", "DEPRECIATION", "R.O. COST".
std::string_view costKindText(CostKind kind);
// The kind of a text as the box holds it, surrounding blanks ignored; None
// for a blank or any other text.
CostKind costKindFromText(std::string_view text);

enum class EntrySide { Debit, Credit };

// What the application needs of the company and the user.
struct VehicleCostContext {
    std::string company;     // gcdealercode
    std::string country;     // gccountry, the home currency of a payables note
    std::string dealerType;  // gcdealertype; "MA" gives the note the reference ve195
    // gcvehicleinventory: the path prefix of ve001, ve002 and ve003, "" for
    // the company's own folder.
    std::string vehicleInventory;
    // gccompaccessoptions: option 32 adds the exchange adjustment, option 76
    // copies ve162 into ve185.
    std::string companyOptions;
    // gl530 new, gl531 used, gl532 demo, gl570 wholesale; a blank one
    // matches no account.
    std::array<std::string, 4> inventoryAccounts;
};

// Where a control number leads.
struct VehicleMatch {
    enum class Where { None, InStock, Sold };
    Where where = Where::None;
    long long recno = 0;  // the ve001 row (in stock) or the cu001 deal (sold)
    // ve100 of a vehicle in stock; for a sold vehicle the deal's cu1k3, or,
    // while that is blank, the first 15 characters of its customer number,
    // which the application writes into it.
    std::string vehicleId;
};

// Finds the vehicle a control number names, writing nothing: the stock
// vehicle with that stock number (its first 15 characters), else the one
// with that VIN (its first 17), else the company's most recently added
// customer record with that stock number when it carries a vehicle (the
// second character of cu101 is not "-"): a sold vehicle. A blank control
// number finds nothing. Rows marked deleted are not found. Throws DbError
// for table errors.
VehicleMatch findVehicle(db::Session& session, const VehicleCostContext& context,
                         std::string_view controlNumber);

// One side of an entry line as the application sees it.
struct CostSide {
    EntrySide side = EntrySide::Debit;
    std::string account;
    Decimal amount;  // signed: + the debit amount, - the credit amount
    std::string controlNumber;
    CostKind kind = CostKind::None;
    Date date;
    std::string description;
};

// True when the side's account is one of the four vehicle inventory
// accounts and its control number is not blank.
bool appliesToVehicle(const VehicleCostContext& context, const CostSide& side);

// The payables debit or credit note offered for a vehicle in stock bought on
// a supplier's account (ve174).
struct PayablesNote {
    std::string supplier;      // ve145
    std::string supplierName;  // su102; empty when the supplier is not on file
    std::string type;          // "D/N" for a debit side, "C/N" for a credit side
    Date date;
    Decimal amount;  // the side's signed amount
    // gccountry, replaced by the currency of the purchase account ve178
    // when it has one, and by the purchase currency ve1e4 when that is set.
    std::string currency;
    std::string reference;  // ve195 for dealer type "MA", else the stock number ve111
    Date due;               // ve114 + the supplier's terms su115 in days
};

// The question that offers the note, lines separated by "\n".
std::string payablesNoteQuestion(const PayablesNote& note);

// The note the side would offer, read without writing: none when the side
// does not apply to a vehicle, names no vehicle in stock, or the vehicle
// was not bought on a supplier's account.
std::optional<PayablesNote> payablesNoteOffer(db::Session& session,
                                              const VehicleCostContext& context,
                                              const CostSide& side);

struct VehicleCostResult {
    VehicleMatch::Where where = VehicleMatch::Where::None;
    bool vehicleUpdated = false;   // the stock vehicle's costs were rewritten
    bool costLine = false;         // a ve002 or ve003 line was appended
    std::string payablesDocument;  // the pa001 document number written, or empty
};

// apply_vehicle_cost: applies one side to the vehicle its control number
// names, when appliesToVehicle holds (a modified batch must not call it).
// A vehicle in stock gets the kind's change (VEHICLE COST adds the amount to
// ve115, R.O. COST to ve126, REBATE and DEPRECIATION subtract it from ve165
// and ve166), its inventory value and purchase figures recomputed whatever
// the kind, the payables note when `recordPayablesNote` and the vehicle was
// bought on account (document number from counter "011"), and for R.O. COST
// a ve002 cost line ("DR" debit, "CR" credit). A sold vehicle has its deal's
// cu1k3 filled when blank and, for R.O. COST only, a ve003 cost line. A
// control number that names no vehicle changes nothing.
//
// Inside the session's open unit of work the changes take part in it (and
// the rows stay locked until it ends); otherwise they run in a unit of their
// own. Throws DbError for table errors (39 for an amount too wide for the
// vehicle's fields, 109 a row held by another user), after undoing its own
// unit.
VehicleCostResult apply_vehicle_cost(db::Session& session, const VehicleCostContext& context,
                                     const CostSide& side, bool recordPayablesNote);

}  // namespace torq::ledger
