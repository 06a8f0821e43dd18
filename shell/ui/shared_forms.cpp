// Registration of the shell's shared forms.
#include "shell/ui/shared_forms.h"

#include "framework/ui/form_registry.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/calc_frm.h"
#include "shell/ui/invnum.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::shell::ui {

void registerSharedForms(framework::ui::FormRegistry& registry) {
    registry.add<MESSAGEBOXHALVEX>("MESSAGEBOXHALVEX");
    registry.add<calc_dt>("calc_dt");
    registry.add<calc_frm>("calc_frm");
    registry.add<frm_InvoiceNumbers>("misc/invnum");
}

}  // namespace torq::shell::ui
