// The reconcile screens' item previews in the report previewer: the lines
// of bankItemPreview on layout GL200, for misc/gl210's two Preview buttons
// and misc/gl210hist's.
#pragma once

#include <vector>

#include "ledger/bank_item_previews.h"

namespace torq::framework::ui {
struct FormContext;
}

namespace torq::ledger::ui {

// The header's company name and address from the application's globals
// (gcdealername, gcaddress), with `bank` and `asOf`.
ItemPreviewHeader itemPreviewHeader(const framework::ui::FormContext& context,
                                    const std::string& bank, Date asOf);

// Shows the preview of `items` and returns when it is closed; the two
// sections print with their totals even when no row is printed. The work
// cursors are closed afterwards, also on an error.
void previewBankItems(const framework::ui::FormContext& context, db::Session& session,
                      const ItemPreviewHeader& header, const std::vector<ReconcileItem>& items,
                      ItemPreview which);

}  // namespace torq::ledger::ui
