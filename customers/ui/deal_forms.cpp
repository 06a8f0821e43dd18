// The deal sub-forms and the lender file in the form registry.
#include "customers/ui/co_signer_frm.h"
#include "customers/ui/cu_finance_frm.h"
#include "customers/ui/cu_insurance_frm.h"
#include "customers/ui/deal_subform.h"
#include "customers/ui/tax_information_frm.h"
#include "customers/ui/tb2form.h"
#include "framework/ui/form_registry.h"
#include "shell/screen_registry.h"

namespace torq::customers::ui {

void registerDealForms(framework::ui::FormRegistry& forms) {
    forms.add<cu_insurance_frm>("misc/cu100");
    forms.add<cu_finance_frm>("misc/cu200");
    forms.add<co_buyer_form>("misc/cu600");
    forms.add<co_signer_form>("misc/cu601");
    forms.add<tax_information_gst>("misc/cu615");
    forms.add<tax_information_single>("misc/cu620");
    forms.add<tax_information_items>("misc/cu621");
    forms.add<tb2form>("tb2form");
}

void registerDealScreens(shell::ScreenRegistry& screens) {
    screens.add({"Maintenance", "Finance Companies", 0, "tb2form"});
}

}  // namespace torq::customers::ui
