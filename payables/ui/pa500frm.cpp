// The payables invoice journal screen.
#include "payables/ui/pa500frm.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "ledger/journal_hosts.h"
#include "ledger/ui/gl100_print.h"
#include "shell/screen_registry.h"

namespace torq::payables::ui {

// Copies the connected company's globals into a plain struct of strings and hands it to the
// journal screen template, which is registered as misc/pa500 and offered on the Accounting menu
// under that same name. Without an application the struct comes back default-built. Name, address,
// country and user id are trimmed; the code, the access options and the vehicle inventory text are
// passed on exactly as the globals hold them.
PaJournalCompany paJournalCompany(const framework::ui::FormContext& context) {
    PaJournalCompany c;
    if (!context.app) return c;
    const framework::AppGlobals& g = context.app->globals();
    c.code = g.gcdealercode.toStdString();
    c.name = g.gcdealername.trimmed().toStdString();
    c.address = g.gcaddress.trimmed().toStdString();
    c.country = g.gccountry.trimmed().toStdString();
    c.userId = g.gcid.trimmed().toStdString();
    c.companyOptions = g.gccompaccessoptions.toStdString();
    c.vehicleInventory = g.gcvehicleinventory.toStdString();
    return c;
}

pa500frm::pa500frm(const framework::ui::FormContext& context, QVariant*)
    : JournalScreenOf(context, paJournalCompany(context), "misc/pa500", "pa500frm") {}

void registerPayableInvoiceJournal(framework::ui::FormRegistry& forms) {
    forms.add<pa500frm>("misc/pa500");
}

void addPayableInvoiceJournalScreen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", "Payable Invoice Journal", 0, "misc/pa500"});
}

}  // namespace torq::payables::ui
