// The register print screen: the registered files, the chosen file's
// numbers and dates, the form boxes and the print.
#include "payroll/ui/py760.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/row_source.h"
#include "framework/ui/run_progress_dialog.h"
#include "payroll/employees.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_tables.h"
#include "payroll/register_print.h"
#include "payroll/ui/payroll_report_preview.h"
#include "payroll/ui/payroll_rights.h"
#include "payroll/ui/register_choice_rows.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/ui/report_window.h"

namespace torq::payroll::ui {

using namespace framework::ui;

py760frm::py760frm(const FormContext& context, QVariant*) : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "py760frm", "Payroll Register Print Setup");

    auto* panel = new clabel("Control Panel", this);
    auto* note = new ctextbox(this);
    note->setObjectName("txtNote");
    note->setReadOnly(true);
    note->setText("Change the appropriate boxes for the items you wish to execute");
    note->setCursorPosition(0);
    auto* group = new QGroupBox("Print Payroll Register", this);
    auto* lookupLabel = new clabel("Payroll Register No.", group);
    cboLookup = registerChoiceGrid(group, "Payroll registers", QSize(560, 200));
    lookupLabel->setBuddy(cboLookup);

    cntInfo = new QGroupBox(group);
    cntInfo->setObjectName("cntInfo");
    auto* info = new QGridLayout(cntInfo);
    const char* captions[] = {"Payroll No. :", "Creation :", "Deposit :", "Pay Ending :",
                              "Payroll Register No. :"};
    // Holds the addresses of the member pointers, so the loop can create each label and store it
    // in its member. The three arrays run in step: i = 2 pairs "Deposit :" with lblDeposit and the
    // object name "lblDeposit". A further field needs an entry in each array and a higher loop
    // bound.
    clabel** values[] = {&lblPayroll, &lblCreation, &lblDeposit, &lblPayEnding, &lblRegister};
    const char* names[] = {"lblPayroll", "lblCreation", "lblDeposit", "lblPayEnding", "lblRegister"};
    for (int i = 0; i < 5; ++i) {
        info->addWidget(new clabel(captions[i], cntInfo), i, 0);
        *values[i] = new clabel(QString(), cntInfo);
        (*values[i])->setObjectName(names[i]);
        (*values[i])->setMinimumWidth(110);
        info->addWidget(*values[i], i, 1);
    }

    chkEarningsDeductions = new ccheckbox("Include Earnings and Deductions", group);
    chkEarningsDeductions->setObjectName("chkEarningsDeductions");
    chkExtendedRegister = new ccheckbox("Extended Payoll Register", group);
    chkExtendedRegister->setObjectName("chkExtendedRegister");
    chkXLS = new ccheckbox(".XLS File", group);
    chkXLS->setObjectName("chkXLS");
    chkPDF = new ccheckbox(".PDF File", group);
    chkPDF->setObjectName("chkPDF");
    for (ccheckbox* c : {chkXLS, chkPDF}) c->setEnabled(false);
    cmd_OK = new ccommandbutton("OK", this);
    cmd_OK->setObjectName("cmd_OK");
    cmd_Exit = new ccommandbutton("Exit", this);
    cmd_Exit->setObjectName("cmd_Exit");
    for (ccommandbutton* b : {cmd_OK, cmd_Exit}) b->setAutoDefault(false);

    auto* g = new QGridLayout(group);
    g->addWidget(lookupLabel, 0, 0, 1, 2);
    g->addWidget(cboLookup, 1, 0, 1, 2);
    g->addWidget(cntInfo, 2, 0, 3, 1);
    g->addWidget(chkEarningsDeductions, 2, 1);
    g->addWidget(chkExtendedRegister, 3, 1);
    auto* files = new QHBoxLayout;
    files->addWidget(chkXLS);
    files->addWidget(chkPDF);
    files->addStretch();
    g->addLayout(files, 4, 1);

    auto* l = new QVBoxLayout(this);
    l->addWidget(panel);
    l->addWidget(note);
    l->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_OK);
    buttons->addWidget(cmd_Exit);
    l->addLayout(buttons);
    // Every control the user can change is reached with Tab, the boxes too.
    setTabOrder(cboLookup, chkEarningsDeductions);
    setTabOrder(chkEarningsDeductions, chkExtendedRegister);
    setTabOrder(chkExtendedRegister, cmd_OK);
    setTabOrder(cmd_OK, cmd_Exit);

    // The two form boxes exclude each other. Unticking the other box emits toggled(false), which
    // its handler ignores, so the pair cannot call each other in a loop. Both may be off, which
    // print_report takes as the standard form.
    connect(chkEarningsDeductions, &QCheckBox::toggled, this, [this](bool on) {
        if (on) chkExtendedRegister->setChecked(false);
    });
    connect(chkExtendedRegister, &QCheckBox::toggled, this, [this](bool on) {
        if (on) chkEarningsDeductions->setChecked(false);
    });
    // The screen closes after OK whatever print_report came to, be it printed, cancelled or
    // nothing chosen. The release comes last because the run uses this form as the parent of its
    // progress display.
    connect(cmd_OK, &QPushButton::clicked, this, [this] {
        print_report();
        release();
    });
    connect(cmd_Exit, &QPushButton::clicked, this, [this] { release(); });
}

