// The federal T4 slip screen: its controls and their ties, the margins it
// remembers, and the runs of laser slips, continuous forms, mail and files.
#include "payroll/ui/py840.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "cheques/ui/cheque_output.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/printer_choice.h"
#include "framework/ui/run_progress_dialog.h"
#include "payroll/t4_slip_runs.h"
#include "payroll/ui/employee_choice.h"
#include "payroll/ui/payroll_rights.h"
#include "payroll/ui/t4_xml_export.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/mail/message.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/bank_deposit_file.h"
#include "shell/de_tables.h"
#include "shell/mail_settings.h"
#include "shell/report_mail.h"
#include "shell/ui/send_mail.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

// Runs the federal T4 slip screen: it turns the ticked choices into a list of slips and puts that
// list out on laser forms, continuous forms, by mail or into one file. Init() must come first, as
// it sets company_, the key for the stored margins and the slip choice. A click handler then calls
// chosenSlips() and passes the list to print_laserreport() or print_dotreport(). Both go through
// prepare(), which fills setup_ with the employer data and maxima the slip boxes are worked out
// from. A return of -1 means refused or failed; the .XML button goes its own way through
// exportT4Xml.
constexpr const char* kTopOfFormKey = "009";
constexpr const char* kLeftMarginKey = "010";

}  // namespace

namespace {

// The run's word for what it did with its slips.
const char* verbOf(T4Output kind) {
    // The default branch stands for the three file kinds, Xls, Pdf and Csv.
    switch (kind) {
        case T4Output::Print:
            return "printed";
        case T4Output::Display:
            return "shown";
        case T4Output::Email:
            return "sent";
        default:
            return "written";
    }
}

QString slipCount(int n) { return t4SlipCount(n); }

}  // namespace

