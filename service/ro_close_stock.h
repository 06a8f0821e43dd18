// The steps of a closing after its status: the parts it sells or takes back
// through their cost layers, the cost charged to a dealership vehicle, the
// follow-on programs and the close-out into the history tables. They run
// inside the closing's unit of work; vehicle stock kept in a folder of its
// own gets its charge as pending work, written right after the commit.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/value/value.h"
#include "service/ro_close.h"

namespace torq::db {
class Catalogue;
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

// The parts step: the parts lines, then the other lines, of the closed
// document `header` stands on, each of quantity not 0 whose part is on file
// taking part. Every part row that takes part is locked first, in part
// number order. A non-inventory line on a document that is no credit
// document is received first when the confirmation code is "A" (one batch
// number for the run); then a sale is withdrawn (a credit document's return
// received at layer 1's cost, its figures negated and its journal row
// "C/N"), the month's sales figures and a journal row written.
// A negative quantity goes the other way through the layers. Throws
// StockError (BadQuantity) for a quantity too wide, and DbError.
void closingPartsStep(db::Session& session, db::Cursor& header, const ClosedDocument& closed);

// What the vehicle step found to charge: nothing, a stock vehicle or a
// sold one.
struct VehicleCharge {
    enum class Where { None, InStock, Sold };
    Where where = Where::None;
    std::string vehicleId;      // ve100, or the deal's cu1k3 (filled here when empty)
    std::string stockNumber;    // oe184
    std::string number;         // oe101
    Date closed;                // oe132
    std::string type;           // oe146
    Decimal amount;             // the signed invoice total
    std::string description;    // oe107, else the dealer's name
};

// Finds the vehicle the closed document is charged to: the stock vehicle
// with its stock number, else the last-added customer row of the company
// with that stock number whose cu101 has no "-" as second character (its
// cu1k3 takes the row's customer number when empty; that is written here).
VehicleCharge findVehicleCharge(db::Session& session, const db::Cursor& header,
                                const ClosedDocument& closed);
// Writes the charge: a stock vehicle's ve126 grows by the amount under its
// row lock and a ve002 line is added; a sold vehicle gets a ve003 line.
void applyVehicleCharge(db::Session& session, const std::string& vehicleInventory,
                        const VehicleCharge& charge);
// The warning for a charge to vehicle stock in a folder of its own that is
// left pending after the closing's commit (that stock's file busy or
// unreachable): it is written at the next open of the company.
std::string vehicleChargeLeft(const VehicleCharge& charge, std::string_view reason);
// Declares the pending work that writes a charge into vehicle stock kept in
// another database file (called with the service tables).
void declareVehicleChargeWork(db::Catalogue& catalogue);

// The compiled-in follow-on programs: `progs/oe601` after the vehicle step
// (not for a warranty credit or "[INTERNAL]"), `progs/tsfr03` after the
// close-out with the document number. Nothing is registered by default.
using FollowOnProgram = std::function<void(db::Session&, const ClosedDocument&)>;
using ClosedOutProgram = std::function<void(db::Session&, std::string_view number)>;
// Registers a program for as long as the object lives.
class ClosingProgramRegistration {
  public:
    explicit ClosingProgramRegistration(FollowOnProgram program);
    explicit ClosingProgramRegistration(ClosedOutProgram program);
    ~ClosingProgramRegistration();
    ClosingProgramRegistration(const ClosingProgramRegistration&) = delete;
    ClosingProgramRegistration& operator=(const ClosingProgramRegistration&) = delete;

  private:
    long long id_ = 0;
};

// The steps after the status as the closing runs them: for a document that
// is no warranty credit the parts, the vehicle (inside the unit when the
// vehicle stock is the company's own, else handed on to the stock's file as
// pending work, done right after the commit) and the
// follow-on program; then, for every document, the service visit's
// follow-up rows (recordServiceVisit, ro_close_followup.h), the close-out
// into the history and `progs/tsfr03`. `receivable` is the receivable step.
ClosingSteps closingStepsWith(
    std::function<void(db::Session&, const ClosingReceivable&)> receivable);

}  // namespace torq::service
