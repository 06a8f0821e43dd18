// The service operation lists' programs.
#include "marketing/ui/service_lists.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/run_registry.h"
#include "framework/ui/cbaseform.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/followup_run_list.h"
#include "platform/db/session.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_file_output.h"

namespace torq::marketing::ui {

namespace {

// Builds one of three service lists and either previews it or writes it as a PDF. The menu
// programs come through runList(), which passes no file and so gets a preview; the run registry
// calls listRun() directly with a file in the run's folder. Either way the rows lie in a session
// cursor that is built first, printed from, and closed once the output is done. The outcome
// travels back as the note of the run result.
const QString kNoOperations = QStringLiteral(
    "No service operations to list: add them under Maintenance > Service Operations.");
const QString kNoCustomerPages = QStringLiteral(
    "Booklet Customer Pages: no customer vehicle is due for a service booklet; nothing to "
    "print.");

// Builds the list and shows or writes it: previews it, or with `file`
// writes it there as a PDF; what it did, cancelled when stopped.
framework::RunResult listRun(db::Session& session, const framework::AppGlobals& g,
                             ServiceList list, framework::RunProgress& progress,
                             const std::filesystem::path& file = {}) {
    const ServiceListInfo& info = serviceListInfo(list);
    const QString title = QString::fromLatin1(info.caption);
    framework::RunResult result;
    const long long rows = buildServiceList(session, g, list, &progress);
    // A negative count means that the build was stopped; zero is a finished build with nothing to
    // print, which gets its own note and is not a cancellation.
    if (rows < 0) {
        result.cancelled = true;
        result.note = framework::RunProgress::cancelledBeforeCommit();
        return result;
    }
    if (rows == 0) {
        result.note = list == ServiceList::CustomerPages ? kNoCustomerPages : kNoOperations;
        return result;
    }
    // Closes the list's cursor on each way out from here, including an exception from the
    // printing, so the returns below need no closing of their own.
    struct Closing {
        db::Session& session;
        ServiceList list;
        ~Closing() { closeServiceList(session, list); }
    } closing{session, list};
    progress.begin(QStringLiteral("Rows printed"), rows);
    const shell::ui::RowProgress printed = [&](long long row) {
        // Only row 1 and every 200th row are reported: rows 1, 200 and 400 reach the progress, row
        // 250 just answers true. The answer for a reported row is handed back to the printing, so
        // a stop is noticed at those rows.
        return (row != 1 && row % 200 != 0) || progress.progressed(row);
    };
    bool done = false;
    if (file.empty()) {
        done = shell::ui::previewOrPrint(session, info.layout, true, info.cursor, printed);
    } else {
        shell::ui::ReportFileRequest request;
        request.file = file.string();
        request.alias = info.cursor;
        done = shell::ui::writeReportFile(session, info.layout, request, printed);
    }
    // Both conditions count: a stop asked for after the output was completed does not turn a
    // finished list into a cancelled one.
    if (!done && progress.stopRequested()) {
        result.cancelled = true;
        result.note = framework::RunProgress::cancelledBeforeCommit();
        return result;
    }
    // One row takes the singular unit and any other count the plural; the last word depends on
    // whether a file was given.
    result.note = title + ": " + framework::RunProgress::count(rows) + " " +
                  QString::fromLatin1(rows == 1 ? info.unit : info.units) + (file.empty() ? " shown." : " written.");
    return result;
}

// The list for the signed-in company under the shared run progress over the
// screen it was started from.
void runList(const framework::ui::FormContext& context, ServiceList list) {
    if (!context.location || !context.app) return;
    const framework::AppGlobals& g = context.app->globals();
    // The run has a session of its own at the same location, apart from those of the open screens,
    // and it ends with this function.
    db::Session session(*context.location);
    framework::ui::cbaseform* form = context.host ? context.host->activeForm() : nullptr;
    // The progress dialog needs a form to stand over. Without one the list runs with a plain
    // progress object, and the note is passed on through the host instead.
    if (!form) {
        framework::RunProgress quiet;
        const framework::RunResult r = listRun(session, g, list, quiet);
        framework::ui::cbaseform::noteForActiveForm(context.host, r.note);
        return;
    }
    const auto work = [&](framework::RunProgress& p) { return listRun(session, g, list, p); };
    // Each caption in full, as the registered run's.
    switch (list) {
        case ServiceList::ByCode:
            framework::ui::runWithProgress(*form, "Service Operations", work);
            break;
        case ServiceList::ByType:
            framework::ui::runWithProgress(*form, "Service Operations by Type", work);
            break;
        case ServiceList::CustomerPages:
            framework::ui::runWithProgress(*form, "Booklet Customer Pages", work);
            break;
    }
}

}  // namespace

// The form registry takes a function with the context as its only argument, so each list has its
// own small entry function.
void runSr100(const framework::ui::FormContext& context) {
    runList(context, ServiceList::ByCode);
}

void runSr200(const framework::ui::FormContext& context) {
    runList(context, ServiceList::ByType);
}

void runBkc100(const framework::ui::FormContext& context) {
    runList(context, ServiceList::CustomerPages);
}

void registerServiceListRuns(framework::RunRegistry& runs) {
    const struct {
        const char* name;
        ServiceList list;
        const char* program;
    } lists[] = {{"service_operations", ServiceList::ByCode, "progs/sr100"},
                 {"service_operations_by_type", ServiceList::ByType, "progs/sr200"},
                 {"booklet_customer_pages", ServiceList::CustomerPages, "progs/bkc100"}};
    // The handler is called after this function has returned, so it captures the list and the name
    // by value instead of referring to the local table.
    for (const auto& l : lists) {
        const QString caption = QString::fromLatin1(serviceListInfo(l.list).caption);
        runs.add({l.name, caption,
                  QStringLiteral("Marketing > ") + caption + QStringLiteral(" (") +
                      QString::fromLatin1(l.program) + QStringLiteral(")"),
                  [list = l.list, name = std::string(l.name)](framework::RunStart& s) {
                      // The registry name also names the file: service_operations is written to
                      // service_operations.pdf in the run's folder, through the session the run
                      // supplies.
                      return listRun(s.session, s.globals, list, s.progress,
                                     s.folder / (name + ".pdf"));
                  }});
    }
}

// These names are repeated in addServiceListScreens() and in the table of runs above; a renamed
// program has to change in all three places.
void registerServiceListPrograms(framework::ui::FormRegistry& forms) {
    forms.addProgram("progs/sr100", runSr100);
    forms.addProgram("progs/sr200", runSr200);
    forms.addProgram("progs/bkc100", runBkc100);
}

void addServiceListScreens(shell::ScreenRegistry& screens) {
    screens.add({"Marketing", "Service Operations", 0, "progs/sr100"});
    screens.add({"Marketing", "Service Operations by Type", 0, "progs/sr200"});
    screens.add({"Marketing", "Booklet Customer Pages", 0, "progs/bkc100"});
}

}  // namespace torq::marketing::ui
