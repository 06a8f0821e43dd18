// The holiday file: the company's closed days per country.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::shell::ui {

class dtform : public LookupForm {
    Q_OBJECT
  public:
    explicit dtform(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;
};

}  // namespace torq::shell::ui
