// What a screen's text box holds, read as a value: the pieces every ledger
// screen reads its amount and date boxes with.
#pragma once

#include "platform/value/value.h"

namespace torq::framework::ui {
class ctextbox;
}

namespace torq::ledger::ui {

// The number a box holds; zero when it holds none.
Decimal boxDecimal(const framework::ui::ctextbox* box);
// The date in a date box; the empty date for an empty box.
Date boxDate(const framework::ui::ctextbox* box);

}  // namespace torq::ledger::ui
