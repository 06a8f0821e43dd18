// The form dtform.
#include "shell/ui/dtform.h"

#include "shell/lookup_lists.h"

namespace torq::shell::ui {

using namespace framework::ui;

// Builds a lookup form over the Holidays table; the constructor declares the fields and the table
// binding, and Init fills the country list, which needs a session.
dtform::dtform(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Holiday File")) {
    touchOnFirstField(addCombo("dt101", "Country", {}));
    addDate("dt102", "Date of Holiday");
    addText("dt103", "Description");
    bindTable("Holidays", "dt001",
              {{"cDefaultTag", "DT001A"},
               {"cCompanyField", "dt100"},
               {"cDeleteKeyField", "dt100"},
               {"nDeleteKeyChars", 5}});
}

bool dtform::Init() {
    if (!session()) return false;
    auto* country = qobject_cast<ccombobox*>(control("dt101"));
    // The rows go in before LookupForm::Init runs, so the base starts with a filled list.
    country->setRows(countryRows(*session()));
    country->setColumnCount(2);
    return LookupForm::Init();
}

}  // namespace torq::shell::ui
