// The form ctform.
#include "shell/ui/ctform.h"

namespace torq::shell::ui {

using framework::ui::FormContext;

// Sets up a form over ct001 with a code and a description box, using ct100 both as the company
// field and as the delete key field.
ctform::ctform(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Customer Type File")) {
    touchOnFirstField(addText("ct101", "Code"));
    addText("ct102", "Description");
    bindTable("Customer_Type", "ct001",
              {{"cDefaultTag", "CT001A"},
               {"cCompanyField", "ct100"},
               {"cDeleteKeyField", "ct100"},
               {"nDeleteKeyChars", 5}});
}

}  // namespace torq::shell::ui
