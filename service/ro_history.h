// The repair-order history of one vehicle or customer: the walk over the
// history tables and the archive sets of earlier years, the look-up's grid
// rows, its journal listing with the summary by document type, and the
// duplicate copy of a closed document through the invoice print programs.
// Reads only; every table is opened under a private alias and closed again.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "service/ro_generations.h"
#include "service/ro_taxes.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// Where a pass of the history walk reads: one generation (the history
// tables or an archive set) under the history folder prefix.
struct HistorySource {
    std::string prefix;  // the company's history folder; empty: its own database
    Generation generation = Generation::history();
    std::string table(RoTable t) const { return prefix + generation.table(t); }
    friend bool operator==(const HistorySource&, const HistorySource&) = default;
};

// A history folder prefix that names no company database with the history
// tables. The text is the message to show.
class HistoryFolderError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The sources of a walk in order: the history tables, then the archive set
// of each earlier year from `currentYear` - 1 down, ending at the first year
// whose four tables cannot all be opened (missing, held exclusively or
// damaged). The years come from the count-down alone. Throws
// HistoryFolderError when `prefix` is not blank and holds no history tables.
std::vector<HistorySource> historySources(db::Session& session, const std::string& prefix,
                                          int currentYear);

// One document found by the walk.
struct HistoryDocument {
    std::string number;  // `oe101`
    Date date;           // `oe102`
    std::string type;    // `oe146`, trimmed
    bool closed = true;  // `oe147` is "H"
    std::string comments;
    long long recno = 0;  // the header's record number in its table
    HistorySource source;
};

// The documents of a vehicle or customer over every source, newest first
// and then by number. A customer number beginning "P-" finds the documents
// by customer number in any status; otherwise a VIN finds the closed ones;
// with neither nothing is found. `searchType` "CUSTOMER" also wants the
// customer number to match, any other text the VIN alone. Values are
// compared with trailing blanks ignored; they are never part of a query.
std::vector<HistoryDocument> historyWalk(db::Session& session, std::string_view company,
                                         const std::vector<HistorySource>& sources,
                                         std::string_view customer, std::string_view vin,
                                         std::string_view searchType);

// One row of the look-up's grid.
struct HistoryGridRow {
    std::string current;  // blank for a closed document, else "*"
    Date roDate;
    std::string roType;
    std::string code;         // C(25)
    std::string description;  // cut to 60
    std::string quantity;     // right-aligned in 10, or blank
    std::string unit;
    Decimal price;  // 2 decimals
    std::string roNumber;
    std::string comments;
    HistorySource source;
};

// The grid of the documents in their order: each labour line by operation
// code followed by its parts lines (indented by four blanks), then the
// product lines. Parts of no labour line are left out; a document without
// lines gives no row. Quantities are rounded to whole numbers; a line
// without a unit shows no quantity and its extended amount as price.
std::vector<HistoryGridRow> historyGrid(db::Session& session, std::string_view company,
                                        const std::vector<HistoryDocument>& documents);

// The customer name of the look-up's title: by VIN, then by customer number
// (which wins) in the company's customers; empty when neither is on file.
std::string historyCustomerName(db::Session& session, std::string_view company,
                                std::string_view customer, std::string_view vin);

// --- the journal listing -----------------------------------------------------

// The gross-profit percentage of a price and cost: 100 x (price - cost) /
// price to one decimal; 0 when the price is not above 0 or the percentage
// is 1000 or more in size.
Decimal grossProfitPercent(const Decimal& price, const Decimal& cost);

struct HistoryListingRequest {
    std::string company;
    std::string customerName;  // the look-up's title
    std::string customerVin;   // "{VIN: " + VIN + "}"
    std::string dealerName, address;
    std::optional<Date> from, to;  // empty: no bound
    RoTaxCompany tax;
};

// The cursor names of the listing.
inline constexpr const char* kListingHeader = "header1";
inline constexpr const char* kListingDetail = "detail1";
inline constexpr const char* kListingSummary = "summary1";
inline constexpr const char* kListingLayout = "OE700";

