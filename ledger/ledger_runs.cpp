// The ledger's registered runs.
#include "ledger/ledger_runs.h"

#include <functional>

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "ledger/gl_yr.h"

namespace torq::ledger {

namespace {

// A period-end routine's run: the user's context under the run's progress,
// and what it did.
framework::RunResult periodEndRun(
    framework::RunStart& s, const QString& done, const QString& refused,
    const std::function<PeriodEndResult(db::Session&, const PeriodEndContext&)>& run) {
    PeriodEndContext c;
    c.company = s.globals.gcdealercode.toStdString();
    c.userId = s.globals.gcid.trimmed().toStdString();
    c.accessOptions = s.globals.gcaccessoptions.toStdString();
    c.today = Date::today();
    c.run = &s.progress;
    const PeriodEndResult r = run(s.session, c);
    framework::RunResult result;
    result.cancelled = r.cancelled;
    result.note = r.cancelled ? framework::RunProgress::cancelledBeforeCommit()
                  : r.done    ? done
                              : refused;
    for (const LedgerMessage& m : r.messages) result.problems << QString::fromStdString(m.text);
    return result;
}

}  // namespace

void registerLedgerRuns(framework::RunRegistry& runs) {
    runs.add({"gl_year_end", "Year-End Procedure",
              "Accounting > Year-End Procedure (misc/gl_yr), OK: the current fiscal year closed",
              [](framework::RunStart& s) {
                  return periodEndRun(
                      s, QStringLiteral("Year end done: the fiscal year is closed."),
                      QStringLiteral("Year end refused."),
                      [](db::Session& session, const PeriodEndContext& c) {
                          return gl_yr(session, c, currentFiscalYear(session));
                      });
              }});
    runs.add({"gl_year_end_reversal", "Year-End Procedure",
              "Accounting > Year-End Procedure (misc/gl_yr), Reverse: the last closed fiscal "
              "year given back",
              [](framework::RunStart& s) {
                  return periodEndRun(
                      s, QStringLiteral("Year end reversed: the fiscal year is open again."),
                      QStringLiteral("Year end reversal refused."),
                      [](db::Session& session, const PeriodEndContext& c) {
                          return gl_yr_reverse(session, c, currentFiscalYear(session) - 1);
                      });
              }});
}

}  // namespace torq::ledger
