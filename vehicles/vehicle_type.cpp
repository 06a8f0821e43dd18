// A vehicle's type word and letter.
#include "vehicles/vehicle_type.h"

#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::vehicles {

// Turns initials and odd-case type words into the stored words, in a string or in a cursor's row,
// and gives the list letter. Matching runs on an upper-cased copy, so "demo" gives "DEMO" while
// "Lease" comes back as typed.
std::string vehicleTypeWord(std::string_view text) {
    const std::string kept = utf8::trimmed(text);
    std::string upper = kept;
    utf8::toUpper(upper);
    if (upper == "N" || upper == "NEW") return "NEW";
    if (upper == "U" || upper == "USED") return "USED";
    if (upper == "D" || upper == "DEMO") return "DEMO";
    return kept;
}

std::optional<std::string> takeVehicleTypeWord(db::Cursor& row, std::string_view field) {
    if (row.eof()) return std::nullopt;
    const std::string stored = utf8::trimmed(row.text(field));
    const std::string word = vehicleTypeWord(stored);
    // Compares with the trimmed text, so blanks around a correct word cause no write.
    if (word == stored) return std::nullopt;
    row.replace(field, Value::character(word));
    return word;
}

// Compares without folding case: "U" or "used" gives a blank until vehicleTypeWord has turned it
// into "USED".
std::string vehicleTypeLetter(std::string_view type) {
    const std::string t = utf8::trimmed(type);
    if (t == "USED") return "U";
    if (t == "DEMO") return "D";
    return " ";
}

}  // namespace torq::vehicles
