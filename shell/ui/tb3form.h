// The F&I package file: the packages sold with a vehicle.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::shell::ui {

class tb3form : public LookupForm {
    Q_OBJECT
  public:
    explicit tb3form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

}  // namespace torq::shell::ui
