// The ledger's registered runs.
#include "ledger/ledger_runs.h"

#include <functional>

#include "framework/app_globals.h"
#include "framework/run_registry.h"
#include "ledger/gl_mth.h"
#include "ledger/gl_yr.h"
#include "ledger/status_words.h"

namespace torq::ledger {

namespace {

// The user's period-end context under the run's progress.
PeriodEndContext periodEndContext(framework::RunStart& s) {
    PeriodEndContext c;
    c.company = s.globals.gcdealercode.toStdString();
    c.userId = s.globals.gcid.trimmed().toStdString();
    c.accessOptions = s.globals.gcaccessoptions.toStdString();
    c.today = Date::today();
    c.run = &s.progress;
    return c;
}

// A period-end routine's run and what it did.
framework::RunResult periodEndRun(
    framework::RunStart& s, const QString& done, const QString& refused,
    const std::function<PeriodEndResult(db::Session&, const PeriodEndContext&)>& run) {
    const PeriodEndResult r = run(s.session, periodEndContext(s));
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
    runs.add({"gl_month_end", "Month-End Procedure",
              "Accounting > Month-End Procedure (misc/gl_mth), OK: the current period closed",
              [](framework::RunStart& s) {
                  PeriodEndContext c = periodEndContext(s);
                  const MonthEndResult r = gl_mth(s.session, c);
                  framework::RunResult result;
                  result.cancelled = r.cancelled;
                  result.note = r.done       ? QString::fromStdString(monthEndText(r))
                                : r.cancelled ? framework::RunProgress::cancelledBeforeCommit()
                                              : QStringLiteral("Month end refused.");
                  for (const LedgerMessage& m : r.messages)
                      result.problems << QString::fromStdString(m.text);
                  return result;
              }});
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
