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
    // Every caller of the date and amount pickers passes only the title they
    // show (a screen's caption, or the name of the party its entry is for).
    registry.opening("calc_dt", "misc/ve500: its caption", QVariant("VEHICLE RO COSTS"));
    registry.opening("calc_frm", "misc/ar3_frm: the customer's name", QVariant("CUSTOMER"));
    registry.add<frm_InvoiceNumbers>("misc/invnum");
}

}  // namespace torq::shell::ui
