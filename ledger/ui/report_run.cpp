// The report screens' layout run and their analysis button.
#include "ledger/ui/report_run.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "ledger/ui/report_panel.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/session_data.h"

namespace torq::ledger::ui {

// Runs a stored layout over cursors that the screen has already built and reports whether anything
// was listed, the answer endReportRun needs. reportOutput makes the request for one output, and
// runOpenItemReport supplies the cursor names to close. Those cursors are closed whether the run
// succeeds or throws, so they must be built afresh for the next one. The form must have a session,
// which openReportScreen checks at start-up. openAnalysis stands apart and opens another screen
// from the report screen.
bool runReportLayout(framework::ui::cbaseform& form, const char* layout, const char* rows,
                     std::initializer_list<report::OutputRequest> outputs,
                     std::initializer_list<std::string_view> close) {
    db::Session& data = *form.session();
    // Starting from Empty makes a call with no outputs count as nothing listed.
    report::OutputResult result = report::OutputResult::Empty;
    try {
        // An empty selection shows, prints and writes nothing.
        data.select(rows);
        const report::Layout loaded =
            report::LayoutStore(framework::layoutFolders(form.context().location)).load(layout);
        // Declared inside the try block so that it is gone before the cursor it reads is closed.
        report::SessionData cursor(data, rows);
        for (const report::OutputRequest& output : outputs) {
            result = report::runReport(loaded, cursor, output);
            if (result == report::OutputResult::Empty) break;
        }
    } catch (...) {
        // Closed here as well, since the rethrow skips the call below; the caller gets the error
        // unchanged.
        closeReportCursors(data, close);
        throw;
    }
    closeReportCursors(data, close);
    return result != report::OutputResult::Empty;
}

// When `file` is given, `output` is not looked at. Otherwise the comparison is exact, so "Print"
// would go to the preview.
report::OutputRequest reportOutput(const std::string& output,
                                   std::optional<report::Destination> file,
                                   const std::string& fileName) {
    report::OutputRequest request;
    if (file) {
        request.destination = *file;
        request.fileName = fileName;
    } else {
        request.destination =
            output == "PRINT" ? report::Destination::Printer : report::Destination::Preview;
    }
    return request;
}

bool runOpenItemReport(framework::ui::cbaseform& form, const char* layout, const char* rows,
                       std::initializer_list<report::OutputRequest> outputs) {
    return runReportLayout(form, layout, rows, outputs, {"header1", "summary_rpt", "detail_rpt"});
}

void openAnalysis(framework::ui::cbaseform& form, const char* formClass) {
    framework::capplication* application = form.app();
    if (!application) return;
    const framework::AppGlobals& g = application->globals();
    // A user without the right gets no message; the button simply does nothing.
    if (!framework::isSupervisor(g.gcid) && !g.userMay(40)) return;
    form.stepAside([&form, formClass] {
        // The answers true, true, false open the screen three times.
        while (framework::ui::DoForm(form.context(), formClass).toBool()) {
        }
    });
}

}  // namespace torq::ledger::ui
