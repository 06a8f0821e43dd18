// What a screen's text box holds, read as a value.
#include "ledger/ui/box_values.h"

#include <optional>

#include "framework/ui/ccontrls.h"

namespace torq::ledger::ui {

using framework::ui::ctextbox;

Decimal boxDecimal(const ctextbox* box) {
    const std::optional<Value> v = box->value();
    return v && v->isNumber() ? v->asDecimal() : Decimal();
}

Date boxDate(const ctextbox* box) {
    const std::optional<Value> v = box->value();
    return v && v->type() == Type::Date ? v->asDate() : Date();
}

}  // namespace torq::ledger::ui
