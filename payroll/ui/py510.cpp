// The pay statements screen: the look-up, the picker, the boxes, and the
// print, file and mail runs.
#include "payroll/ui/py510.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>
#include <filesystem>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/pay_statements.h"
#include "payroll/statement_file_run.h"
#include "payroll/statement_mail_run.h"
#include "payroll/ui/employee_choice.h"
#include "payroll/ui/payroll_report_preview.h"
#include "payroll/ui/payroll_rights.h"
#include "payroll/ui/register_choice_rows.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/mail/smtp.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/render.h"
#include "platform/report/session_data.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/mail_settings.h"
#include "shell/report_mail.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_window.h"
#include "shell/ui/send_mail.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

// Goes into the attachment name that mailRegister asks of reportAttachmentName; the file and
// preview runs do not use it.
constexpr const char* kRunSuffix = "-PY";

// The statement cursors of one run, closed however it ends.
struct StatementCursors {
    // Held by reference, so the session must outlive the guard. Both users declare the guard as a
    // local inside the run that reads the cursors.
    db::Session& data;
    // The cursors must exist before fillStatements is called, so a run constructs this guard
    // first.
    StatementCursors(db::Session& session, const framework::AppGlobals& g) : data(session) {
        createStatementCursors(data, toStd(g.gcdealername), toStd(g.gcaddress));
    }
    // Runs on early returns and exceptions too, so the "no statement" and cancelled paths need no
    // closing call of their own.
    ~StatementCursors() { closeStatementCursors(data); }
    // A copy would close the same cursors a second time when it was destroyed.
    StatementCursors(const StatementCursors&) = delete;
    StatementCursors& operator=(const StatementCursors&) = delete;
};

}  // namespace

