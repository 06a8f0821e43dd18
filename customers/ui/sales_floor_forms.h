// The maintenance forms of the sales floor's two tables that only the
// activity and productivity reports read: the customer sources (as001,
// "Customer Sources") and the ups each salesperson logged by day (sp006,
// "Logged Ups"), both on the Maintenance page.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::customers::ui {

// as1form: one source text a line, the list of every company of the
// database.
class as1form : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    explicit as1form(const framework::ui::FormContext& context, QVariant* argument = nullptr);

  protected:
    // A source needs its text.
    bool checkRow() override;
};

// sp6form: the company's logged ups: salesperson code (blank for the ups
// of no salesperson), date and number.
class sp6form : public shell::ui::LookupForm {
    Q_OBJECT
  public:
    explicit sp6form(const framework::ui::FormContext& context, QVariant* argument = nullptr);

  protected:
    // A date is needed, the number of ups is not negative, and a code names
    // a salesperson of the company.
    bool checkRow() override;
};

void registerSalesFloorForms(framework::ui::FormRegistry& forms);
void registerSalesFloorScreens(shell::ScreenRegistry& screens);

}  // namespace torq::customers::ui
