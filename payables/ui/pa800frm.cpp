// The payment journal screen.
#include "payables/ui/pa800frm.h"

#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "ledger/journal_hosts.h"
#include "ledger/ui/gl100_print.h"
#include "payables/ui/pa500frm.h"
#include "shell/screen_registry.h"

namespace torq::payables::ui {

// Supplies the shared journal screen with the payables company, its form key and its name; all
// behaviour comes from that base.
pa800frm::pa800frm(const framework::ui::FormContext& context, QVariant*)
    : JournalScreenOf(context, paJournalCompany(context), "misc/pa800", "pa800frm") {}

void registerPaymentJournal(framework::ui::FormRegistry& forms) {
    forms.add<pa800frm>("misc/pa800");
}

// The entry opens the form by the key registered above, so both strings must change together.
void addPaymentJournalScreen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", "Payment Journal", 0, "misc/pa800"});
}

}  // namespace torq::payables::ui
