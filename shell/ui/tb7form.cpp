// The form tb7form.
#include "shell/ui/tb7form.h"

namespace torq::shell::ui {

using framework::ui::FormContext;

namespace {
const QString kPhoneMask = QStringLiteral("999-999-9999X9999");
}

tb7form::tb7form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Warranty Company File")) {
    touchOnFirstField(addText("tb701", "Company Code"));
    addText("tb702", "Company Name");
    addText("tb703", "Address I");
    addText("tb704", "Address II");
    addText("tb705", "City");
    addText("tb708", "Postal Code");
    addLookup("tb706", "Province", "cp002", "cp200,cp201", "cp200", "cp200");
    addValueList("tb707", "Country");
    addText("tb709", "Telephone No.")->setInputMaskText(kPhoneMask);
    addText("tb710", "Fax No.")->setInputMaskText(kPhoneMask);
    addText("tb711", "Other No.")->setInputMaskText(kPhoneMask);
    addText("tb712", "E-Mail Address");
    bindTable("TB_Warranty_Detail", "tb007",
              {{"cCompanyField", "tb700"}, {"cDeleteKeyField", "tb700"}, {"nDeleteKeyChars", 5}});
}

}  // namespace torq::shell::ui
