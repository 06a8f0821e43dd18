// The service department's registered runs.
#include "service/service_runs.h"

#include "framework/app_globals.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "ledger/journal_run.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/render.h"
#include "service/ro_journal.h"
#include "service/sv_report.h"

namespace torq::service {

void registerServiceRuns(framework::RunRegistry& runs) {
    runs.add({"sv_ro_journal", "Posting",
              "Service > Repair Order Journal (misc/oe100): the first of January to today (the "
              "journal takes one calendar year at a time), then OK with the journal updated",
              [](framework::RunStart& s) {
                  RoJournalHost host(roJournalCompanyOf(s.globals), {});
                  return ledger::runJournal(s, "misc/oe100", host,
                                            Date::fromYmd(Date::today().year(), 1, 1));
              }});
    runs.add(
        {"sv_listing", "Service Listing",
         "Service > Service Reports (misc/sv_setup), billing hours by technician, every "
         "technician, the last ten years",
         [](framework::RunStart& s) {
             const framework::AppGlobals& g = s.globals;
             const Date today = Date::today();
             SvReportRequest request;
             request.code = "1";
             request.option = SvOption::BillingHours;
             request.from = Date::fromYmd(today.year() - 10, 1, 1);
             request.to = today;
             request.company = g.gcdealercode.toStdString();
             request.dealerName = g.gcdealername.trimmed().toStdString();
             request.address = g.gcaddress.trimmed().toStdString();
             request.tax = {g.gccountry.trimmed().toStdString(),
                            g.gcprovince.trimmed().toStdString(),
                            g.gccompaccessoptions.toStdString()};
             request.currentYear = today.year();
             const SvReportResult result = calculate_report(s.session, request);
             framework::RunResult done{QStringLiteral("Nothing to list"), false, {}};
             if (result.rows > 0) {
                 report::RenderOptions options;
                 options.keepGoing = framework::rowsCountedTo(s.progress);
                 const report::LayoutStore store(framework::layoutFolders(&s.session.location()));
                 const bool whole =
                     report::renderedPdf(store.load(result.layout), s.session, result.cursor,
                                         (s.folder / "sv.pdf").string(), options);
                 done = whole
                            ? framework::RunResult{QString::number(result.rows) + " rows printed.",
                                                   false,
                                                   {}}
                            : framework::RunResult{
                                  framework::RunProgress::cancelledBeforeCommit(), true, {}};
             }
             closeSvReport(s.session);
             return done;
         }});
}

}  // namespace torq::service
