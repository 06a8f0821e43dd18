// The invoice register panel: the journal panel with the register's host.
#include "service/ui/oe100frm.h"

#include <QGridLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "ledger/journal_hosts.h"
#include "ledger/ui/gl100_print.h"
#include "service/ui/op_frm.h"
#include "shell/screen_registry.h"

namespace torq::service::ui {

// Without an application object only the current year is filled, from today's date, and the other
// fields keep their defaults. With one, the values come from its globals.
RoJournalCompany journalCompany(const framework::ui::FormContext& context) {
    if (!context.app) {
        RoJournalCompany c;
        c.currentYear = Date::today().year();
        return c;
    }
    return roJournalCompanyOf(context.app->globals());
}

// The preview lambda keeps its own copy of the context, because the host calls it long after the
// constructor's reference may have gone.
detail::RoJournalHolder::RoJournalHolder(const framework::ui::FormContext& context)
    : journalHost(
          journalCompany(context),
          [context](db::Session& session, const std::string& layout, const std::string& alias) {
              ledger::ui::previewListing(context, session, layout, alias);
          }) {}

// RoJournalHolder has to stay the first base in the class declaration. C++ builds bases in that
// order, and the panel is handed journalHost, which must exist by then.
frm_oe100::frm_oe100(const framework::ui::FormContext& context, QVariant*)
    : RoJournalHolder(context),
      gl_update_panel(context, ledger::journalHost("misc/oe100"), journalHost) {
    setObjectName("frm_oe100");
    // The history box has no caption of its own: a label beside it says
    // what it lists.
    if (auto* history = findChild<framework::ui::ccheckbox*>("chkHistory")) {
        history->setText("History: closed invoices, updated or not");
        history->setToolTip("List the closed invoices of the dates whether updated or not");
    }
}

// The panel is registered under two keys, its path and its class name, so a caller may open it by
// either.
void registerRoJournalForms(framework::ui::FormRegistry& forms) {
    forms.add<frm_oe100>("misc/oe100");
    forms.add<frm_oe100>("frm_oe100");
    registerOpFrmForm(forms);
}

// The last value of each entry is the form key, so "misc/oe100" here has to match the key given in
// registerRoJournalForms.
void addRoJournalScreens(shell::ScreenRegistry& screens) {
    screens.add({"Service", "Invoice Register", 0, "misc/oe100"});
    screens.add({"Service", "Labour Operation Codes", 0, "misc/op_frm"});
}

}  // namespace torq::service::ui
