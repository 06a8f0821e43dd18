// The retention run's registered runs.
#include "marketing/retention_runs.h"

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "marketing/retention.h"
#include "marketing/retention_page.h"
#include "marketing/retention_reports.h"
#include "platform/db/session.h"

namespace torq::marketing {

namespace {

// Every customer of the company, for the current month.
RetentionChoices widest(const framework::AppGlobals& g) {
    RetentionChoices c;
    c.company = g.gcdealercode.trimmed().toStdString();
    c.companyName = g.gcdealername.toStdString();
    c.options = g.gccompaccessoptions.toStdString();
    const Date today = Date::today();
    c.month = today.month();
    c.year = today.year();
    return c;
}

}  // namespace

void registerRetentionRuns(framework::RunRegistry& runs) {
    runs.add({"retention_report", "Monthly Retention Report",
              "Marketing > Monthly Retention Report (misc/rt_setup), ALL Customers, OK",
              [](framework::RunStart& s) {
                  const RetentionChoices c = widest(s.globals);
                  RetentionRun run = runRetention(s.session, c, s.progress);
                  if (!run.result.cancelled) {
                      for (int t = 0; t < kFilterTables; ++t)
                          buildFilterJournal(s.session, c.company, t, c.month, c.year,
                                             s.globals.gccountry.trimmed() == "USA");
                      buildChangeOfAddressJournal(s.session, c.company, c.month, c.year);
                      s.session.close(kFilterJournal);
                      s.session.close(kChangeOfAddressJournal);
                  }
                  closeRetentionCursors(s.session);
                  return run.result;
              }});
    runs.add({"retention_web_page", "Monthly Retention Report",
              "Marketing > Monthly Retention Report (misc/rt_setup), ALL Customers, \"EXPORT WEB "
              "PAGE {HTML FORMAT}\", OK",
              [](framework::RunStart& s) {
                  const RetentionChoices c = widest(s.globals);
                  RetentionRun run = runRetention(s.session, c, s.progress);
                  if (!run.result.cancelled) {
                      const auto page =
                          writeRetentionPage(s.session, c, s.folder / "internet", Date::today());
                      run.result.note = QStringLiteral("Retention page written: %1.")
                                            .arg(QString::fromStdString(page.filename().string()));
                  }
                  closeRetentionCursors(s.session);
                  return run.result;
              }});
}

}  // namespace torq::marketing
