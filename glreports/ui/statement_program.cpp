// The statement programs' run, refusals and delivery.
#include "glreports/ui/statement_program.h"

#include <stdexcept>

#include "framework/message_service.h"
#include "framework/run_progress.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/run_progress_dialog.h"
#include "glreports/consolidation.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "shell/ui/report_file_output.h"

namespace torq::glreports::ui {

namespace {

void say(framework::ui::cbaseform& form, const std::string& text, int icon) {
    form.context().messageService().messageBox(QString::fromStdString(text),
                                               framework::mb::kOk + icon, form.windowTitle());
}

}  // namespace

bool runStatement(framework::ui::cbaseform& form, const std::optional<std::string>& refusal,
                  const ComposeStatement& compose, const StatementDelivery& delivery,
                  const std::filesystem::path& graphics) {
    db::Session& data = *form.session();
    if (refusal) {
        say(form, *refusal, framework::mb::kStop);
        report::tellStatus(delivery.title + ": nothing printed.");
        return true;
    }
    ComposedStatement statement;
    bool stopped = false;
    try {
        framework::ui::runWithProgress(form, QString::fromStdString(delivery.title), [&](framework::RunProgress& p) {
            framework::RunResult result;
            try {
                statement = compose(p);
            } catch (const RunStopped&) {
                stopped = result.cancelled = true;
                result.note = "Cancelled: " + framework::RunProgress::count(p.completed()) +
                              " of " + framework::RunProgress::count(p.total()) +
                              " company locations read; nothing was printed.";
            }
            return result;
        });
    } catch (const LocationUnreadable& e) {
        say(form, e.what(), framework::mb::kExclamation);
        report::tellStatus(delivery.title + ": nothing printed, " +
                           unreadableLocationMessage(e.location()) + ".");
        return true;
    } catch (const std::invalid_argument& e) {
        say(form, e.what(), framework::mb::kExclamation);
        report::tellStatus(delivery.title + ": nothing printed.");
        return true;
    }
    if (stopped) return false;
    deliverStatement(form.context(), data, statement.header, statement.lines, delivery, graphics);
    return true;
}

framework::RunResult writeStatementRun(framework::RunStart& s, const ComposeStatement& compose,
                                       const StatementDelivery& delivery) {
    framework::RunResult result;
    ComposedStatement statement;
    try {
        statement = compose(s.progress);
    } catch (const RunStopped&) {
        result.cancelled = true;
        result.note = framework::RunProgress::cancelledBeforeCommit();
        return result;
    } catch (const std::exception& e) {
        result.note = QString::fromStdString(delivery.title + ": " + e.what() +
                                             "; nothing was printed.");
        return result;
    }
    const std::filesystem::path file = s.folder / (delivery.layout + ".pdf");
    fillStatementCursors(s.session, statement.header, statement.lines, delivery.width);
    {
        report::SessionData rows(s.session, kStatementRows);
        report::renderPdf(shell::ui::reportLayout(&s.session.location(), delivery.layout), rows,
                          file.string());
    }
    closeStatementCursors(s.session);
    result.note = QString::fromStdString(delivery.layout + ": " +
                                         std::to_string(statement.lines.size()) +
                                         " lines written to " + file.string() + ".");
    return result;
}

}  // namespace torq::glreports::ui
