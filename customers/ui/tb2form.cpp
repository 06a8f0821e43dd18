// The form tb2form.
#include "customers/ui/tb2form.h"

namespace torq::customers::ui {

using framework::ui::FormContext;

// Adds the entry boxes of the lender file in display order and then binds them to the table
// TB_Finance; LookupForm supplies the rest of the behaviour.
tb2form::tb2form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Finance Company File")) {
    // The first box added is also the one given to touchOnFirstField.
    touchOnFirstField(addText("tb201", "Bank"));
    addText("tb202", "Transit No.");
    addText("tb203", "Address I");
    addText("tb204", "Address II");
    addText("tb205", "City");
    addText("tb206", "Province");
    addText("tb207", "Country");
    addText("tb208", "Postal Code");
    addText("tb209", "Telephone No.");
    addText("tb210", "Fax No.");
    addText("tb211", "E-Mail");
    addText("tb212", "Contact");
    addText("tb213", "Reserve %");
    addText("tb214", "Fixed Reserve");
    addText("tb215", "Vendor Fee");
    // Called after the boxes exist; tb200 is both the company field and the delete key field.
    bindTable("TB_Finance", "tb002",
              {{"cCompanyField", "tb200"}, {"cDeleteKeyField", "tb200"}, {"nDeleteKeyChars", 5}});
}

}  // namespace torq::customers::ui
