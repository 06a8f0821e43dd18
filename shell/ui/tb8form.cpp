// The form tb8form.
#include "shell/ui/tb8form.h"

namespace torq::shell::ui {

using framework::ui::FormContext;

tb8form::tb8form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Insurance Company File")) {
    touchOnFirstField(addText("tb801", "Company Code"));
    addText("tb802", "Company Name");
    addText("tb803", "Address I");
    addText("tb804", "Address II");
    addText("tb805", "City");
    addLookup("tb806", "Province", "cp002", "cp200,cp201", "cp200", "cp200");
    addValueList("tb807", "Country");
    addText("tb808", "Postal Code");
    addText("tb809", "Telephone No.");
    addText("tb810", "Fax No.");
    addText("tb811", "Other No.");
    addText("tb812", "E-Mail Address");
    addText("tb813", "Rate Table");
    bindTable("TB_Insurance_Detail", "tb008",
              {{"cCompanyField", "tb800"}, {"cDeleteKeyField", "tb800"}, {"nDeleteKeyChars", 5}});
}

}  // namespace torq::shell::ui
