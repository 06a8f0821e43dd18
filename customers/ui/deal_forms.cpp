// The deal sub-forms, the lender file and the quick quote with its pickers
// and lease breakdown, and the quick quote from stock, in the form registry.
#include "customers/ui/co_signer_frm.h"
#include "customers/ui/cu_finance_frm.h"
#include "customers/ui/cu_insurance_frm.h"
#include "customers/ui/deal_subform.h"
#include "customers/ui/sa100.h"
#include "customers/ui/sa300.h"
#include "customers/ui/sa300p.h"
#include "customers/ui/sa301.h"
#include "customers/ui/sa310.h"
#include "customers/ui/sp_forms.h"
#include "customers/ui/tax_information_frm.h"
#include "customers/ui/tb2form.h"
#include "framework/ui/form_registry.h"
#include "shell/screen_registry.h"

namespace torq::customers::ui {

// Binds the deal forms' registry names to their classes and lists six of them in the main menu.
// The two functions meet only through the name texts: a menu entry finds its form by the name
// registered for it, so a name changed in one place must change in the other, which the compiler
// cannot check.
void registerDealForms(framework::ui::FormRegistry& forms) {
    forms.add<cu_insurance_frm>("misc/cu100");
    forms.add<cu_finance_frm>("misc/cu200");
    forms.add<co_buyer_form>("misc/cu600");
    forms.add<co_signer_form>("misc/cu601");
    forms.add<tax_information_gst>("misc/cu615");
    forms.add<tax_information_single>("misc/cu620");
    forms.add<tax_information_items>("misc/cu621");
    forms.add<tb2form>("tb2form");
    forms.add<sp1form>("sp1form");
    forms.add<sp2form>("sp2form");
    // The menu's "misc/sa100" is not among the names added directly here.
    registerSa100Form(forms);
    forms.add<sa3form>("misc/sa300");
    forms.add<sa301form>("misc/sa301");
    forms.add<SA310>("misc/sa310");
    forms.add<SA300P>("SA300P");
    forms.add<SA300W>("SA300W");
    // As the quick quote's option and warranty lines open their pickers.
    forms.opening("SA300P", "misc/sa300: OPTIONS", QVariant(QString("OPTIONS")));
    // The argument text is passed as written, in mixed case here but in capitals for the options.
    forms.opening("SA300W", "misc/sa300: Warranty", QVariant(QString("Warranty")));
    // These lists also name forms that this function does not add itself, such as cu_srch and
    // misc/ve300.
    forms.opens("misc/sa300", {"SA300P", "SA300W", "cu_srch", "misc/sa310"});
    forms.opens("misc/sa301", {"misc/ve300", "misc/VE300RV", "SA300P", "SA300W", "misc/sa310"});
}

void registerDealScreens(shell::ScreenRegistry& screens) {
    // Filled by position: group, caption, a 0, then the form name; no argument is given.
    screens.add({"Maintenance", "Finance Companies", 0, "tb2form"});
    screens.add({"Maintenance", "Sales Managers", 0, "sp1form"});
    screens.add({"Maintenance", "Salespeople", 0, "sp2form"});
    screens.add({"Maintenance", "Assign Salesperson", 0, "misc/sa100"});
    screens.add({"Sales", "Quick Quote", 0, "misc/sa300"});
    screens.add({"Sales", "Quick Quote from Stock", 0, "misc/sa301"});
}

}  // namespace torq::customers::ui
