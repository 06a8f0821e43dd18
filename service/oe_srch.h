// The repair-order search without a display: what each mode of `misc/oe_srch`
// lists and returns, the thirteen search keys, the date ranges, the scan of
// the open documents latest first, the customer and vehicle texts of the
// results, the header sorts, and the filter the entry screens browse by.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "service/ro_search.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

// --- modes --------------------------------------------------------------------

enum class SearchRows { Standard, WarrantyCredits, Parts };

struct SearchMode {
    std::string mode;  // the mode text as given; "OEFORM" without an argument
    std::string caption;
    SearchRows rows = SearchRows::Standard;
    bool addShown = false;
    bool appointmentsEnabled = true;
    bool partsModes = false;  // "Customer Number" heading, keys 3 5 7 8 9 13 off
};

// The mode of the screen opened with `argument`, compared whole and with
// its case; nullopt (no argument) gives "OEFORM", an unknown text the
// "Counter Sales Search" row.
SearchMode searchMode(const std::optional<std::string>& argument);

// --- keys and ranges ----------------------------------------------------------

enum class KeyHolder { Name, Vin, Ro };

struct SearchKeyInfo {
    SearchKey key;
    const char* button;   // optLast ...
    const char* caption;  // "Last Name" ...
    KeyHolder holder;
};
// The thirteen keys in the order of the key selector.
const std::vector<SearchKeyInfo>& searchKeys();
// False for keys 3, 5, 7, 8, 9 and 13 in the parts modes.
bool keyEnabled(SearchKey key, const SearchMode& mode);

const char* rangeCaption(DateRange range);       // "Today" ...
const char* rangeRegisterText(DateRange range);  // "{Today}" ...

// The rows of the header table above which "All" and DISPLAY ALL ask first.
inline constexpr long long kDisplayAllQuestionRows = 1500;
inline constexpr const char* kDisplayAllQuestion = "ARE YOU SURE YOU WANT TO DISPLAY ALL?";

// --- the search ---------------------------------------------------------------

struct SearchContext {
    std::string company;      // gcdealercode
    std::string dealerType;   // gcdealertype
    std::string location;     // gclotno: the user's vehicle location
    std::string stockPrefix;  // gcvehicleinventory
    Date today;
};

// The key, text, range, basis, advisor and DISPLAY ALL (which also drops
// the location condition) of `SearchRequestBasics`, and the warehouse.
struct SearchRequest : SearchRequestBasics {
    std::string warehouse;  // blank: every warehouse
};

// One row of the results cursor `Invoice`.
struct SearchRow : FoundDocument {
    std::string status, vehicle;
};

struct SearchOutcome {
    std::vector<SearchRow> rows;       // scan order
    long long total = 0;               // every row of the header table
    std::string text;                  // the typed text without apostrophes
    DateRange range = DateRange::All;  // "RO Number" and DISPLAY ALL switch to "All"
    std::string filter;                // the filter handed on
};

// The search: the company's open documents of the mode's rows, latest date
// first on the chosen basis (equal dates newest entry first, undated last),
// the scan ending at the first one dated before the range's start. The VIN
// keys (any range) and the last name (under "All") look their documents up
// in the header tags instead, with the same rows in the same order. Typed
// text is compared only as a value. Reads without locks; writes nothing.
SearchOutcome runSearch(db::Session& session, const SearchContext& context, const SearchMode& mode,
                        const SearchRequest& request);

// The customer text (cut to 60) and vehicle text (cut to 80) of the row
// the header cursor stands on.
std::string customerText(const db::Cursor& oe001);
std::string vehicleText(const db::Cursor& oe001, std::string_view dealerType);

// The condition the entry screens browse by: the open status, the range's
// date condition relative to the day it is applied, and the key condition
// (none for "Vendor Ref#" or a blank text), the text one quoted literal.
std::string handedOnFilter(const SearchRequest& request, const std::string& cleanText);

// Header sorts: 0 "RO Number" and 1 "Date" descending, the others ascending.
void sortRows(std::vector<SearchRow>& rows, int column);

// --- what a choice returns ----------------------------------------------------

// The letter a double-click puts in front ("" for none); `bothLetter` is the
// letter of "BOTH" ("1" while the invoice kind holds "History Invoices").
std::string choiceLetter(const SearchMode& mode, std::string_view bothLetter = "1");
// The result string for the row `recnum`: letter, the number right-aligned
// in 8, a blank and the filter; "OE300" the 8 characters alone.
std::string resultString(const SearchMode& mode, long long recnum, const std::string& filter,
                         std::string_view bothLetter = "1");
// The entry screen a double-click opens itself ("HISTORY", "OPEN", "BOTH",
// "VOID"): OEFORM for "NV", "UV", "CY", OEFORMRV for "RV", "MA"; nullopt
// otherwise. Its argument is the result string with the letter of the mode.
std::optional<std::string> choiceEntryScreen(const SearchMode& mode, std::string_view dealerType);

struct AddTarget {
    std::string screen;  // empty: no screen opens
    std::string text;    // "A0000000000" or "A-WARRANTY-"
};
AddTarget addTarget(const SearchMode& mode, std::string_view dealerType);

// The company's active service advisors (sp003 in SP003A order, without
// sp308), code and name.
std::vector<std::pair<std::string, std::string>> activeAdvisors(db::Session& session,
                                                                std::string_view company);
// The row of activeAdvisors whose code is `code` (trailing blanks ignored),
// read alone: one seek; nullopt when the company has no active advisor of
// that code.
std::optional<std::pair<std::string, std::string>> findActiveAdvisor(db::Session& session,
                                                                     std::string_view company,
                                                                     std::string_view code);
// Whether activeAdvisors holds an advisor; reads up to the first active one.
bool hasActiveAdvisors(db::Session& session, std::string_view company);

}  // namespace torq::service
