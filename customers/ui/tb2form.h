// The lender file: the banks and finance companies that finance the
// company's deals, with their reserve settings and vendor fee.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::customers::ui {

class tb2form : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    explicit tb2form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

}  // namespace torq::customers::ui
