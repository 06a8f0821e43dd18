// The item previews in the report previewer.
#include "ledger/ui/reconcile_previews.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/form_context.h"
#include "ledger/ui/gl100_print.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui {

// Prepares the heading of a bank item preview and then shows the preview over cursors made from
// the items. The heading is built first and handed on with the items; without an application its
// name and address are left as the struct starts them.
ItemPreviewHeader itemPreviewHeader(const framework::ui::FormContext& context,
                                    const std::string& bank, Date asOf) {
    ItemPreviewHeader header;
    if (context.app) {
        const framework::AppGlobals& g = context.app->globals();
        header.dealerName = std::string(utf8::trim(g.gcdealername.toStdString()));
        header.address = std::string(utf8::trim(g.gcaddress.toStdString()));
    }
    header.bank = bank;
    header.asOf = asOf;
    return header;
}

void previewBankItems(const framework::ui::FormContext& context, db::Session& session,
                      const ItemPreviewHeader& header, const std::vector<ReconcileItem>& items,
                      ItemPreview which) {
    // The cursors must be filled before the listing runs: previewListing is not given the items,
    // only the session that now holds them.
    fillItemPreviewCursors(session, bankItemPreview(header, items, which, session.valueSettings()));
    previewListing(context, session, "GL200", "rept");
}

}  // namespace torq::ledger::ui
