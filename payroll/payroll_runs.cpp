// The payroll's registered runs.
#include "payroll/payroll_runs.h"

#include "framework/app_globals.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/run_registry.h"
#include "payroll/employees.h"
#include "payroll/payroll_bank_file.h"
#include "payroll/payroll_cheques.h"
#include "payroll/payroll_files.h"
#include "payroll/register_print.h"
#include "payroll/statement_file_run.h"
#include "payroll/statement_mail_run.h"
#include "payroll/t4_amounts.h"
#include "payroll/t4_slip_runs.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

// The newest file of `selection` the signed-in user sees, or none.
std::optional<PayrollFileRow> newestFile(framework::RunStart& s, FileSelection selection) {
    const framework::AppGlobals& g = s.globals;
    const PayrollFileList list{g.gcdealercode.toStdString(),
                               isPayrollManager(g.gcaccessoptions.toStdString()), selection};
    // An empty starting key with a limit of one asks for the head of the list, which is taken as
    // the newest file.
    const std::vector<PayrollFileRow> newest = payrollFilesAfter(s.session, list, std::string(), 1);
    if (newest.empty()) return std::nullopt;
    return newest.front();
}

// Company, manager right and options come from the signed-in user's globals; the file supplies its
// number alone. The request therefore covers one payroll file and names no employee.
StatementRequest statementRequest(framework::RunStart& s, const PayrollFileRow& file) {
    const framework::AppGlobals& g = s.globals;
    StatementRequest r;
    r.company = g.gcdealercode.toStdString();
    r.payrollManager = isPayrollManager(g.gcaccessoptions.toStdString());
    r.companyOptions = g.gccompaccessoptions.toStdString();
    r.payrollNumber = file.number;
    return r;
}

// The slips of the year the screen opens at, every employee, and what
// they read of the company; the refusal when none can be made.
// The cheques of the newest file with cheques due, numbered from 1001; no
// cheque when no file has any due.
ChequeRunPlan newestChequePlan(framework::RunStart& s) {
    // The plan stays as constructed when no file has cheques due. Callers get it in that state and
    // pass it on, so the steps after this must accept a plan without cheques.
    ChequeRunPlan plan;
    if (const std::optional<PayrollFileRow> file = newestFile(s, FileSelection::ChequesDue)) {
        ChequeRunRequest request;
        request.company = s.globals.gcdealercode.toStdString();
        request.payrollNumber = file->number;
        // The run asks no question, so the first cheque number is fixed here. It is passed as
        // text, like the payroll number.
        request.start = "1001";
        plan = planChequeRun(s.session, request);
    }
    return plan;
}

// The plan's cheque rows, read under the run's progress; the cancelled
// run's result when Cancel came while they were read.
std::optional<framework::RunResult> readChequeRows(framework::RunStart& s, ChequeRunPlan& plan,
                                                   std::vector<cheques::ChequeRow>& rows) {
    // The stop is turned into a result here so that the two mail runs can return it as it is. The
    // exception comes before the assignment, so `rows` keeps what it held.
    try {
        rows = payrollChequeRows(s.session, plan, s.globals.gccompaccessoptions.toStdString(),
                                 s.session.valueSettings(), &s.progress);
    } catch (const framework::RunStopped&) {
        // The true in second place marks a cancelled run; results for "nothing to print" carry
        // false there.
        return framework::RunResult{
            QStringLiteral("Cancelled: no cheque was printed or sent."), true, {}};
    }
    // No value means the reading went through and the caller goes on with `rows`.
    return std::nullopt;
}

// The run's globals with the temporary files in the run's own folder.
framework::AppGlobals inRunFolder(const framework::RunStart& s) {
    // A copy is changed, so the temporary folder of the running program stays as it was. The copy
    // must live until the mailing call returns, which is why callers keep it in a local.
    framework::AppGlobals inFolder = s.globals;
    // The closing slash lets a file name be put straight after the folder.
    inFolder.gcusertempfiles = QString::fromStdString(s.folder.string()) + "/";
    return inFolder;
}

