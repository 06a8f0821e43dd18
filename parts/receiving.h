// Receiving parts against a purchase order: the grid of the order's open
// lines and its rules, the totals and the landed cost, and the update that
// takes the received lines into stock in one unit of work.
#pragma once

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}  // namespace torq::db

namespace torq::parts {

// A receiving the update refuses before anything is written.
class ReceivingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PurchaseOrderHeader {
    long long recno = 0;
    std::string company, number;  // `po100`, `po101`
    Date date;
    std::string supplier, supplierName, currency, type, status, instructions, warehouse;
    std::string repairOrder;  // `po154`
    std::string firstName, initial, lastName, companyName;
};

// One row of the receiving grid: an open line of the order.
struct ReceivingRow {
    bool selected = false;
    std::string partNumber, description;
    long long ordered = 0;
    long long received = 0;  // unselected: received so far; selected: received now
    long long backOrder = 0;
    std::string unit;
    Decimal cost;  // three decimals
    Date date;     // empty until the row is selected
    Decimal price;
    bool list = true, wholesale = false, warranty = false, component = false;
    std::string vendorProduct;
    bool dirty = false;
    long long line = 0;
    std::string repairOrder;  // `po210`
    long long oldReceived = 0;
    // The stored line as loaded, to restore a cleared row or a price.
    long long storedReceived = 0, storedBackOrder = 0;
    Decimal storedPrice;
    bool receives() const { return selected && dirty; }
};

struct ReceivingCosts {
    std::string packingSlip;
    Decimal freight, crating, brokerage, miscellaneous;
    Decimal factor;  // exchange factor, 0 or 1 = no conversion
};

struct Receiving {
    bool hasOrder = false;  // false when opened with record number 0
    PurchaseOrderHeader header;
    std::vector<ReceivingRow> rows;
    ReceivingCosts costs;
    int pocount = 0;  // open lines loaded
};

// Opens the order at `po001` record `recno` (0: no order): the header, the
// factor from the currency table, and every open line (one without a
// received quantity or with a back-order) in line order.
Receiving openReceiving(db::Session& session, long long recno);

// Selecting (`on`) or clearing row `index`. A row selected while not dirty
// is filled: received 0 under company option 2, else the stored back-order
// when not 0, else the quantity ordered; back-order 0, date `today`. A
// dirty row cleared gets back its stored quantities and an empty date.
void setSelected(Receiving& receiving, size_t index, bool on, bool optionZeroReceived, Date today);
// The received quantity typed on a selected row; the back-order follows
// (0 under company option 3).
void setReceived(Receiving& receiving, size_t index, long long quantity, bool optionNoBackOrder);
// Selects and fills every row not yet selected with its full open quantity.
void receiveAll(Receiving& receiving, Date today);

// Prices recalculated from the mark-up of the parts master (`fromMaster`)
// or from `markup`, times the factor when not 0; `on` false restores the
// stored prices.
void recalculatePrices(db::Session& session, Receiving& receiving, bool on, bool fromMaster,
                       const Decimal& markup);

struct ReceivingTotals {
    Decimal goods;         // A
    Decimal otherCosts;    // B = freight + crating + brokerage + miscellaneous
    Decimal conversion;    // C
    Decimal costFactor;    // K
    Decimal receivedCost;  // A + F + Cr + M
    Decimal converted;     // A + B + C
};
ReceivingTotals receivingTotals(const Receiving& receiving);

// The landed unit cost of unit cost `cost` under cost factor `k`, eight
// decimals.
Decimal landedCost(const Decimal& cost, const Decimal& k);

// A customer's name: the company name, else first name and initial joined
// and trimmed, a blank and the last name.
std::string customerName(std::string_view first, std::string_view initial, std::string_view last,
                         std::string_view company);

// The question offering a received row to a repair order.
struct RepairOrderOffer {
    size_t row = 0;
    std::string orderNumber, customerName;
    std::string question;
};
// The offers of the rows the update receives, for parts confirmation code
// `de1p3`: one for each row whose repair order (the line's, else the
// order's) is on file, when the code is "A" or exactly one of the two
// numbers is filled.
std::vector<RepairOrderOffer> repairOrderOffers(db::Session& session, const Receiving& receiving,
                                                std::string_view confirmationCode);
// The company's parts confirmation code `de1p3`.
std::string partsConfirmationCode(db::Session& session);

struct ReceivingUpdate {
    std::set<size_t> acceptedOffers;  // rows whose offer was answered Yes
    std::string user;
    Date today;
    // Called after each row is received, inside the unit of work.
    std::function<void(size_t)> afterRow;
};

struct ReceivingResult {
    long long batch = 0;
    bool closed = false;
    int rowsReceived = 0;
    bool askPrint = false;  // false when the order had no open line
};

// The update, as one unit of work: the order's costs and packing slip, each
// received row (line, part prices, layers, warehouse, receipts history,
// journal, accepted repair-order line) and the closing of the order land
// together or not at all. The batch number is taken even when no row is
// received. After the commit the received-order hook runs. Does nothing
// and returns batch 0 when there is no order. Throws ReceivingError before
// anything is written for a negative received quantity.
ReceivingResult updateReceiving(db::Session& session, const Receiving& receiving,
                                const ReceivingUpdate& update);

// The routine run with the purchase-order number after every update; none
// by default.
using ReceivedOrderHook = std::function<void(db::Session&, const std::string&)>;
void setReceivedOrderHook(ReceivedOrderHook hook);

}  // namespace torq::parts
