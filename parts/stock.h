// The parts stock library: every movement of a part through its five FIFO
// cost layers, the warehouse quantities, the receipts history and the parts
// journal, and the parts batch number.
//
// A part's stock is carried at cost in five layers of (quantity, unit cost),
// layer 1 the oldest. The layers hold the stock of all four warehouses
// together; the on hand of "Main" is the layer total less the three
// alternates' on hand. Quantities are whole, unit costs have three decimals,
// values are exact; halves round away from zero where a rule rounds.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::parts {

// What a movement refused, before anything was written.
enum class StockRefusal {
    UnknownPart,       // no live `pt001` row of the company has the part number
    UnknownWarehouse,  // a warehouse code that is none of the four
    BadQuantity,       // a quantity that does not fit N(10), or a negative return
    UnknownType,       // a movement type this library does not book
    NotEnoughStock,    // more taken out of a warehouse than it holds, when that is refused
};

class StockError : public std::runtime_error {
  public:
    StockError(StockRefusal refusal, const std::string& message)
        : std::runtime_error(message), refusal_(refusal) {}
    StockRefusal refusal() const { return refusal_; }

  private:
    StockRefusal refusal_;
};

struct Layer {
    long long quantity = 0;
    Decimal cost;  // three decimals
    friend bool operator==(const Layer& a, const Layer& b) {
        return a.quantity == b.quantity && a.cost == b.cost;
    }
};
using Layers = std::array<Layer, 5>;  // [0] is layer 1, the oldest

// --- the layer rules, on their own --------------------------------------------

// While layer 1 holds nothing or less and a layer above it holds something,
// layer 2 is added into layer 1 (which takes its cost) and the layers above
// move down one; layer 5 becomes 0 / 0.000.
void compactLayers(Layers& layers);
// A receipt of `quantity` (> 0) at `cost`: into the layer after the newest
// non-empty one, averaged into layer 5 when that one holds stock; then
// compaction and the four merge tests, each once, top down.
void receiveIntoLayers(Layers& layers, long long quantity, const Decimal& cost);
// A withdrawal (> 0), oldest layer first; what the layers do not hold takes
// layer 1 below zero at its cost. Then compaction; costs stay.
void withdrawOldestFirst(Layers& layers, long long quantity);
// A return (> 0), newest layer first, otherwise as a withdrawal.
void returnNewestFirst(Layers& layers, long long quantity);
// The unit cost of withdrawing `quantity` (its sign ignored) from the layers
// as they stand, oldest first; of returning it, newest first. Units the
// layers do not hold are priced at layer 1's cost, the cost at which the
// layers carry a shortfall. 0.000 for quantity 0; a return of a negative
// quantity is priced 0.000.
Decimal withdrawalPrice(const Layers& layers, long long quantity);
Decimal returnPrice(const Layers& layers, long long quantity);

// The layers of a `pt001` (or `pt001h`) row, and writing them back.
Layers readLayers(const db::Cursor& part);
void writeLayers(db::Cursor& part, const Layers& layers);

// --- warehouses --------------------------------------------------------------

enum class Warehouse { Main, Alt1, Alt2, Alt3 };

// The warehouse of a code compared after trimming: "Main" or empty is Main,
// "ALT-1" to "ALT-3" the alternates; anything else none.
std::optional<Warehouse> warehouseOf(std::string_view code);

// The on-hand field of a warehouse: `pt121`, `pt163`, `pt167`, `pt171`.
const char* onHandField(Warehouse warehouse);

// After a change of a warehouse's quantity, on the part row still locked:
// `pt121` = layer total - the three alternates' on hand, and each
// warehouse's available = on hand - allocated.
void recomputeWarehouses(db::Cursor& part);
// Each warehouse's available = on hand - allocated, on hand left as it is.
void recomputeAvailable(db::Cursor& part);

// --- receipts history ----------------------------------------------------------

// The `pt003` field of the quantity and of the value received in calendar
// month `month` (1 to 12) of year offset `yearOffset` (0 the current year,
// 1 to 3 the years before): "pt3" + (month + 2 + 12k) and
// "pt3" + (month + 51 + 12k). Throws std::out_of_range outside those.
std::string receiptsQuantityField(int month, int yearOffset = 0);
std::string receiptsValueField(int month, int yearOffset = 0);

// Adds `quantity` and `value` (negative for a return) to the current-year
// slot of the month of `date`, in the company's `pt003` row of the part,
// appending the row when it is missing. The row is locked for the change.
// Part of the caller's unit of work.
void addToReceiptsHistory(db::Session& session, std::string_view company,
                          std::string_view partNumber, Date date, long long quantity,
                          const Decimal& value);

// --- sales history ---------------------------------------------------------------

// The `pt002` fields of month `month` of year offset `yearOffset`, as the
// receipts history's under the prefix "pt2": quantity sold and amount sold.
std::string salesQuantityField(int month, int yearOffset = 0);
std::string salesAmountField(int month, int yearOffset = 0);

// Adds `quantity` and `amount` (both negative for a credit) to the
// current-year slot of the month of `date` (its year is not looked at), in
// the company's `pt002` row of the part, appending the row when it is
// missing. The row is locked for the change. Part of the caller's unit.
void addToSalesHistory(db::Session& session, std::string_view company,
                       std::string_view partNumber, Date date, long long quantity,
                       const Decimal& amount);

// --- the twelve-month window ---------------------------------------------------------

