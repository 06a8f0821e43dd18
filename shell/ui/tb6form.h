// The F&I package company file: the companies that provide the packages.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::shell::ui {

class tb6form : public LookupForm {
    Q_OBJECT
  public:
    explicit tb6form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

}  // namespace torq::shell::ui
