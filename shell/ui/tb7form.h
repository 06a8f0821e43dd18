// The warranty company file: the companies that provide the warranties.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::shell::ui {

class tb7form : public LookupForm {
    Q_OBJECT
  public:
    explicit tb7form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

}  // namespace torq::shell::ui
