// The statement programs of the launcher: the run under its progress
// window, and the preview or the mail of each page.
#include "statements/ui/statement_programs.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/run_progress_dialog.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/ui/report_file_output.h"
#include "statements/statement_run.h"
#include "statements/ui/gl600.h"

namespace torq::statements::ui {

namespace {

constexpr const char* kSubject = "Manufacturer Statement";

void runProgram(const StatementProgramDecl& program, framework::ui::cbaseform& launcher,
                StatementGrid& grid, const StatementCall& call) {
    db::Session& data = *launcher.session();
    const framework::AppGlobals& g = launcher.app()->globals();
    StatementRunRequest request;
    request.call = call;
    request.company = toStd(g.gcdealercode);
    const std::string address = utf8::trimmed(call.address);
    if (call.email) request.outputWords = "e-mailed to " + toQt(address);
    const PageOutput output = [&](int page, const std::string& layout) -> PageOutcome {
        if (!call.email) {
            // The page in the preview, not the one before it.
            launcher.note(QString("Manufacturer Statement: page %1 in the preview.").arg(page));
            shell::ui::previewOrPrint(data, layout, true, kHeaderCursor);
            return {};
        }
        shell::ui::ReportMailOptions options;
        options.subjectTail = kSubject;
        options.cursor = kHeaderCursor;
        options.attachmentSuffix = "-GL";
        options.freshFolder = true;
        const shell::ui::ReportMailOutcome sent =
            shell::ui::mailReport(g, data, layout, address, options, shell::ui::signatureFolder());
        if (sent.sent) return {};
        // The mail component's text at once, in a box of no title of its
        // own; the next page goes on.
        if (!sent.error.empty())
            launcher.messages().messageBox(toQt(sent.error), framework::mb::kOk, QString());
        return {false, {}};
    };
    framework::ui::runWithProgress(
        launcher, "Manufacturer Statement", [&](framework::RunProgress& progress) {
            return runStatement(data, grid, program, request, output, progress);
        });
}

}  // namespace

void registerStatementPrograms(StatementPrograms& programs) {
    for (const StatementProgramDecl& program : statementPrograms())
        programs.add(program.program, [&program](framework::ui::cbaseform& launcher,
                                                 StatementGrid& grid, const StatementCall& call) {
            runProgram(program, launcher, grid, call);
        });
}

}  // namespace torq::statements::ui
