// The vehicle picker's rules, headless: the rows of its three views, the
// list with its make-and-model, wholesaler, yard and deal tests and the
// average days in stock, the default order, and the key search in the stock
// and, failing that, in the customer records.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/cursor_window.h"
#include "platform/value/value.h"
#include "vehicles/listed_vehicle.h"

namespace torq::db {
class Session;
}

namespace torq::vehicles {

enum class PickerView { Current, Pending, History };

// What narrows the picker's list. Texts compare exactly, ignoring
// trailing blanks; an empty make, model, model code, wholesaler or yard
// means any.
struct PickerFilter {
    PickerView view = PickerView::Current;
    bool inactive = false;   // "DISPLAY {INACTIVE} VEHICLES" ticked
    bool allInStock = true;  // "DISPLAY ALL VEHICLES IN STOCK" (always in plain mode)
    std::string make;        // of the make-and-model argument
    std::string model;
    std::string modelCode;
    std::string wholesaler;
    std::string yard;
    // Opened by the repair-order entry form for a deal: the sold view lists
    // only vehicles whose latest deal has no posted vehicle cost, and the
    // other views skip the deal test.
    bool repairOrderDeal = false;
};

// The company and the folders the picker reads from.
struct PickerContext {
    std::string company;         // gcdealercode
    std::string stockPrefix;     // gcvehicleinventory
    std::string customerPrefix;  // gcintercompanyap: the customer files of the list's deal test
};

// One listed vehicle, the list's columns.
struct PickerRow : ListedVehicle {
    Date safety;
    std::string status;  // as listedStatus shows it
    std::string yard;    // ve121
    Decimal price;
    std::string id;  // ve100
};

struct PickerList {
    std::vector<PickerRow> rows;
    // Rounded mean of the days in stock of the inventory or pending rows
    // that passed the view test (before the deal test); none when no such
    // row had an in-stock date. A row without `ve1i0` counts in neither the
    // sum nor the count.
    std::optional<long long> averageDays;
};

// The table of a view: "VE001", or "VE001H" for the sold view.
const char* viewTable(PickerView view);
// The tag of the company's list order `de1o1`: 1 VE001F, 2 VE001B, 3 VE001G,
// 4 VE001C, 5 VE001H, 6 VE001I, any other value VE001F.
const char* defaultOrderTag(long long de1o1);
// Whether the current row of a view's table belongs to the view.
bool inView(const db::Cursor& vehicle, const PickerFilter& filter);
// inView as a view's cursor filter: an expression the database answers
// while no model code is chosen, the rows it keeps the rows inView keeps;
// inView tested row by row otherwise.
db::Condition viewFilter(const PickerFilter& filter);

// Walks `vehicles` (the view's table, in its order, with inView as its
// filter) from the top and builds the list as of `today`. The customer
// files are read in `session` from `context.customerPrefix`.
PickerList fillPicker(db::Cursor& vehicles, const PickerFilter& filter, db::Session& session,
                      const PickerContext& context, Date today);

// The same list a window at a time, as the picker's grid reads it: the
// view's cursor read on from a vehicle in its order and filter, each row put
// to the list's filters and deal test as it is read, so a window's cost
// follows the rows it reads, not the size of the stock; the list's length
// is known only once read to its end. The deal test looks up each row's
// customer records by key, once per stock number. Reads put the
// cursor's pointer back. `vehicles` and `session` must outlive this object.
class PickerRows {
  public:
    PickerRows(db::Cursor& vehicles, PickerFilter filter, db::Session& session,
               const PickerContext& context);
    ~PickerRows();
    PickerRows(const PickerRows&) = delete;
    PickerRows& operator=(const PickerRows&) = delete;

    // Up to `n` listed rows after (before) the vehicle `recno` in the
    // cursor's order, nearest first; 0: from the first (the last) row.
    // Fewer than `n`: the list ends there. The inventory and pending views
    // of a table whose vehicles are all sold read nothing but VE001M.
    std::vector<PickerRow> after(long long recno, int n);
    std::vector<PickerRow> before(long long recno, int n);
    // The row of vehicle `recno` when the list shows it, read as it stands.
    std::optional<PickerRow> listed(long long recno);
    // The average days in stock as fillPicker gives it: a walk over the
    // vehicles not sold, sought on VE001M, for a screen to show once its
    // list is up.
    std::optional<long long> averageDays(Date today);

  private:
    struct Deals;
    bool passes(db::Cursor& v) const;
    db::Cursor& vehicles_;
    PickerFilter filter_;
    std::unique_ptr<Deals> deals_;
    db::CursorWindow<PickerRow> window_;
};

// The four kinds of search key.
enum class KeyKind { StockNo = 1, Vin17 = 2, Vin8 = 3, Vin6 = 4 };
// The key of `input`: trimmed, in capitals, padded with blanks or cut to
// 15, 17, 8 or 6 characters.
std::string searchKey(const std::string& input, KeyKind kind);
// The vehicle tag of a key kind: VE001C, VE001F, VE001H, VE001I.
const char* keyTag(KeyKind kind);
// Whether listed row `row` carries `key` of `kind` (stock number, VIN, or
// characters 10 to 17 or 12 to 17 of the VIN).
bool rowHasKey(const PickerRow& row, KeyKind kind, const std::string& key);

// The record number of the first row of the view (inView) whose key of
// `kind` equals `key`; the order of `vehicles` is restored.
std::optional<long long> findVehicle(db::Cursor& vehicles, const PickerFilter& filter, KeyKind kind,
                                     const std::string& key);

// The record number of the company's own customer record (`cu001`) whose
// stock number, VIN or VIN end equals `key`; of several the one with the
// latest delivery date `cu160`, on equal dates the later in the tag.
std::optional<long long> findCustomer(db::Session& session, const std::string& company,
                                      KeyKind kind, const std::string& key);

}  // namespace torq::vehicles
