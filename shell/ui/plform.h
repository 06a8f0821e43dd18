// The parts price level codes of the company.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::shell::ui {

class plform : public LookupForm {
    Q_OBJECT
  public:
    explicit plform(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

}  // namespace torq::shell::ui