// Builds and wires the controls only. Nothing here reads the session: the lists are filled in
// Init, once the user's rights have been checked.
py510frm::py510frm(const FormContext& context, QVariant* argument) : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "py510frm", "Payroll Information Sheets");

    auto* panel = new clabel("Control Panel", this);
    auto* note = new ctextbox(this);
    note->setObjectName("txtNote");
    note->setReadOnly(true);
    note->setFocusPolicy(Qt::NoFocus);
    note->setText("Change the appropriate boxes for the items you wish to execute");
    note->setCursorPosition(0);

    auto* group = new QGroupBox(this);
    auto* lookupLabel = new clabel("Payroll Register No. Lookup", group);
    cboLookup = registerChoiceGrid(group, "Payroll Register No. Lookup", QSize(470, 170));
    lookupLabel->setBuddy(cboLookup);

    auto* info = new QGridLayout;
    // captions, values and names are read by the same index, so a new line needs an entry in each
    // of the three, in the same place, and a higher loop bound.
    const char* captions[] = {"Payroll No.", "Creation", "Deposit", "Pay Ending"};
    clabel** values[] = {&lblPayroll, &lblCreation, &lblDeposit, &lblPayEnding};
    const char* names[] = {"lblPayroll", "lblCreation", "lblDeposit", "lblPayEnding"};
    for (int i = 0; i < 4; ++i) {
        info->addWidget(new clabel(captions[i], group), i, 0);
        *values[i] = new clabel(QString(), group);
        (*values[i])->setObjectName(names[i]);
        (*values[i])->setMinimumWidth(100);
        info->addWidget(*values[i], i, 1);
    }
    // Row 4 lies below the four filled rows (0 to 3) and takes the spare height, which keeps the
    // captions together at the top beside the taller grid.
    info->setRowStretch(4, 1);

    auto* employeeLabel = new clabel("Employee", group);
    cboEmployee = new ccombobox(group);
    cboEmployee->setObjectName("cboEmployee");
    cboEmployee->setAccessibleName("Employee");
    cboEmployee->setEditable(false);
    cboEmployee->setColumnCount(2);
    cboEmployee->setMinimumContentsLength(30);
    employeeLabel->setBuddy(cboEmployee);
    auto* employeeNote =
        new clabel("If complete register is required then leave field blank for all employees ",
                   group);

    chkPayrollRegisterDetails = new ccheckbox("Print Payroll Register Details", group);
    chkPayrollRegisterDetails->setObjectName("chkPayrollRegisterDetails");
    auto* exclude = new clabel("{Exclude Year-to-Date}", group);
    chkPDF = new ccheckbox(".PDF File", group);
    chkPDF->setObjectName("chkPDF");
    chkXLS = new ccheckbox(".XLS File", group);
    chkXLS->setObjectName("chkXLS");

    txtEmail1 = new ctextbox(group);
    txtEmail1->setObjectName("txtEmail1");
    txtEmail1->setValueType(Type::Character, 40);
    txtEmail1->setAccessibleName("E-Mail address");
    cmd_EMail = new ccommandbutton("E-Mail", group);
    cmd_EMail->setObjectName("cmd_EMail");
    cmdEmail = new ccommandbutton("Email", group);
    cmdEmail->setObjectName("cmdEmail");
    cmdPrint = new ccommandbutton("OK", this);
    cmdPrint->setObjectName("cmdPrint");
    cmdExit = new ccommandbutton("Cancel", this);
    cmdExit->setObjectName("cmdExit");
    // Qt lets Enter in a dialog press an auto-default button; with that turned off, Enter in the
    // address box does not start a print or mail run.
    for (ccommandbutton* b : {cmd_EMail, cmdEmail, cmdPrint, cmdExit}) b->setAutoDefault(false);

    auto* g = new QGridLayout(group);
    g->addWidget(lookupLabel, 0, 0, 1, 2);
    g->addWidget(cboLookup, 1, 0);
    g->addLayout(info, 1, 1);
    g->addWidget(employeeLabel, 2, 0, 1, 2);
    g->addWidget(cboEmployee, 3, 0, 1, 2);
    g->addWidget(employeeNote, 4, 0, 1, 2);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(chkPayrollRegisterDetails);
    boxes->addWidget(exclude);
    boxes->addStretch();
    boxes->addWidget(chkPDF);
    boxes->addWidget(chkXLS);
    g->addLayout(boxes, 5, 0, 1, 2);
    auto* mail = new QHBoxLayout;
    mail->addWidget(txtEmail1, 1);
    mail->addWidget(cmd_EMail);
    mail->addWidget(cmdEmail);
    g->addLayout(mail, 6, 0, 1, 2);

    auto* l = new QVBoxLayout(this);
    l->addWidget(panel);
    l->addWidget(note);
    l->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);
    // Every control the user can change is reached with Tab.
    QWidget* order[] = {cboLookup, cboEmployee, chkPayrollRegisterDetails, chkPDF, chkXLS,
                        txtEmail1, cmd_EMail, cmdEmail, cmdPrint, cmdExit};
    // Starts at 1 because each step links a control to the one before it. Tab follows the order of
    // the array, so a new control goes in at its place there.
    for (size_t n = 1; n < std::size(order); ++n) setTabOrder(order[n - 1], order[n]);

    // clicked is emitted for the user's clicks but not for setChecked, so clickFileBox can untick
    // either box without calling itself again.
    connect(chkPDF, &QCheckBox::clicked, this, [this] { clickFileBox(chkPDF); });
    connect(chkXLS, &QCheckBox::clicked, this, [this] { clickFileBox(chkXLS); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { clickPrint(); });
    connect(cmd_EMail, &QPushButton::clicked, this, [this] { clickRunEmail(); });
    connect(cmdEmail, &QPushButton::clicked, this, [this] { clickEmail(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });

    // A null, invalid or blank argument leaves fixedEmployee_ empty and the employee picker free.
    // Otherwise the trimmed text, "123" from " 123 ", ties the screen to that one employee.
    if (argument && argument->isValid() && !argument->toString().trimmed().isEmpty())
        fixedEmployee_ = toStd(argument->toString().trimmed());
}

// Returns false, with nothing loaded, when the user lacks the right, when there is no application
// or session, or when the base form refuses. The later handlers use app() and session() unchecked
// and rely on this.
bool py510frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Payroll Information Sheets"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    // Set before the row reader and employeeChanged, which both select by company.
    company_ = utf8::trimmed(toStd(g.gcdealercode));
    // The reader asks for the session each time it is called instead of keeping a reference from
    // now; the company code is passed at this point.
    cboEmployee->setRowReader(
        activeEmployeeRows([this]() -> db::Session& { return *session(); }, company_));
    // The value is set while the picker's signal is still unconnected, so the list is not read
    // here; the call to employeeChanged below reads it once, with the employee in place.
    if (!fixedEmployee_.empty()) {
        cboEmployee->setValue(toQt(fixedEmployee_));
        cboEmployee->setEnabled(false);
    }
    cboLookup->lcentury = true;
    employeeChanged();
    connect(cboEmployee, &QComboBox::currentIndexChanged, this, [this] { employeeChanged(); });
    return true;
}

