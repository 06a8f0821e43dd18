// The setup screens' shared frame.
#include "import/ui/vehicle_setup_screen.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/string_table.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "platform/db/db_error.h"
#include "import/vehicle_file_runs.h"
#include "import/vehicle_import.h"
#include "import/vehicle_layouts.h"
#include "platform/db/session.h"
#include "shell/ui/company_forms.h"

namespace torq::import::ui {

namespace {

using framework::ui::ctextbox;

// The question runImport asks when its caller supplies no wording of its own.
const QString kStagingHeld =
    "Another user is importing a file through the staging table. Try again?";
const QString kNoDescription = "Please enter DESCRIPTION for this file import setup";

const QString kRecordEnd =
    "It is an ASCII text file in which each record ends with a carriage return and linefeed.";
// The three samples show the same vehicle in each format, so a change to one belongs in the others
// as well. These two have no "For Example:" lead, which the functions using them add; the fixed
// sample carries its own.
const QString kCommaSample = "\"JT2VK11FXN0005439\",1997,\"Toyota\",\"Corolla\"";
const QString kTabSample = "JT2VK11FXN0005439\t1997\tToyota\tCorolla";
// The 14 blanks fill "Toyota" up to a width of 20. The serial number thus takes positions 1 to 17,
// the year 18 to 21, the make 22 to 41, and the model starts at 42.
const QString kFixedSample =
    "For Example:  JT2VK11FXN00054391997Toyota" + QString(14, ' ') + "Corolla";

// Builds the part shared by the comma, tab and Web texts. The "\r" marks a line break that Init
// turns into "\n" for the edit box.
QString exportDelimited(const QString& separator, const QString& sample) {
    return "A delimited file is an ASCII text file in which each record ends with a carriage "
           "return and linefeed. The default field separator is a " +
           separator +
           ". Since character data may include commas, character fields are additionally "
           "delimited with double quotation marks. Unless you specify otherwise, a .TXT "
           "extension is assigned to all newly created DELIMITED files.\rFor Example:  " +
           sample;
}

// The file picker of "...": a cancelled dialog empties the file name.
class SetupFilePicker : public framework::ui::ccmdgetfile {
  public:
    explicit SetupFilePicker(QWidget* parent) : ccmdgetfile(parent) {}
    void displayvalues() override {
        // Emptied before the dialog runs, so that an earlier path does not survive a cancelled
        // dialog and get copied into the file name box again.
        cvalue.clear();
        ccmdgetfile::displayvalues();
    }
};

// Gives the UTF-8 form that the layout functions take. The name does not get in the way of
// text::TextError below, because a name before "::" is never looked up as a function.
std::string text(const QString& s) {
    return s.toStdString();
}

}  // namespace

// Repeats the work until it stages the file, fails for good or the user gives up, and returns true
// just for a staged file. A held table leads to a question, unreadable text or bad lines to a
// message, and any other database error goes on to the caller. The work must bear being run more
// than once.
bool runImport(framework::ui::cbaseform& form, const std::function<StageResult()>& work,
               const QString& held) {
    namespace mb = framework::mb;
    for (;;) {
        StageResult result;
        try {
            // Lives inside the try block, so the wait pointer is gone again before a message box
            // opens, also when the work throws.
            framework::ui::WaitPointer busy;
            result = work();
        } catch (const db::DbError& e) {
            // These two numbers mean that someone else holds the file, which may pass. Trying
            // again would not help with other errors, so they are thrown on.
            if (e.number() != db::err::kFileInUse && e.number() != db::err::kFileInUseByAnother)
                throw;
            if (form.messages().messageBox(held.isEmpty() ? kStagingHeld : held,
                                           mb::kYesNo + mb::kQuestion,
                                           "Warning") == mb::kAnswerYes)
                continue;
            return false;
        } catch (const text::TextError& e) {
            form.messages().messageBox(QString::fromStdString(e.what()), mb::kStop, "Warning");
            return false;
        }
        if (result.ok()) return true;
        // Lists the lines that were kept with their descriptions. The total is counted separately
        // and can be larger than that list.
        QString listing = "THE FILE WAS NOT IMPORTED: " + QString::number(result.badLineCount) +
                          (result.badLineCount == 1 ? " LINE CANNOT" : " LINES CANNOT") +
                          " BE READ\n";
        for (const BadLine& bad : result.badLines)
            listing += "\n" + QString::fromStdString(describe(bad));
        // With 25 bad lines of which 20 are listed, the message ends with "(and 5 more)". The size
        // is made signed before the subtraction, so the difference cannot wrap around.
        const long long more = result.badLineCount - (long long)result.badLines.size();
        if (more > 0) listing += "\n(and " + QString::number(more) + " more)";
        form.messages().messageBox(listing, mb::kStop, "Warning");
        return false;
    }
}

// Vehicles whose cost was left alone are listed by name, and their presence changes the icon from
// information to exclamation so that the partial update is noticed.
void showImportResult(framework::ui::cbaseform& form, const VehicleImportResult& result) {
    QString text = "VEHICLE IMPORT COMPLETE: " + QString::number(result.updated) +
                   " UPDATED, " + QString::number(result.added) + " ADDED";
    if (!result.postedCostsKept.empty()) {
        text += "\n\nTHE COST OF THESE VEHICLES IS POSTED AND WAS NOT CHANGED:";
        for (const std::string& s : result.postedCostsKept) text += "\n" + QString::fromStdString(s);
    }
    form.messages().messageBox(text,
                               result.postedCostsKept.empty() ? framework::mb::kInformation
                                                              : framework::mb::kExclamation,
                               "Vehicle Import");
}

// The mode is trimmed and put in capitals here too, so " tab " finds the tab text. An unknown mode
// gets the comma text on the import and export screens, and the fixed import ignores the mode.
QString loadinstructions(SetupScreen screen, const QString& mode) {
    const QString m = mode.trimmed().toUpper();
    switch (screen) {
        case SetupScreen::Import:
            if (m == "TAB")
                return "The import file must be in a tab delimited format.\r" + kRecordEnd +
                       " Field contents are by default assumed to be separated from each other "
                       "by tabs (do not include extra spaces before or after the tabs), and "
                       "character field values to be additionally delimited by double quotation "
                       "marks.\rFor Example:  " +
                       kTabSample;
            return "The import file must be in a delimited format.\r" + kRecordEnd +
                   " Field contents are by default assumed to be separated from each other by "
                   "commas (do not include extra spaces before or after the commas), and "
                   "character field values to be additionally delimited by double quotation "
                   "marks.\rFor Example:  " +
                   kCommaSample;
        case SetupScreen::FixedImport:
            return "The import file must be in a fixed length format.  There is a 254 character "
                   "limitation per record. \rMutilple imports are required if the record size "
                   "is greater than 254 characters.  " +
                   kRecordEnd +
                   "   Field contents are by default assumed to be appended to each other, and "
                   "character field values are not to be delimited by double quotation "
                   "marks.\r" +
                   kFixedSample;
        case SetupScreen::Export:
            if (m == "TAB") return "Creates a tab delimited file.  " + exportDelimited("tab", kTabSample);
            if (m == "WEB")
                return "Creates a tab delimited Web file.  " + exportDelimited("tab", kTabSample);
            if (m == "FIXED")
                return "Creates a fixed length ASCII file.  A delimited file is an ASCII text "
                       "file in which each record ends with a carriage return and linefeed.  " +
                       QString::fromUtf8(
                           "Fields aren\u2019t delimited.  The file name is assigned a .TXT "
                           "file extension if you do not include an extension.\r") +
                       kFixedSample;
            return "Creates a comma delimited file.  " + exportDelimited("comma", kCommaSample);
    }
    // Reached just for a value outside the enumeration, since each case above returns.
    return {};
}

// Settles the mode and the layout type, which the other methods read. No controls exist yet; Init
// builds them, so methods that touch a box must not be called before it.
VehicleSetupScreen::VehicleSetupScreen(const framework::ui::FormContext& context,
                                       QVariant* argument, SetupScreen screen,
                                       const QString& defaultMode)
    : cbasemodalform(context), screen_(screen) {
    // A null argument, one that is not a string, or an empty string falls back to the default
    // mode, which is taken as it is given.
    mode_ = argument && argument->typeId() == QMetaType::QString && !argument->toString().isEmpty()
                ? argument->toString().trimmed().toUpper()
                : defaultMode;
    // Must follow the mode, since the import and export types are derived from it. Stored layouts
    // are listed, found, saved and deleted under this type, so each screen and mode has its own
    // set.
    switch (screen) {
        case SetupScreen::Import:
            layoutType_ = importLayoutType(mode_);
            break;
        case SetupScreen::FixedImport:
            layoutType_ = kFixedImport;
            break;
        case SetupScreen::Export:
            layoutType_ = exportLayoutType(mode_);
            break;
    }
}

// The order matters: the right to open the screen is checked before any data is touched, the
// session is needed to fill the list, and the controls must exist before loaddefaults clears them.
// Returning false at any check leaves the screen unbuilt.
bool VehicleSetupScreen::Init() {
    if (!cbasemodalform::Init()) return false;
    if (!shell::ui::administratorSignedIn(context())) {
        messages().messageBox(kAdministratorOnly, framework::mb::kExclamation, "Warning");
        return false;
    }
    if (!session()) return false;
    db::Session& data = *session();
    data.setDeleted(true);
    data.setCentury(true);
    data.setExact(true);
    setWindowTitle(caption());
    build();
    edtInstructions->setPlainText(loadinstructions(screen_, mode_).replace('\r', '\n'));
    // The list comes first and the defaults last, because loaddefaults ends by recording the boxes
    // as unchanged. The screen therefore opens with nothing to discard.
    loaddropdownlist();
    loaddefaults();
    return true;
}

// Lays out one frame for the three screens. Export and import differ in wording and object names,
// while the fixed import has a second box for each field.
void VehicleSetupScreen::build() {
    using namespace framework::ui;
    const bool exporting = screen_ == SetupScreen::Export;
    const bool fixed = screen_ == SetupScreen::FixedImport;
    const QString word = exporting ? "export" : "import";
    auto* outer = new QVBoxLayout(this);

    outer->addWidget(new clabel("Instructions:", this));
    edtInstructions = new ceditbox(this);
    edtInstructions->setObjectName("edtInstructions");
    edtInstructions->setReadOnly(true);
    edtInstructions->setVisibleRows(5);
    outer->addWidget(edtInstructions);

    auto* top = new QGridLayout;
    cmbImportDesc = new ccombobox(this);
    cmbImportDesc->setObjectName("cmbImportDesc");
    cmbImportDesc->setMinimumWidth(240);
    cmbImportDesc->setToolTip("The stored " + QString(exporting ? "export" : "import") +
                              " setups of this screen");
    txtFileLocator = new ctextbox(this);
    txtFileLocator->setObjectName("txtFileLocator");
    txtFileLocator->setValueType(Type::Character, kDescriptionWidth);
    txtFileLocator->setMinimumWidth(300);
    top->addWidget(new clabel("Description", this), 0, 0);
    top->addWidget(txtFileLocator, 0, 1);
    top->addWidget(cmbImportDesc, 0, 2);
    txtFileName = new ctextbox(this);
    txtFileName->setObjectName(exporting ? "txtExportFileName" : "txtImportFileName");
    txtFileName->setValueType(Type::Character, 0);
    auto* picker = new SetupFilePicker(this);
    picker->cfileextensions = "txt";
    cmdGetFile = picker->cmdEllipses();
    cmdGetFile->setObjectName("cmdGetFile");
    cmdGetFile->setToolTip(exporting ? "Locate Export file" : "Locate Import file");
    top->addWidget(new clabel(exporting ? "Export Filename (TXT file)" : "Import Filename (TXT file)",
                              this),
                   1, 0);
    top->addWidget(txtFileName, 1, 1, 1, 2);
    top->addWidget(picker, 1, 3);
    top->setColumnStretch(1, 1);
    outer->addLayout(top);
    outer->addWidget(
        new clabel("Zero or Blank value denotes a field not used during " + word, this));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    // Half of the fields go on each side. Were there 40, field 21 would have index 20 and land on
    // side 1 in its first row. The number of fields must be even, or the last one would fall on a
    // third side.
    const int rows = kFieldCount / 2;
    // Columns used by a side: the caption with one box, or with a start and an end box. One more
    // column separates the sides, so the fixed screen uses columns 0 to 2 and 4 to 6, the others 0
    // to 1 and 3 to 4.
    const int perSide = fixed ? 3 : 2;
    if (fixed)
        for (int side = 0; side < 2; ++side) {
            grid->addWidget(new clabel("Start", this), 0, side * (perSide + 1) + 1);
            grid->addWidget(new clabel("End", this), 0, side * (perSide + 1) + 2);
        }
    // The "Start" and "End" headings take up row 0 on the fixed screen, so its fields begin one
    // row lower.
    const int firstRow = fixed ? 1 : 0;
    for (const VehicleField& f : vehicleFields()) {
        // Field numbers count from 1, while the box arrays and the grid positions count from 0.
        const int i = f.number - 1;
        const int side = i / rows, row = firstRow + i % rows;
        const int column = side * (perSide + 1);
        auto* caption = new clabel(f.caption, this);
        caption->setToolTip(exporting ? f.exportHint : f.hint);
        grid->addWidget(caption, row, column);
        // Fixed positions run up to 254 and need three digits; a column number in a delimited file
        // gets two.
        const int digits = fixed ? 3 : 2;
        const auto makeBox = [&](const QString& name, bool end) {
            auto* box = new ctextbox(this);
            box->setObjectName(name);
            box->setValueType(Type::Character, digits);
            box->setInputMaskText(QString(digits, '9'));
            box->setFixedWidth(fixed ? 48 : 40);
            // The field number is copied into the handler, since the loop variable is gone by the
            // time a box is left.
            box->valid = [this, n = f.number, end](ctextbox&) { return leaveBox(n, end); };
            grid->addWidget(box, row, column + (end ? 2 : 1));
            return box;
        };
        Text[size_t(i)] = makeBox("Text" + QString::number(f.number), false);
        // The Te boxes are made for the fixed layout alone. Code that uses them has to test the
        // pointer first, as endOf, loadparameters and loaddefaults do.
        if (fixed) Te[size_t(i)] = makeBox("Te" + QString::number(f.number), true);
    }
    grid->setColumnMinimumWidth(perSide, 24);
    outer->addLayout(grid);

    auto* buttons = new QGridLayout;
    cmdSave = new ccommandbutton("Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setToolTip("Save " + word + " parameters");
    cmdDelete = new ccommandbutton("Delete", this);
    cmdDelete->setObjectName("cmdDelete");
    cmdDelete->setToolTip("Delete " + word + " parameters");
    buttons->addWidget(cmdSave, 0, 0);
    buttons->addWidget(cmdDelete, 0, 1);
    addOwnControls(buttons, 0);
    outer->addLayout(buttons);

    // Connected after the controls are filled with their fixed properties. From here on, a change
    // of the list's index made by code also reaches chooseLayout unless the signals are blocked.
    connect(cmbImportDesc, &QComboBox::currentIndexChanged, this,
            [this](int index) { chooseLayout(index); });
    connect(cmdSave, &QPushButton::clicked, this, &VehicleSetupScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &VehicleSetupScreen::deleteLayout);
    connect(picker, &ccmdgetval::refreshed, this,
            [this, picker] { txtFileName->setText(picker->cvalue); });
}

// Takes a picture of the inputs for comparison. The numbers go through columnOf and endOf, so a
// blank box and "0", or "1" and "01", count as equal and do not make the screen look changed.
QStringList VehicleSetupScreen::boxes() const {
    QStringList out{txtFileLocator->text().trimmed(), txtFileName->text().trimmed()};
    for (int n = 1; n <= kFieldCount; ++n) {
        out << QString::number(columnOf(n));
        out << QString::number(endOf(n));
    }
    return out;
}

bool VehicleSetupScreen::changed() const {
    // The box is null until build has run, so a screen refused in Init has no changes and can
    // close without a question.
    return txtFileLocator && boxes() != unchanged_;
}

// True means that the screen may close. A released or unchanged screen closes at once; otherwise
// the user has to agree to lose the changes, with No as the default button.
bool VehicleSetupScreen::QueryUnload() {
    if (isReleased() || !changed()) return true;
    return messages().messageBox(
               framework::getstring("DISCARDCHANGES_LOC"),
               framework::mb::kYesNo + framework::mb::kExclamation + framework::mb::kDefaultSecond,
               "Warning") == framework::mb::kAnswerYes;
}

void VehicleSetupScreen::chooseLayout(int index) {
    // An index of -1 means that nothing is selected, so there is no layout to load.
    if (index < 0) return;
    const QString description = cmbImportDesc->currentText();
    if (changed() &&
        messages().messageBox("Discard your changes and load " + description + "?",
                              framework::mb::kYesNo + framework::mb::kExclamation +
                                  framework::mb::kDefaultSecond,
                              "Warning") != framework::mb::kAnswerYes) {
        // The list already shows the new entry, so a refusal moves it back to the last accepted
        // one. Unblocked, that move would call this method again and ask a second time.
        const QSignalBlocker quiet(cmbImportDesc);
        cmbImportDesc->setCurrentIndex(chosen_);
        return;
    }
    chosen_ = index;
    loadparameters(description);
}

void VehicleSetupScreen::loaddropdownlist() {
    QList<QStringList> rows;
    for (const std::string& d : layoutDescriptions(*session(), layoutType_))
        rows << QStringList{QString::fromStdString(d)};
    // Refilling the list and clearing its selection would otherwise run chooseLayout in the middle
    // of the update. chosen_ is reset as well, because the old index may now belong to another
    // layout.
    const QSignalBlocker quiet(cmbImportDesc);
    cmbImportDesc->setRows(rows);
    cmbImportDesc->setCurrentIndex(-1);
    chosen_ = -1;
}

void VehicleSetupScreen::loadparameters(const QString& description) {
    txtFileLocator->setText(description);
    // The list may be older than the table, so a description in it need not have a layout any
    // more. In that case the screen returns to its defaults.
    const auto layout = findLayout(*session(), layoutType_, text(description));
    if (!layout) {
        loaddefaults();
        return;
    }
    txtFileName->setText(QString::fromStdString(layout->fileName));
    for (int n = 1; n <= kFieldCount; ++n) {
        // A stored 0 is shown as "0" and not as a blank. Both mean that the field is not used.
        showNumber(Text[size_t(n - 1)], layout->first[size_t(n - 1)], false);
        if (Te[size_t(n - 1)]) showNumber(Te[size_t(n - 1)], layout->last[size_t(n - 1)], false);
    }
    markUnchanged();
}

void VehicleSetupScreen::loaddefaults() {
    txtFileLocator->clear();
    txtFileName->clear();
    for (int n = 1; n <= kFieldCount; ++n) {
        Text[size_t(n - 1)]->clear();
        if (Te[size_t(n - 1)]) Te[size_t(n - 1)]->clear();
    }
    // The defaults are put in after the clearing, which would wipe them, and before the boxes are
    // recorded as unchanged, so that they do not count as the user's edits.
    setDefaults();
    markUnchanged();
}

void VehicleSetupScreen::showNumber(ctextbox* box, int value, bool blankZero) {
    // With blankZero set, 0 becomes an empty box and 7 becomes "7"; without it, 0 is written as
    // "0".
    box->setText(value == 0 && blankZero ? QString() : QString::number(value));
}

// Takes the field number counted from 1. An empty box or text that is not a number gives 0, the
// value for a field not used.
int VehicleSetupScreen::columnOf(int n) const {
    return Text[size_t(n - 1)]->text().trimmed().toInt();
}

int VehicleSetupScreen::endOf(int n) const {
    ctextbox* box = Te[size_t(n - 1)];
    // Screens without end boxes report 0, so boxes and save can handle every field alike.
    return box ? box->text().trimmed().toInt() : 0;
}

QString VehicleSetupScreen::fileName() const {
    return txtFileName->text().trimmed();
}

// Tells the user by notice why an import cannot start. The caller words the notice for a blank
// name, and a folder is refused like a missing file because isFile is false for it.
bool VehicleSetupScreen::fileReady(const QString& blankNotice) {
    if (fileName().isEmpty()) {
        messages().notice(blankNotice, framework::ui::kRefusalNoticeMilliseconds);
        return false;
    }
    if (!QFileInfo(fileName()).isFile()) {
        messages().notice("IMPORT FILE NOT FOUND: " + fileName(),
                          framework::ui::kRefusalNoticeMilliseconds);
        return false;
    }
    return true;
}

// Runs the import under a progress window, with runImport handling held tables and bad lines
// around it. The result and the cancelled flag live out here, because the inner function hands
// back nothing but the staging part.
void VehicleSetupScreen::importAndClose(const VehicleImportRequest& request) {
    VehicleImportResult result;
    bool cancelled = false;
    // runImport has to be evaluated before cancelled, which is set during the run. A file can
    // stage well and the run still be cancelled, and then no completion message may appear.
    if (!runImport(*this, [&] {
            framework::ui::runWithProgress(
                *this, "Vehicle Import", [&](framework::RunProgress& progress) {
                    const framework::RunResult done =
                        vehicleImportRun(*session(), request, progress, result);
                    cancelled = done.cancelled;
                    return done;
                });
            return result.staged;
        }) ||
        cancelled)
        return;
    showImportResult(*this, result);
    // The import is finished at this point. The question concerns unsaved layout changes, and
    // answering No keeps the screen open without undoing anything.
    if (QueryUnload()) release();
}

bool VehicleSetupScreen::leaveBox(int n, bool end) {
    (void)end;
    return checkfieldorder(n);
}

// Keeps each column of the file assigned to one field at most, with the latest entry winning. If
// field 3 holds 5 and the user enters 5 for field 7, field 3 is emptied. Returns false when the
// entry itself was rejected.
bool VehicleSetupScreen::checkfieldorder(int n) {
    const int column = columnOf(n);
    // A column beyond the number of fields is emptied and refused, and the other boxes are left as
    // they are.
    if (column > kFieldCount) {
        Text[size_t(n - 1)]->clear();
        return false;
    }
    // Unused fields all hold 0 or a blank, so they must not be treated as duplicates of each
    // other.
    if (column == 0) return true;
    for (int other = 1; other <= kFieldCount; ++other)
        if (other != n && columnOf(other) == column) Text[size_t(other - 1)]->clear();
    return true;
}

// Stores the boxes under their description, adding a layout or replacing the one already there,
// and then makes the list and the unchanged state agree with what was stored.
void VehicleSetupScreen::save() {
    const QString description = txtFileLocator->text().trimmed();
    if (description.isEmpty()) {
        messages().notice(kNoDescription, framework::ui::kRefusalNoticeMilliseconds);
        return;
    }
    VehicleLayout layout;
    layout.type = layoutType_;
    layout.description = text(txtFileLocator->text());
    layout.fileName = text(fileName());
    for (int n = 1; n <= kFieldCount; ++n) {
        layout.first[size_t(n - 1)] = columnOf(n);
        layout.last[size_t(n - 1)] = endOf(n);
    }
    const bool added = saveLayout(*session(), layout);
    // Read back from the table, because the stored description may differ in form from the typed
    // one and the search in the list below needs the stored text.
    const QString stored =
        QString::fromStdString(findLayout(*session(), layoutType_, layout.description)->description);
    // A replaced layout keeps its entry, so the list needs refilling just for a new one.
    if (added) loaddropdownlist();
    {
        // Selecting the entry would otherwise start chooseLayout, which would find the boxes still
        // marked as changed and offer to discard what was just saved.
        const QSignalBlocker quiet(cmbImportDesc);
        chosen_ = cmbImportDesc->findText(stored);
        cmbImportDesc->setCurrentIndex(chosen_);
    }
    markUnchanged();
    messages().notice((added ? "LAYOUT SAVED: " : "LAYOUT REPLACED: ") + stored,
                      framework::ui::kRefusalNoticeMilliseconds);
}

void VehicleSetupScreen::deleteLayout() {
    const QString description = txtFileLocator->text().trimmed();
    // The qualifier is needed because this method has the same name and hides the free function.
    // If no layout was deleted, the boxes stay as they are and no notice appears.
    if (!import::deleteLayout(*session(), layoutType_, text(description))) return;
    loaddropdownlist();
    loaddefaults();
    messages().notice("LAYOUT DELETED: " + description, framework::ui::kRefusalNoticeMilliseconds);
}

void VehicleSetupScreen::getFile() {
    // Goes through the button, so a call from code takes the same path as a click by the user,
    // including the copy into the file name box.
    cmdGetFile->click();
}

}  // namespace torq::import::ui
