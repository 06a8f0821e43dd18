// The search engine the repair-order search and the history search share:
// the request as both prepare it, the conditions their keys put on a header
// table, the documents whose lines carry a vendor reference, the columns and
// sorts of a result and the keys the parts modes turn off. Each works on the tables of the
// generation it is given (the open documents, the history tables or a year's archive set), so one
// search differs from the other only by what it reads.
#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "service/ro_generations.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

enum class SearchKey {
    LastName = 1,
    FirstName,
    Vin,
    RoNumber,
    License,
    CompanyName,
    Vin8,
    Vin6,
    Make,
    Telephone,
    CustomerPo,
    VendorRef,
    StockNo
};

enum class DateRange { Today = 1, Yesterday, ThisWeek, LastWeek, ThisMonth, LastMonth, All };

// The first date the range takes on `today` (the empty date for "All").
Date rangeStart(DateRange range, Date today);

// What both searches are asked: the key and its text, the range on the
// open or the closed date, the advisor and DISPLAY ALL.
struct SearchRequestBasics {
    SearchKey key = SearchKey::RoNumber;
    std::string text;  // as typed
    DateRange range = DateRange::All;
    bool closedBasis = false;  // "RO Date {Closed}": oe132 instead of oe102
    std::string advisor;       // blank: none chosen
    bool displayAll = false;   // DISPLAY ALL: no key and no date condition
};

// The columns every result row of both searches reads from its header.
struct FoundDocument {
    std::string ro;
    Date date;
    std::string vin;  // the customer number for "PT" and "RT"
    std::string first, type;
    long long recnum = 0;
};

namespace ro_search {

// The rows the counter sales and the parts invoices are, by invoice type.
inline constexpr const char* kPartsRows = "(oe146 == \"PT\" OR oe146 == \"RT\")";
inline constexpr const char* kCounterRows = "NOT (oe146 == \"PT\") AND NOT (oe146 == \"RT\")";

// A request as both searches read it, made once before the reading.
struct Prepared {
    std::string text;  // the typed text without apostrophes
    DateRange range = DateRange::All;
    std::string t;                   // the compared text; empty under DISPLAY ALL
    std::string condition;           // what every row passes, the parts joined by AND
    std::string company;             // padded to five
    std::string dateField;           // "oe132" on the closed basis, else "oe102"
    const char* dateTag = "OE001G";  // the date tag of the basis
    Date start;                      // the range's first date
    Date today;
    bool ranged = false;       // a range other than "All"
    bool byReference = false;  // "Vendor Ref#" with a text
    bool byNumber = false;     // "RO Number" with a text (always under "All")

    // A walk on the basis date ends at the first document before the start.
    bool beforeStart(Date d) const { return d < start; }
    // "Today" passes over documents dated after today.
    bool afterToday(Date d) const { return range == DateRange::Today && d > today; }
};

// Normalises `request` in place and prepares it: `rows` open the condition,
// followed by the key's condition, the warehouse (blank: any; "Main" also
// takes the blank one) and the advisor (the documents without one too).
Prepared prepare(SearchRequestBasics& request, std::vector<std::string> rows,
                 std::string_view warehouse, std::string_view company, Date today);

// The R.O. number a typed text names: shorter texts padded to seven with
// leading zeros.
std::string numberKey(const std::string& t);

// The columns of `row` read from the header the cursor stands on.
void readFound(FoundDocument& row, const db::Cursor& header);

// Sorts stably by the member `key`, descending or ascending.
template <class Row, class Key>
void sortBy(std::vector<Row>& rows, Key key, bool descending) {
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return descending ? std::invoke(key, b) < std::invoke(key, a)
                          : std::invoke(key, a) < std::invoke(key, b);
    });
}
// The sorts of the columns both result lists begin with: 0 the number and
// 1 the date descending, 2 the VIN and 3 the name ascending. False for
// any other column, which is the caller's.
template <class Row>
bool sortFoundColumn(std::vector<Row>& rows, int column) {
    switch (column) {
        case 0:
            sortBy(rows, &FoundDocument::ro, true);
            return true;
        case 1:
            sortBy(rows, &FoundDocument::date, true);
            return true;
        case 2:
            sortBy(rows, &FoundDocument::vin, false);
            return true;
        case 3:
            sortBy(rows, &FoundDocument::first, false);
            return true;
        default:
            return false;
    }
}

// The typed request as both searches take it, changed in place: DISPLAY
// ALL drops the text and the range, "RO Number" looks at every date, and
// apostrophes are dropped from the text.
void normaliseRequest(SearchKey key, bool displayAll, std::string& text, DateRange& range);

// A text as one literal of the expression language; texts reaching here
// hold no apostrophe, so one quote character is always free.
std::string literal(std::string_view s);
// The text in upper case, character by character.
std::string upper(std::string s);
// The typed text as a key compares it: trimmed and in upper case.
std::string comparedText(std::string_view typed);
// "PT" and "RT", the parts invoices.
bool isPartsType(std::string_view type);

// The key's condition over a header table with the compared text `t`
// (trimmed, upper case, no apostrophes); empty for a blank text and for
// "Vendor Ref#", whose references are in the line tables.
std::string keyCondition(SearchKey key, const std::string& t);

// The numbers of the company's documents of `set` with a line whose vendor
// reference, trimmed and upper-cased, is `t`; read under `alias`.
std::set<std::string> documentsWithReference(db::Session& session, const Generation& set,
                                             std::string_view company, const std::string& t,
                                             const std::string& alias);

// The customer text of the header the cursor stands on: first name, then
// the last name with the company name in brackets (or the company name
// alone), then the customer PO in brackets, cut to 60 characters.
std::string customerText(const db::Cursor& header);

// The vehicle keys (VIN, licence, VIN-8, VIN-6, make, stock number), which
// the parts modes of both searches turn off.
bool isVehicleKey(SearchKey key);

}  // namespace ro_search
}  // namespace torq::service
