// The register selection of the repair-order journal (the type boxes, the
// history and non-updated boxes, the closing dates), the table family it
// reads and the reading of the selected documents with their lines: shared
// by the journal's sheet and posting and by the invoice register.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "service/ro_distribution.h"
#include "service/ro_generations.h"

namespace torq::db {
class Session;
}

namespace torq::service {

// The connected company as the journal needs it.
struct RoJournalCompany {
    std::string code;     // gcdealercode
    std::string name;     // gcdealername
    std::string address;  // gcaddress
    std::string country;  // gccountry
    std::string province;
    std::string options;  // gccompaccessoptions
    std::string userId;   // gcid
    std::string dealerType;
    std::string vehicleInventory;  // gcvehicleinventory
    int currentYear = 0;           // the calendar year of today
};

// The eight type boxes of the panel, in the order of its row of the
// journal screens' table: "Repair Order", "Repair Order {Internal}",
// "Warranty", "Wholesale Order", "Credit Memo", "Debit Memo", "Internal
// Sale", "Parts Invoice".
inline constexpr int kRoTypeBoxCount = 8;

// The register selection: the type boxes (empty: all eight ticked), the
// history box, "Non-Updated Invoices" and the closing dates.
struct RoSelection {
    std::vector<bool> types;
    bool history = false;
    bool nonUpdated = false;
    Date from, to;

    bool rangeGiven() const { return !from.isEmpty() || !to.isEmpty(); }
    bool allTypes() const;
    bool noType() const;
    // The document passes the ticked boxes; with none ticked, `noneMeansAll`.
    bool typePasses(const std::string& type, const std::string& mark, bool noneMeansAll) const;
};

// What a pass over the headers takes.
enum class SelectionUse {
    Register,  // the register: the history listing, the non-updated listing, else closed unposted
    Sheet,     // the update sheet: like the register without the history listing
    Posting,   // the posting: closed, unposted, of the range and ticked types
};
bool selected(const RoSelection& selection, SelectionUse use, const RoDocument& document);

// The family of tables a pass reads: the current tables for "Non-Updated
// Invoices", else the one-year reader's generation for the From date's
// calendar year (the history tables for the current year and for an empty
// From; an earlier year's archive set, or the history tables without one).
Generation journalFamily(db::Session& session, const RoSelection& selection, int currentYear);

// The headers of `generation` in document-number order from the company's
// first row, until the first row whose record number is beyond `bound` (0:
// the table's row count now; kNoRows: none); those `take` accepts, with
// their lines when asked. Deleted rows and other companies' rows are not
// seen.
inline constexpr long long kNoRows = -1;
std::vector<RoDocument> readDocuments(db::Session& session, const Generation& generation,
                                      const std::string& company, long long bound,
                                      const std::function<bool(const RoDocument&)>& take,
                                      bool withLines = true);

// The company's operation codes, each table read in one pass.
OperationCodes readOperationCodes(db::Session& session, const std::string& company);

// The panel's selection as the journal reads it.
RoSelection selectionOf(const std::vector<bool>& types, bool history, bool nonUpdated, Date from,
                        Date to);

// Shows a layout over header1 and a detail cursor; the screen passes its
// previewer, a test its recorder.
using RoPreview = std::function<void(db::Session& session, const std::string& layout,
                                     const std::string& detailAlias)>;

}  // namespace torq::service