// Fills `run` for both T4 runs and returns the refusal text, or no value when the caller may go
// on. The mail run passes the slips part of its own structure, so both work from the same
// preparation.
std::optional<QString> t4Run(framework::RunStart& s, T4SlipRun& run) {
    const framework::AppGlobals& g = s.globals;
    run.year = defaultT4Year(Date::today());
    T4SlipChoice choice;
    // The year is the one choice set; the rest of the choice keeps its defaults. The same year is
    // used for the slips, the setup and the refusal text, so they cannot differ.
    choice.year = run.year;
    run.slips = chooseT4Slips(s.session, g.gcdealercode.trimmed().toStdString(), choice);
    // The company name is cut at 30 characters.
    run.companyName = g.gcdealername.left(30).toStdString();
    // This keeps a pointer into the session and no copy, so `run` must not be used after the
    // session is gone.
    run.location = &s.session.location();
    // The last argument tells whether the company's province is Quebec; blanks around the code are
    // removed before the comparison.
    run.setup = t4SlipSetup(s.session, g.gcdealercode.trimmed().toStdString(), run.year,
                            g.gcprovince.trimmed() == "QC");
    // A refusal counts only when there are slips to make. With an empty list the run goes on to
    // the writer or mailer, even if the setup was refused.
    if (run.slips.empty() || run.setup.refusal.empty()) return std::nullopt;
    // The year fills %1 first and the refusal goes in last, so a percent sign in the refusal is
    // not taken for a marker.
    return QString("No T4 slips for %1: %2")
        .arg(run.year)
        .arg(QString::fromStdString(run.setup.refusal));
}

// The register print of the newest register in its widest form, to a file
// of the run's, counting its lines as it prints them.
framework::RunResult printNewestRegister(framework::RunStart& s) {
    const framework::AppGlobals& g = s.globals;
    RegisterPrintRequest request;
    request.company = g.gcdealercode.toStdString();
    request.payrollManager = isPayrollManager(g.gcaccessoptions.toStdString());
    request.companyOptions = g.gccompaccessoptions.toStdString();
    request.form = RegisterForm::Extended;
    // The list reuses the company and manager right of the request, so the register is looked up
    // with the same rights it is printed with.
    const PayrollFileList list{request.company, request.payrollManager,
                               FileSelection::AnyRegistered};
    const std::vector<PayrollFileRow> newest = payrollFilesAfter(s.session, list, std::string(), 1);
    if (newest.empty()) return {QStringLiteral("Payroll register: nothing to print."), false, {}};
    // Number, pay ending date and deposit date are taken from the same row, so the print describes
    // one register.
    request.registerNumber = newest.front().registerNumber;
    request.payEnding = newest.front().payEnding;
    request.deposit = newest.front().deposit;
    // The trimmed number is for the messages; the request keeps the number as the row gives it.
    const std::string reg(utf8::trimRight(request.registerNumber));
    // The filling reports and can be stopped through this pointer, which stays valid because the
    // run outlives the call.
    request.progress = &s.progress;
    std::vector<RegisterLine> lines;
    try {
        lines = fillRegisterPrint(s.session, request, g.gcdealername.toStdString(),
                                  g.gcaddress.toStdString());
    } catch (const framework::RunStopped&) {
        return {framework::RunProgress::cancelledBeforeCommit(), true, {}};
    }
    // True from the start, so that a register without lines, which is never rendered, does not
    // read as a cancelled one below.
    bool whole = true;
    if (!lines.empty()) {
        const report::LayoutStore layouts(framework::layoutFolders(&s.session.location()));
        report::RenderOptions options;
        // This counts the lines as they are drawn and lets Cancel stop the drawing; a stop comes
        // back as a false from the rendering, not as an exception.
        options.keepGoing = framework::rowsCountedTo(s.progress, QStringLiteral("Lines"));
        const std::string layout = registerLayout(request.form);
        // The rendering reads the table under the alias "rept", so it has to come before the
        // closing below. The file in the run's folder takes the name of the layout.
        whole = report::renderedPdf(layouts.load(layout), s.session, "rept",
                                    (s.folder / (layout + ".pdf")).string(), options);
    }
    // The three results below come after this loop, so an empty, a stopped and a finished print
    // all leave both aliases closed. Each is tested first, since either may not be open.
    for (const char* alias : {"header1", "rept"})
        if (s.session.isOpen(alias)) s.session.close(alias);
    if (lines.empty())
        return {
            QString::fromStdString("Payroll register " + reg + ": nothing to print."), false, {}};
    // Tested after the empty case: here there were lines, and the drawing was stopped before its
    // end.
    if (!whole) return {framework::RunProgress::cancelledBeforeCommit(), true, {}};
    // The count is that of the lines filled in, for example "Payroll register 57 written: 120
    // lines."
    return {QString::fromStdString("Payroll register " + reg +
                                   " written: " + std::to_string(lines.size()) + " lines."),
            false,
            {}};
}

}  // namespace

