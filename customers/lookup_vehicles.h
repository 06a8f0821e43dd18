// The vehicle stock list of the service and parts customer look-up: every
// vehicle of the stock file that is not "{INACTIVE}", sold ones still in
// the file and every lot included, narrowed by the search key for the VIN
// and stock-number options only. Reads the stock without locks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "customers/customer_search.h"
#include "platform/db/cursor_window.h"
#include "vehicles/listed_vehicle.h"

namespace torq::customers {

// One row of the list `VEHICLESx`, its twelve columns.
struct StockRow : vehicles::ListedVehicle {
    std::string picture;  // "YES" when the vehicle has a picture file, else blank
    std::string lot;      // ve121

    friend bool operator==(const StockRow&, const StockRow&) = default;
};

// Walks `vehicles` (the stock file, opened in the list's order) from the
// top and lists its live rows but the inactive ones. A non-blank `text`,
// trimmed and upper-cased, narrows the list for four keys: it occurs in the
// VIN (V.I.N.) or the stock number (Stock Number) as stored, or the VIN's
// characters 12 to 17 (6 digits) or 10 to 17 (8 digits) begin with it.
std::vector<StockRow> lookupVehicles(db::Cursor& vehicles, SearchKey key, const std::string& text);

// The same list a window at a time, as the look-up's grid reads it: the
// stock cursor read on from a vehicle in its order, each row put to the
// same tests as it is read, so a window's cost follows the rows it reads,
// not the size of the stock. Reads put the cursor's pointer back.
// `vehicles` must outlive this object.
class VehicleWindow : public db::CursorWindow<StockRow> {
  public:
    VehicleWindow(db::Cursor& vehicles, SearchKey key, const std::string& text);
};

}  // namespace torq::customers
