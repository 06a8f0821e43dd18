// Number boxes that refuse a value outside its range as the user leaves
// them (an odometer below zero, a rate over 100 %, a month outside 1 to 12),
// with a message at the box that quotes what was typed.
#pragma once

#include <QString>
#include <optional>

#include "platform/value/value.h"

namespace torq::framework::ui {

class ctextbox;

// The lowest and highest a typed number may be; either may be open.
struct ValueRange {
    std::optional<Decimal> lowest;
    std::optional<Decimal> highest;
};
ValueRange percentRange();      // a rate: 0 to 100
ValueRange odometerRange();     // a mileage or odometer reading: 0 and up
ValueRange fiscalMonthRange();  // a fiscal month: 1 to 12

// Why `value`, typed as `typed`, is refused by `range`; empty when it lies
// within it.
QString rangeRefusal(const Decimal& value, const ValueRange& range, const QString& typed);

// Makes `box` refuse, as it is left, a number outside `range`, after any
// check it has already. The box's value is left as typed; nothing is written
// while the focus stays in it.
void refuseOutside(ctextbox& box, const ValueRange& range);

}  // namespace torq::framework::ui
