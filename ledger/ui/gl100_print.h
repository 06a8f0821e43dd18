// The preview of the journal entry setup's listings: a layout of the
// installation's `output` folder over the header and detail cursors that a
// listing built.
#pragma once

#include <string>

namespace torq::db {
class Session;
}

namespace torq::framework::ui {
struct FormContext;
}

namespace torq::ledger::ui {

// Shows `layout` over the rows of `detailAlias` in the preview and returns
// when the preview is closed, true; an empty detail cursor shows nothing
// and gives false (the caller says so). Closes `header1` and `detailAlias`
// in every case. Throws report::LayoutError when the layout is missing or
// cannot run.
bool previewListing(const framework::ui::FormContext& context, db::Session& session,
                    const std::string& layout, const std::string& detailAlias);

}  // namespace torq::ledger::ui
