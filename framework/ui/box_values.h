// What a screen's text box holds, read as a value: the one way every
// screen reads its amount and date boxes. A box that holds nothing, or a
// value of another type than asked for, reads as the empty value.
#pragma once

#include "platform/value/value.h"

namespace torq::framework::ui {

class ctextbox;

// The number a box holds; zero with `zeroScale` decimals when it holds
// none (a screen that writes the zero out gives the scale it shows).
Decimal boxDecimal(const ctextbox* box, int zeroScale = 0);
// The date in a date box; the empty date for an empty box.
Date boxDate(const ctextbox* box);

}  // namespace torq::framework::ui
