// The payments-by-date screen.
#include "payables/ui/pa400frm.h"

#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "ledger/journal_hosts.h"
#include "ledger/ui/gl100_print.h"
#include "payables/ui/pa500frm.h"
#include "shell/screen_registry.h"

namespace torq::payables::ui {

// Ties the shared journal screen to the payments-by-date host for the company paJournalCompany
// gives, and registers it under the key that its menu entry opens.
pa400frm::pa400frm(const framework::ui::FormContext& context, QVariant*)
    : JournalScreenOf(context, paJournalCompany(context), "misc/pa400", "pa400frm") {}

// Ignores the posting result: the count is the host's last removal, so it is meaningful only after
// one has run.
QString pa400frm::postedNote(const ledger::JournalPostingResult&) const {
    return QString::fromStdString(removedApplicationsText(host().lastRemoved()));
}

void registerPaymentsByDate(framework::ui::FormRegistry& forms) {
    forms.add<pa400frm>("misc/pa400");
}

void addPaymentsByDateScreen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", "Payments by Date", 0, "misc/pa400"});
}

}  // namespace torq::payables::ui
