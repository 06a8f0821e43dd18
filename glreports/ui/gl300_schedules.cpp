// The general ledger report setup's schedules: the schedule previewed, the
// clearing of settled control numbers and their registered runs.
#include <algorithm>
#include <filesystem>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "glreports/report_run.h"
#include "glreports/ui/gl300.h"
#include "glreports/ui/gl300m.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::glreports::ui {

namespace {

// Both runs registered below ask for this kind. Their descriptions spell the name out as plain
// text, so a change here needs the same change there.
constexpr const char* kWidestKind = "VEHICLE INVENTORY";

// Sets only what the globals supply. The kind, year, period and switches keep the defaults of
// ScheduleRequest until the caller fills them in. The company and the vehicle prefix are trimmed;
// the name and address are passed on with any blanks they hold.
ScheduleRequest fromGlobals(const framework::AppGlobals& g) {
    ScheduleRequest r;
    r.company = utf8::trimmed(toStd(g.gcdealercode));
    r.dealerName = toStd(g.gcdealername);
    r.address = toStd(g.gcaddress);
    r.vehiclePrefix = utf8::trimmed(toStd(g.gcvehicleinventory));
    return r;
}

// The plurals are chosen separately for lines and groups: 12 lines in 1 group read "12 lines of 1
// control number marked". All four texts go in through one arg call, so an inserted text is not
// itself searched for markers.
QString markedText(const ClearingCount& count) {
    return QString("%1 %2 of %3 %4 marked")
        .arg(framework::RunProgress::count(count.lines), count.lines == 1 ? "line" : "lines",
             framework::RunProgress::count(count.groups),
             count.groups == 1 ? "control number" : "control numbers");
}

QString clearedNote(const ClearingCount& count, bool cancelled) {
    return cancelled ? "Cancelled: " + markedText(count) + "; the rest were left as they were."
                     : "Schedule clearing: " + markedText(count) + ".";
}

}  // namespace

ScheduleRequest gl_frm300::scheduleRequest() const {
    ScheduleRequest r;
    if (framework::capplication* application = app()) r = fromGlobals(application->globals());
    // Only the first button (CY) means the current year; LY, FY and the others all ask for the
    // previous one.
    r.currentYear = Optiongroup1->value() == 1;
    // The spinner's value is cut to a whole number and held within the year: 0 becomes 1 and 15
    // becomes 12.
    r.period = std::clamp(int(spn_period3->value()), 1, 12);
    r.kind = std::string(utf8::trimRight(toStd(cmbSchedule->currentText())));
    r.includeZero = chkSchedule->isChecked();
    r.summary = chkSummary->isChecked();
    return r;
}

// The schedule is computed under the progress window, then put into cursors that the layout reads
// through SessionData. Only a cancelled run gives false; an empty list and a failed output both
// give true.
bool gl_frm300::calc_schedules() {
    db::Session& data = *session();
    const ScheduleRequest r = scheduleRequest();
    Schedule schedule;
    bool stopped = false;
    // The lambda fills schedule and stopped by reference and both are read straight afterwards, so
    // the run has to be over when runWithProgress returns.
    framework::ui::runWithProgress(*this, "Schedules", [&](framework::RunProgress& p) {
        framework::RunResult result;
        try {
            schedule = computeSchedule(data, r, &p);
            // Tested before the empty list, so that a missing choice gets its own note instead of
            // the one about open control numbers.
            if (utf8::trim(r.kind).empty())
                result.note = "Schedule: no schedule kind was chosen; nothing was listed.";
            else if (schedule.lines.empty())
                result.note = "Schedule: no open control number to list.";
        } catch (const RunStopped&) {
            // The exception ends here: result.cancelled tells the progress window, and stopped
            // tells the code after it. The assignment to schedule never took place, so no partial
            // schedule is left behind.
            stopped = result.cancelled = true;
            result.note = "Cancelled: nothing was shown.";
        }
        return result;
    });
    if (stopped) return false;
    if (schedule.lines.empty()) return true;
    // Declared before the cursors are filled, so they are closed on every way out, also when
    // filling them throws. The rows object lives inside the try block and is gone before the
    // cursors close.
    struct Closer {
        db::Session& data;
        ~Closer() { closeScheduleCursors(data); }
    } closer{data};
    fillScheduleCursors(data, r, schedule);
    try {
        const report::Layout layout = report::LayoutStore(framework::layoutFolders(context().location))
                                          .load(scheduleLayout(r));
        report::SessionData rows(data, kScheduleRows);
        report::OutputRequest out;  // the preview, whatever the file boxes say
        report::runReport(layout, rows, out);
    } catch (const report::OutputError& e) {
        messages().messageBox(QString::fromStdString(e.what()),
                              framework::mb::kOk + framework::mb::kExclamation, windowTitle());
    }
    return true;
}

