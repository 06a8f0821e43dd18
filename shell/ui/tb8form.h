// The insurance company file: the insurers with their rate table name.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::shell::ui {

class tb8form : public LookupForm {
    Q_OBJECT
  public:
    explicit tb8form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

}  // namespace torq::shell::ui
