// The company's people who earn commissions: the sales manager file
// (sp001) and the salesperson file (sp002), each a look-up family form,
// with the inactive flag that keeps a person off the commission choices
// and the e-mail address the commission report goes to.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::customers::ui {

class sp1form : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    explicit sp1form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

class sp2form : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    explicit sp2form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

}  // namespace torq::customers::ui
