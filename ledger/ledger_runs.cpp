// The ledger's registered runs.
#include "ledger/ledger_runs.h"

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "ledger/gl_yr.h"

namespace torq::ledger {

void registerLedgerRuns(framework::RunRegistry& runs) {
    runs.add({"gl_year_end", "Year-End Procedure",
              "Accounting > Year-End Procedure (misc/gl_yr), OK: the current fiscal year closed",
              [](framework::RunStart& s) {
                  PeriodEndContext c;
                  c.company = s.globals.gcdealercode.toStdString();
                  c.userId = s.globals.gcid.trimmed().toStdString();
                  c.accessOptions = s.globals.gcaccessoptions.toStdString();
                  c.today = Date::today();
                  c.run = &s.progress;
                  const PeriodEndResult r = gl_yr(s.session, c, currentFiscalYear(s.session));
                  framework::RunResult result;
                  result.cancelled = r.cancelled;
                  result.note = r.cancelled ? framework::RunProgress::cancelledBeforeCommit()
                                : r.done    ? QStringLiteral("Year end done: the fiscal year is closed.")
                                            : QStringLiteral("Year end refused.");
                  for (const LedgerMessage& m : r.messages)
                      result.problems << QString::fromStdString(m.text);
                  return result;
              }});
}

}  // namespace torq::ledger