// Checks the right first, then the application and session that the later lines dereference. The
// list and the company code are set only once the base form has opened.
bool py760frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Payroll Register Print Setup"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    company_ = std::string(utf8::trim(g.gcdealercode.toStdString()));
    // Shared ownership: the form keeps the rows and the grid is handed the same object below.
    rows_ = std::make_shared<RegisterChoiceRows>(
        *session(), PayrollFileList{company_, isPayrollManager(g.gcaccessoptions.toStdString()),
                                    FileSelection::AnyRegistered});
    cboLookup->lcentury = true;
    cboLookup->setRowSource(rows_, registerChoiceColumns(true));
    cboLookup->setreadonly(true);
    // Connected only after the row source is set, because a Qt view gets a new selection model
    // with a new model, and a connection to the earlier one would no longer fire.
    connect(cboLookup->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showInfo(); });
    return true;
}

// Calls showInfo itself because currentRowChanged is not emitted when the row is already the
// current one.
void py760frm::choose(int row) {
    cboLookup->selectRow(row);
    showInfo();
}

// Returns null while no row is current, so callers must test it. The row belongs to the list;
// callers read it at once and do not keep the pointer.
const ListRow* py760frm::chosenRow() const {
    const QItemSelectionModel* selection = cboLookup->selectionModel();
    if (!selection || !selection->currentIndex().isValid()) return nullptr;
    return cboLookup->currentListRow();
}

void py760frm::showInfo() {
    const ListRow* r = chosenRow();
    // Dates follow the session's date order, but with the century on, so the year has four digits
    // whatever the session shows elsewhere.
    ValueSettings settings;
    settings.century = true;
    settings.dateFormat = session()->settings().dateFormat;
    // Both helpers capture r by reference and dereference it only when called. The null branch
    // below returns before either is used and must stay ahead of the captions.
    auto date = [&](int field) { return toQt(dtoc(r->values[size_t(field)].asDate(), settings)); };
    auto text = [&](int field) {
        return toQt(std::string(utf8::trimRight(r->values[size_t(field)].asString())));
    };
    if (!r) {
        // Emptied so that the numbers of a file chosen earlier do not stay on screen without a
        // chosen row.
        for (clabel* l : {lblPayroll, lblCreation, lblDeposit, lblPayEnding, lblRegister})
            l->setCaption(QString());
        return;
    }
    lblPayroll->setCaption(text(RegisterChoiceRows::kPayroll));
    lblCreation->setCaption(date(RegisterChoiceRows::kCreation));
    lblDeposit->setCaption(date(RegisterChoiceRows::kDeposit));
    lblPayEnding->setCaption(date(RegisterChoiceRows::kPayEnding));
    lblRegister->setCaption(text(RegisterChoiceRows::kRegister));
}

