// What both customer look-ups take from a cu001 row in the same way: the
// name and vehicle texts of their lists, the tag and stored value each of
// the eleven keys walks, and the 21 values of the detail panel.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "customers/customer_search.h"

namespace torq::db {
class Cursor;
}

namespace torq::customers {

// First name, initial and last name, each trimmed, joined by single blanks,
// empty ones skipped; when all three are empty, the trimmed company name;
// otherwise, with a company name, the name followed by " [company]".
std::string customerName(const db::Cursor& c);
// The same from the values of cu102, cu103, cu104 and cu105.
std::string customerName(std::string_view first, std::string_view initial, std::string_view last,
                         std::string_view company);

// With a model year other than 0 the year in its four digits and a blank
// (two digits would leave 1920 and 2020 alike), then the trimmed make, a
// blank and the trimmed model: "2015 FORD F-150".
std::string vehicleText(const db::Cursor& c);

// Characters `from` (0-based) to `from + length` of `field` padded to its
// width.
std::string fieldStretch(const db::Cursor& c, const char* field, size_t from, size_t length);

// The tag a key walks (company code first) and the value of the row it
// compares with the search value.
struct KeyWalk {
    const char* tag;
    std::function<std::string(const db::Cursor&)> stored;
};
KeyWalk keyWalk(SearchKey key);

// True for the customer numbers of the special accounts "[C.I.A.]",
// "[C.O.D.]", "[INTERNAL]" and "[OTHER]", compared as whole values.
bool isSpecialAccount(std::string_view number);

// `text` cut at `width` characters.
std::string cutAt(std::string text, size_t width);

// The detail panel of the record on `c`, lblSTATUS01 to lblSTATUS21:
// company, name, address lines, city, province, postal code, three phone
// numbers, e-mail, language, stock number, vehicle, payment method,
// payment, terms, rate, manager and the two salespeople. A telephone that
// is its empty mask (dashes only) is shown empty.
std::array<std::string, 21> detailValues(const db::Cursor& c);

}  // namespace torq::customers
