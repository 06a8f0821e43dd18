// The direct-deposit bank file screen: the list, the bank and file name
// choices, and Update.
#include "payroll/ui/py770.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "payroll/employees.h"
#include "payroll/payroll_bank_file.h"
#include "payroll/ui/payroll_rights.h"
#include "payroll/ui/register_file_rows.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/bank_deposit_file.h"
#include "shell/ui/bank_file_step.h"
#include "shell/ui/report_window.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

constexpr const char* kUpdateQuestion = "ARE YOU SURE YOU WANT TO UPDATE?";
// Codes shorter than this are filled up on the right before they go into the first column of the
// type list, so a three-character code gets four fill characters.
constexpr int kCodeWidth = 7;

}  // namespace

py770frm::py770frm(const FormContext& context, QVariant*) : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "py770frm", "Create Electronic Bank File");
    oGrid = registerFileGrid(this, "Registered payroll files");
    oGrid->setObjectName("oGrid");

    auto* bank = new QGridLayout;
    bank->addWidget(new clabel("Bank File Type", this), 0, 0);
    cmbBankFileType = new ccombobox(this);
    cmbBankFileType->setObjectName("cmbBankFileType");
    cmbBankFileType->setAccessibleName("Bank File Type");
    cmbBankFileType->setColumnCount(2);
    QList<QStringList> types;
    for (const shell::BankFormatEntry& e : shell::bankFormats())
        types.push_back({toQt(utf8::padRight(e.code, kCodeWidth)), e.name});
    cmbBankFileType->setRows(types);
    // No type is chosen at the start. The user has to pick one, because cmdUpdateClick stops when
    // shell::bankFormat finds no format for the box's value.
    cmbBankFileType->setCurrentIndex(-1);
    bank->addWidget(cmbBankFileType, 0, 1, 1, 2);
    bank->addWidget(new clabel("Filename (TXT file)", this), 1, 0);
    chkFileName1 = new ccheckbox(QString(), this);
    chkFileName1->setObjectName("chkFileName1");
    chkFileName1->setAccessibleName("Use the first file name");
    txtExportFileName1 = new ctextbox(this);
    txtExportFileName1->setObjectName("txtExportFileName1");
    txtExportFileName1->setAccessibleName("Filename (TXT file)");
    txtExportFileName1->setValueType(Type::Character, 254);
    bank->addWidget(chkFileName1, 1, 1);
    bank->addWidget(txtExportFileName1, 1, 2);
    chkFileName2 = new ccheckbox(QString(), this);
    chkFileName2->setObjectName("chkFileName2");
    chkFileName2->setAccessibleName("Use the second file name");
    txtExportFileName2 = new ctextbox(this);
    txtExportFileName2->setObjectName("txtExportFileName2");
    txtExportFileName2->setAccessibleName("Second file name");
    txtExportFileName2->setValueType(Type::Character, 254);
    bank->addWidget(chkFileName2, 2, 1);
    bank->addWidget(txtExportFileName2, 2, 2);
    cmdChooseFile = new ccommandbutton("Choose File...", this);
    cmdChooseFile->setObjectName("cmdChooseFile");
    cmdChooseFile->setToolTip("Choose the folder and name of the bank file");
    bank->addWidget(cmdChooseFile, 1, 3);
    lblWhere = new clabel(QString(), this);
    lblWhere->setObjectName("lblWhere");
    lblWhere->setWordWrap(true);
    bank->addWidget(lblWhere, 3, 1, 1, 3);
    bank->setColumnStretch(2, 1);

    chkHistoryFile = new ccheckbox("History Payroll Files", this);
    chkHistoryFile->setObjectName("chkHistoryFile");
    auto* history = new QVBoxLayout;
    history->addWidget(new clabel("Ability to Re-Create", this));
    history->addWidget(new clabel("Electronic Bank File", this));
    history->addWidget(chkHistoryFile);

    cmdUpdate = new ccommandbutton("Update", this);
    cmdUpdate->setObjectName("cmdUpdate");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    // Qt lets Enter press an auto-default button of a dialog. With this off, Enter in a file name
    // box ends the edit and does not also start the update or open the file chooser.
    for (ccommandbutton* b : {cmdUpdate, cmdCancel, cmdExit, cmdChooseFile}) b->setAutoDefault(false);

    auto* l = new QVBoxLayout(this);
    l->addWidget(oGrid);
    auto* middle = new QHBoxLayout;
    middle->addLayout(bank, 1);
    middle->addSpacing(16);
    middle->addLayout(history);
    l->addLayout(middle);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons);

    setTabOrder(oGrid, cmbBankFileType);
    setTabOrder(cmbBankFileType, chkFileName1);
    setTabOrder(chkFileName1, txtExportFileName1);
    setTabOrder(txtExportFileName1, cmdChooseFile);
    setTabOrder(cmdChooseFile, chkFileName2);
    setTabOrder(chkFileName2, txtExportFileName2);
    setTabOrder(txtExportFileName2, chkHistoryFile);
    setTabOrder(chkHistoryFile, cmdUpdate);
    setTabOrder(cmdUpdate, cmdCancel);
    setTabOrder(cmdCancel, cmdExit);

    // The boxes are wired to clicked, not toggled, because setChecked emits toggled but never
    // clicked. chooseName and Init can therefore set both boxes without calling chooseName again.
    connect(chkFileName1, &QCheckBox::clicked, this, [this] { chooseName(1); });
    connect(chkFileName2, &QCheckBox::clicked, this, [this] { chooseName(2); });
    // editingFinished comes when the user presses Enter or leaves the box, not at each keystroke,
    // so a half-typed name is not remembered. setText does not emit it either.
    connect(txtExportFileName1, &QLineEdit::editingFinished, this, [this] { leaveName(1); });
    connect(txtExportFileName2, &QLineEdit::editingFinished, this, [this] { leaveName(2); });
    connect(cmdChooseFile, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(chkHistoryFile, &QCheckBox::clicked, this, [this] { load_details(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdateClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

// The order matters: company_ is needed to read the remembered names and to explain an empty list,
// and exportFolder_ is needed by showWhere. Each early false comes before any list is read.
bool py770frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Create Electronic Bank File"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = utf8::trimmed(application->globals().gcdealercode.toStdString());
    txtExportFileName1->setText(
        toQt(shell::rememberedBankFile(*session(), company_, kFirstBankFileKey)));
    txtExportFileName2->setText(
        toQt(shell::rememberedBankFile(*session(), company_, kSecondBankFileKey)));
    // Sets up the rule that one of the two name boxes is ticked, which chooseName keeps from then
    // on. The other methods rely on it when they look at a single box to find the chosen name.
    chkFileName1->setChecked(true);
    chkFileName2->setChecked(false);
    exportFolder_ = companyExportFolder(session()->location().installation().root(),
                                        session()->location().folder());
    showWhere();
    chkHistoryFile->setChecked(false);
    // Other users see the box disabled and unticked. load_details and cmdUpdateClick still test
    // supervisor() themselves and do not depend on this state.
    chkHistoryFile->setEnabled(supervisor());
    load_details();
    return true;
}

// The user id is trimmed and then compared exactly, so "SUPERVISOR  " counts and "Supervisor" does
// not. Without an application object the answer is no.
bool py770frm::supervisor() const {
    return app() && app()->globals().gcid.trimmed() == "SUPERVISOR";
}

// Puts a new row object into rows_. Ticks are read from that object, so ticked() and
// cmdUpdateClick work with the list that was loaded last.
void py770frm::load_details() {
    // Posted files only for the supervisor, whatever enabled the box.
    const bool history = chkHistoryFile->isChecked() && supervisor();
    rows_ = showRegisterFiles(
        *oGrid, *session(), app()->globals(),
        history ? FileSelection::AnyRegistered : FileSelection::Registered, true);
    // An empty list says why: no register yet, or its files posted.
    const std::string why = emptyListReason();
    if (!why.empty()) note(toQt(why));
}

// Passes on the same history condition that load_details uses to select files, so the reason
// matches the list on the screen. cmdUpdateClick uses the text again when there is nothing to
// write.
std::string py770frm::emptyListReason() {
    const framework::AppGlobals& g = app()->globals();
    return emptyBankFileListReason(*session(), company_,
                                   isPayrollManager(g.gcaccessoptions.toStdString()), supervisor(),
                                   chkHistoryFile->isChecked() && supervisor());
}

void py770frm::tick(int row, bool on) {
    tickRow(*oGrid, row, on);
}

// Counts 0 as long as no list has been loaded.
int py770frm::ticked() const {
    return rows_ ? int(rows_->ticked().size()) : 0;
}

// Sets both boxes from the number and ignores what the click did to them. A click on box 1 while
// it is ticked first unticks it, then chooseName(1) ticks it again, so there is no state without a
// chosen name.
void py770frm::chooseName(int box) {
    chkFileName1->setChecked(box == 1);
    chkFileName2->setChecked(box == 2);
    showWhere();
}

// Remembers the name under the key of its own box, even when the other box is the chosen one. The
// text is stored as typed; the blanks around it are dropped only when chosenPath or showWhere
// reads it.
void py770frm::leaveName(int box) {
    ctextbox* text = box == 1 ? txtExportFileName1 : txtExportFileName2;
    shell::rememberBankFile(*session(), company_, box == 1 ? kFirstBankFileKey : kSecondBankFileKey,
                            toStd(text->text()));
    showWhere();
}

// Computes the path anew from the ticked box and its text on each call. The label, the save dialog
// and the update all use it, so what the screen shows is where the file goes.
std::filesystem::path py770frm::chosenPath() const {
    const QString name = (chkFileName1->isChecked() ? txtExportFileName1 : txtExportFileName2)
                             ->text()
                             .trimmed();
    return bankFilePath(exportFolder_, toStd(name));
}

void py770frm::showWhere() {
    const QString name = (chkFileName1->isChecked() ? txtExportFileName1 : txtExportFileName2)
                             ->text()
                             .trimmed();
    // With no name there is no file path to show, so the label gives only the folder that a plain
    // name would go to.
    lblWhere->setCaption(
        name.isEmpty()
            ? QString("A name without a folder is written to %1.").arg(toQt(exportFolder_.string()))
            : QString("The file will be written to %1").arg(toQt(chosenPath().string())));
}

void py770frm::chooseFile() {
    const int box = chkFileName2->isChecked() ? 2 : 1;
    ctextbox* text = box == 1 ? txtExportFileName1 : txtExportFileName2;
    // The overload with an error code does not throw. If the folder cannot be made, the save
    // dialog is opened all the same.
    std::error_code ignored;
    std::filesystem::create_directories(exportFolder_, ignored);
    const QString chosen = framework::ui::chooserDialogs().save(this, toQt(chosenPath().string()),
                                                                "Text files (*.txt)");
    // An empty answer means that nothing was chosen; the text box and the remembered name stay as
    // they were.
    if (chosen.trimmed().isEmpty()) return;
    text->setText(chosen.trimmed());
    // Called by hand because setText does not emit editingFinished. Without it the chosen path
    // would be neither remembered nor shown in the label.
    leaveName(box);
}

// Checks the name, the list, the bank type and the ticks in that order, then asks, and only then
// touches the disk. Every early return leaves the screen open with its choices; it closes only
// after a file was written.
void py770frm::cmdUpdateClick() {
    const bool first = chkFileName1->isChecked();
    const QString chosen = (first ? txtExportFileName1 : txtExportFileName2)->text().trimmed();
    const std::string fault = bankFileNameFault(toStd(chosen));
    if (!fault.empty()) {
        messages().messageBox(toQt(fault), mb::kOk | mb::kStop, windowTitle());
        return;
    }
    // Nothing is written without a registered file, a type and a ticked
    // file; say which is missing, the first first.
    if (!rows_ || rows_->after(nullptr, 1).empty()) {
        note(toQt(emptyListReason() + " Nothing was written."));
        return;
    }
    const auto format = shell::bankFormat(toStd(cmbBankFileType->value()));
    if (!format) {
        note("Choose a bank file type: nothing was written.");
        return;
    }
    if (!rows_ || rows_->ticked().empty()) {
        note("Tick the payroll files to put in the bank file: nothing was written.");
        return;
    }
    // "No" is the default button, so a stray Enter does not start the run. Any answer other than
    // Yes ends here.
    if (messages().messageBox(kUpdateQuestion, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    // Taken once, so the replace question, the writing and the closing message all speak of the
    // same file.
    const std::filesystem::path path = chosenPath();
    // Makes only the company's export folder, and only when the file goes directly into it: a
    // plain "pay.txt" has that folder as its parent. A different folder that the user typed or
    // picked is not created here.
    if (path.parent_path() == exportFolder_) {
        std::error_code ignored;
        std::filesystem::create_directories(exportFolder_, ignored);
    }
    // Asked before the progress window opens and before any data is gathered, so a refusal costs
    // nothing and leaves the existing file alone.
    if (!shell::ui::mayReplaceBankFile(messages(), path)) return;
    PayrollBankChoice choice;
    choice.company = company_;
    // The run gets its own copy of the ticked files and does not read the list's ticks while it
    // works.
    choice.files.assign(rows_->ticked().begin(), rows_->ticked().end());
    choice.history = chkHistoryFile->isChecked() && supervisor();
    db::Session& data = *session();
    int number = 0;
    // Declared outside the lambda because the code after the run reads it. It stays empty when the
    // run is stopped or the step writes no file.
    std::optional<shell::BankFileResult> file;
    runWithProgress(*this, "Electronic Bank File", [&](framework::RunProgress& progress) {
            // The progress object belongs to this run, so the pointer is set here, before the
            // choice is handed to payrollBankBuilder.
            choice.progress = &progress;
            try {
                file = shell::ui::writeBankFileStep(
                    messages(), data, company_, shell::OriginatorBlock::Payroll, path,
                    payrollBankBuilder(data, choice, *format, number));
            } catch (const framework::RunStopped&) {
                // A stopped run arrives as an exception. It is turned into a normal result here,
                // and file is still empty because the assignment was never reached.
                return framework::RunResult{QStringLiteral("Cancelled: no file was written."),
                                            true,
                                            {}};
            }
            if (!file)
                return framework::RunResult{
                    QString("No bank file was written to %1.").arg(toQt(path.string())), false, {}};
            return framework::RunResult{payrollBankFileNote(path, *file, number), false, {}};
        });
    // Without a file the screen stays open, so the user can change a choice and press Update
    // again.
    if (!file) return;
    release();
}

// Clears only the ticks; the names, the bank type and the history box keep their values. The
// requery makes the grid read its rows again, so that the boxes show the cleared state.
void py770frm::cmdCancelClick() {
    if (!rows_) return;
    rows_->clearTicks();
    oGrid->requery();
}

void registerPy770Form(FormRegistry& registry) {
    registry.add<py770frm>("misc/py770");
}

}  // namespace torq::payroll::ui
