// The invoice and receipt journal screens.
#include "receivables/ui/ar_journal_screens.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/form_context.h"
#include "ledger/journal_hosts.h"
#include "ledger/ui/gl100_print.h"

namespace torq::receivables::ui {

ArJournalCompany journalCompany(const framework::ui::FormContext& context) {
    ArJournalCompany c;
    if (!context.app) return c;
    const framework::AppGlobals& g = context.app->globals();
    c.code = g.gcdealercode.toStdString();
    c.name = g.gcdealername.trimmed().toStdString();
    c.address = g.gcaddress.trimmed().toStdString();
    c.country = g.gccountry.trimmed().toStdString();
    c.userId = g.gcid.trimmed().toStdString();
    c.dealerType = g.gcdealertype.toStdString();
    c.companyOptions = g.gccompaccessoptions.toStdString();
    c.vehicleInventory = g.gcvehicleinventory.toStdString();
    c.interCompanyPrefix = g.gcintercompanyap.trimmed().toStdString();
    return c;
}

ListingPreview journalPreview(const framework::ui::FormContext& context) {
    return [context](db::Session& session, const std::string& layout, const std::string& alias) {
        ledger::ui::previewListing(context, session, layout, alias);
    };
}

ar500frm::ar500frm(const framework::ui::FormContext& context, QVariant*)
    : JournalHostHolder(context),
      gl_update_panel(context, ledger::journalHost("misc/ar500"), journalHost) {
    setObjectName("ar500frm");
}

ar300frm::ar300frm(const framework::ui::FormContext& context, QVariant*)
    : JournalHostHolder(context),
      gl_update_panel(context, ledger::journalHost("misc/ar300"), journalHost) {
    setObjectName("ar300frm");
}

}  // namespace torq::receivables::ui