py840frm::py840frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py840frm");
    setWindowTitle("Print Federal T4s");
    auto* lblYr = new clabel("Enter Calendar Year for Printing Federal T4s", this);
    spnYr = new cspinner(this);
    spnYr->setObjectName("spnYr");
    spnYr->setDecimals(0);
    spnYr->setRange(kFirstT4Year, kLastT4Year);
    lblYr->setBuddy(spnYr);
    chkT4 = new ccheckbox("Print Federal T4 Forms", this);
    chkT4->setObjectName("chkT4");
    chkT4A = new ccheckbox("Print Federal T4A Forms", this);
    chkT4A->setObjectName("chkT4A");
    chkDotMatrix = new ccheckbox("Dot-Matrix Printer {Continuous Forms}", this);
    chkDotMatrix->setObjectName("chkDotMatrix");
    auto* lblAlign = new clabel("Form Alignment Settings", this);
    auto* lblPrint1 = new clabel("Top of Form", this);
    txtPrint1 = new ctextbox(this);
    txtPrint1->setObjectName("txtPrint1");
    auto* lblPrint2 = new clabel("Left Margin", this);
    txtPrint2 = new ctextbox(this);
    txtPrint2->setObjectName("txtPrint2");
    // Both margin boxes share one handler; leaveMargin() tells them apart by their pointer, so a
    // third box added here would be stored under the left margin's key.
    for (ctextbox* box : {txtPrint1, txtPrint2}) {
        box->setValueType(Type::Numeric, 3);
        box->valid = [this](ctextbox& b) { return leaveMargin(&b); };
    }
    lblPrint1->setBuddy(txtPrint1);
    lblPrint2->setBuddy(txtPrint2);
    chkT4form1 = new ccheckbox("Standard Pre-Printed Forms", this);
    chkT4form1->setObjectName("chkT4form1");
    chkT4form2 = new ccheckbox("Internet Download Forms", this);
    chkT4form2->setObjectName("chkT4form2");
    chkT4form3 = new ccheckbox("Standard 8-1/2\" x 11\" Paper", this);
    chkT4form3->setObjectName("chkT4form3");
    auto* lblEmp = new clabel("Employee", this);
    cboEmpNo = new ccombobox(this);
    cboEmpNo->setObjectName("cboEmpNo");
    cboEmpNo->setColumnCount(2);
    lblEmp->setBuddy(cboEmpNo);
    auto* lblName = new clabel("\"Legal\" Company Name:", this);
    txtCompanyName = new ctextbox(this);
    txtCompanyName->setObjectName("txtCompanyName");
    // The 30 characters match the cut Init() makes when it fills the box with the company name.
    txtCompanyName->setValueType(Type::Character, 30);
    lblName->setBuddy(txtCompanyName);
    auto* lblActive = new clabel("Active?", this);
    cmbPy001Py123 = new ccombobox(this);
    cmbPy001Py123->setObjectName("cmbPy001Py123");
    cmbPy001Py123->setColumnCount(2);
    cmbPy001Py123->setRows({{"Y", "YES"}, {"N", "NO"}, {"", ""}});
    cmbPy001Py123->setValue("");
    lblActive->setBuddy(cmbPy001Py123);
    cmdPrint = new ccommandbutton("Print", this);
    cmdPrint->setObjectName("cmdPrint");
    cmdDisplay = new ccommandbutton("Display", this);
    cmdDisplay->setObjectName("cmdDisplay");
    cmdEmail = new ccommandbutton("E-Mail", this);
    cmdEmail->setObjectName("cmdEmail");
    chkXLS = new ccheckbox(".XLS File", this);
    chkXLS->setObjectName("chkXLS");
    chkPDF = new ccheckbox(".PDF File", this);
    chkPDF->setObjectName("chkPDF");
    chkCSV = new ccheckbox(".CSV File", this);
    chkCSV->setObjectName("chkCSV");
    cmdXml = new ccommandbutton(".XML", this);
    cmdXml->setObjectName("cmdXml");
    cmdExit = new ccommandbutton("Cancel", this);
    cmdExit->setObjectName("cmdExit");
    // An auto-default button in a dialog answers the Enter key, so without this Enter in a text
    // box could start a print or mail run.
    for (ccommandbutton* b : {cmdPrint, cmdDisplay, cmdEmail, cmdXml, cmdExit})
        b->setAutoDefault(false);
    // Without a printer the slips are displayed or written to a file.
    offerPrinter(cmdPrint);

    auto* l = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(lblYr, 0, 0, 1, 2);
    top->addWidget(spnYr, 0, 2);
    top->addWidget(chkT4, 1, 0, 1, 2);
    top->addWidget(chkT4A, 2, 0, 1, 2);
    top->addWidget(chkDotMatrix, 3, 0, 1, 2);
    top->addWidget(lblAlign, 4, 0, 1, 2);
    top->addWidget(lblPrint1, 5, 0);
    top->addWidget(txtPrint1, 5, 1);
    top->addWidget(lblPrint2, 6, 0);
    top->addWidget(txtPrint2, 6, 1);
    top->addWidget(chkT4form1, 7, 0, 1, 3);
    top->addWidget(chkT4form2, 8, 0, 1, 3);
    top->addWidget(chkT4form3, 9, 0, 1, 3);
    top->addWidget(lblEmp, 10, 0);
    top->addWidget(cboEmpNo, 10, 1, 1, 2);
    top->addWidget(lblName, 11, 0);
    top->addWidget(txtCompanyName, 11, 1, 1, 2);
    top->addWidget(lblActive, 12, 0);
    top->addWidget(cmbPy001Py123, 12, 1);
    top->setColumnStretch(2, 1);
    l->addLayout(top);
    auto* files = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chkXLS, chkPDF, chkCSV, cmdXml})
        files->addWidget(w);
    files->addStretch();
    l->addLayout(files);
    l->addWidget(noPrinterNote(this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrint, cmdDisplay, cmdEmail, cmdExit})
        buttons->addWidget(w);
    l->addLayout(buttons);
    const std::vector<QWidget*> order = {spnYr,      chkT4,      chkT4A,        chkDotMatrix,
                                         txtPrint1,  txtPrint2,  chkT4form1,    chkT4form2,
                                         chkT4form3, cboEmpNo,   txtCompanyName, cmbPy001Py123,
                                         cmdPrint,   cmdDisplay, cmdEmail,      chkXLS,
                                         chkPDF,     chkCSV,     cmdXml,        cmdExit};
    // Chains the controls pair by pair, starting at 1 because each step links to the one before
    // it: spnYr to chkT4, chkT4 to chkT4A and so on. The file boxes follow cmdEmail here although
    // they are laid out above the buttons.
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // The ties between the slip kinds, the dot-matrix box and the paper.
    connect(chkT4, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        chkT4A->setChecked(false);
        // Ticking T4 needs a paper, and one may be missing because a tick of T4A clears all three.
        // A paper already chosen is kept.
        if (!chkT4form1->isChecked() && !chkT4form2->isChecked() && !chkT4form3->isChecked())
            chkT4form1->setChecked(true);
    });
    connect(chkT4A, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        chkT4->setChecked(false);
        // A T4A slip has no laser layout, so the papers are cleared and the run is steered to the
        // continuous forms.
        for (ccheckbox* paper : {chkT4form1, chkT4form2, chkT4form3}) paper->setChecked(false);
        chkDotMatrix->setChecked(true);
    });
    for (ccheckbox* paper : {chkT4form1, chkT4form2, chkT4form3}) {
        connect(paper, &QCheckBox::toggled, this, [this, paper](bool on) {
            if (!on) return;
            // Makes the three papers exclusive. The ticked one is already on when chkT4 is set
            // below, so chkT4's own handler finds a paper and does not switch to chkT4form1.
            for (ccheckbox* other : {chkT4form1, chkT4form2, chkT4form3})
                if (other != paper) other->setChecked(false);
            chkT4->setChecked(true);
            chkT4A->setChecked(false);
        });
    }
    connect(cmdPrint, &QPushButton::clicked, this, [this] { clickPrint(T4Output::Print); });
    connect(cmdDisplay, &QPushButton::clicked, this, [this] { clickPrint(T4Output::Display); });
    connect(cmdEmail, &QPushButton::clicked, this, [this] { clickEmail(); });
    // The file boxes listen to clicked, not toggled: clickFile() unticks boxes with setChecked(),
    // which emits no clicked, so its own changes do not start another run.
    connect(chkXLS, &QCheckBox::clicked, this, [this] { clickFile(chkXLS, T4Output::Xls); });
    connect(chkPDF, &QCheckBox::clicked, this, [this] { clickFile(chkPDF, T4Output::Pdf); });
    connect(chkCSV, &QCheckBox::clicked, this, [this] { clickFile(chkCSV, T4Output::Csv); });
    connect(cmdXml, &QPushButton::clicked, this, [this] { clickXml(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool py840frm::Init() {
    // The rights check comes before anything is read, and each failed check returns false before
    // the controls are filled.
    if (!openedForPayrollManager(*this, QStringLiteral("Print Federal T4s"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    // Trimmed once here, since the same code keys the margin settings, the employee list, the slip
    // choice and the slip setup.
    company_ = std::string(utf8::trim(toStd(g.gcdealercode)));
    setWindowTitle(g.gcdealername);
    spnYr->setValue(defaultT4Year(Date::today()));
    for (auto [box, key] : {std::pair{txtPrint1, kTopOfFormKey}, {txtPrint2, kLeftMarginKey}}) {
        const std::optional<std::string> stored = shell::keyedSetting(*session(), company_, key);
        // A setting that is not stored leaves 0, and atoi also gives 0 for text that does not
        // start with a number. Text such as "             12" is trimmed and read as 12, which
        // undoes the padding of leaveMargin().
        int n = 0;
        if (stored) n = std::atoi(std::string(utf8::trim(*stored)).c_str());
        box->setValue(Value::numeric(Decimal::fromInt(n)));
    }
    // The reader asks for the session each time it is called instead of holding a reference taken
    // now.
    cboEmpNo->setRowReader(employeeRows([this]() -> db::Session& { return *session(); }, company_));
    cboEmpNo->setValue("");
    txtCompanyName->setText(g.gcdealername.left(30));
    // The paper is ticked before the slip kind. Its handler ticks chkT4 as well, so the next line
    // changes nothing unless that tie is altered; in the reverse order chkT4 would first pick the
    // pre-printed forms.
    chkT4form3->setChecked(true);
    chkT4->setChecked(true);
    return true;
}

// Plain is also the answer when no paper is ticked, as after a tick of T4A.
T4Paper py840frm::paper() const {
    if (chkT4form1->isChecked()) return T4Paper::PrePrinted;
    if (chkT4form2->isChecked()) return T4Paper::Internet;
    return T4Paper::Plain;
}

// Reads a margin without complaint, for use at run time: an empty or non-numeric box gives 0, a
// fraction is cut off (12.7 gives 12), and a value outside 0 to 99 gives 0 instead of being
// clamped, so 120 does not become 99.
int py840frm::typedMargin(const ctextbox* box) const {
    const std::optional<Value> v = box->value();
    if (!v || !v->isNumber()) return 0;
    const long long n = v->asDecimal().truncated().scaled(0);
    return n < 0 || n > 99 ? 0 : int(n);
}

// On plain paper the typed values stay in their boxes but are not applied, so going back to a form
// paper brings them into use again.
std::pair<int, int> py840frm::margins() const {
    if (paper() == T4Paper::Plain) return {0, 0};
    return {typedMargin(txtPrint1), typedMargin(txtPrint2)};
}

// Unlike typedMargin(), this refuses a bad value and stores a good one at once, without waiting
// for a run. An empty box counts as 0 and is stored as such; -1, 100 and 2.5 are refused. Without
// a session the value is accepted but not stored.
bool py840frm::leaveMargin(ctextbox* box) {
    const std::optional<Value> v = box->value();
    const Decimal n = v && v->isNumber() ? v->asDecimal() : Decimal();
    if (n < Decimal() || n > Decimal::fromInt(99) || n != n.truncated()) {
        box->refuse("ENTER A WHOLE NUMBER FROM 0 TO 99");
        return false;
    }
    if (!session()) return true;
    // The stored text has a fixed width: 12 becomes thirteen blanks followed by "12". Init() trims
    // it before reading it back.
    const std::string text = utf8::padLeft(n.truncated().toString(0), 15);
    shell::replaceKeyedSetting(*session(), company_, box == txtPrint1 ? kTopOfFormKey : kLeftMarginKey,
                               text);
    return true;
}

// T4 is tested before T4A, in line with print_dotreport(), which also lets chkT4 decide the kind.
// The session is dereferenced unchecked, so Init() must have succeeded. Employee and active choice
// are trimmed, which turns a blank entry into an empty string.
std::vector<T4Slip> py840frm::chosenSlips() {
    T4SlipChoice choice;
    if (chkT4->isChecked())
        choice.kind = T4SlipKind::T4;
    else if (chkT4A->isChecked())
        choice.kind = T4SlipKind::T4A;
    else
        return {};
    choice.year = int(spnYr->value());
    choice.employee = std::string(utf8::trim(toStd(cboEmpNo->value())));
    choice.active = std::string(utf8::trim(toStd(cmbPy001Py123->value())));
    return chooseT4Slips(*session(), company_, choice);
}

bool py840frm::prepare(const std::vector<T4Slip>& slips, int year) {
    // With no slips nothing is looked up, so an empty run is not refused for its year or employer
    // data; the caller goes on and reports that nothing came out.
    if (slips.empty()) return true;
    try {
        // The last argument tells the setup whether the company's province is "QC". A refusal
        // comes back as text in setup_.refusal, while a ProgramFileError is thrown; both end in a
        // message box and false.
        setup_ = t4SlipSetup(*session(), company_, year,
                             utf8::trim(toStd(app()->globals().gcprovince)) == "QC");
    } catch (const db::ProgramFileError& e) {
        messages().messageBox(e.what(), mb::kOk + mb::kStop, "Warning");
        return false;
    }
    if (setup_.refusal.empty()) return true;
    const QString refusal = toQt(setup_.refusal);
    messages().messageBox(refusal, mb::kOk + mb::kStop, "Warning");
    // The refusal may already end in a full stop, so one is added only when it does not.
    note(QString("No T4 slips for %1: %2%3")
             .arg(year)
             .arg(refusal)
             .arg(refusal.endsWith('.') ? "" : "."));
    return false;
}

// Checks come first and output second: the setup and the refusals of all slips are settled before
// the first slip goes out, so one bad slip stops the whole run instead of leaving half of it
// printed. After that the kind splits the path: files go to writeFile(), mail to mailT4Slips(),
// and Print and Display share the loop at the end.
int py840frm::print_laserreport(const std::vector<T4Slip>& slips, int topOfForm, int leftMargin,
                                T4Output kind, const std::string& file) {
    const int year = int(spnYr->value());
    const bool toFile = kind == T4Output::Xls || kind == T4Output::Pdf || kind == T4Output::Csv;
    // The files carry no margins and no top of form.
    if (toFile) topOfForm = leftMargin = 0;
    // Only T4 slips have a laser layout: a T4A run puts nothing out here.
    const std::vector<T4Slip> t4s = chkT4->isChecked() ? slips : std::vector<T4Slip>{};
    if (!prepare(t4s, year)) return -1;
    const std::string yearText = std::to_string(year);
    T4SlipRun run;
    run.slips = t4s;
    run.year = year;
    run.setup = setup_;
    run.companyName = toStd(txtCompanyName->text());
    run.location = context().location;
    // A slip without its box 45 code goes out on no output, as the return
    // is not written without it.
    if (const std::vector<std::string> refusals = t4LaserSlipRefusals(run); !refusals.empty()) {
        messages().messageBox(toQt(t4RefusalMessage("THE T4 SLIPS WERE NOT MADE:", refusals)),
                              mb::kOk + mb::kStop, "Warning");
        note(QString("No T4 slips for %1: %2.").arg(year).arg(toQt(refusals.front())));
        return -1;
    }
    if (toFile) return writeFile(run, kind, file);
    if (kind == T4Output::Email) {
        T4MailRun mail;
        // run is moved from here, so nothing later in this branch may read it; the branch returns
        // on each path before the code below.
        mail.slips = std::move(run);
        mail.paper = paper();
        mail.topOfForm = topOfForm;
        mail.leftMargin = leftMargin;
        if (!graphicsFolder.isEmpty()) mail.graphicsFolder = toStd(graphicsFolder);
        // Declared outside the try so that the catch can still say how many slips had gone out
        // before the failure.
        int sent = 0;
        try {
            runWithProgress(*this, "T4 Slips by E-Mail", [&](framework::RunProgress& progress) {
                return mailT4Slips(mail, app()->globals(), messages(), progress, sent);
            });
        } catch (const std::exception& e) {
            messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
            note(QString("T4 slips for %1: stopped after %2.").arg(year).arg(slipCount(sent)));
            return -1;
        }
        return sent;
    }
    const std::string layoutName = t4SlipLayout(paper(), yearText);
    std::vector<T4SlipRow> previewed;
    int done = 0;
    // Display previews from the start. Print begins with false and may be turned into a preview by
    // the answer to the question in the loop.
    bool previewAll = kind == T4Output::Display;
    bool asked = false;
    try {
        for (const T4Slip& slip : t4s) {
            const T4SlipBoxes boxes =
                t4SlipBoxes(slip.t4, slip.employee, setup_.company, setup_.maxima);
            const T4SlipRow row =
                t4SlipRow(boxes, slip.employee, run.companyName, leftMargin,
                          paper() == T4Paper::Plain ? T4RowKind::Plain : T4RowKind::Slip);
            if (kind == T4Output::Print && !asked) {
                // Asked on the first slip only, so an empty run raises no question. No is the
                // default button. A Yes holds for the whole run: the slips are shown and none goes
                // to the printer.
                asked = true;
                previewAll = messages().messageBox("DO YOU WISH TO PREVIEW T4s PRIOR TO PRINTING ?",
                                                   mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                                   "Warning") == mb::kAnswerYes;
            }
            // A preview shows the whole run, a slip a page; the printer takes
            // each slip as its own form.
            if (previewAll) {
                previewed.push_back(row);
                continue;
            }
            const report::Layout layout = t4SlipLayoutFor(context().location, layoutName, topOfForm);
            // The report reads three tables: the slip rows, the top of form and the employer's
            // address. The left margin is not among them, as t4SlipRow() has already worked it
            // into the row.
            report::MemoryData data(
                {t4SlipTable({row}), topOfFormTable(topOfForm), employerTable(setup_.address)},
                "rept");
            // Only a finished report is counted. If the second of three slips does not come back
            // as Done, the loop still goes on to the third and done ends at 2.
            if (report::runReport(layout, data, destinations.printer) == report::OutputResult::Done)
                ++done;
        }
        // All collected rows go into a single report, so the count here is all or nothing: the
        // full number of slips when the preview is Done, otherwise 0.
        if (!previewed.empty()) {
            const report::Layout layout = t4SlipLayoutFor(context().location, layoutName, topOfForm);
            report::MemoryData data(
                {t4SlipTable(previewed), topOfFormTable(topOfForm), employerTable(setup_.address)},
                "rept");
            if (report::runReport(layout, data, destinations.preview) == report::OutputResult::Done)
                done = int(previewed.size());
        }
    } catch (const std::exception& e) {
        messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
        // When printing fails midway, done holds the slips already on paper; the -1 below does not
        // mean that nothing was printed. In a preview it is 0, as the report is run once for all.
        note(QString("T4 slips for %1: stopped after %2.").arg(year).arg(slipCount(done)));
        return -1;
    }
    // A Print run that was turned into a preview must say "shown", so previewAll is looked at
    // before the kind.
    note(QString("%1 %2 for %3.")
             .arg(slipCount(done), previewAll ? "shown" : verbOf(kind))
             .arg(year));
    return done;
}

int py840frm::writeFile(const T4SlipRun& run, T4Output kind, const std::string& file) {
    const int year = run.year;
    // An empty run is answered before any file is begun, with 0 and not -1, since nothing failed.
    if (run.slips.empty()) {
        messages().messageBox(toQt("NO T4 SLIPS WERE FOUND FOR " + std::to_string(year)),
                              mb::kOk + mb::kStop, "Warning");
        note(QString("No T4 slip written for %1.").arg(year));
        return 0;
    }
    // Whatever is neither Pdf nor Xls is taken as Csv, here and in the destination below; a new
    // file kind must be added to both choices.
    const T4File fileKind = kind == T4Output::Pdf   ? T4File::Pdf
                            : kind == T4Output::Xls ? T4File::Xls
                                                    : T4File::Csv;
    framework::RunResult result;
    try {
        result = runWithProgress(*this, "T4 Slips", [&](framework::RunProgress& progress) {
            return writeT4SlipsFile(run, fileKind, file, progress);
        });
    } catch (const std::exception& e) {
        messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
        note(QString("No T4 slip written for %1: the file could not be written.").arg(year));
        return -1;
    }
    // A cancelled run leaves before the completion message, so the user is not told that a file
    // was written.
    if (result.cancelled) return 0;
    const report::Destination destination = kind == T4Output::Pdf   ? report::Destination::Pdf
                                            : kind == T4Output::Xls ? report::Destination::Spreadsheet
                                                                    : report::Destination::Csv;
    const int n = int(run.slips.size());
    messages().messageBox(toQt(report::completionMessage(destination, file)) +
                              QString("\n   (%1 WRITTEN)").arg(slipCount(n).toUpper()),
                          mb::kOk + mb::kInformation, report::kCompletionTitle);
    note(result.note);
    return n;
}

// Puts all slips into one table of text lines and sends it as a single job to
// destinations.continuous. The kind comes from the ticks and not from the slips, so `slips` must
// have been chosen with the same boxes ticked.
int py840frm::print_dotreport(const std::vector<T4Slip>& slips) {
    const int year = int(spnYr->value());
    const bool t4a = !chkT4->isChecked();
    if (!prepare(slips, year)) return -1;
    const std::string companyName = toStd(txtCompanyName->text());
    // The form length differs between T4 and T4A. It sets both the layout's length and the form
    // number of each line, so the two must stay the same value.
    const int formLines = t4a ? kContinuousT4ALines : kContinuousT4Lines;
    report::MemoryTable lines;
    lines.alias = "lines";
    lines.columns = {{"text", Type::Character, 160, 0}, {"form", Type::Numeric, 8, 0}};
    // Each line goes out behind a line break, so the job opens with an
    // empty line and every form comes one line lower.
    std::vector<std::string> all = {""};
    for (const T4Slip& slip : slips) {
        const T4SlipBoxes boxes = t4SlipBoxes(slip.t4, slip.employee, setup_.company, setup_.maxima);
        const std::vector<std::string> form =
            t4a ? continuousT4ALines(boxes, slip, companyName)
                : continuousT4Lines(boxes, slip, companyName, setup_.address);
        all.insert(all.end(), form.begin(), form.end());
    }
    // The test on slips keeps the opening empty line from becoming a job of its own. The form
    // number counts from 1 over the whole job, opening line included: with a form length of 10,
    // indexes 0 to 9 get form 1 and index 10 starts form 2.
    for (size_t i = 0; i < all.size() && !slips.empty(); ++i)
        lines.rows.push_back({Value::character(all[i]),
                              Value::numeric(Decimal::fromInt(static_cast<long long>(i / formLines) + 1))});
    int done = 0;
    // Without rows no job is sent, and the note below then reports 0 slips.
    if (!lines.rows.empty()) {
        report::Layout layout = cheques::ui::continuousLayout(formLines);
        layout.name = t4a ? "T4A" : "T4";
        layout.linePage = "lines.form";
        report::MemoryData data({lines}, "lines");
        try {
            // The forms are one job, so the slips count as printed together or not at all.
            if (report::runReport(layout, data, destinations.continuous) == report::OutputResult::Done)
                done = int(slips.size());
        } catch (const std::exception& e) {
            messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
            return -1;
        }
    }
    note(QString("%1 %2 printed on continuous forms for %3.")
             .arg(done)
             .arg(t4a ? (done == 1 ? "T4A slip" : "T4A slips") : (done == 1 ? "T4 slip" : "T4 slips"))
             .arg(year));
    return done;
}

// With neither kind ticked the click does nothing and the form stays open. The dot-matrix box
// outranks the button pressed: print_dotreport() takes no kind, so Display also sends the
// continuous forms to their own destination.
void py840frm::clickPrint(T4Output kind) {
    if (!chkT4->isChecked() && !chkT4A->isChecked()) return;
    const std::vector<T4Slip> slips = chosenSlips();
    if (chkDotMatrix->isChecked()) {
        print_dotreport(slips);
    } else {
        const auto [top, left] = margins();
        print_laserreport(slips, top, left, kind);
    }
    // The count returned is not looked at: a refused run has already shown its message, and the
    // form closes then too. The release stays last because the run reads the controls.
    release();
}

// No is the default button, so a stray Enter sends nothing, and any answer but Yes leaves the form
// open.
void py840frm::clickEmail() {
    if (messages().messageBox(" [E-MAIL] \nARE YOU SURE YOU WISH TO PROCEED AND E-MAIL T4s TO "
                              "EMPLOYEES?",
                              mb::kYesNo + mb::kQuestion + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    // Mail takes the laser path whatever the dot-matrix box says. After a Yes with neither kind
    // ticked nothing is sent, but the form still closes.
    if (chkT4->isChecked() || chkT4A->isChecked()) {
        const auto [top, left] = margins();
        print_laserreport(chosenSlips(), top, left, T4Output::Email);
    }
    release();
}

// The box works as a button: a tick starts the run and the box is cleared at the end, which leaves
// the form open for another file. A click that unticks it is ignored.
void py840frm::clickFile(ccheckbox* box, T4Output kind) {
    if (!box->isChecked()) return;
    for (ccheckbox* other : {chkXLS, chkPDF, chkCSV})
        if (other != box) other->setChecked(false);
    const std::string file = report::askReportFileName(kind == T4Output::Xls   ? "XLSX"
                                                       : kind == T4Output::Pdf ? "PDF"
                                                                               : "CSV");
    // An empty name means that no file was chosen, and the run is skipped. The margins are passed
    // as 0, which print_laserreport() would set for a file in any case.
    if (!file.empty() && (chkT4->isChecked() || chkT4A->isChecked()))
        print_laserreport(chosenSlips(), 0, 0, kind, file);
    box->setChecked(false);
}

// Hands over the same choices as the slip runs, but both kinds as separate flags and without
// paper, margins or dot-matrix box. The export's result, not this method, decides whether the form
// closes.
void py840frm::clickXml() {
    T4XmlRequest request;
    request.t4 = chkT4->isChecked();
    request.t4a = chkT4A->isChecked();
    request.year = int(spnYr->value());
    request.employee = std::string(utf8::trim(toStd(cboEmpNo->value())));
    request.active = std::string(utf8::trim(toStd(cmbPy001Py123->value())));
    request.companyName = toStd(txtCompanyName->text());
    if (exportT4Xml(*this, request).closeForm()) release();
}

void registerPy840Form(FormRegistry& registry) { registry.add<py840frm>("misc/py840"); }

}  // namespace torq::payroll::ui