// Rebuilds the payroll list for the employee now chosen and drops the earlier choice, so a payroll
// picked for one employee is never carried over to the next.
void py510frm::employeeChanged() {
    const framework::AppGlobals& g = app()->globals();
    PayrollFileList list{company_, isPayrollManager(toStd(g.gcaccessoptions)),
                         FileSelection::AnyRegistered};
    // Empty when no employee is picked, which the screen's own note describes as the complete
    // register.
    list.employee = chosenEmployee();
    rows_ = std::make_shared<RegisterChoiceRows>(*session(), list);
    cboLookup->setRowSource(rows_, registerChoiceColumns(false));
    cboLookup->setreadonly(true);
    // With no current index chosenRow gives null, so OK and both mail buttons do nothing until a
    // payroll is picked from the new list.
    cboLookup->setCurrentIndex(QModelIndex());
    // Connected after the new row source is set and the index cleared; showInfo is then called
    // directly so the captions match the empty choice.
    connect(cboLookup->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showInfo(); });
    showInfo();
}

// The employee given at opening wins over the picker. An empty result means no single employee was
// chosen.
std::string py510frm::chosenEmployee() const {
    if (!fixedEmployee_.empty()) return fixedEmployee_;
    return utf8::trimmed(toStd(cboEmployee->value()));
}

// Selects a row from code and refreshes the captions itself, without depending on the selection
// signal.
void py510frm::choose(int row) {
    cboLookup->selectRow(row);
    showInfo();
}

// Null when nothing is current. The callers use the row at once and do not keep the pointer, since
// employeeChanged replaces the row source behind it.
const ListRow* py510frm::chosenRow() const {
    const QItemSelectionModel* selection = cboLookup->selectionModel();
    if (!selection || !selection->currentIndex().isValid()) return nullptr;
    return cboLookup->currentListRow();
}

// Trimmed, because the value goes into the request as the payroll number; empty when no row is
// chosen, and the runs return on that.
std::string py510frm::chosenPayroll() const {
    const ListRow* r = chosenRow();
    return r ? utf8::trimmed(r->values[RegisterChoiceRows::kPayroll].asString()) : std::string();
}

void py510frm::showInfo() {
    const ListRow* r = chosenRow();
    // Clears all four captions, so details of a payroll from the previous list do not stay on
    // screen.
    if (!r) {
        for (clabel* l : {lblPayroll, lblCreation, lblDeposit, lblPayEnding}) l->setCaption(QString());
        return;
    }
    // Dates follow the session's date order, but the century is always switched on here.
    ValueSettings settings;
    settings.century = true;
    settings.dateFormat = session()->settings().dateFormat;
    auto date = [&](int field) { return toQt(dtoc(r->values[size_t(field)].asDate(), settings)); };
    lblPayroll->setCaption(toQt(utf8::trimmed(r->values[RegisterChoiceRows::kPayroll].asString())));
    lblCreation->setCaption(date(RegisterChoiceRows::kCreation));
    lblDeposit->setCaption(date(RegisterChoiceRows::kDeposit));
    lblPayEnding->setCaption(date(RegisterChoiceRows::kPayEnding));
}

void py510frm::clickFileBox(ccheckbox* box) {
    ccheckbox* other = box == chkPDF ? chkXLS : chkPDF;
    other->setChecked(false);
    // Cleared before the test below, so unticking a box also forgets its name and a later OK
    // writes no file.
    lcprintername_.clear();
    if (!box->isChecked()) return;
    // Asked again while the name holds a blank; a cancel unticks the box.
    const std::string name = report::askReportFileName(box == chkPDF ? "PDF" : "XLS");
    if (utf8::trimmed(name).empty()) {
        box->setChecked(false);
        return;
    }
    lcprintername_ = name;
    // The file is written by OK, as the screen's other outputs are: say so,
    // and wait there.
    note(toQt("The statements will be written to " + name + " when OK is pressed."));
    cmdPrint->setFocus();
}

// Without a chosen payroll the form stays open. With one, it is released after the run whatever
// the outcome, including when there was no statement to print.
void py510frm::clickPrint() {
    if (isReleased()) return;
    if (!chosenRow()) {
        llemail_ = false;
        return;
    }
    print_report();
    // Cleared only after print_report, which reads it to choose between mailing and printing.
    llemail_ = false;
    release();
}

// The whole register in one message. The flag is set only once the address is confirmed, then the
// run takes the same path as OK, so clickPrint's checks and release apply here too.
void py510frm::clickRunEmail() {
    if (isReleased()) return;
    const std::string address = toStd(txtEmail1->text());
    if (!shell::ui::emailConfirmed(messages(), address)) return;
    llemail_ = true;
    clickPrint();
}

