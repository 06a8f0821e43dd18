// The reports over the purchase orders: the order types and their
// captions, the order-line customer name, and the exception report of
// misc/part81, which lists the lines of the current or the received
// orders that lack their repair-order number, the supplier's product
// number or their cost. Only reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parts/parts_report.h"

namespace torq::db {
class Cursor;
}

namespace torq::parts {

// The order types (`po132`) with the captions of their boxes, in the
// boxes' order: "SO" "Stock Order", "SB" "Stock Backorder", "CO", "CB",
// "EO", "EB", "OO", "OB".
struct OrderType {
    const char* code;
    const char* caption;
};
const std::vector<OrderType>& orderTypes();

// The order-line customer name (60 characters at most): the order's
// company name `po139`, or its first name `po136` and initial `po137`
// joined by a blank, then a blank and the last name `po138`; but when the
// line names a repair order (`po210`) that `repairOrders` (`oe001`, any
// order; its order is set to `OE001A` and its pointer moved) holds for
// the company, that repair order's company name `oe107` or its names
// `oe104`, `oe105` and `oe106` joined the same way.
std::string orderLineCustomerName(const db::Cursor& order, std::string_view lineRepairOrder,
                                  db::Cursor& repairOrders, std::string_view company);

// The six kinds of exception, one a box: the current orders (status
// blank) missing the repair-order number (orders other than "SO" and
// "SB"), the supplier's product number or the cost, and the same over the
// fully received orders (status "H") dated in a range.
enum class OrderException {
    CurrentRepairOrder = 1,
    CurrentProductNumber,
    CurrentCost,
    HistoryRepairOrder,
    HistoryProductNumber,
    HistoryCost,
};
// "Missing RO Number", "Missing Vendor Product No.", "Missing Product Cost".
const char* exceptionCaption(OrderException kind);
bool isHistory(OrderException kind);

struct ExceptionRequest {
    std::string company;
    ReportHeading heading;
    OrderException kind = OrderException::CurrentRepairOrder;
    Date from, to;  // the history kinds only: both included
};

// `header1` ("EXCEPTION REPORT", the company's name and address, no
// selection text) and `Exception_Report`: for every order of the company
// with the kind's status, in the order of `PO001B`, that passes the kind's
// order test, each line (by line number) missing the kind's piece, with
// the order's and the line's columns and the order-line customer name
// `po210x`; printed on PART81 (repair-order number), PART82 (product
// number) or PART83 (cost). A history order without a date is never
// taken. Cancel stops between two orders.
ReportRun part81(db::Session& session, const ExceptionRequest& request,
                 framework::RunProgress* progress = nullptr);

// --- the purchase-order register -------------------------------------------------

enum class RegisterSort { Order, Supplier, PartNumber };

struct RegisterRequest {
    std::string company;
    ReportHeading heading;
    // The order types whose boxes are on (codes of orderTypes()); all eight
    // let every type pass, blank and unknown codes too.
    std::vector<std::string> types;
    RegisterSort sort = RegisterSort::Order;
    // The look-ups' picks: a supplier code, a part number, or "EXIT" for all.
    std::string supplier = "EXIT";
    std::string partNumber = "EXIT";
};

// Whether a line is outstanding: its order is not fully received ("H")
// and the line is not, that is not (received other than 0 and nothing
// back-ordered).
bool isOutstanding(std::string_view orderStatus, long long received, long long backOrdered);

// `header1` ("PURCHASE ORDER REGISTER", the company's name and address, no
// selection text) and `PO_Register`: the outstanding lines of the
// company's open orders that pass the type test, with the order's and the
// line's columns and the order-line customer name `po210x`; in the order
// of `PO001B` (by order), of `PO001C` for one supplier or all (by
// supplier), or of `PO002B` for one part or all (by part number, then
// order), each order's lines by line number. Printed on PART57, PART57a
// (supplier) or PART57b (part number). Cancel stops between two orders
// (two lines by part number).
ReportRun part57(db::Session& session, const RegisterRequest& request,
                 framework::RunProgress* progress = nullptr);

}  // namespace torq::parts
