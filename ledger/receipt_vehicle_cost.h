// The vehicle cost rule of the non-customer receipt and of the direct
// cheque: money received for a vehicle lowers its cost, money paid for one
// raises it. A distribution line on one of the seven vehicle accounts moves
// the stock vehicle's cost, inventory value or posted tax (or a sold
// vehicle's deal cost); a vehicle pair moves the repair-order cost with a
// cost line. Unlike the journal entry's rule it knows no "AS" kinds and no
// payables note. Every change is returned, so that a reversal of the
// receipt can undo exactly those.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// The seven vehicle accounts of the integration record, without trailing
// blanks; a blank one matches no account.
struct ReceiptVehicleAccounts {
    std::string newStock;   // gl530
    std::string usedStock;  // gl531
    std::string demo;       // gl532
    std::string wholesale;  // gl570
    std::string gst;        // the receipt's gl506, the cheque's gl510
    std::string pst;        // gl507, gl511
    std::string usTax;      // gl509, gl513

    bool isInventory(std::string_view account) const;
    bool isVehicleAccount(std::string_view account) const;
};

// Which files' rows an application may change, for a unit whose vehicle
// stock lies in another file than the company's: the stock side (ve001,
// ve002, ve003 under the prefix) goes there as pending work, the deal side
// (cu001) is written in the company's unit. Both sides read what they need.
enum class VehicleSide { Both, Stock, Deals };

struct ReceiptVehicleContext {
    std::string company;           // gcdealercode
    std::string vehicleInventory;  // gcvehicleinventory: prefix of ve001, ve002, ve003
    ReceiptVehicleAccounts accounts;
    // -1: amounts lower the costs and a cost line carries minus the amount
    // (a receipt); +1: amounts raise them and the line carries the amount
    // (a cheque).
    int sign = -1;
    VehicleSide side = VehicleSide::Both;
};

// One change made to a vehicle, a deal or a cost line.
struct VehicleChange {
    enum class Kind {
        Lowered,    // `field` of the row fell by `amount` (rose, for a negative one)
        Set,        // `field` was set; `previous` is its text before
        LineAdded,  // a cost line was appended at `recno`
    };
    Kind kind = Kind::Lowered;
    std::string table;  // "ve001", "ve002", "ve003" (under the prefix) or "cu001"
    long long recno = 0;
    std::string field;
    Decimal amount;
    std::string previous;
    // ve100 of the vehicle, the deal's customer number, or the cost line's
    // vehicle id: the undo checks that the row is still that one.
    std::string key;

    friend bool operator==(const VehicleChange&, const VehicleChange&) = default;
};

// A line applied by its account (apply_vehicle_cost as the receipt and the
// cheque apply it): only with a control number and one of the seven
// accounts. A vehicle in stock by stock number gets ve171 "*" and ve172 =
// period, and for an inventory account ve175 = account with ve181 and ve115
// moved by the amount; for GST ve176 and ve182; else PST ve177 and ve183;
// else U.S. tax ve176 and ve182. Not in stock: the company's last customer
// record with that stock number has its deal cost cu1a4 moved, inventory
// accounts only. The context's sign says which way.
// Inside the session's open unit of work; throws DbError for table errors.
std::vector<VehicleChange> apply_receipt_line_cost(db::Session& session,
                                                   const ReceiptVehicleContext& context,
                                                   std::string_view account,
                                                   std::string_view controlNumber,
                                                   const Decimal& amount, int period);

// What a vehicle pair's cost line carries.
struct PairLine {
    std::string payment;  // cheque number or payment word (ve201, cut to 7)
    Date date;
    std::string payer;     // ve206, cut to 60
    std::string supplier;  // ve204: the cheque's supplier code, blank for a receipt
};

// A vehicle pair: the stock vehicle with that VIN, else that stock number,
// has ve126 moved by the amount and a ve002 "RO" line of the signed amount;
// not in stock, the company's last customer record with that VIN, else that
// stock number, whose sold-vehicle id cu1k3 is not blank gets a ve003 line.
// A blank text or one found nowhere changes nothing.
std::vector<VehicleChange> apply_receipt_pair_cost(db::Session& session,
                                                   const ReceiptVehicleContext& context,
                                                   std::string_view vinOrStock,
                                                   const Decimal& amount, const PairLine& line);

// Undoes changes, last first: a lowered amount is added back, a set field
// gets its previous text, an added cost line is marked deleted. Returns the
// refusal when a row is no longer the one changed (sold, removed, another
// vehicle), having undone nothing: every row is checked first. Empty when
// all was undone. Inside the session's open unit of work.
std::string undo_vehicle_changes(db::Session& session, const std::vector<VehicleChange>& changes);

}  // namespace torq::ledger
