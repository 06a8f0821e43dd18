// The invoice register panel `frm_oe100` (misc/oe100): the journal panel over
// its "Invoice Register" row with the eight type boxes, the closing dates,
// "Non-Updated Invoices", the history box, the update sheet and its summary
// form, and after the register the posting box `Check8` with the period.
// Its host prints the register, builds the sheet and runs clear_journal.
#pragma once

#include <QVariant>

#include "ledger/ui/gl_update_panel.h"
#include "service/ro_journal.h"

namespace torq::framework::ui {
class FormRegistry;
}
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::service::ui {

// The connected company of a form's context, as the journal needs it.
RoJournalCompany journalCompany(const framework::ui::FormContext& context);

namespace detail {
// Made before the panel that uses it.
struct RoJournalHolder {
    explicit RoJournalHolder(const framework::ui::FormContext& context);
    RoJournalHost journalHost;
};
}  // namespace detail

class frm_oe100 : private detail::RoJournalHolder, public ledger::ui::gl_update_panel {
  public:
    frm_oe100(const framework::ui::FormContext& context, QVariant* argument = nullptr);
    RoJournalHost& host() { return journalHost; }
};

void registerRoJournalForms(framework::ui::FormRegistry& forms);
void addRoJournalScreens(shell::ScreenRegistry& screens);

}  // namespace torq::service::ui
