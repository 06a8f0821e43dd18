// The form tb4form.
#include "shell/ui/tb4form.h"

namespace torq::shell::ui {

using framework::ui::FormContext;

tb4form::tb4form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Warranty File")) {
    touchOnFirstField(addLookup("tb401", "Company Code", "tb007", "tb701,tb702", "tb701", "tb701",
                                companyFilter("tb700")));
    addText("tb402", "Warranty");
    addEdit("tb407", "Description");
    bindTable("TB_Warranty", "tb004",
              {{"cCompanyField", "tb400"}, {"cDeleteKeyField", "tb400"}, {"nDeleteKeyChars", 5}});
}

}  // namespace torq::shell::ui
