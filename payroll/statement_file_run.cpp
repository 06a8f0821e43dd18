// The pay statements' file run.
#include "payroll/statement_file_run.h"

#include "payroll/statement_mail_run.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/session_data.h"

namespace torq::payroll {

// Works in two passes under the one `progress`: the statements are read into the cursors, then the
// layout is rendered from `EmpList`. A Cancel in either pass gives the same result.
framework::RunResult writeStatementsFile(db::Session& session, const StatementFileRun& run,
                                         framework::RunProgress& progress) {
    const report::LayoutStore layouts(run.layoutFolders);
    const report::Layout layout =
        layouts.load(statementLayout(run.registerDetails, run.request.companyOptions));
    createStatementCursors(session, run.dealerName, run.address);
    // Closes the cursors on every way out from here: the early returns, the normal end and an
    // exception passing to the caller.
    struct Closed {
        db::Session& session;
        ~Closed() { closeStatementCursors(session); }
    } closed{session};
    const framework::RunResult cancelled{
        QStringLiteral("Cancelled: no file was written."), true, {}};
    long long n = 0;
    try {
        n = fillStatements(session, run.request, &progress);
    } catch (const framework::RunStopped&) {
        return cancelled;
    }
    // Tested before the rendering, so a run without statements leaves `run.file` untouched.
    if (n == 0)
        return {QStringLiteral("Payroll Information Sheets: no statement to print."), false, {}};
    session.select("EmpList");
    report::SessionData rows(session, "EmpList");
    report::RenderOptions options;
    // A Cancel while rendering surfaces as `RenderCancelled`, not as the `RunStopped` of the
    // reading, hence the second catch.
    options.keepGoing = framework::rowsCountedTo(progress, QStringLiteral("Statements written"));
    try {
        if (run.spreadsheet)
            report::writeXlsx(layout, rows, run.file, options);
        else
            report::renderPdf(layout, rows, run.file, options);
    } catch (const report::RenderCancelled&) {
        return cancelled;
    }
    return {statementRunNote(n, "written", 0, run.file), false, {}};
}

}  // namespace torq::payroll
