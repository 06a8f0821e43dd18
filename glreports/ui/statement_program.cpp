// The run of a financial statement program.
#include "glreports/ui/statement_program.h"

#include <stdexcept>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/run_registry.h"
#include "framework/ui/cbaseform.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "shell/ui/report_file_output.h"

namespace torq::glreports::ui {

namespace {

// Takes a statement program from its setup values to the delivered lines, or to a PDF in a
// registered run's folder. On screen a refusal ends the run before anything is composed; otherwise
// the statement is composed under the progress window and goes on to deliverStatement only if the
// read finished. The boolean result tells the caller whether the run is over or the screen should
// stay. The registered run skips the form and the boxes, and fills, renders and closes the
// statement cursors itself.
void say(framework::ui::cbaseform& form, const std::string& text, int icon) {
    form.context().messageService().messageBox(QString::fromStdString(text),
                                               framework::mb::kOk + icon, form.windowTitle());
}

}  // namespace

std::pair<std::string, std::string> companyTexts(framework::ui::cbaseform& form) {
    if (framework::capplication* application = form.app())
        return {toStd(application->globals().gcdealername),
                toStd(application->globals().gcaddress)};
    return {};
}

bool runStatementProgram(framework::ui::cbaseform& form, const std::optional<std::string>& refusal,
                         const StatementProgress& progress,
                         const std::function<ComposedStatement(framework::RunProgress&)>& compose,
                         const StatementDelivery& delivery, const std::filesystem::path& graphics) {
    const std::string& title = delivery.title;
    if (refusal) {
        // A choice the statement cannot take: the screen stays with every
        // choice, so that the one at fault can be put right.
        say(form, *refusal, framework::mb::kStop);
        report::tellStatus(title + ": nothing printed.");
        return false;
    }
    ComposedStatement statement;
    LocationsRead read = LocationsRead::Read;
    try {
        // The statement is assigned only once compose returns, so a stop or an exception leaves it
        // empty. An invalid_argument from compose is not caught by readLocations and is handled
        // below.
        read = readLocations(form, title, progress,
                             [&](framework::RunProgress& p) { statement = compose(p); });
    } catch (const std::invalid_argument& e) {
        say(form, e.what(), framework::mb::kExclamation);
        report::tellStatus(title + ": nothing printed.");
        return true;
    }
    // readLocations has already shown the box and set the status line, so nothing more is said
    // here.
    if (read == LocationsRead::Unreadable) return true;
    if (read == LocationsRead::Stopped) return false;
    deliverStatement(form.context(), *form.session(), statement.header, statement.lines, delivery,
                     graphics);
    return true;
}

QString writeStatementRunPdf(framework::RunStart& s, const ComposedStatement& statement,
                             const std::string& layout, StatementWidth width) {
    const std::filesystem::path file = s.folder / (layout + ".pdf");
    fillStatementCursors(s.session, statement.header, statement.lines, width);
    {
        // The inner block ends the reader's life before closeStatementCursors closes the cursor it
        // was built on.
        report::SessionData rows(s.session, kStatementRows);
        report::renderPdf(shell::ui::reportLayout(&s.session.location(), layout), rows,
                          file.string());
    }
    closeStatementCursors(s.session);
    return QString::fromStdString(layout + ": " + std::to_string(statement.lines.size()) +
                                  " lines written to " + file.string() + ".");
}

}  // namespace torq::glreports::ui