// False stands for two cases: the user may not clear, or the run was cancelled. In the first, no
// progress window opens and nothing is marked.
bool gl_frm300::calc_schedules_clear() {
    framework::capplication* application = app();
    // Only the supervisor clears, whatever enabled the box.
    if (!application || !framework::isSupervisor(application->globals().gcid)) return false;
    db::Session& data = *session();
    const ScheduleRequest r = scheduleRequest();
    bool stopped = false;
    framework::ui::runWithProgress(*this, "Schedule Clearing", [&](framework::RunProgress& p) {
        framework::RunResult result;
        // Passed by reference rather than returned, because a return value would be lost when
        // RunStopped is thrown. The note after the catch can then tell what had been marked before
        // the stop.
        ClearingCount count;
        try {
            clearSchedules(data, r, count, &p);
        } catch (const RunStopped&) {
            stopped = result.cancelled = true;
        }
        result.note = clearedNote(count, stopped);
        return result;
    });
    return !stopped;
}

// Hands over the kind and year as the controls stand now; the window unpacks them in its
// constructor and does not look at this screen again.
void gl_frm300::openManualMarks() {
    QVariant argument = gl_frm300m::argumentFor(scheduleRequest().kind, Optiongroup1->value() == 1);
    framework::ui::DoForm(context(), "misc/gl300m", argument);
}

// Neither run needs a form: each builds its request from the globals of the run start and sets by
// code what the screen would take from its controls.
void registerScheduleRuns(framework::RunRegistry& runs) {
    runs.add({"schedule", "Schedules",
              "Accounting > General Ledger Reports (misc/gl300), Schedules, Previous Year, "
              "VEHICLE INVENTORY, Include $0.00 Control No. Schedules",
              [](framework::RunStart& s) {
                  framework::RunResult result;
                  ScheduleRequest r = fromGlobals(s.globals);
                  r.currentYear = false;
                  r.kind = kWidestKind;
                  r.includeZero = true;
                  // An empty optional means the run was stopped. The result then goes back as
                  // readUnlessStopped left it, before any cursor is filled.
                  const std::optional<Schedule> schedule = readUnlessStopped(
                      result, [&] { return computeSchedule(s.session, r, &s.progress); });
                  if (!schedule) return result;
                  const std::filesystem::path file = s.folder / "GL301.pdf";
                  fillScheduleCursors(s.session, r, *schedule);
                  // Closes the cursors after the report has read them, also when runReport throws.
                  // An OutputError is not caught here as in calc_schedules; it passes to whoever
                  // started the run.
                  struct Closer {
                      db::Session& data;
                      ~Closer() { closeScheduleCursors(data); }
                  } closer{s.session};
                  if (!schedule->lines.empty()) {
                      const report::Layout layout =
                          report::LayoutStore(framework::layoutFolders(&s.session.location()))
                              .load(scheduleLayout(r));
                      report::SessionData rows(s.session, kScheduleRows);
                      report::OutputRequest out;
                      // Sends the report to a file in the run's folder, where the screen leaves
                      // the request at its default, the preview.
                      out.destination = report::Destination::Pdf;
                      out.fileName = file.string();
                      report::runReport(layout, rows, out);
                  }
                  result.note =
                      QString::fromStdString("GL301: " + std::to_string(schedule->lines.size()) +
                                             " lines written to " + file.string() + ".");
                  return result;
              }});
    runs.add({"schedule_clearing", "Schedule Clearing",
              "Accounting > General Ledger Reports (misc/gl300), Schedules, Delete $0.00?, "
              "VEHICLE INVENTORY",
              [](framework::RunStart& s) {
                  framework::RunResult result;
                  ScheduleRequest r = fromGlobals(s.globals);
                  // Only the kind is set; the year and period keep the defaults of the request.
                  r.kind = kWidestKind;
                  ClearingCount count;
                  try {
                      clearSchedules(s.session, r, count, &s.progress);
                  } catch (const RunStopped&) {
                      result.cancelled = true;
                  }
                  result.note = clearedNote(count, result.cancelled);
                  return result;
              }});
}

}  // namespace torq::glreports::ui
