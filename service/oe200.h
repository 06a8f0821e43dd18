// The invoice override register of the service journal without a display:
// the selection of repair orders and invoices its panel makes (types, open
// or closed documents, R.O. dates), and the listing of the override lines
// or of the bought-in lines without a supplier (layout OE400) over it.
// Everything here only reads: tables are opened read-only, nothing is
// locked, and the rows of other users are taken as they stand.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

inline constexpr const char* kOverrideRegisterLayout = "OE400";
inline constexpr const char* kOverrideRegisterCursor = "InvoiceOverrideRegister";
inline constexpr const char* kOverrideRegisterTitle = "INVOICE OVERRIDE REGISTER";
inline constexpr const char* kNoSupplierSubtitle =
    "(List of Invoices with NO SUPPLIER for Non-Inventory Items)";

// The type boxes of the panel, in the order of its boxes Check1 to Check7.
inline constexpr int kOe200Types = 7;

// The documents the panel selects.
struct Oe200Selection {
    // Check1 "PT"/"RT", Check2 "RO" (internal ones too), Check3 "WR",
    // Check4 "WH", Check5 "CR", Check6 "DR", Check7 "IN". All seven ticked
    // means no type test at all, so a type none of them names passes too.
    std::array<bool, kOe200Types> types{true, true, true, true, true, true, true};
    // Open documents of the current tables (status blank, dates unused)
    // instead of the closed documents ("H") of the history tables whose
    // R.O. date lies from `from` to `to`, both included. An empty date is
    // the lowest date: an empty From sets no lower bound, an empty To lets
    // only documents without an R.O. date through.
    bool nonUpdated = false;
    Date from, to;
    std::string company;  // gcdealercode
};

bool anyTypeTicked(const Oe200Selection& selection);
// Whether a document of type `type` (oe146) passes the type test.
bool typeSelected(const Oe200Selection& selection, std::string_view type);

// Whether a document of type `type`, status `status` (oe147) and R.O. date
// `opened` (oe102) is selected, the company aside.
bool documentSelected(const Oe200Selection& selection, std::string_view type,
                      std::string_view status, Date opened);

// The four tables the selection reads: "oe001".."oe004" for open documents,
// "oe001h".."oe004h" otherwise. `table` is 1 to 4.
std::string oe200Table(const Oe200Selection& selection, int table);

// Calls `visit` with the cursor on each selected header, in company and
// document-number order (OE001A). Deleted rows are passed over. A table
// that cannot be opened throws its DbError to the caller.
void forEachSelectedDocument(db::Session& session, const Oe200Selection& selection,
                             const std::function<void(const db::Cursor& header)>& visit);

// The customer's name as the listings print it: first name, a blank, the
// initials and a blank when there are initials, the last name, each trimmed.
std::string customerName(const db::Cursor& header);
std::string customerName(std::string_view first, std::string_view initials, std::string_view last);

struct Oe200Heading {
    std::string dealerName;  // gcdealername
    std::string address;     // gcaddress
};

// calc_report1: leaves `header1` (rpt100 the title, rpt101 company, rpt102
// address, rpt103 the subtitle of the non-inventory list, else blank) and
// `InvoiceOverrideRegister` open in the session and returns the row count.
// With `noSupplier` false each line whose override mark is set is listed:
// of each labour line in line order first the parts lines under it, then
// the labour line itself; then the other-product lines. With `noSupplier`
// the non-inventory parts and other-product lines whose supplier code or
// vendor reference is blank are listed instead (override marks and labour
// lines play no part). A parts line under no labour line of its document
// is never reached. Rows are sorted by R.O. date, R.O. number, op code and
// part number; amounts keep their full value (the columns are wide enough
// for any stored amount).
int calc_report1(db::Session& session, const Oe200Selection& selection, const Oe200Heading& heading,
                 bool noSupplier);

// Closes `header1` and `InvoiceOverrideRegister` when open.
void closeOverrideRegister(db::Session& session);

}  // namespace torq::service
