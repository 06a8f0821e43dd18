// Wholesale invoices (screens misc/inv200 and misc/ve_srch): the deal
// records of `cu001` that share a wholesale invoice number `cu1m8`, the
// plain-paper invoice cursor `Inventory_Report` of layouts output/INV210 and
// output/INV211, the pre-printed form's cursors `topofform` and `rept` of
// the line-image layout output/PS3010 with the form's offsets from `ps001`,
// and the search by number, buyer company or VIN. Everything here reads;
// only work cursors are written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::vehicles {

// The company the invoice is printed for.
struct InvoiceCompany {
    std::string company;  // gcdealercode
    std::string name;     // gcdealername
    std::string country;  // gccountry
};

// Whether a record of `company` carries the wholesale invoice number
// `typed` (filled with blanks to 15 characters; order CU001M).
bool invoiceNumberExists(db::Session& session, const std::string& company,
                         const std::string& typed);

// The record numbers of the company's records, not deleted, whose `cu1m8`
// equals `number` (trailing blanks do not count), in order CU001M. A blank
// number has none.
std::vector<long long> invoiceRecords(db::Session& session, const std::string& company,
                                      const std::string& number);

// Of a `cu001` row: the VIN as printed (`cu1i5` when `cu101` begins with
// "S-", "V-" or "P-", else `cu101`); the buyer's name (`cu105` trimmed, or
// the first name and initial, then the last name); the amount before tax
// (the deal's charges and products less the trade-in and `cu1d3`); the tax
// (`cu1d1` + `cu1d2`).
std::string printedVin(const db::Cursor& record);
std::string buyerName(const db::Cursor& record);
Decimal amountBeforeTax(const db::Cursor& record);
Decimal vehicleTax(const db::Cursor& record);

// Creates `header1` (replacing an open one): the company name, address and
// city lines, telephone, dealer number and the two tax numbers by country.
void buildInvoiceHeader(db::Session& session, const InvoiceCompany& company);

// The plain-paper layout: "INV210" for "CAN", "INV211" for "USA", empty for
// another country (nothing is printed).
std::string plainInvoiceLayout(std::string_view country);

// Creates `Inventory_Report` (replacing an open one) with one row per
// record of the invoice, in the order read. Returns the rows added.
int buildPlainInvoice(db::Session& session, const std::string& company, const std::string& number);

// The top and left offsets of the first selected "<Wholesale Agreement>"
// form of `ps001` in order PS001A; 0 and 0 without one.
struct FormOffsets {
    int top = 0;
    int left = 0;
};
FormOffsets wholesaleFormOffsets(db::Session& session);

// The vehicle lines the pre-printed form has room for.
inline constexpr int kFormLines = 12;

// Creates `topofform` (a blank row per line of the top offset, or one row
// "{EOF}" for an offset of 0) and `rept` (its one row: every field begins
// with the left offset; the company block, blank when the paper carries it
// (`de1g8`); the invoice date, the buyer of the last record read; vehicle
// lines 1 to 12 with their totals), replacing open ones, and selects
// `topofform`. A 13th and later record changes only the date and buyer.
// `today` is the date when no record is read.
void buildFormInvoice(db::Session& session, const InvoiceCompany& company,
                      const std::string& number, Date today);

// The search of misc/ve_srch.
enum class InvoiceSearch { Number = 1, Company = 2, Vin = 3 };
struct InvoiceRow {
    std::string xinvoice, xcompany, xaddress, xstockno, xvehicle;
    std::string cu1d9;
};
// The company's records from the place of `key` (trimmed, in capitals) in
// the option's order (CU001M, CU001L, CU001A) for as long as the compared
// field in capitals begins with it; by company or VIN only those with a
// wholesale invoice number. An empty key finds nothing.
std::vector<InvoiceRow> searchInvoices(db::Session& session, const std::string& company,
                                       InvoiceSearch by, const std::string& key);
// Every record of the company with a wholesale invoice number, from the
// highest number down.
std::vector<InvoiceRow> allInvoices(db::Session& session, const std::string& company);
// Every row of `cu001`, every company and deleted rows included: the M of
// the look-up's "N of M Records".
long long customerRecordCount(db::Session& session);

}  // namespace torq::vehicles
