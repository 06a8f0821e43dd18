// The search of the sales and accounting customer look-up: the search text
// and the look-up's filters turned into the rows of its main list and of
// its trade-in list. Two families: the account search (no mode and the
// accounting modes) and the sales search (sales and quotation customers,
// salesperson restriction, period). Reads cu001, cu002, cu003 and sa001
// without locks; typed text reaches the tables only as seek values.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::customers {

// The eleven search keys, in the order of the look-up's options.
enum class SearchKey {
    Last,
    First,
    Vin,
    Licence,
    Company,
    StockNo,
    Phone,
    Vin8,
    Vin6,
    Make,
    Model
};
// The six period boxes, in their order.
enum class Period { Today, Yesterday, LastWeek, LastMonth, LastYear, All };

// One row of either list, its ten columns as the lists show them: texts cut
// at their column widths (17, 80, 60, 15, 50, 5, 1, 1, 17, 10).
struct LookupRow {
    std::string vin;          // VIN, or the customer number without one
    std::string first;        // the name text (with the company in brackets)
    std::string address;      // address line 1
    std::string stocknum;     // stock number (dealer type "MA": from the number)
    std::string vehicle;      // "15 MAKE MODEL"
    std::string salesperson;  // first salesperson
    std::string glupdate;     // "*" when the vehicle cost is posted, else " "
    std::string status1;      // the status letter when cu002.cu2h1 is set, else " "
    std::string cu1d9;        // customer number, 17 characters
    std::string srecno;       // cu001 record number, right-aligned in 10
    friend bool operator==(const LookupRow&, const LookupRow&) = default;
};

// The customers a search or "DISPLAY ALL" of either look-up reached but its
// kind filter kept out of its lists, each record once (however many steps
// reached it), by what kept it out. The special accounts, which no box
// lists, and records the salesperson restriction or box hides are not
// counted.
struct KindLeftOut {
    size_t withoutVehicle = 0;  // cu101 begins "S-" or "Q-"
    size_t parts = 0;           // "P-" customers, Parts clear (service look-up)
    size_t notParts = 0;        // every other customer, Parts alone ticked (service look-up)
    // The name text (customerName) of the first record left out.
    std::string firstName;
    size_t total() const { return withoutVehicle + parts + notParts; }
    // Counts the cu001 row on `c` under `kind` unless `counted`, which
    // holds the record numbers counted so far, has it already.
    void count(size_t KindLeftOut::*kind, const db::Cursor& c, std::set<long long>& counted);
    friend bool operator==(const KindLeftOut&, const KindLeftOut&) = default;
};

struct SearchResult {
    std::vector<LookupRow> main;   // the list `Custs`
    std::vector<LookupRow> trade;  // the list `CustsTRADE`
    // Of both lists: the account search's customers without a vehicle,
    // which the sales-customer box lists.
    KindLeftOut leftOut;
};

// Who searches, in which company, and the letter of the status column.
struct SearchContext {
    std::string company;          // gcdealercode
    std::string dealerType;       // gcdealertype
    std::string userId;           // gcid
    bool allSalespeople = false;  // permission position 72
    std::string statusLetter = "A";
    Date today = Date::today();
};

// The state of the look-up's controls that the search reads.
struct SearchRequest {
    std::string mode;  // compared exactly
    std::string text;  // the typed search text
    SearchKey key = SearchKey::Last;
    bool coBuyer = false;          // search the co-buyer and co-signer names
    bool salesCustomers = false;   // accounting modes: use the sales search
    std::optional<Period> period;  // the first ticked box; none ticked: no period
    bool lastUpdated = false;      // the period applies to cu1i7, else cu175
    std::string salesperson;       // the salesperson box, blank for all
};

// True when `mode` runs the account search: no mode, or an accounting mode
// with the sales-customer box clear.
bool isAccountSearch(const std::string& mode, bool salesCustomers);
// True for the modes whose search runs with an empty text (the sales and
// menu modes); elsewhere an empty text searches nothing.
bool searchesWithoutText(const std::string& mode);
// Every double quote of `text` replaced by a blank.
std::string withoutDoubleQuotes(std::string text);
// The search value: the text without double quotes, trimmed, upper-cased.
std::string searchValue(const std::string& text);

// The search. The caller checks searchesWithoutText for an empty text.
SearchResult searchCustomers(db::Session& session, const SearchContext& context,
                             const SearchRequest& request);
// "DISPLAY ALL": everything the mode's family lets through, ignoring the
// text, the key and the salesperson box.
SearchResult displayAllCustomers(db::Session& session, const SearchContext& context,
                                 const SearchRequest& request);
// The row of the cu001 record `recno` as the search makes it (the R.O.
// number look-up lists one customer this way).
LookupRow customerRow(db::Session& session, const SearchContext& context, long long recno);

}  // namespace torq::customers
