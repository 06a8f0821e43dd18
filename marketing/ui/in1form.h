// The inspection schedule file in1form: the company's service steps per make
// and model type and language (in001, environment "Service_Inspection"),
// kept on the lookup form.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::marketing::ui {

class in1form : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    explicit in1form(const framework::ui::FormContext& context, QVariant* argument = nullptr);

  protected:
    // Refuses a row without a make and model type, with months outside 1 to
    // 999, a distance below 0 or a service code that is no operation of the
    // company ("a second row for one type, language and months" is refused
    // by the unique tag IN001A as it is written).
    bool checkRow() override;
};

}  // namespace torq::marketing::ui
