// The journals' registered runs.
#include "marketing/journal_run_list.h"

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "marketing/jr_setup.h"
#include "marketing/le3setup.h"
#include "marketing/torq13.h"

namespace torq::marketing {

namespace {

// The preview with every kind of its mode ticked and wide windows.
JournalPreview widest(const framework::AppGlobals& g, bool reprint) {
    // openingPreview supplies the starting state and the lines below widen it, so a field not set
    // here keeps the value it opens with.
    JournalPreview p = openingPreview(Date::today());
    // The company code loses its blanks; the dealer name and the access options are passed on as
    // the globals hold them.
    p.company = g.gcdealercode.trimmed().toStdString();
    p.companyName = g.gcdealername.toStdString();
    p.options = g.gccompaccessoptions.toStdString();
    // A reprint leaves the thank-you and special kinds off, while appointments, reminders and
    // potential lost are ticked in both modes.
    p.thankYou = !reprint;
    p.appointments = p.reminders = p.potentialLost = true;
    p.special = !reprint;
    p.active = true;
    p.month = Date::today().month();
    p.reprint = reprint;
    // Each of the three date windows runs from 1 January 1900 to 31 December 2999, so a customer
    // dated 5 March 2026 falls inside whichever window applies.
    for (int w = 0; w < 3; ++w) {
        p.from[w] = Date::fromYmd(1900, 1, 1);
        p.to[w] = Date::fromYmd(2999, 12, 31);
    }
    return p;
}

}  // namespace

// Each entry pairs a run's key, title and menu path with a function that does the work. The
// functions read company, user and options from the RunStart they are handed, so the values are
// those of the moment the run starts and not of registration.
void registerJournalRuns(framework::RunRegistry& runs) {
    runs.add({"journal_web_pages", "Journal Web Pages",
              "Marketing > Journals for Service Letters (misc/jr_setup), \"EXPORT WEB PAGE "
              "{HTML FORMAT}\", OK",
              [](framework::RunStart& s) {
                  ServiceJournals r;
                  r.company = s.globals.gcdealercode.trimmed().toStdString();
                  r.companyName = s.globals.gcdealername.toStdString();
                  r.user = s.globals.gcid.trimmed().toStdString();
                  r.options = s.globals.gccompaccessoptions.toStdString();
                  // Pages go under the run's own folder, not the folder internetFolder gives for
                  // the web site.
                  return writeServiceJournalPages(s.session, r, s.folder / "internet", s.progress)
                      .result;
              }});
    // One body serves two runs, current and history. The flag is captured by value because the
    // function is called after the loop variable is gone.
    for (bool reprint : {false, true})
        runs.add({reprint ? "journal_preview_history" : "journal_preview_current",
                  "Preview Journals",
                  reprint ? "Marketing > Preview Journals (misc/le3setup), \"Re-Print?\", Preview"
                          : "Marketing > Preview Journals (misc/le3setup), Preview",
                  [reprint](framework::RunStart& s) {
                      // The row count is taken first and the cursors are closed at once, on a
                      // cancelled build too, since this run reports only the number.
                      const long long rows =
                          buildPreviewCursors(s.session, widest(s.globals, reprint), s.progress);
                      closePreviewCursors(s.session);
                      framework::RunResult r;
                      // A negative count marks a cancelled build; zero is an ordinary result and
                      // is reported as no customers selected.
                      r.cancelled = rows < 0;
                      r.note = r.cancelled ? framework::RunProgress::cancelledBeforeCommit()
                                           : QStringLiteral("Customers selected: %1.")
                                                 .arg(framework::RunProgress::count(rows));
                      return r;
                  }});
    runs.add({"journal_preview_pages", "Preview Journals",
              "Marketing > Preview Journals (misc/le3setup), \"EXPORT WEB PAGE {HTML FORMAT}\", "
              "Preview",
              [](framework::RunStart& s) {
                  // This run always uses the current mode, so all five kinds are ticked, and
                  // webPage is set before the pages are written.
                  JournalPreview p = widest(s.globals, false);
                  p.webPage = true;
                  return writePreviewPages(s.session, p, s.folder / "internet", s.progress).result;
              }});
    runs.add({"journal_export", "Follow-Up Journal Export",
              "Marketing > Follow-Up Journal Export (misc/jr_export), Export",
              [](framework::RunStart& s) {
                  return torq13(s.session, s.globals.gcdealercode.trimmed().toStdString(),
                                s.folder / "followup.txt", s.progress)
                      .result;
              }});
}

}  // namespace torq::marketing
