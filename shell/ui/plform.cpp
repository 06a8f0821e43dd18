// The form plform.
#include "shell/ui/plform.h"

namespace torq::shell::ui {

using framework::ui::FormContext;

plform::plform(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Price Level Codes")) {
    touchOnFirstField(addText("pl101", "Price Level Code"));
    addText("pl102", "Name");
    addValueList("pl103", "Base for Sale Price Formula");
    addSpinner("pl104", "Sales Percentage");
    addValueList("pl105", "");
    addValueList("pl106", "Override");
    addSpinner("pl107", "Max/Min Percentage");
    addValueList("pl108", "");
    bindTable("Price_Level", "pl001",
              {{"cCompanyField", "pl100"}, {"cDeleteKeyField", "pl100"}, {"nDeleteKeyChars", 5}});
}

}  // namespace torq::shell::ui
