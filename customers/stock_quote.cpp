// The stock quote's picker choice, the picker's answer, the equipment text
// and the company lines of its print.
#include "customers/stock_quote.h"

#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

// Every function here works from its arguments alone and keeps nothing between calls. The cursor
// overload of getoptions gathers nine codes and the flag string, then hands them to the string
// overload, which builds both columns through addLine. Both tables are read by position: a flag's
// index in ve141 picks from kOptions, and a code less one picks from a row of kAttributes.
// Reordering either table would therefore print the wrong equipment without any error.
constexpr char kBreak = '\r';

// The standard options, by their position in ve141.
constexpr std::array<const char*, 28> kOptions = {"Cassette",         "AM/FM",
                                                  "CD Player",        "Passenger AirBag",
                                                  "Driver AirBag",    "Side AirBag",
                                                  "Power Windows",    "Power Mirror",
                                                  "Power Locks",      "Power Seats",
                                                  "Memory Seats",     "Heated Seats",
                                                  "Air Conditioning", "Rear Air Conditioning",
                                                  "Cruise Control",   "Traction Control",
                                                  "ABS Brakes",       "Navigation",
                                                  "Remote Entry",     "Sunroof",
                                                  "Luggage Rack",     "Spoiler",
                                                  "Fog Lights",       "Running Board",
                                                  "Bedliner",         "Rear Sliding Window",
                                                  "Barn Doors",       "Extra Cab"};

// The line of each attribute code, by code 1 to 5; null where the code
// adds no line (gas, steel wheels, vinyl and cloth seats).
constexpr std::array<std::array<const char*, 5>, 9> kAttributes = {{
    {nullptr, "Diesel", "Natural Gas", "Propane", "Electric"},
    {"Power Steering", "Manual Steering"},
    {"Telescoping Steering", "Tilt Steering"},
    {"FWD", "RWD", "AWD", "4WD"},
    {"Automatic", "Manual (4 Speed)", "Manual (5 Speed)", "Manual (6 Speed)", "Semi-Automatic"},
    {"Turbo", "SuperCharged"},
    {"2 Door", "3 Door", "4 Door", "5 Door"},
    {nullptr, "Chrome Wheels", "Alloy Wheels"},
    {nullptr, "Leather Seats"},
}};

// The break goes in front of a later entry, so a column never ends with one.
void addLine(std::string& column, const char* line) {
    if (!column.empty()) column += kBreak;
    column += line;
}

// Returns a string of its own, so a caller may pass a temporary such as the joined texts in
// stockQuoteCompany.
std::string cut(const std::string& text, size_t width) {
    return std::string(utf8::leftChars(text, width));
}

}  // namespace

std::string stockQuotePicker(std::string_view dealerType) {
    const std::string_view type = utf8::trimRight(dealerType);
    if (type == "NV" || type == "UV" || type == "CY") return "misc/ve300";
    if (type == "RV" || type == "MA") return "misc/VE300RV";
    return {};
}

// The empty test must come first, since front() needs a character. A lone "H" still counts as a
// pick, with an id of 15 blanks; "HAB12" gives the history table and "AB12" followed by 11 blanks.
std::optional<PickedVehicle> readVehiclePick(std::string_view result) {
    if (result.empty()) return std::nullopt;
    PickedVehicle v;
    v.history = result.front() == 'H';
    v.id = utf8::padRight(std::string(utf8::leftChars(result.substr(1), 15)), 15);
    return v;
}

EquipmentText getoptions(std::string_view ve141, const AttributeCodes& codes) {
    EquipmentText t;
    int present = 0;
    for (size_t p = 0; p < kOptions.size(); ++p) {
        if (p >= ve141.size() || ve141[p] != '1') continue;
        // The count is of fitted options, not positions: with all 28 flags set, option1 ends at
        // "ABS Brakes" and option2 starts at "Navigation".
        addLine(++present <= 17 ? t.option1 : t.option2, kOptions[p]);
    }
    for (size_t a = 0; a < kAttributes.size(); ++a) {
        const long long code = codes[a];
        // Keeps the index within the five entries. Shorter rows are filled up with null, so
        // steering code 4 adds no line.
        if (code < 1 || code > 5) continue;
        if (const char* line = kAttributes[a][size_t(code - 1)]) addLine(t.option2, line);
    }
    return t;
}

EquipmentText getoptions(const db::Cursor& vehicle) {
    AttributeCodes codes{};
    // The field order must match the rows of kAttributes, as the index is their sole link.
    for (size_t a = 0; a < kAttributeFields.size(); ++a)
        codes[a] = vehicle.integer(kAttributeFields[a]);
    return getoptions(vehicle.text("ve141"), codes);
}

StockQuoteCompany stockQuoteCompany(const db::Cursor& de001) {
    StockQuoteCompany c;
    const auto field = [&](const char* name) { return de001.text(name); };
    c.rpt101 = cut(field("de101"), 45);
    // The cut comes after the joining, so a long city pushes the province off the end.
    c.rpt102 = cut(field("de104") + ", " + field("de105"), 45);
    c.rpt103 = cut("Tel: " + field("de108") + "   Fax: " + field("de111"), 60);
    return c;
}

}  // namespace torq::customers
