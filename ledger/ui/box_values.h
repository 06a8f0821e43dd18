// What a screen's text box holds, read as a value: the ledger screens read
// their amount and date boxes the framework's one way.
#pragma once

#include "framework/ui/box_values.h"

namespace torq::ledger::ui {

using framework::ui::boxDate;
using framework::ui::boxDecimal;

}  // namespace torq::ledger::ui
