// The framework's runs.
#include "framework/framework_runs.h"

#include "framework/errorlog.h"
#include "framework/query_conditions.h"
#include "framework/run_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework {

void registerFrameworkRuns(RunRegistry& runs) {
    runs.add({"purge", "Deleting...", "Any business object form > Purge (the error log's, here)",
              [](RunStart& s) {
                  db::Cursor& log = s.session.use(kErrorLogTable, "purge_run");
                  const PurgeOutcome outcome = purgeRows(
                      log, expr::Expression::parse(".T."), 0, &s.progress);
                  s.session.close("purge_run");
                  return RunResult{outcome.cancelled
                                       ? RunProgress::cancelledBeforeCommit()
                                       : QString::number(outcome.deleted) + " record(s) deleted.",
                                   outcome.cancelled,
                                   {}};
              }});
}

}  // namespace torq::framework
