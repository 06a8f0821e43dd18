// One supplier's transaction print-out (misc/pa2_frm): its header, its open
// items with running balances and its ageing as of today, its paid-off
// invoices with the cheques that paid them, and every line of the supplier
// within a date range with the deal customer and warranty contract of
// vehicle lines. Reads only, without locks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ledger/ageing.h"
#include "ledger/printout_period.h"
#include "payables/ap_by_invoice.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payables {

// The supplier header (rpt200 ... rpt206); each a single blank while the
// supplier is not on file.
struct PrintoutSupplier {
    std::string code = " ", name = " ";
    std::string address1 = " ", address2 = " ", address3 = " ";
    std::string telephone = " ", fax = " ";
    friend bool operator==(const PrintoutSupplier&, const PrintoutSupplier&) = default;
};

// The header of the company's supplier `code`: the trimmed name, line 1
// and 2 the trimmed address fields, line 3 "city, province  postal";
// blank lines moved up (ledger::shiftAddressLines).
PrintoutSupplier printoutSupplier(db::Session& session, const std::string& company,
                                  const std::string& code);

// Where the print-out looks a stock number up: the company's vehicle
// stock, under the vehicle-inventory prefix.
struct PrintoutPlace {
    std::string company;
    std::string vehicleInventory;  // gcvehicleinventory
};

// One row of `CURRENT` or `HistoryPA`.
struct PrintoutLine {
    std::string invoice;  // on an invoice's first row only
    std::string transtype;
    Date transdate, paymentdate;
    std::string discount, transmemo, amount, currencycd;
    std::string remarks;   // C(60)
    std::string transkey;  // the invoice's reference (15), control number (7), line (3)
    Decimal balance;
    friend bool operator==(const PrintoutLine&, const PrintoutLine&) = default;
};

struct SupplierCurrent {
    std::vector<PrintoutLine> rows;
    // Every open invoice of the supplier aged on the day given, all four
    // buckets counted.
    ledger::AgedAmounts ageing;
};

// The supplier's open lines in key order; a document line starts its
// invoice's running balance at its own amount, every other line adds to
// it. Remarks: "#" + the cheque number and a blank when there is one, the
// remarks, then " VIN:" + the VIN when the reference is a vehicle's stock
// number; cut at 60.
SupplierCurrent supplierCurrent(db::Session& session, const PrintoutPlace& place,
                                const std::string& supplier, Date today);

// The supplier's paid-off invoices in key order: the first row of each
// with the cheque numbers of its later payments in front of its remarks
// (the last payment first), then its "C/N" rows, or every later row with
// `completeList`, each with a balance of 0.00.
std::vector<PrintoutLine> supplierHistory(db::Session& session, const PrintoutPlace& place,
                                          const std::string& supplier, bool completeList);

// The rows dated within the period (each row by its own date), ordered by
// `transkey` with `byTranskey`, else kept in key order.
std::vector<PrintoutLine> printoutRows(const std::vector<PrintoutLine>& rows,
                                       const ledger::HistoryPeriod& period, bool byTranskey);

// The print-out's page header (`header1`).
struct SupplierPrintoutHeader {
    std::string title, dealerName, address, period;
    PrintoutSupplier supplier;
};

// `header1`, `ageing` (one row with `ageing`, none without) and the rows
// cursor `alias` ("CURRENT_RPT" or "HISTORY_RPT") for the layout `pa100`;
// each closed first when open.
void buildSupplierPrintoutCursors(db::Session& session, const SupplierPrintoutHeader& header,
                                  const std::optional<ledger::AgedAmounts>& ageing,
                                  const std::vector<PrintoutLine>& rows, const std::string& alias);

// --- the transaction listing ----------------------------------------------

// One row of the supplier's transaction listing.
struct SupplierTransaction : PayableReportRow {
    Date contractdate1, contractdate2;  // the deal's contract dates with its contract number
    friend bool operator==(const SupplierTransaction&, const SupplierTransaction&) = default;
};

// The deal customer's name: the trimmed company name when first name,
// initial and last name are all blank; else "first initial" trimmed, a
// blank, the trimmed last name, and " [company]" when there is one.
std::string dealCustomerName(const std::string& first, const std::string& initial,
                             const std::string& last, const std::string& companyName);

// The supplier's open lines, then its history lines, dated from `start` to
// `end` (either empty: no bound on that side), in `order`. Each shows the
// supplier text (empty for a supplier not on file), the name of the deal
// whose stock number is the line's reference, and that deal's contract
// when the remarks name one of its warranty products.
std::vector<SupplierTransaction> supplierTransactions(db::Session& session,
                                                      const std::string& company,
                                                      const std::string& supplier, Date start,
                                                      Date end, PayableTransactionOrder order);

// `header1` (rpt100 ... rpt103) and `INVOICE_RPT` for the layout `pa220`
// or a spreadsheet, each closed first when open.
void buildSupplierTransactionCursors(db::Session& session, const SupplierPrintoutHeader& header,
                                     const std::vector<SupplierTransaction>& rows);

}  // namespace torq::payables
