// The quick quote from a vehicle in stock (misc/sa301): which vehicle picker
// the dealer type opens, the picker's answer, the vehicle's equipment text
// of the print (getoptions) and the company lines of its print cursor.
// Headless; reads nothing but the rows it is handed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace torq::db {
class Cursor;
}

namespace torq::customers {

// The vehicle picker of dealer type `gcdealertype` (trailing blanks
// ignored): "misc/ve300" for "NV", "UV" and "CY", "misc/VE300RV" for "RV"
// and "MA"; empty for any other type, which picks no vehicle.
std::string stockQuotePicker(std::string_view dealerType);

// The vehicle a picker handed back: an empty text is none; otherwise the
// first character "H" names the history table ve001h (anything else the
// stock table ve001) and the 15 characters from the second on are ve100.
struct PickedVehicle {
    bool history = false;
    std::string id;  // ve100, 15 characters padded with blanks
};
std::optional<PickedVehicle> readVehiclePick(std::string_view result);

// The coded attributes of a stock row, in the order they print: fuel ve129,
// steering ve130, steering column ve131, drive ve132, transmission ve133,
// induction ve134, doors ve135, wheels ve136, seat material ve137.
inline constexpr std::array<const char*, 9> kAttributeFields = {
    "ve129", "ve130", "ve131", "ve132", "ve133", "ve134", "ve135", "ve136", "ve137"};
using AttributeCodes = std::array<long long, 9>;

// The equipment text of header1: the first 17 options fitted by the flags
// `ve141` (positions 1 to 28, "1" = fitted, past the end = not fitted) in
// option1, the later ones and then one line for each attribute whose code
// has a text in option2. A carriage return (character 13) stands between
// entries; a column's first entry has none before it.
struct EquipmentText {
    std::string option1, option2;
};
EquipmentText getoptions(std::string_view ve141, const AttributeCodes& codes);
// The same over the current row of a ve001 or ve001h cursor.
EquipmentText getoptions(const db::Cursor& vehicle);

// The company lines of the stock quote's tmpResults, from the current de001
// row: rpt101 the name de101, rpt102 city de104 +
// ", " + province de105, rpt103 "Tel: " de108 + "   Fax: " de111, each part
// without trailing blanks, cut to 45, 45 and 60 characters.
struct StockQuoteCompany {
    std::string rpt101, rpt102, rpt103;
};
StockQuoteCompany stockQuoteCompany(const db::Cursor& de001);

}  // namespace torq::customers
