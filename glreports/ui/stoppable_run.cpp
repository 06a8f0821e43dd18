// The work of a report's run under the progress window.
#include "glreports/ui/stoppable_run.h"

#include <QString>

#include "framework/message_service.h"
#include "framework/run_registry.h"
#include "framework/ui/cbaseform.h"
#include "glreports/consolidation.h"
#include "glreports/report_run.h"
#include "platform/report/report_output.h"

namespace torq::glreports::ui {

// Wraps a report's computation so that a cancel becomes an ordinary run result instead of an
// exception. The wrapper catches RunStopped alone; other exceptions pass through it, which is how
// readLocations gets to see LocationUnreadable and report it. The caller's flag is held by
// reference and must outlive the returned function. It is set only on a stop, so the caller has to
// start it at false.
std::function<framework::RunResult(framework::RunProgress&)> stoppable(
    bool& stopped, std::function<void(framework::RunProgress&)> compute, std::string units) {
    return [&stopped, compute = std::move(compute),
            units = std::move(units)](framework::RunProgress& p) {
        framework::RunResult result;
        try {
            compute(p);
        } catch (const RunStopped&) {
            stopped = result.cancelled = true;
            result.note = units.empty()
                              ? QString("Cancelled: nothing was printed.")
                              : "Cancelled: " + framework::RunProgress::count(p.completed()) +
                                    " of " + framework::RunProgress::count(p.total()) + " " +
                                    QString::fromStdString(units) + " read; nothing was printed.";
        }
        return result;
    };
}

std::optional<shell::FiscalCalendar> runCalendar(framework::RunStart& start,
                                                 framework::RunResult& result, const char* done) {
    std::optional<shell::FiscalCalendar> calendar = shell::FiscalCalendar::ofCompany(start.session);
    // The caller gets the empty optional together with the note and has to test it before using
    // the calendar.
    if (!calendar)
        result.note = QString("The company's fiscal year is not set: nothing was %1.").arg(done);
    return calendar;
}

LocationsRead readLocations(framework::ui::cbaseform& form, const std::string& title,
                            const StatementProgress& progress,
                            const std::function<void(framework::RunProgress&)>& read) {
    bool stopped = false;
    try {
        // This relies on `progress` running the work before it returns and letting its exceptions
        // through: `stopped` is a local that is read right afterwards, and the catch below is
        // outside the wrapper.
        progress(stoppable(stopped, read, "company locations"));
    } catch (const LocationUnreadable& e) {
        form.messages().messageBox(QString::fromStdString(e.what()),
                                   framework::mb::kOk + framework::mb::kExclamation,
                                   form.windowTitle());
        report::tellStatus(title + ": nothing printed, " + unreadableLocationMessage(e.location()) +
                           ".");
        return LocationsRead::Unreadable;
    }
    return stopped ? LocationsRead::Stopped : LocationsRead::Read;
}

}  // namespace torq::glreports::ui
