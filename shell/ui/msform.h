// The message file: dated messages by language, renewed by the month-end.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::shell::ui {

class msform : public LookupForm {
    Q_OBJECT
  public:
    explicit msform(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    // 0 saved or nothing changed; -3 refused (the active control's value,
    // or an empty message text: the bell, no message, the row stays as
    // typed); -6 an error the business object reported. Leaving a changed
    // row saves through it too.
    int save(bool tlAllRows = false, bool tlForce = false) override;
};

}  // namespace torq::shell::ui
