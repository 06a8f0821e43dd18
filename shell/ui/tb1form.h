// The insurance plan file: the plans with the dealer's commission, their premium
// rates by term and the rate table they belong to.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::shell::ui {

class tb1form : public LookupForm {
    Q_OBJECT
  public:
    explicit tb1form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

}  // namespace torq::shell::ui
