// The re-order, available-to-sell and back-order report of misc/part54:
// before each active part of the chosen make is judged, its quantities on
// order and allocated in the four warehouses are recounted from the
// company's open purchase orders and repair-order and invoice lines and
// stored with the available quantities (on hand - allocated); then the
// fresh figures are tested for the list chosen. The one parts report that
// writes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "parts/parts_report.h"

namespace torq::parts {

enum class ReorderList {
    Reorder,          // "RE-ORDER REPORT", PART54a
    AvailableToSell,  // "AVAILABLE TO SELL REPORT", PART54b
    BackOrder,        // "BACKORDER REPORT", PART54b
};

struct ReorderRequest : PartsReportRequest {
    int leadTime = 30;  // days, 0 to 365
    ReorderList list = ReorderList::Reorder;
};

// A part's recounted quantities per warehouse (Main, ALT-1, ALT-2, ALT-3).
struct OrderCounts {
    std::array<long long, 4> onOrder{};
    std::array<long long, 4> allocated{};
    friend bool operator==(const OrderCounts&, const OrderCounts&) = default;
};

// The recount of one part of the company, read as the tables stand:
// allocated from every open `oe003`/`oe004` line of the part, in the
// warehouse of its document (a line without a document in Main; "CR" and
// "RT" documents subtract; an unknown warehouse code counts nowhere); on
// order from every line of the part on an open purchase order (status
// blank): the quantity ordered while nothing is received, else the
// quantity back-ordered, in the order's warehouse.
OrderCounts recountOrders(db::Session& session, std::string_view company,
                          std::string_view partNumber);

// The part's quantity sold in the twelve complete months before `today`'s
// month, from its `pt002` row; 0 without one.
long long twelveMonthSales(db::Session& session, std::string_view company,
                           std::string_view partNumber, Date today);

// The re-order rule: from the total available A, the twelve-month sales S
// and the lead time L, the demand D = L x S / 365 (whole, halves away from
// zero; 0 when L or S is 0) and the projected available P = A - D; below
// the order point or the low level, the buy quantity fills P up to the
// midpoint of low and high, at least up to the order point (P and A) and
// the floor (A); never below 0. `levels` are low, high, order point and
// floor (0 = not set).
long long leadTimeDemand(long long sales, int leadTime);
long long buyQuantity(long long available, long long sales, int leadTime,
                      const std::array<long long, 4>& levels);

// "Make: FORD, Lead Time: 30 Days" or "Lead Time: 30 Days".
std::string reorderSelection(std::string_view make, int leadTime);

// The run: for every active part of the company that passes the make
// filter, in scan order, the recount is written into the part's row (on
// order, allocated and available of the four warehouses; on hand stays as
// another user's posting left it) in a unit of its own under the part's
// lock, taken for that part only. The counts are read for a few hundred
// parts together and read again once their units are written: a part
// whose lines moved meanwhile is recounted again, its counts read inside
// its unit under its lock. Then each part is tested for the list and
// listed in `reorder` (whole numbers as text) under `header1`. A part another
// user holds past the bounded wait (the lock's question answered No) stops
// the run there: the parts before it stay recounted, the note names it.
// Cancel stops between two parts the same way. Throws DbError for other
// table errors, the part in hand rolled back.
ReportRun part54(db::Session& session, const ReorderRequest& request,
                 framework::RunProgress* progress = nullptr);

}  // namespace torq::parts