// Each entry gives an id, a title, the menu path with the choices it stands for, and the function
// to run. Titles repeat between file and mail runs, so the id is what tells entries apart. The
// functions capture nothing: session, globals, folder and progress reach them through RunStart.
void registerPayrollRuns(framework::RunRegistry& runs) {
    runs.add({"py_statements_file", "Payroll Information Sheets",
              "Payroll > Payroll Information Sheets (misc/py510), .PDF File, OK: every employee "
              "of the newest registered file",
              [](framework::RunStart& s) {
                  const std::optional<PayrollFileRow> file =
                      newestFile(s, FileSelection::AnyRegistered);
                  // Finding no file is an ordinary end with a message, not a cancelled run; this
                  // test also has to come before `*file` is read.
                  if (!file)
                      return framework::RunResult{
                          QStringLiteral("Payroll Information Sheets: no statement to print."),
                          false,
                          {}};
                  StatementFileRun run;
                  run.request = statementRequest(s, *file);
                  // Output goes to the run's own folder under a fixed name, as with the other
                  // files written here.
                  run.file = (s.folder / "statements.pdf").string();
                  run.dealerName = s.globals.gcdealername.toStdString();
                  run.address = s.globals.gcaddress.toStdString();
                  run.layoutFolders = framework::layoutFolders(&s.session.location());
                  return writeStatementsFile(s.session, run, s.progress);
              }});
    runs.add({"py_bank_file", "Electronic Bank File",
              "Payroll > Create Electronic Bank File (misc/py770), History Payroll Files, Update: "
              "the newest registered file in the first bank's format",
              [](framework::RunStart& s) {
                  const std::optional<PayrollFileRow> file =
                      newestFile(s, FileSelection::AnyRegistered);
                  if (!file)
                      return framework::RunResult{
                          QStringLiteral("No bank file was written: no registered payroll file."),
                          false,
                          {}};
                  PayrollBankChoice choice;
                  choice.company = s.globals.gcdealercode.trimmed().toStdString();
                  // The file is chosen by its record number here, where the statements and cheques
                  // use the payroll number.
                  choice.files = {file->recno};
                  choice.history = true;  // the supervisor's posted lines too
                  // The first bank format is taken without a question, so the list of formats must
                  // not be empty.
                  return payrollBankFileRun(s.session, choice, shell::bankFormats().front().format,
                                            s.folder / "deposits.txt", s.progress);
              }});
    runs.add({"py_cheques_pdf", "Payroll Cheques",
              "Payroll > Payroll Checks Printing (misc/py500), E-Mail: the cheques of the newest "
              "file with cheques due, numbered from 1001, as one PDF",
              [](framework::RunStart& s) {
                  // The plan is passed on even when it holds no cheque; no test for that is made
                  // here.
                  ChequeRunPlan plan = newestChequePlan(s);
                  return writePayrollChequesPdf(s.session, plan,
                                                s.globals.gccompaccessoptions.toStdString(),
                                                framework::layoutFolders(&s.session.location()),
                                                (s.folder / "cheques.pdf").string(), s.progress);
              }});
    runs.add({"py_cheques_mail", "Payroll Cheques by E-Mail",
              "Payroll > Payroll Checks Printing (misc/py500), E-Mail each employee: the cheques "
              "of the newest file with cheques due, numbered from 1001",
              [](framework::RunStart& s) {
                  ChequeRunPlan plan = newestChequePlan(s);
                  std::vector<cheques::ChequeRow> rows;
                  // Rows are read before anything is mailed, so a Cancel during the reading ends
                  // the run with no message sent.
                  if (std::optional<framework::RunResult> stopped = readChequeRows(s, plan, rows))
                      return *stopped;
                  const framework::AppGlobals inFolder = inRunFolder(s);
                  // The mailing fills these counts; this run returns the result and does not use
                  // them further.
                  ChequeMailCounts counts;
                  return mailPayrollCheques(
                      s.session, plan, rows, inFolder, framework::defaultMessageService(),
                      framework::programFolder("graphics"),
                      framework::layoutFolders(&s.session.location()), s.progress, counts);
              }});
    runs.add({"py_cheques_run_mail", "Payroll Cheques",
              "Payroll > Payroll Checks Printing (misc/py500), E-Mail beside the address: the "
              "cheques of the newest file with cheques due, numbered from 1001, as one PDF in one "
              "message to the user's own address",
              [](framework::RunStart& s) {
                  ChequeRunPlan plan = newestChequePlan(s);
                  std::vector<cheques::ChequeRow> rows;
                  if (std::optional<framework::RunResult> stopped = readChequeRows(s, plan, rows))
                      return *stopped;
                  const framework::AppGlobals inFolder = inRunFolder(s);
                  // The call returns an error text, and an empty one means the message went out.
                  // It takes no progress, so once the rows are read this run can no longer report
                  // itself cancelled.
                  const std::string error = mailPayrollChequeRun(
                      s.session, rows, payrollChequeLayout(s.session),
                      framework::layoutFolders(&s.session.location()), inFolder,
                      s.globals.gcemailaddress.toStdString(), framework::programFolder("graphics"));
                  // The note is built from the plan on success; on failure the error text itself
                  // becomes the result.
                  return framework::RunResult{error.empty() ? chequeRunNote(plan, "e-mailed")
                                                            : QString::fromStdString(error),
                                              false,
                                              {}};
              }});
    runs.add({"t4_slips_file", "T4 Slips",
              "Payroll > Print Federal T4s (misc/py840), .PDF File: every employee's T4 slip of "
              "the year the screen opens at",
              [](framework::RunStart& s) {
                  T4SlipRun run;
                  // The refusal is returned before any file is opened, so a refused run leaves no
                  // "t4.pdf" from this call.
                  if (const std::optional<QString> refused = t4Run(s, run))
                      return framework::RunResult{*refused, false, {}};
                  return writeT4SlipsFile(run, T4File::Pdf, (s.folder / "t4.pdf").string(),
                                          s.progress);
              }});
    runs.add({"t4_slips_mail", "T4 Slips by E-Mail",
              "Payroll > Print Federal T4s (misc/py840), E-Mail, Yes: every employee's T4 slip "
              "of the year the screen opens at",
              [](framework::RunStart& s) {
                  T4MailRun mail;
                  // The slips are prepared inside the mail run itself, so nothing has to be copied
                  // over before the mailing.
                  if (const std::optional<QString> refused = t4Run(s, mail.slips))
                      return framework::RunResult{*refused, false, {}};
                  // The mailing works on a copy of the globals whose temporary folder is the
                  // run's, and the program's own setting is untouched.
                  framework::AppGlobals inFolder = s.globals;
                  inFolder.gcusertempfiles = QString::fromStdString(s.folder.string()) + "/";
                  // Required by the call as a place for its count; the result already says what
                  // the user is told.
                  int sent = 0;
                  return mailT4Slips(mail, inFolder, framework::defaultMessageService(), s.progress,
                                     sent);
              }});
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
                  // Built from the request's own company and manager right, so the file found is
                  // one the request may read.
                  PayrollFileList list{run.request.company, run.request.payrollManager,
                                       FileSelection::AnyRegistered};
                  const std::vector<PayrollFileRow> newest =
                      payrollFilesAfter(s.session, list, std::string(), 1);
                  // The usual note with zero counts is given here, so an empty run is worded like
                  // a finished one.
                  if (newest.empty())
                      return framework::RunResult{statementRunNote(0, "sent", 0), false, {}};
                  // Set only after the empty test, as `front()` needs a row.
                  run.request.payrollNumber = newest.front().number;
                  run.layoutFolders = framework::layoutFolders(&s.session.location());
                  // The copy lives to the end of this function, past the mailing call that reads
                  // it.
                  framework::AppGlobals inFolder = g;
                  inFolder.gcusertempfiles = QString::fromStdString(s.folder.string()) + "/";
                  return mailStatements(s.session, run, inFolder,
                                        framework::defaultMessageService(), s.progress);
              }});
}

}  // namespace torq::payroll
