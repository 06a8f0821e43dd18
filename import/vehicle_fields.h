// The thirty logical vehicle fields that every vehicle file layout maps (a
// caption and a hint per screen, the target field in ve001, the kind of
// value, the length the fixed-length screen proposes and the export's
// header), and the checked conversion of a text found in a file into the
// value of its target.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "import/staging.h"
#include "platform/db/catalogue.h"
#include "platform/value/value.h"

namespace torq::import {

enum class FieldKind { Number, Date, Text };

struct VehicleField {
    int number;              // 1 to 30: the entry box Text<n> and layout field io<102+n>
    const char* caption;     // the screens' label
    const char* hint;        // shown over the caption on the import screens
    const char* exportHint;  // the same on the export screen
    const char* target;      // the field of ve001 an import writes
    FieldKind kind;
    int length;          // proposed by the fixed-length screen
    const char* header;  // the export's header text
};

inline constexpr int kFieldCount = 30;
inline constexpr int kVinField = 7;
inline constexpr int kCostField = 13;
// The width of the VIN, the key of every match.
inline constexpr int kVinWidth = 17;

// The fields in number order.
const std::array<VehicleField, kFieldCount>& vehicleFields();
// Field `number` (1 to 30); std::out_of_range otherwise.
const VehicleField& vehicleField(int number);

// The declaration of field `number`'s target in ve001 (from the catalogue
// entry `ve001`); its width and decimals bound what an import may write.
// A memo target (the description) takes the field's length as its width.
db::FieldDecl targetDecl(const db::TableDecl& ve001, int number);

// A text found in a file for a logical field, converted into the value of
// its target, or the reason it is bad input:
// - numbers: empty (after trimming) is 0; otherwise the whole trimmed text
//   must be a number (a sign, digits, one point) that fits the target;
// - dates: as fileDate reads them;
// - texts: the text as found, which without its trailing blanks must fit
//   the target's width (in characters). `trim` (fixed-length slices) first
//   takes the padding blanks from both ends of every kind.
struct Converted {
    Value value;
    std::string problem;  // empty when the text is good
    bool ok() const { return problem.empty(); }
};
Converted convertFileValue(const VehicleField& field, const db::FieldDecl& target,
                           std::string_view text, bool trim);

// The VIN of a line: its text without blanks at either end, cut to 17
// characters, in upper case.
std::string normalisedVin(std::string_view text);

}  // namespace torq::import
