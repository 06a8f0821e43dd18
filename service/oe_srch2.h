// The history search `misc/oe_srch2` without a display: its modes, the
// table set a year opens, the search of closed documents over that set (and,
// for the current year, last year's archive set after it), the payables
// view's test of one document, and the result text a choice returns.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "service/oe_srch.h"
#include "service/ro_generations.h"

namespace torq::db {
class Session;
}

namespace torq::service {

struct HistorySearchMode {
    std::string mode;              // the mode text; "OEFORM" without an argument
    std::string caption;           // the window caption
    std::string vinHeading;        // "VIN" or "Customer Number"
    bool partsTicked = false;      // "Parts Invoices" ticked at opening
    bool typeBoxesEnabled = true;  // the two invoice-type boxes
    bool partsKeysOff = false;     // the vehicle keys off (parts-sales modes)
};

// The mode of the screen opened with `argument`, compared exactly.
HistorySearchMode historySearchMode(const std::optional<std::string>& argument);
// False for the vehicle keys (VIN, licence, VIN-8, VIN-6, make, stock) in
// the parts-sales modes.
bool historyKeyEnabled(SearchKey key, const HistorySearchMode& mode);

// The set a year of the selector opens: the history tables for the current
// year, otherwise that year's archive set when all four of its tables
// exist. nullopt for a year with no set (also the blank entry, 0).
std::optional<Generation> historySearchSet(db::Session& session, int year, int currentYear);
// The message for a year without its archive set.
std::string missingHistoryYearMessage(int year);
inline constexpr const char* kMissingHistoryYearTitle = "Warning";

// The key, text, range, basis, advisor and DISPLAY ALL (the closed
// documents) of `SearchRequestBasics`, and the history's own choices.
struct HistorySearchRequest : SearchRequestBasics {
    bool parts = false;         // "Parts Invoices" ticked, else counter sales
    bool payablesView = false;  // "NON-POSTED NON-INVENTORY PARTS INVOICES"
};

struct HistorySearchContext {
    std::string company;
    Date today;
    int currentYear = 0;
    Generation set = Generation::history();  // the set the year selector holds
    bool currentYearChosen = true;  // the selector holds the current year: a second pass runs
};

// One row of the results.
struct HistorySearchRow : FoundDocument {
    std::string paymethod, glupdate;
    std::string histFlag;  // "H": found in last year's archive set
};

struct HistorySearchOutcome {
    std::vector<HistorySearchRow> rows;  // the first pass newest first, then the second's
    long long total = 0;                 // every row of the set's header table
    std::string text;                    // the typed text without apostrophes
    DateRange range = DateRange::All;
};

// The search of the set in `context`, then (current year, payables view
// off) last year's archive set when it exists. Typed text is only a value.
HistorySearchOutcome runHistorySearch(db::Session& session, const HistorySearchContext& context,
                                      const HistorySearchRequest& request);

// The name text of a result: first name, then the last name with the
// company name in brackets (or the company name alone), then the customer
// PO in brackets, cut to 60.
std::string historyNameText(const db::Cursor& oe001);

// Whether the payables view shows document `number` of `set`: hidden when
// it has an updated supplier-purchased line and no pending one.
bool nonpostedinvoices(db::Session& session, const Generation& set, std::string_view company,
                       std::string_view number);

// Sorts by the list's column: 0 number and 1 date descending, 2 VIN, 3 name
// and 4 payment ascending; any other column leaves the rows.
void sortHistoryRows(std::vector<HistorySearchRow>& rows, int column);

// The result of choosing `row` in `mode`: "H" or "O", the record number in
// eight, "PT" or "**", and the year of the set holding the row (15
// characters), or the record number alone in eight.
std::string historyResult(const HistorySearchMode& mode, const HistorySearchRow& row, bool parts,
                          int year);

}  // namespace torq::service
