// progs/cu200a without its output: the sales and F&I gross reports' rows.
// The company's deal records of a period (cu001 with cu002 and cu003), each
// with its gross figures, its people and its texts, selected by the report
// type or the listings of the 33 values, into the detail cursor `results`
// (124 columns) of the caller's session in the report's order, with
// `resultsX` beside it where a layout needs it: the copy of `results` by
// sort value for type 4, the one-row summary of the gross by payment method
// listing. Reads only, without locks; the run goes in units, each of which
// reports its progress and may be told to stop.
#pragma once

#include <string>
#include <vector>

#include "customers/sales_report_parameters.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}
namespace torq::framework {
class RunProgress;
}

namespace torq::customers {

inline constexpr const char* kGrossResults = "results";
inline constexpr const char* kGrossSelected = "resultsX";
// The columns of `results`, and those its CSV copy leaves out.
inline constexpr int kGrossColumns = 124;
extern const std::vector<std::string> kGrossMemoColumns;  // cu177, description

// What a run needs of the company and the signed-in user.
struct SalesReportCompany {
    std::string company;           // gcdealercode
    std::string dealerName;        // gcdealername
    std::string address;           // gcaddress
    std::string dealerType;        // gcdealertype
    std::string options;           // gccompaccessoptions
    std::string country;           // gccountry
    std::string vehicleInventory;  // gcvehicleinventory: the vehicle tables' prefix
    std::string userId;            // gcid
    Date today;
};

// A layout due and the cursor it prints.
struct GrossLayout {
    std::string layout;  // "CU200i", in output/
    std::string cursor;  // kGrossResults or kGrossSelected

    friend bool operator==(const GrossLayout&, const GrossLayout&) = default;
};

// The layouts of a run in the order they are produced: each listing flag
// that is on (21 to 25), else the report type's. None for a report type
// outside the table.
std::vector<GrossLayout> grossReportLayouts(const SalesReportParameters& p);

struct GrossReportResult {
    long long rows = 0;                // rows of `results`
    std::vector<GrossLayout> layouts;  // due; none when `results` is empty
    bool stopped = false;              // cancelled: no cursor is left open
    bool knownType = true;             // a report type of the table
};

// Builds the cursors. An empty selection (a start after the end among
// them) leaves `results` empty and nothing due. The cursors stay open until
// close_gross_report. `progress` (may be null) hears of the companion
// records read (four units), then of the deals read (the rows of cu001
// passed, of all its rows); a Cancel stops the run at its next unit.
GrossReportResult cu200a(db::Session& session, const SalesReportParameters& p,
                         const SalesReportCompany& company,
                         framework::RunProgress* progress = nullptr);

// Closes the run's cursors, those open.
void close_gross_report(db::Session& session);

// The note column cu177 of a row: a note of more than ten lines (laid out
// at 50 characters a line) is cut to its first ten lines joined by single
// blanks, followed by " ...."; a shorter one is kept whole.
// Why a run printed nothing, for its status line: "no delivered deal with
// a delivery date from 01/01/2027 to 01/31/2027 matches the choices;
// nothing was printed." (the states the report takes, and its period).
// `dates` are the session's date settings (the text is written with the century).
std::string noDealSelected(const SalesReportParameters& p, ValueSettings dates);

std::string dealNoteText(const std::string& note);

}  // namespace torq::customers
