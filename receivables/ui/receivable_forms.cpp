// Registration of the receivable screens.
#include "receivables/ui/receivable_forms.h"

#include "framework/ui/form_registry.h"
#include "receivables/ui/ar1_frm.h"
#include "receivables/ui/ar3a_frm.h"
#include "receivables/ui/ar3b_frm.h"

namespace torq::receivables::ui {

void registerReceivableForms(framework::ui::FormRegistry& registry) {
    registry.add<frm_ar3a>("misc/ar3a_frm");
    registry.add<frm_ar3b>("misc/ar3b_frm");
    registerInquiryForm(registry);
}

}  // namespace torq::receivables::ui
