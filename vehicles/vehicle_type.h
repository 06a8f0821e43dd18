// A vehicle's type as the stock file and the deal keep it: "NEW", "USED" or
// "DEMO" (ve124, cu179), and the one letter the vehicle lists show of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torq::db {
class Cursor;
}

namespace torq::vehicles {

// The type a typed or stored text stands for: "N", "U" and "D" (any case)
// are the initials of "NEW", "USED" and "DEMO" and give the word, as do the
// words themselves; any other text is kept, trimmed, as typed.
std::string vehicleTypeWord(std::string_view text);

// Puts the word of the type in `field` of the cursor's row in place of an
// initial (or another case); the word when it changed the field, else
// nothing.
std::optional<std::string> takeVehicleTypeWord(db::Cursor& row, std::string_view field);

// The lists' letter of a type: "U" for "USED", "D" for "DEMO", " " for
// "NEW" and anything else (blanks around the type do not count).
std::string vehicleTypeLetter(std::string_view type);

}  // namespace torq::vehicles
