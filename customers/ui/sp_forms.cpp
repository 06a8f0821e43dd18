// The forms sp1form and sp2form.
#include "customers/ui/sp_forms.h"

namespace torq::customers::ui {

using framework::ui::FormContext;

sp1form::sp1form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Sales Manager File")) {
    touchOnFirstField(addText("sp101", "Code"));
    addText("sp102", "Name");
    addText("sp103", "Title on deal forms");
    addText("sp105", "Deal-form number");
    addText("sp114", "E-Mail");
    addCheck("sp113", "Inactive");
    bindTable("Sales_Managers", "sp001",
              {{"cCompanyField", "sp100"}, {"cDeleteKeyField", "sp100"}, {"nDeleteKeyChars", 5}});
}

sp2form::sp2form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Salesperson File")) {
    touchOnFirstField(addText("sp201", "Code"));
    addText("sp202", "Name");
    addText("sp203", "Remark");
    addText("sp223", "Deal-form number");
    addText("sp218", "E-Mail");
    // A picture file of the company's picture folder, printed on the
    // service letters where the company options say so.
    addText("sp222", "Signature Picture");
    addCheck("sp224", "Inactive");
    bindTable("Salespeople", "sp002",
              {{"cCompanyField", "sp200"}, {"cDeleteKeyField", "sp200"}, {"nDeleteKeyChars", 5}});
}

}  // namespace torq::customers::ui
