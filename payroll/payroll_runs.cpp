// The payroll's registered runs.
#include "payroll/payroll_runs.h"

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "payroll/employees.h"
#include "payroll/payroll_files.h"
#include "payroll/statement_mail_run.h"
#include "platform/db/session.h"

namespace torq::payroll {

void registerPayrollRuns(framework::RunRegistry& runs) {
    runs.add({"py_statement_mail", "Payroll Information Sheets",
              "Payroll > Payroll Information Sheets (misc/py510), E-Mail: every employee of the "
              "newest registered file",
              [](framework::RunStart& s) {
                  const framework::AppGlobals& g = s.globals;
                  StatementMailRun run;
                  run.request.company = g.gcdealercode.toStdString();
                  run.request.payrollManager = isPayrollManager(g.gcaccessoptions.toStdString());
                  run.request.companyOptions = g.gccompaccessoptions.toStdString();
                  PayrollFileList list{run.request.company, run.request.payrollManager,
                                       FileSelection::AnyRegistered};
                  const std::vector<PayrollFileRow> newest =
                      payrollFilesAfter(s.session, list, std::string(), 1);
                  if (newest.empty())
                      return framework::RunResult{statementRunNote(0, "sent", 0), false, {}};
                  run.request.payrollNumber = newest.front().number;
                  run.layoutFolders = framework::layoutFolders(&s.session.location());
                  framework::AppGlobals inFolder = g;
                  inFolder.gcusertempfiles = QString::fromStdString(s.folder.string()) + "/";
                  return mailStatements(s.session, run, inFolder, framework::defaultMessageService(),
                                        s.progress);
              }});
}

}  // namespace torq::payroll
