// The search engine the repair-order search and the history search share:
// the conditions their keys put on a header table, the documents whose
// lines carry a vendor reference, the customer text of a result and the
// keys the parts modes turn off. Each works on the tables of the generation
// it is given (the open documents, the history tables or a year's archive
// set), so one search differs from the other only by what it reads.
#pragma once

#include <set>
#include <string>
#include <string_view>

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

namespace ro_search {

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
