// mk3form "Marketing List File": the company's addressees of the
// advertising letters (mk003), one row each, kept by hand.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::marketing::ui {

class mk3form : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    explicit mk3form(const framework::ui::FormContext& context, QVariant* argument = nullptr);

  protected:
    // Refuses a row without a last name or a company name.
    bool checkRow() override;
};

}  // namespace torq::marketing::ui
