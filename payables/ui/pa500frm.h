// The payables invoice journal screen `misc/pa500` ("Invoice Journal" on
// the Accounting menu): the sub-ledger journal panel with its row of the
// journal screens' table and the payables host; the panel does the rest.
#pragma once

#include <QVariant>

#include "ledger/ui/journal_screen_of.h"
#include "payables/pa_journal_host.h"

namespace torq::framework::ui {
class FormRegistry;
struct FormContext;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

// The connected company of a form's context, as the journal needs it.
PaJournalCompany paJournalCompany(const framework::ui::FormContext& context);

// "Invoice Journal": Edit List, G/L Update Integration Confirmation, G/L
// Update Sheet and the history box; both year boxes; the date test, the
// lock test and the posting of the payable invoices.
class pa500frm : public ledger::ui::JournalScreenOf<PaInvoiceJournalHost> {
  public:
    pa500frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

// misc/pa500 in the form registry, and its entry on the Accounting menu.
void registerPayableInvoiceJournal(framework::ui::FormRegistry& forms);
void addPayableInvoiceJournalScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
