// The payroll's registered runs.
#include "payroll/payroll_runs.h"

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "payroll/employees.h"
#include "payroll/payroll_files.h"
#include "payroll/register_print.h"
#include "payroll/statement_mail_run.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// The register print of the newest register in its widest form, to a file
// of the run's, counting its lines as it prints them.
framework::RunResult printNewestRegister(framework::RunStart& s) {
    const framework::AppGlobals& g = s.globals;
    RegisterPrintRequest request;
    request.company = g.gcdealercode.toStdString();
    request.payrollManager = isPayrollManager(g.gcaccessoptions.toStdString());
    request.companyOptions = g.gccompaccessoptions.toStdString();
    request.form = RegisterForm::Extended;
    const PayrollFileList list{request.company, request.payrollManager,
                               FileSelection::AnyRegistered};
    const std::vector<PayrollFileRow> newest =
        payrollFilesAfter(s.session, list, std::string(), 1);
    if (newest.empty())
        return {QStringLiteral("Payroll register: nothing to print."), false, {}};
    request.registerNumber = newest.front().registerNumber;
    request.payEnding = newest.front().payEnding;
    request.deposit = newest.front().deposit;
    const std::string reg(utf8::trimRight(request.registerNumber));
    const std::vector<RegisterLine> lines = fillRegisterPrint(
        s.session, request, g.gcdealername.toStdString(), g.gcaddress.toStdString());
    bool whole = true;
    if (!lines.empty()) {
        const report::LayoutStore layouts(framework::layoutFolders(&s.session.location()));
        report::RenderOptions options;
        options.keepGoing = framework::rowsCountedTo(s.progress, QStringLiteral("Lines"));
        const std::string layout = registerLayout(request.form);
        whole = report::renderedPdf(layouts.load(layout), s.session, "rept",
                                    (s.folder / (layout + ".pdf")).string(), options);
    }
    for (const char* alias : {"header1", "rept"})
        if (s.session.isOpen(alias)) s.session.close(alias);
    if (lines.empty())
        return {QString::fromStdString("Payroll register " + reg + ": nothing to print."), false,
                {}};
    if (!whole) return {framework::RunProgress::cancelledBeforeCommit(), true, {}};
    return {QString::fromStdString("Payroll register " + reg + " printed: " +
                                   std::to_string(lines.size()) + " lines."),
            false,
            {}};
}

}  // namespace

void registerPayrollRuns(framework::RunRegistry& runs) {
    runs.add({"py_register_print", "Payroll Register",
              "Payroll > Payroll Register (misc/py760), Print: the newest register, extended",
              printNewestRegister});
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
