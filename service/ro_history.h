// The repair-order history of one vehicle or customer: the walk over the
// history tables and the archive sets of earlier years, the look-up's grid
// rows, and its journal listing with the summary by document type. Reads
// only; every table is opened under a private alias and closed again.
#pragma once

#include <array>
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

}  // namespace torq::service
