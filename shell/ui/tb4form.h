// The warranty file: the warranties a deal names, with the text each prints
// on the deal forms.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::shell::ui {

class tb4form : public LookupForm {
    Q_OBJECT
  public:
    explicit tb4form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

}  // namespace torq::shell::ui