// Turns the chosen row and the boxes into a request, has fillRegisterPrint gather the data under a
// progress display, then runs the layout for the chosen form over the cursor "rept" into the
// preview. Each way out except a cancelled run leaves a note with the outcome.
void py760frm::print_report() {
    const ListRow* chosen = chosenRow();
    if (!chosen) {
        note("Payroll register: nothing to print.");
        return;
    }
    const framework::AppGlobals& g = app()->globals();
    RegisterPrintRequest request;
    request.company = company_;
    request.registerNumber = chosen->values[RegisterChoiceRows::kRegister].asString();
    request.payEnding = chosen->values[RegisterChoiceRows::kPayEnding].asDate();
    request.deposit = chosen->values[RegisterChoiceRows::kDeposit].asDate();
    // With neither box ticked the result is Standard. The same value picks the layout further
    // down, so data and layout cannot differ in form.
    request.form = chkExtendedRegister->isChecked()     ? RegisterForm::Extended
                   : chkEarningsDeductions->isChecked() ? RegisterForm::EarningsDeductions
                                                        : RegisterForm::Standard;
    request.payrollManager = isPayrollManager(g.gcaccessoptions.toStdString());
    request.companyOptions = g.gccompaccessoptions.toStdString();
    // Trimmed for the messages only; the request keeps the number as the row holds it.
    const std::string reg(utf8::trimRight(request.registerNumber));

    db::Session& data = *session();
    // Closes both cursors on every way out, early returns and exceptions included. The isOpen test
    // covers a run that stopped before opening them. Being declared before rows, it is destroyed
    // after it, so the report's view of "rept" is gone before the cursor closes.
    struct Closer {
        db::Session& data;
        ~Closer() {
            for (const char* alias : {"header1", "rept"})
                if (data.isOpen(alias)) data.close(alias);
        }
    } closer{data};
    std::vector<RegisterLine> lines;
    const framework::RunResult filled =
        runWithProgress(*this, "Payroll Register", [&](framework::RunProgress& progress) {
            // The progress object belongs to the run, so this pointer must not be used once
            // runWithProgress has returned; after that only request.form is read.
            request.progress = &progress;
            try {
                // Assigned only when the fill returns normally; a stop leaves lines empty.
                // Exceptions other than RunStopped are not caught here.
                lines = fillRegisterPrint(data, request, g.gcdealername.toStdString(),
                                          g.gcaddress.toStdString());
            } catch (const framework::RunStopped&) {
                return framework::RunResult{
                    QStringLiteral("Cancelled: nothing of the register was printed."), true, {}};
            }
            return framework::RunResult{};
        });
    // Must come before the test for empty lines: a cancelled run has none either and would be
    // reported as having nothing to print.
    if (filled.cancelled) return;
    if (lines.empty()) {
        note(toQt("Payroll register " + reg + ": nothing to print."));
        return;
    }
    const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
    const report::Layout layout = layouts.load(registerLayout(request.form));
    // The report reads its rows from this cursor; lines serves only for the empty test and the
    // count in the closing note, such as 42 entries giving "42 lines.".
    data.select("rept");
    report::SessionData rows(data, "rept");
    report::OutputRequest output;
    output.destination = report::Destination::Preview;
    const report::OutputResult result = report::runReport(layout, rows, output);
    note(toQt("Payroll register " + reg + " " + outputWord(output, result) + ": " +
              std::to_string(lines.size()) + " lines."));
}

void registerPy760Form(FormRegistry& registry) {
    registry.add<py760frm>("misc/py760");
}

}  // namespace torq::payroll::ui
