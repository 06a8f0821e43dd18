// The form tb1form.
#include "shell/ui/tb1form.h"

#include "shell/lookup_tables.h"

namespace torq::shell::ui {

using framework::ui::FormContext;

tb1form::tb1form(const FormContext& context, QVariant*)
    : LookupForm(context, QStringLiteral("Insurance Plan File")) {
    touchOnFirstField(addLookup("tb101", "Company Code", "tb008", "tb801,tb802", "tb801", "tb801",
                                companyFilter("tb800")));
    addText("tb102", "Insurance");
    addText("tb103", "Commission %");
    addText("tb104", "");
    addEdit("tb105", "Description");
    for (int months = 1; months <= 84; months += 6)
        addText(QString::fromStdString(*rateBracketField(months)),
                QStringLiteral("Rate %1-%2 months").arg(months).arg(months + 5));
    addText("tb190", "Rate Table");
    bindTable("TB_Insurance", "tb001",
              {{"cCompanyField", "tb100"}, {"cDeleteKeyField", "tb100"}, {"nDeleteKeyChars", 5}});
}

}  // namespace torq::shell::ui
