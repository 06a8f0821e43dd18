// The control makers: each box is typed before its first value is shown.
#include "framework/ui/control_makers.h"

namespace torq::framework::ui {

ctextbox* characterBox(QWidget* parent, const char* name, int width) {
    auto* box = named(new ctextbox(parent), name);
    box->setValueType(Type::Character, width);
    return box;
}

ctextbox* amountBox(QWidget* parent, const char* name, int width) {
    auto* box = named(new ctextbox(parent), name);
    box->setValueType(Type::Numeric, width, 2);
    box->setValue(Value::numeric(Decimal()));
    return box;
}

ctextbox* dateBox(QWidget* parent, const char* name) {
    auto* box = named(new ctextbox(parent), name);
    box->setValueType(Type::Date);
    box->setCentury(true);
    return box;
}

}  // namespace torq::framework::ui