// The summary's 72 column names, in order.
const std::vector<std::string>& listingSummaryColumns();

// Builds `header1`, `detail1` and `summary1` for the documents of the grid
// whose R.O. date lies in From..To, read again from each source, oldest
// first; leaves `detail1` selected at its first row. False (and the cursors
// closed) when nothing is listed: no grid rows, no document in the range,
// or From after To.
bool prepareHistoryListing(db::Session& session, const std::vector<HistorySource>& sources,
                           const std::vector<HistoryGridRow>& grid,
                           const HistoryListingRequest& request);
void closeHistoryListing(db::Session& session);

// --- the duplicate copy ------------------------------------------------------

// The 15-character reference of a header row for the print programs: "H",
// the record number right-aligned in eight, two blanks, then four blanks
// (the history tables) or the archive's year.
std::string reprintFilter(long long recno, const Generation& generation);

// What chooses and feeds the copy's print.
struct ReprintSettings {
    std::string company;
    std::string dealerType;
    bool draftForms = false;  // `de1l4` of the first `de001` row
    bool option61 = false;    // position 61 of the company options
    RoTaxCompany tax;
};
// The settings of a company: `de1l4` read from `de001`, option 61 from
// `companyOptions`.
ReprintSettings reprintSettings(db::Session& session, std::string company,
                                std::string dealerType, std::string_view companyOptions,
                                RoTaxCompany tax);

// Shows a layout over the selected print cursor; the caller's previewer.
using ReprintPreview = std::function<void(const std::string& layout, const std::string& alias)>;

// Where the copy's document is: its header table (the history tables by
// default) and, for the history look-up, the filter text built by the caller
// together with the history mark.
struct ReprintSource {
    HistorySource source;
    std::string filter;        // empty: built from the header found
    bool historyMark = false;  // the history look-up passes "H"
};

// The duplicate copy of a repair-order document and of a parts invoice. The
// header is found by company and number in the source's header table, the
// print program prepares the cursors, and the layout is previewed when
// there is something to print (`invoiceLayout` for repair orders, `OE200`
// for parts invoices). The print cursors are closed in every case. Returns
// the layout previewed, or empty.
std::string invoice_reprint(db::Session& session, const ReprintSettings& settings,
                            std::string_view number, const ReprintSource& where,
                            const ReprintPreview& preview);
std::string parts_invoice_reprint(db::Session& session, const ReprintSettings& settings,
                                  std::string_view number, const ReprintSource& where,
                                  const ReprintPreview& preview);
// The reprint screen's choice: the type of the company's document in the
// source's header table picks the routine ("PT" and "RT" the parts copy).
std::string reprint(db::Session& session, const ReprintSettings& settings,
                    std::string_view number, const ReprintSource& where,
                    const ReprintPreview& preview);

inline constexpr const char* kPartsInvoiceLayout = "OE200";

// The copy of the document a history search answer names ("H", the record
// number in eight, "PT" or "**", then the year of its set: blank or the
// current year for the history tables, an earlier year for its archive set).
// Any other answer, or a year that names no archive, prints nothing. Returns
// the layout previewed, or empty.
std::string reprintSearchAnswer(db::Session& session, const ReprintSettings& settings,
                                std::string_view answer, int currentYear,
                                const ReprintPreview& preview);

// --- the reprint list --------------------------------------------------------

struct ReprintListRow {
    std::string number;
    Date date;
    std::string vin, firstName, lastName;
};
enum class ReprintListKey { Number, LastName };
// The company's closed documents of the history table for the reprint
// screen. By number (highest first): those at or above the typed number,
// trimmed and zero-filled on the left to seven; by last name (in name
// order): those whose last name begins with the trimmed text in any case.
// An empty text lists every closed document. The text is only a value.
std::vector<ReprintListRow> reprintList(db::Session& session, std::string_view company,
                                        ReprintListKey key, std::string_view text,
                                        const HistorySource& source = {});

}  // namespace torq::service
