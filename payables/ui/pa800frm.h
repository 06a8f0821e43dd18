// The payment journal screen `misc/pa800` ("Payment Journal" on the
// Accounting menu): the sub-ledger journal panel with its row of the
// journal screens' table and the payment journal's host.
#pragma once

#include <QVariant>

#include "ledger/ui/journal_screen_of.h"
#include "payables/payment_journal_host.h"

namespace torq::framework::ui {
class FormRegistry;
struct FormContext;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

// "Payment Journal": the G/L Update Sheet box, both year boxes, the date
// test, the lock test and the posting of the waiting payments.
class pa800frm : public ledger::ui::JournalScreenOf<PaymentJournalHost> {
  public:
    pa800frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);
};

// misc/pa800 in the form registry, and its entry on the Accounting menu.
void registerPaymentJournal(framework::ui::FormRegistry& forms);
void addPaymentJournalScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
