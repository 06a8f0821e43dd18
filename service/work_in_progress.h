// The appointment book's work in progress, without a display: the pending
// delivery requests of sold vehicles, the pending stock-vehicle requests,
// the operation lines awaiting approval, the new and aged stock vehicles,
// the technician lists, and the writes of the marks (take, remove,
// approve), each one field of one row in one unit under the row's lock.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::service {

inline constexpr const char* kRemoveSaleQuestion =
    "ARE YOU SURE YOU WANT TO DELETE\nTHE \"PENDING VEHICLE SALES R.O.\"?";
inline constexpr const char* kRemoveStockQuestion =
    "ARE YOU SURE YOU WANT TO DELETE\nTHE \"PENDING VEHICLE IN STOCK\"?";
// The approval question: this line, a line break, two blanks and the entry.
inline constexpr const char* kApproveQuestion =
    "ARE YOU SURE YOU WANT TO APPROVE THE \"PENDING OP CODE\"?";

struct WipContext {
    std::string company;       // gcdealercode
    std::string userLocation;  // gclotno; blank: every location
    std::string stockPrefix;   // gcvehicleinventory: the shared stock's folder
    DateFormat dateFormat = DateFormat::American;
};

// One line of a pending list. `marker` " " for the company's own tables,
// "X" for the vehicle-inventory folder's; `row` the `cu004` (or `ve001`)
// row, 0 on a separator line.
struct PendingLine {
    std::string text;
    std::string marker = " ";
    long long row = 0;
    friend bool operator==(const PendingLine&, const PendingLine&) = default;
};

// The delivery requests marked "+" of the company's `cu004`, then (with a
// shared stock) those of the folder's `cu004x` marked "X": customer line,
// vehicle line, location line, work note, delivery line and a separator
// each. A request whose vehicle stands in the stock at a location that does
// not fit the user's is left out.
std::vector<PendingLine> pendingSales(db::Session& session, const WipContext& ctx);
// The stock vehicles whose request mark is "+" and whose location fits:
// "[INTERNAL] - " + stock number, vehicle line, location line, work note and
// a separator each.
std::vector<PendingLine> pendingStock(db::Session& session, const WipContext& ctx);
// "RO# 0000012 OIL [T1] [T2]" for every labour line of the company that
// waits for approval, in `OE002A` order; `row` the `oe002` row.
std::vector<PendingLine> approvalList(db::Session& session, const WipContext& ctx);

// A stock vehicle of the two stock lists.
struct StockVehicleLine {
    std::string stockNo;  // ve111, 15 characters
    std::string name;     // year, make, model, type, at most 50 characters
    std::string recno;    // the ve001 row, right-aligned in 10
    friend bool operator==(const StockVehicleLine&, const StockVehicleLine&) = default;
};
struct StockLists {
    std::vector<StockVehicleLine> recent;  // "NEW": in stock 365 days or less, no repair order
    std::vector<StockVehicleLine> other;   // "30+DAYS": everything else
};
// Every vehicle of the stock in descending stock-number order. A vehicle
// has a repair order when a header of `oe001` or `oe001h` carries the
// company and its full 15-character stock number (a yearly archive is not
// read). The in-stock date is `ve1i0`, else the purchase date `ve114`.
StockLists stockVehicleLists(db::Session& session, const WipContext& ctx, Date today);

// The company's active technicians of `sp004` by code (code, first 45
// characters of the name), then one blank row (5 and 45 blanks).
std::vector<std::pair<std::string, std::string>> technicianList(db::Session& session,
                                                                std::string_view company);
// The row of technicianList whose code is `code` (trailing blanks ignored),
// read alone: one seek; nullopt when the company has no active technician
// of that code. A blank code finds the blank row.
std::optional<std::pair<std::string, std::string>> findTechnician(db::Session& session,
                                                                  std::string_view company,
                                                                  std::string_view code);
// Whether technicianList holds a technician before its blank row; reads up
// to the first active one.
bool hasTechnicians(db::Session& session, std::string_view company);

// The description a taken request gives the entry panel: the requested
// items joined by ", ", a carriage return, the trimmed work note.
struct RequestItems {
    bool safety = false, eTest = false, cleanUp = false, gps = false, paintBody = false;
    bool free1 = false, free2 = false;
    std::string free1Text, free2Text, note;
};
std::string requestDescription(const RequestItems& items);

// What a delivery request or a stock-vehicle request holds, for the forms
// that show it.
struct PendingRequest {
    bool found = false;
    std::string mark;          // cu414 / ve1g7
    std::string customerLine;  // customer number and name, or "[INTERNAL] - " + stock number
    std::string vehicleLine;
    RequestItems items;
    Date delivery;          // cu160 of the customer; empty for a stock vehicle
    std::string timeOfDay;  // "(Morning)", "(Afternoon)", "(Evening)" or ""
};
// The delivery request of customer `customer` in `cu004` (or in the shared
// stock's folder with `otherCompany`).
PendingRequest deliveryRequest(db::Session& session, const WipContext& ctx,
                               std::string_view customer, bool otherCompany);
// The request of the stock vehicle `vehicleId`.
PendingRequest stockRequest(db::Session& session, const WipContext& ctx,
                            std::string_view vehicleId);

// Which mark a write touches.
enum class PendingKind { Sale, SaleOtherCompany, Stock };
// Sets the pending mark of row `row` (`cu414` of `cu004` / the folder's
// `cu004`, or `ve1g7` of the stock) to `mark`, in one unit under the row's
// lock. Nothing is re-read: a mark another user changed is written again.
// False when the row does not exist.
bool setPendingMark(db::Session& session, const WipContext& ctx, PendingKind kind, long long row,
                    std::string_view mark);
// The same by key: the delivery request of `customer`, or the stock vehicle
// `vehicleId` (kind Stock).
bool setPendingMarkByKey(db::Session& session, const WipContext& ctx, PendingKind kind,
                         std::string_view key, std::string_view mark);
// Clears the approval mark `oe228` of labour line `row` in one unit under
// its lock; false when the row does not exist.
bool approveLine(db::Session& session, long long row);

// The vehicle master form of a dealer type: "VE_AUTO" for "NV", "UV" and
// "CY", "VE_RV" for "RV", "VE_BOAT" for "MA", "" for any other.
std::string vehicleFormFor(std::string_view dealerType);
// "C" + the row number right-aligned in 10.
std::string vehicleFormArgument(long long row);

}  // namespace torq::service