// The per-employee run. The address box is not confirmed first; email_report hands its text on as
// typedAddress.
void py510frm::clickEmail() {
    if (isReleased() || !chosenRow()) return;
    email_report("EMAIL");
    release();
}

namespace {

// Used by the print, file and both mail runs, so all of them select statements by the same
// company, payroll, employee and rights.
StatementRequest requestOf(const framework::AppGlobals& g, const std::string& company,
                           const std::string& payroll, const std::string& employee) {
    StatementRequest r;
    r.company = company;
    r.payrollNumber = payroll;
    r.employee = employee;
    r.payrollManager = isPayrollManager(toStd(g.gcaccessoptions));
    r.companyOptions = toStd(g.gccompaccessoptions);
    return r;
}

std::filesystem::path signatureFolder(const QString& graphics) {
    return graphics.isEmpty() ? framework::programFolder("graphics")
                              : std::filesystem::path(toStd(graphics));
}

}  // namespace

// True means the caller may go on: the file was written, or none was asked for. False means the
// user cancelled or the file failed, and the mail runs then stop before sending. beforeMail only
// adds a line to the warning.
bool py510frm::writeChosenFile(const StatementRequest& request, bool beforeMail) {
    const bool pdf = chkPDF->isChecked(), xls = chkXLS->isChecked();
    if ((!pdf && !xls) || lcprintername_.empty()) return true;
    const framework::AppGlobals& g = app()->globals();
    StatementFileRun run;
    run.request = request;
    run.registerDetails = chkPayrollRegisterDetails->isChecked();
    // The boxes exclude each other, so false here means the PDF box is the one ticked.
    run.spreadsheet = xls;
    run.file = lcprintername_;
    run.dealerName = toStd(g.gcdealername);
    run.address = toStd(g.gcaddress);
    run.layoutFolders = framework::layoutFolders(&session()->location());
    // Only OutputError becomes a warning; any other exception passes on to the caller.
    try {
        const framework::RunResult done =
            runWithProgress(*this, "Payroll Information Sheets", [&](framework::RunProgress& p) {
                return writeStatementsFile(*session(), run, p);
            });
        return !done.cancelled;
    } catch (const report::OutputError& e) {
        messages().messageBox(toQt(e.what()) + (beforeMail ? "\nNothing was sent." : ""),
                              mb::kOk + mb::kExclamation, "Warning");
        note(toQt("Payroll Information Sheets: " + lcprintername_ + " could not be written."));
        return false;
    }
}

// Takes one of three routes: mail when llemail_ is set, the PDF file alone without a preview, or
// the preview, followed by the spreadsheet when one was named.
void py510frm::print_report() {
    const std::string payroll = chosenPayroll();
    if (payroll.empty()) return;
    const framework::AppGlobals& g = app()->globals();
    const StatementRequest request = requestOf(g, company_, payroll, chosenEmployee());
    db::Session& data = *session();
    if (llemail_) {
        // Checked before any file is written, so a payroll without statements produces neither a
        // file nor a message.
        if (statementLines(data, request).empty()) {
            note("Payroll Information Sheets: no statement to print.");
            return;
        }
        if (!writeChosenFile(request, true)) return;
        mailRegister(request);
        return;
    }
    // A ticked box without a name does not count as a file run; the statements are then only
    // previewed.
    const bool toFile = (chkPDF->isChecked() || chkXLS->isChecked()) && !lcprintername_.empty();
    if (toFile && chkPDF->isChecked()) {
        writeChosenFile(request, false);
        return;
    }
    {
        // The report reads these cursors, so they stay open through runReport. The enclosing block
        // closes them before the spreadsheet run starts.
        const StatementCursors cursors(data, g);
        const long long n = fillStatements(data, request);
        if (n == 0) {
            note("Payroll Information Sheets: no statement to print.");
            return;
        }
        const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
        // The details box and the company's options together decide which layout is loaded.
        const report::Layout layout = layouts.load(
            statementLayout(chkPayrollRegisterDetails->isChecked(), request.companyOptions));
        data.select("EmpList");
        report::SessionData rows(data, "EmpList");
        const report::OutputResult result = report::runReport(layout, rows, preview);
        if (!toFile) {
            note(statementRunNote(n, outputWord(preview, result), 0));
            return;
        }
    }
    // The spreadsheet follows its preview.
    writeChosenFile(request, false);
}

