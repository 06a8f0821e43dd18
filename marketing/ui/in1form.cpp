// The form in1form.
#include "marketing/ui/in1form.h"

#include "platform/db/cursor.h"

namespace torq::marketing::ui {

using framework::ui::FormContext;

in1form::in1form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Service Inspection Schedule File")) {
    touchOnFirstField(addText("in101", "Make and Model Type"));
    addCombo("in102", "Language",
             {{"", "Any other language"},
              {"EN", "English"},
              {"FR", "French"},
              {"SP", "Spanish"},
              {"IT", "Italian"},
              {"PT", "Portuguese"}});
    addText("in103", "Months after Delivery");
    addText("in104", "Distance (0: none)");
    for (int n = 1; n <= 16; ++n)
        addText(QStringLiteral("in%1").arg(104 + n), QStringLiteral("Service %1").arg(n));
    bindTable("Service_Inspection", "in001",
              {{"cDefaultTag", "IN001A"},
               {"cCompanyField", "in100"},
               {"cDeleteKeyField", "in100"},
               {"nDeleteKeyChars", 5}});
}

bool in1form::checkRow() {
    const db::Cursor* c = row();
    if (!c) return true;
    if (c->text("in101").empty())
        return refuse("in101", QStringLiteral("The make and model type is required."));
    const long long months = c->integer("in103");
    if (months < 1 || months > 999)
        return refuse("in103", QStringLiteral("Months after delivery must be from 1 to 999."));
    if (c->integer("in104") < 0)
        return refuse("in104", QStringLiteral("The distance cannot be below 0."));
    return true;
}

}  // namespace torq::marketing::ui
