// The form tb6form.
#include "shell/ui/tb6form.h"

namespace torq::shell::ui {

using framework::ui::FormContext;

namespace {
const QString kPhoneMask = QStringLiteral("999-999-9999X9999");
}

tb6form::tb6form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("F&I Package Company File")) {
    touchOnFirstField(addText("tb601", "Company Code"));
    addText("tb602", "Company Name");
    addText("tb603", "Address I");
    addText("tb604", "Address II");
    addText("tb605", "City");
    addText("tb608", "Postal Code");
    addLookup("tb606", "Province", "cp002", "cp200,cp201", "cp200", "cp200");
    addValueList("tb607", "Country");
    addText("tb609", "Telephone No.")->setInputMaskText(kPhoneMask);
    addText("tb610", "Fax No.")->setInputMaskText(kPhoneMask);
    addText("tb611", "Other No.")->setInputMaskText(kPhoneMask);
    addText("tb612", "E-Mail Address");
    bindTable("TB_Package_Detail", "tb006",
              {{"cCompanyField", "tb600"}, {"cDeleteKeyField", "tb600"}, {"nDeleteKeyChars", 5}});
}

}  // namespace torq::shell::ui
