// The journal entry setup's listings in the preview.
#include "ledger/ui/gl100_print.h"

#include "framework/program_folders.h"
#include "framework/ui/form_context.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"

namespace torq::ledger::ui {

namespace {

// Closes the listing's two cursors when the preview ends, also by an error.
class CloseListing {
  public:
    CloseListing(db::Session& session, const std::string& detail)
        : session_(session), detail_(detail) {}
    ~CloseListing() {
        for (const std::string& alias : {std::string("header1"), detail_})
            if (session_.isOpen(alias)) session_.close(alias);
    }

  private:
    db::Session& session_;
    std::string detail_;
};

}  // namespace

bool previewListing(const framework::ui::FormContext& context, db::Session& session,
                    const std::string& layout, const std::string& detailAlias) {
    CloseListing closing(session, detailAlias);
    db::Cursor& detail = session.cursor(detailAlias);
    detail.goTop();
    if (detail.eof()) return false;
    session.select(detailAlias);
    const report::Layout loaded =
        report::LayoutStore(framework::layoutFolders(context.location)).load(layout);
    report::SessionData data(session, detailAlias);
    report::runReport(loaded, data, {});
    return true;
}

}  // namespace torq::ledger::ui
