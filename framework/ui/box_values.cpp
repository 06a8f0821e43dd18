// What a screen's text box holds, read as a value.
#include "framework/ui/box_values.h"

#include <optional>

#include "framework/ui/ccontrls.h"

namespace torq::framework::ui {

Decimal boxDecimal(const ctextbox* box, int zeroScale) {
    const std::optional<Value> v = box->value();
    return v && v->isNumber() ? v->asDecimal() : Decimal::fromScaled(0, zeroScale);
}

Date boxDate(const ctextbox* box) {
    const std::optional<Value> v = box->value();
    return v && v->type() == Type::Date ? v->asDate() : Date();
}

}  // namespace torq::framework::ui