// One month of the monthly histories: calendar month 1 to 12, the year
// offset of its group (0 the current calendar year, 1 last year), its
// calendar year and its label: its three capital letters and its year,
// "MAR2023", or the year's last two digits, "MAR99", when today's year is
// before 2000.
struct HistoryMonth {
    int month = 1;
    int yearOffset = 0;
    int year = 0;
    std::string label;
    friend bool operator==(const HistoryMonth&, const HistoryMonth&) = default;
};
// The twelve complete calendar months before the month of `today`, oldest
// first: month m of last year up to the month before m; in January all
// twelve months of last year. The current month is never among them.
std::array<HistoryMonth, 12> twelveMonthWindow(Date today);
// The month's three capital letters, "JAN" to "DEC".
const char* monthAbbreviation(int month);

// Whether a quantity fits the layers' and warehouses' N(10).
bool fitsStockQuantity(long long quantity);

// --- batch number and journal ----------------------------------------------------

// The next parts batch number of the company (counter "004": from 1, and
// after 999999 comes 100001). Inside the caller's unit of work it belongs
// to it.
long long get_partbatch_number(db::Session& session, std::string_view company);
// A batch number as `pt709` stores it: right-aligned in six characters.
std::string batchNumberText(long long number);

// One `pt007` row; fields a writer leaves unset stay blank or zero.
struct JournalRow {
    std::string company, partNumber;
    Date date;
    std::string type;  // "REC", "WDL", "RET", "ADJ", "PHY", "INV", "C/N"
    std::string description;
    long long quantityIn = 0, quantityOut = 0;
    long long repairOrder = 0, purchaseOrder = 0;
    std::string batch;  // as batchNumberText, blank where none
    Decimal unitCost;
    std::string unit;
    long long layerTotal = 0;
    std::string reference, customerOrder, customerName;
    std::string user, warehouse, toWarehouse;
    long long quantityEntered = 0;
};
void appendJournalRow(db::Session& session, const JournalRow& row);
// The same through a `pt007` cursor the caller keeps open, for a pass that
// appends a row per part.
void appendJournalRow(db::Cursor& journal, const JournalRow& row);

// --- one movement ------------------------------------------------------------------

// One receipt, withdrawal or return of one part, as a screen hands it over.
struct Movement {
    std::string type;        // "REC", "WDL" or "RET"
    long long quantity = 0;  // signed; a negative receipt is a withdrawal and back
    Decimal cost;            // landed unit cost, three decimals
    Date date;
    std::string description;  // batch description, up to 45
    std::string reference;    // up to 7 on the screens
    long long batch = 0;      // parts batch number
    std::string unit;         // unit of measure
    std::string warehouse;    // "Main", "ALT-1", "ALT-2", "ALT-3" or empty
    std::string user;         // the user id
    // Refuse a withdrawal or return of more than the warehouse holds, as the
    // part row stands under its lock (NotEnoughStock). A negative quantity
    // is not limited.
    bool limitToOnHand = false;
};

// What was booked: the effective type and the quantity, made positive.
struct Booked {
    std::string type;
    long long quantity = 0;
};

// Books one movement on the company's part `partNumber` in one unit of work
// (the caller's when one is open): under the part row's lock its layers and
// warehouse quantities change, its receipts history (receipts add, returns
// subtract; withdrawals leave it) and one journal row are written, and all
// of it lands together or not at all. A quantity of 0 writes only the
// journal row. Throws StockError before anything is written for an unknown
// part, warehouse or type, a quantity too wide for N(10) or a negative
// return; db::DbError for table errors, after undoing its own unit.
Booked update_parts(db::Session& session, std::string_view company, std::string_view partNumber,
                    const Movement& movement);

// --- adjustments and transfers -----------------------------------------------------

// The default cost of an adjustment: the layers' weighted average cost when
// their quantities add up to anything but 0, else the cost of the newest
// layer whose cost is not 0 (0.000 when none), three decimals.
Decimal averageLayerCost(const Layers& layers);
// The layers' weighted average cost when their quantities add up to
// anything but 0, else layer 1's cost; not rounded (a division carries the
// decimals Decimal gives it). The parts reports' average cost.
Decimal weightedLayerCost(const Layers& layers);
// The cost at which a booked parts line is carried: weightedLayerCost
// rounded to cents.
Decimal averageLayerCostInCents(const Layers& layers);

// One adjustment or transfer of a batch (journal type "ADJ").
struct Adjustment {
    // A count of one warehouse: `quantity` is the count n, `onHandSeen` the
    // warehouse's on hand h when the part was entered, `warehouse` the
    // counted one ("Main", an "ALT-" code, or blank for "Main").
    // A transfer (`toWarehouse` not blank, `warehouse` the "FROM:" one):
    // `quantity` is moved and `onHandSeen` is not read.
    long long quantity = 0;
    long long onHandSeen = 0;
    Decimal cost;  // the cost field, three decimals
    std::string warehouse;
    std::string toWarehouse;
    Date date;
    std::string description;
    std::string reference;
    long long batch = 0;
    std::string user;
};

// Books one adjustment or transfer on the company's part in one unit of
// work under the part row's lock, and appends its journal row.
// - A count n against the seen on hand h: when n = h nothing changes but the
//   journal row. Otherwise layer 1 takes the layer total + (n - h) at the
//   cost and layers 2 to 5 are emptied, the counted warehouse's on hand
//   moves by n - h as well (so a movement another user booked since the
//   part was entered stays on top of the count, and the warehouses still
//   add up to the layers), and the warehouses are recomputed. The journal
//   row carries n - h as quantity in or out, n as the quantity entered.
// - A transfer moves the quantity from one warehouse's on hand to the
//   other's; the layers stay and the "FROM:" warehouse may go negative.
// Throws StockError for an unknown part or warehouse or a quantity too
// wide, before anything is written.
void adjust_parts(db::Session& session, std::string_view company, std::string_view partNumber,
                  const Adjustment& adjustment);

}  // namespace torq::parts
