// progs/cu100 from the main menu.
#include "customers/ui/database_analysis.h"

#include "customers/cu100.h"
#include "customers/ui/sales_report_programs.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/run_registry.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_file_output.h"

namespace torq::customers::ui {

using namespace framework::ui;

namespace {

// Runs the customer database analysis and offers it to the form registry, the main menu and the
// run registry. A menu entry passes its type as text to cu100prg, which turns it into a number and
// calls databaseAnalysis from Init under the progress dialog; the named run calls databaseAnalysis
// directly with a PDF path. There cu100 builds the analysis through the session, the report output
// works on that same session, and the analysis is closed on the way out.
struct Entry {
    int type;
    const char* caption;
};
const Entry kEntries[] = {{1, "Database by Vehicle Year"},
                          {2, "Database by Vehicle Make"},
                          {3, "Database by Vehicle Model"},
                          {4, "Database by Postal or ZIP Code"}};

}  // namespace

// Converts through text, so the number 2 and the text " 2 " both give 2, while "2x" or an empty
// text gives 0. The range is not checked: 9 comes back as 9.
int databaseAnalysisType(const QVariant& value) {
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

framework::RunResult databaseAnalysis(const framework::AppGlobals& g, db::Session& session,
                                      int type, framework::RunProgress& progress,
                                      const std::string& pdf) {
    framework::RunResult result;
    // Declared before cu100 runs, so the destructor closes the analysis on each return below and
    // also when an exception leaves, but not before the output has finished with it.
    struct Closing {
        db::Session& session;
        ~Closing() { close_database_analysis(session); }
    } closing{session};
    const SalesReportCompany company = salesReportCompany(g);
    const DatabaseAnalysisResult built = cu100(session, type, company, &progress);
    const QString title = "Customer database analysis";
    // Tested before the group count, because a stopped build with no groups would otherwise be
    // reported as an empty result instead of a cancelled one.
    if (built.stopped) {
        result.cancelled = true;
        result.note = framework::RunProgress::cancelledBeforeCommit();
        return result;
    }
    if (built.groups == 0) {
        result.note = title + ": no customer record falls in a group; nothing was shown.";
        return result;
    }
    const QString groups =
        framework::RunProgress::count(built.groups) + (built.groups == 1 ? " group" : " groups");
    progress.begin("Rows printed", built.groups);
    const shell::ui::RowProgress rows = [&](long long row) { return progress.progressed(row); };
    try {
        bool done = false;
        if (!pdf.empty()) {
            shell::ui::ReportFileRequest request;
            request.kind = report::Destination::Pdf;
            request.file = pdf;
            request.alias = kAnalysisRows;
            done = shell::ui::writeReportFile(session, kAnalysisLayout, request, rows);
            result.note = title + ": " + groups + " written to " + QString::fromStdString(pdf) + ".";
        } else {
            done = shell::ui::previewOrPrint(session, kAnalysisLayout, true, kAnalysisRows, rows);
            result.note = title + ": " + groups + " shown.";
        }
        // The branch above has already set its note of success, so a Cancel during the output must
        // replace it.
        if (progress.stopRequested() || !done) {
            result.cancelled = progress.stopRequested();
            if (result.cancelled) result.note = framework::RunProgress::cancelledBeforeCommit();
        }
    } catch (const report::OutputError& e) {
        // The notes above are set only after the output call returns, so a throw leaves none and
        // this one is needed.
        result.problems << QString::fromStdString(e.what());
        result.note = title + ": nothing was shown.";
    }
    return result;
}

cu100prg::cu100prg(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setObjectName("cu100prg");
    if (argument) type_ = databaseAnalysisType(*argument);
}

bool cu100prg::Init() {
    if (!cbaseform::Init() || !session() || !app()) return false;
    const framework::AppGlobals& g = app()->globals();
    result_ = runWithProgress(*this, "Database Analysis", [&](framework::RunProgress& progress) {
        return databaseAnalysis(g, *session(), type_, progress);
    });
    // False even after a good run keeps the form from showing; the outcome stays in result_.
    return false;
}

void registerDatabaseAnalysisForms(FormRegistry& forms) {
    forms.add<cu100prg>("progs/cu100");
}

void registerDatabaseAnalysisScreens(shell::ScreenRegistry& screens) {
    for (const Entry& e : kEntries) {
        screens.add({.group = "Marketing",
                     .caption = e.caption,
                     .formClass = "progs/cu100",
                     .argument = QString::number(e.type)});
    }
}

void registerDatabaseAnalysisRuns(framework::RunRegistry& runs) {
    runs.add({"database_analysis", kDatabaseAnalysisRun,
              "Marketing > Database by Postal or ZIP Code (progs/cu100)",
              [](framework::RunStart& s) {
                  // The non-empty path is what selects the PDF branch instead of the preview.
                  return databaseAnalysis(s.globals, s.session, 4, s.progress,
                                          (s.folder / "database_analysis.pdf").string());
              }});
}

}  // namespace torq::customers::ui