// Fills the cursors, renders one PDF and sends it as a single message. Cancel is honoured up to
// the moment of sending; after that the result reports what happened to the message.
void py510frm::mailRegister(const StatementRequest& request) {
    const framework::AppGlobals& g = app()->globals();
    db::Session& data = *session();
    // The address, folder and details choice are read before the run starts, so the whole run
    // works with one set of values.
    const std::string typed = toStd(txtEmail1->text());
    const std::filesystem::path graphics = signatureFolder(graphicsFolder);
    const bool details = chkPayrollRegisterDetails->isChecked();
    runWithProgress(*this, "Payroll Information Sheets", [&](framework::RunProgress& progress) {
        const framework::RunResult cancelled{QStringLiteral("Cancelled: nothing was sent."), true,
                                             {}};
        const StatementCursors cursors(data, g);
        long long n = 0;
        // A stop during filling arrives as an exception; it is turned into the cancelled result
        // here so that it does not leave the run as an error.
        try {
            n = fillStatements(data, request, &progress);
        } catch (const framework::RunStopped&) {
            return cancelled;
        }
        const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
        const report::Layout layout = layouts.load(statementLayout(details, request.companyOptions));
        data.select("EmpList");
        const QDateTime now = QDateTime::currentDateTime();
        // Lives to the end of the run, because the message built further down attaches the PDF at
        // this path.
        const shell::MailFiles files(shell::reportAttachmentName(g, now, kRunSuffix));
        report::RenderOptions options;
        options.keepGoing = framework::rowsCountedTo(progress, QStringLiteral("Statements written"));
        bool written = false;
        try {
            // Both tests must hold: the renderer reports success and the file is confirmed
            // written. The second is skipped when the first fails.
            written = report::renderedPdf(layout, data, "EmpList", files.pdf(), options) &&
                      shell::MailFiles::written(files.pdf());
            // A stopped rendering also returns false, so the stop request is what tells a cancel
            // from a failure.
            if (!written && progress.stopRequested()) return cancelled;
        } catch (const std::exception&) {
            written = false;
        }
        // The count moves to the last argument when nothing goes out: 12 statements give (0,
        // "sent", 12) here and (12, "sent", 0) after a successful send.
        if (!written)
            return framework::RunResult{
                statementRunNote(0, "sent", n),
                false,
                {"The statements could not be written as a PDF file: nothing was sent."}};
        progress.begin(QStringLiteral("Messages"), 1);
        // The last point at which Cancel prevents the message; beyond it the "nothing was sent"
        // result would be untrue.
        if (progress.stopRequested()) return cancelled;
        // An empty string means the message was accepted; other text is the reason, shown with the
        // result below.
        const std::string error = mail::send(
            shell::mailConnection(g),
            shell::reportMessage(shell::reportMail(g, typed, kStatementSubject, now, graphics,
                                                   files.pdf())));
        // The unit is counted and the pause kept for a failed send as well, since the error is
        // looked at only afterwards.
        progress.unitDone();
        // The pause the company keeps after a message, which Cancel ends.
        progress.pause(g.gcmailpause * 1000);
        if (!error.empty())
            return framework::RunResult{statementRunNote(0, "sent", n),
                                        false,
                                        {statementsNotSent({"The run's e-mail: " + error})}};
        return framework::RunResult{statementRunNote(n, "sent", 0), false, {}};
    });
}

// Gathers the whole request first, then writes the chosen file, then hands over to mailStatements.
// No cursors are opened here, unlike in mailRegister.
void py510frm::email_report(const QString&) {
    const std::string payroll = chosenPayroll();
    if (payroll.empty()) return;
    const framework::AppGlobals& g = app()->globals();
    StatementMailRun run;
    run.request = requestOf(g, company_, payroll, chosenEmployee());
    run.typedAddress = toStd(txtEmail1->text());
    run.registerDetails = chkPayrollRegisterDetails->isChecked();
    run.graphicsFolder = signatureFolder(graphicsFolder);
    run.layoutFolders = framework::layoutFolders(&session()->location());
    db::Session& data = *session();
    // A cancelled or failed file ends the run before the first employee's message.
    if (!writeChosenFile(run.request, true)) return;
    runWithProgress(*this, "Payroll Information Sheets", [&](framework::RunProgress& progress) {
        return mailStatements(data, run, g, messages(), progress);
    });
}

// The key must equal the formClass given in addPy510Screen, as that text is what links the menu
// entry to this form.
void registerPy510Form(FormRegistry& registry) {
    registry.add<py510frm>("misc/py510");
}

void addPy510Screen(shell::ScreenRegistry& screens) {
    screens.add(
        {.group = "Payroll", .caption = "Payroll Information Sheets", .formClass = "misc/py510"});
}

}  // namespace torq::payroll::ui
