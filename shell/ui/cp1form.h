// The city, province and postal code file: the directory shared by every
// company, with a search that always covers the whole directory.
#pragma once

#include "shell/ui/lookup_form.h"

namespace torq::shell::ui {

class cp1form : public LookupForm {
    Q_OBJECT
  public:
    explicit cp1form(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    bool Init() override;

    // The search: the filter in force is removed first, then the search
    // form (cSearchForm, opened by DoForm with the caption "<caption> -
    // Search") answers a condition over cp001's fields, or nothing. A match
    // becomes the filter, the form moves to its first row and a notice
    // tells "<n> Records Found"; no match shows "No records match the
    // specified criteria." and the row that was current stays.
    void search();
};

}  // namespace torq::shell::ui
