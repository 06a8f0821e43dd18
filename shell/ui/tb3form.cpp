// The form tb3form.
#include "shell/ui/tb3form.h"

namespace torq::shell::ui {

using framework::ui::FormContext;

tb3form::tb3form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("F&I Package File")) {
    touchOnFirstField(addLookup("tb301", "Company Code", "tb006", "tb601,tb602", "tb601", "tb601",
                                companyFilter("tb600")));
    addText("tb302", "Package Code");
    addText("tb303", "Term (Yrs)");
    addCheck("tb304", "Lifetime");
    addText("tb305", "Amount");
    addText("tb306", "Cost");
    addEdit("tb307", "Description");
    bindTable("TB_Package", "tb003",
              {{"cCompanyField", "tb300"}, {"cDeleteKeyField", "tb300"}, {"nDeleteKeyChars", 5}});
}

}  // namespace torq::shell::ui
