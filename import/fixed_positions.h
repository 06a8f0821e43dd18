// The start and end positions of a fixed-length layout as the screen holds
// them: the overlap test `checkrangeok` and the position check run on
// leaving a box, which blanks a refused value and fills in the other half of
// a range from the field's proposed length.
#pragma once

#include <array>

#include "import/vehicle_fields.h"

namespace torq::import {

// The highest position a typed value may name.
inline constexpr int kLastPosition = 254;

// For logical field n (index n - 1): its start and end; 0 = blank.
struct Positions {
    std::array<int, kFieldCount> start{};
    std::array<int, kFieldCount> end{};
};

// Whether value `v` of field `n` (whose boxes hold their new values) keeps
// clear of every other field: 0 always does; a start after its end, a
// complete range holding another field's start or end, or a value inside
// another field's complete range does not.
bool checkrangeok(const Positions& positions, int n, int v);

// What the check did to the boxes of the field.
struct PositionCheck {
    bool refocus = false;       // the box left was blanked: the focus goes back
    bool startChanged = false;  // the start box was written (blanked or filled)
    bool endChanged = false;    // the end box was written
};

// The check on leaving the start box (`endBox` false) or end box of field
// `n`, which now holds `v` (already in `positions`): a value above 254 or
// one the overlap test refuses is blanked; a start whose end is blank gets
// the end start + length - 1, an end whose start is blank the start end -
// length + 1 (at least 1); a filled-in half the overlap test refuses is
// blanked again.
PositionCheck checkPosition(Positions& positions, int n, bool endBox, int v);

// The first field (in field order) with exactly one of its positions set,
// or 0 when every field has both or neither.
int halfRange(const Positions& positions);

}  // namespace torq::import
