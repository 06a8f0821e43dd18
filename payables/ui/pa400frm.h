// Payments by date `misc/pa400` ("Payments by Date" on the main menu): the
// sub-ledger journal panel with its row of the journal screens' table and
// the payments-by-date host; the panel does the rest.
#pragma once

#include <QVariant>

#include "ledger/ui/journal_screen_of.h"
#include "payables/payments_by_date.h"

namespace torq::framework::ui {
class FormRegistry;
struct FormContext;
}  // namespace torq::framework::ui

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::payables::ui {

class pa400frm : public ledger::ui::JournalScreenOf<PaymentsByDateHost> {
  public:
    pa400frm(const framework::ui::FormContext& context, QVariant* argument = nullptr);

  protected:
    // How many applications the removal took, instead of a posting's words.
    QString postedNote(const ledger::JournalPostingResult& posted) const override;
};

// misc/pa400 in the form registry, and its entry on the main menu.
void registerPaymentsByDate(framework::ui::FormRegistry& forms);
void addPaymentsByDateScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
