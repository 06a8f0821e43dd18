// The customer type file: the company's customer type codes and descriptions.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::shell::ui {

class ctform : public LookupForm {
    Q_OBJECT
  public:
    explicit ctform(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

}  // namespace torq::shell::ui
