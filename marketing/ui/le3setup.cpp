// The journal preview form.
#include "marketing/ui/le3setup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/journal_page.h"
#include "marketing/ui/journal_panel.h"
#include "platform/db/session.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_file_output.h"

namespace torq::marketing::ui {

namespace mb = framework::mb;

namespace {

// Lets the user choose which customers the journals list, and sends the list to a preview, a
// spreadsheet with a CSV file, or web pages. The tick boxes' click handlers keep the choices
// consistent, preview() gathers them into one JournalPreview, and runPreview() checks it and picks
// the output. The web page path hands everything to writePreviewPages(), while listPath() first
// builds cursors in the session, which the outputs then read and which it must close again. Both
// paths run behind the progress dialog, and the form closes when they return.
QCheckBox* box(const char* caption, const char* name, bool ticked) {
    auto* b = new QCheckBox(QString::fromLatin1(caption));
    b->setObjectName(name);
    b->setChecked(ticked);
    framework::ui::keepOutOfTabOrder(b, Qt::ClickFocus);
    return b;
}

// An empty box, or a value that is not a date, gives the blank Date.
Date dateOf(const framework::ui::ctextbox* b) {
    const std::optional<Value> v = b->value();
    return v && v->type() == Type::Date ? v->asDate() : Date();
}

// Asks before a file of that name is replaced; true when it may be written.
bool mayReplace(framework::MessageService& messages, const std::filesystem::path& path) {
    if (!std::filesystem::exists(path)) return true;
    // The second button, No, is the default, so pressing Enter keeps the existing file.
    return messages.messageBox(QStringLiteral("REPLACE THE EXISTING FILE?\n  FILE: ") +
                                   QString::fromStdString(path.string()),
                               mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                               QStringLiteral("Warning")) == mb::kAnswerYes;
}

}  // namespace

frmLetter::frmLetter(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    auto* root = new QVBoxLayout(this);
    addPanelHead(*this, *root, "picturj.bmp", QStringLiteral("Preview Journals"),
                 QStringLiteral("Change the appropriate boxes for the items you wish to execute"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("{Enrolments}")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("{Customers}")), 0, 2);
    chkTHK = box("Thank-You", "chkTHK", true);
    chkAPP = box("Appointments", "chkAPP", true);
    chkREM = box("Reminders", "chkREM", false);
    chkPLC = box("Potential Lost", "chkPLC", false);
    grid->addWidget(chkTHK, 1, 0);
    QCheckBox* kinds[] = {chkAPP, chkREM, chkPLC};
    const char* names[] = {"txtDate1", "txtDate2", "txtDate3", "txtDate4", "txtDate5", "txtDate6"};
    // Window w is 0 for appointments, 1 for reminders, 2 for potential lost. Its From box is
    // txtDate[2 * w] and its To box the next one, so reminders use txtDate[2] and txtDate[3],
    // named "txtDate3" and "txtDate4". Init() and preview() count the same way, so the order of
    // the kinds must not change in one place alone.
    for (int w = 0; w < 3; ++w) {
        grid->addWidget(kinds[w], 2 + w, 0);
        for (int k = 0; k < 2; ++k) {
            auto* d = new framework::ui::ctextbox(this);
            d->setObjectName(names[2 * w + k]);
            // Makes the box hold a Date value, the only type dateOf() accepts.
            d->setValueType(Type::Date);
            d->setCentury(true);
            txtDate[2 * w + k] = d;
            grid->addWidget(new QLabel(k == 0 ? QStringLiteral("From") : QStringLiteral(" To")),
                            2 + w, 1 + 2 * k);
            grid->addWidget(d, 2 + w, 2 + 2 * k);
        }
    }
    // "&&": a lone "&" would mark a shortcut and show as an underscore.
    chkSPECIAL = box("Birthday && Vehicle Anniversary ", "chkSPECIAL", false);
    grid->addWidget(chkSPECIAL, 5, 0);
    grid->addWidget(new QLabel(QStringLiteral(" Month")), 5, 1);
    cmbSPECIAL = new QComboBox;
    cmbSPECIAL->setObjectName("cmbSPECIAL");
    for (const char* m : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT",
                          "NOV", "DEC"})
        cmbSPECIAL->addItem(QString::fromLatin1(m));
    // No month is chosen at first; preview() turns this -1 into month 0, which runPreview() tests
    // for.
    cmbSPECIAL->setCurrentIndex(-1);
    grid->addWidget(cmbSPECIAL, 5, 2);
    chkActive = box("ACTIVE CLIENTS", "chkActive", false);
    chkInActive = box("INACTIVE CLIENTS", "chkInActive", false);
    grid->addWidget(chkActive, 6, 0);
    grid->addWidget(chkInActive, 6, 2, 1, 2);
    chkWEBPAGE = box("EXPORT WEB PAGE {HTML FORMAT}", "chkWEBPAGE", false);
    chkExcel = box("Microsoft Excel", "chkExcel", false);
    chkRePrint = box("Re-Print?", "chkRePrint", false);
    grid->addWidget(chkWEBPAGE, 7, 0);
    grid->addWidget(chkExcel, 7, 2, 1, 2);
    grid->addWidget(chkRePrint, 8, 0);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPreview = new QPushButton(QStringLiteral("Preview"));
    cmdPreview->setObjectName("cmdPreview");
    cmdExit = new QPushButton(QStringLiteral("Exit"));
    cmdExit->setObjectName("cmdExit");
    for (QPushButton* b : {cmdPreview, cmdExit}) buttons->addWidget(b);
    root->addLayout(buttons);

    // The handlers hang on clicked, which setChecked() does not emit, so boxes changed by one
    // handler do not set off the others.
    connect(chkTHK, &QCheckBox::clicked, this, [this] { chkRePrint->setChecked(false); });
    // Ticking this starts with the active clients; unticking it leaves neither client box on, as
    // they only apply to this kind.
    connect(chkSPECIAL, &QCheckBox::clicked, this, [this] {
        chkRePrint->setChecked(false);
        chkActive->setChecked(false);
        chkInActive->setChecked(false);
        if (chkSPECIAL->isChecked()) chkActive->setChecked(true);
    });
    // While the birthday box is ticked, the two client boxes act as a pair of radio buttons: a
    // click on the ticked one ticks it again, so one of them stays on. Without the birthday box a
    // click leaves both off.
    const auto client = [this](QCheckBox* clicked, QCheckBox* other) {
        if (!chkSPECIAL->isChecked()) {
            chkActive->setChecked(false);
            chkInActive->setChecked(false);
            return;
        }
        clicked->setChecked(true);
        other->setChecked(false);
    };
    connect(chkActive, &QCheckBox::clicked, this, [=] { client(chkActive, chkInActive); });
    connect(chkInActive, &QCheckBox::clicked, this, [=] { client(chkInActive, chkActive); });
    connect(chkWEBPAGE, &QCheckBox::clicked, this, [this] {
        // A spreadsheet name chosen earlier may remain in lcprintername; listPath() uses it only
        // while the Excel box is ticked.
        if (chkWEBPAGE->isChecked()) chkExcel->setChecked(false);
    });
    connect(chkExcel, &QCheckBox::clicked, this, [this] { excelChanged(); });
    // A re-print excludes the thank-you and birthday kinds together with the client boxes, and
    // ticking either kind drops the re-print in turn. The three kinds with date windows stay as
    // they are.
    connect(chkRePrint, &QCheckBox::clicked, this, [this] {
        if (!chkRePrint->isChecked()) return;
        chkTHK->setChecked(false);
        chkSPECIAL->setChecked(false);
        chkActive->setChecked(false);
        chkInActive->setChecked(false);
    });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { runPreview(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool frmLetter::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(app()->globals().gcdealername.trimmed());
    // Only the date windows are taken from the opening preview; the ticks were set in the
    // constructor.
    const JournalPreview opening = openingPreview(Date::today());
    for (int w = 0; w < 3; ++w) {
        txtDate[2 * w]->setValue(Value::date(opening.from[w]));
        txtDate[2 * w + 1]->setValue(Value::date(opening.to[w]));
    }
    return true;
}

// Each click starts over, so unticking and ticking again asks for the file name anew.
void frmLetter::excelChanged() {
    chkWEBPAGE->setChecked(false);
    lcprintername.clear();
    if (!chkExcel->isChecked()) return;
    lcprintername = report::askReportFileName("XLS");
    // No file chosen: no spreadsheet; the list is previewed instead.
    if (lcprintername.empty()) chkExcel->setChecked(false);
}

// Reads the controls without checking them; runPreview() judges the result. Without an application
// the company fields stay empty.
JournalPreview frmLetter::preview() const {
    JournalPreview p;
    if (app()) {
        const framework::AppGlobals& g = app()->globals();
        p.company = g.gcdealercode.trimmed().toStdString();
        p.companyName = g.gcdealername.toStdString();
        p.options = g.gccompaccessoptions.toStdString();
    }
    p.thankYou = chkTHK->isChecked();
    p.appointments = chkAPP->isChecked();
    p.reminders = chkREM->isChecked();
    p.potentialLost = chkPLC->isChecked();
    p.special = chkSPECIAL->isChecked();
    // The list starts at 0, so FEB (index 1) gives 2.
    p.month = cmbSPECIAL->currentIndex() + 1;
    p.active = chkActive->isChecked();
    p.inactive = chkInActive->isChecked();
    for (int w = 0; w < 3; ++w) {
        p.from[w] = dateOf(txtDate[2 * w]);
        p.to[w] = dateOf(txtDate[2 * w + 1]);
    }
    p.reprint = chkRePrint->isChecked();
    p.webPage = chkWEBPAGE->isChecked();
    p.today = Date::today();
    return p;
}

// A failed check returns with the form still open, so the user can correct the choice. Past the
// checks the form closes whatever the outcome, also after a cancelled run or one that selected
// nobody.
void frmLetter::runPreview() {
    if (!app() || !session()) return;
    const JournalPreview p = preview();
    if (!windowsInOrder(p)) return;
    // The month matters only for the birthday kind, and a re-print does without it.
    if (p.special && !p.reprint && p.month == 0) {
        messages().messageBox(QString::fromLatin1(kSelectMonthFirst), mb::kExclamation,
                              QStringLiteral("Warning"));
        return;
    }
    db::Session& data = *session();
    if (p.webPage) {
        framework::ui::runWithProgress(*this, "Preview Journals",
                                       [&](framework::RunProgress& progress) {
                                           return writePreviewPages(data, p, internetFolder(data),
                                                                    progress)
                                               .result;
                                       });
    } else {
        listPath(p);
    }
    release();
}

// A row count below 0 means that the user cancelled, 0 that nobody was selected; only a positive
// count goes on to an output.
void frmLetter::listPath(const JournalPreview& p) {
    db::Session& data = *session();
    long long rows = 0;
    framework::ui::runWithProgress(*this, "Preview Journals", [&](framework::RunProgress& progress) {
        rows = buildPreviewCursors(data, p, progress);
        framework::RunResult r;
        if (rows < 0) {
            r.note = framework::RunProgress::cancelledBeforeCommit();
            r.cancelled = true;
        } else {
            r.note = QStringLiteral("Customers selected: %1.").arg(framework::RunProgress::count(rows));
        }
        return r;
    });
    if (rows <= 0) {
        // The cursors are closed here too, as a cancelled or empty build also returns this way.
        closePreviewCursors(data);
        return;
    }
    // From here on the cursors feed the writers and the report, so they are closed after the
    // output whether it ends normally or throws.
    try {
        if (chkExcel->isChecked() && !lcprintername.empty()) {
            const std::filesystem::path sheet = lcprintername;
            QStringList written, kept;
            const auto name = [](const std::filesystem::path& f) {
                return QString::fromStdString(f.string());
            };
            if (mayReplace(messages(), sheet)) {
                // The spreadsheet is written from "resultsx", whereas the report preview below
                // reads "results".
                report::SessionData cursor(data, "resultsx");
                report::writeXlsx(cursor, sheet.string());
                written << name(sheet);
            } else {
                kept << name(sheet);
            }
            // A re-print writes no CSV file. Otherwise it is asked about separately, so the user
            // may keep one of the two files and replace the other.
            if (!p.reprint) {
                const std::filesystem::path csv = previewCsvPath(data, p, internetFolder(data));
                if (mayReplace(messages(), csv)) {
                    writePreviewCsv(data, csv);
                    written << name(csv);
                } else {
                    kept << name(csv);
                }
            }
            // With 12 customers, a new spreadsheet and a CSV the user chose to keep, the note
            // reads "Customers selected: 12. Written: (the sheet). Left as it was: (the CSV)."
            QString said = QStringLiteral("Customers selected: %1.")
                               .arg(framework::RunProgress::count(rows));
            if (!written.isEmpty()) said += QStringLiteral(" Written: ") + written.join("; ") + ".";
            if (!kept.isEmpty()) said += QStringLiteral(" Left as it was: ") + kept.join("; ") + ".";
            note(said);
        } else {
            // The cursors must stay open until the preview has ended, so they are closed only
            // after this call.
            stepAside([&] { shell::ui::previewOrPrint(data, "JR003", true, "results"); });
        }
    } catch (...) {
        closePreviewCursors(data);
        throw;
    }
    closePreviewCursors(data);
}

void registerLe3SetupForm(framework::ui::FormRegistry& forms) {
    forms.add<frmLetter>("misc/le3setup");
}

// The last text must be the name the form is registered under above.
void addLe3SetupScreen(shell::ScreenRegistry& screens) {
    screens.add({"Marketing", "Preview Journals", 0, "misc/le3setup"});
}

}  // namespace torq::marketing::ui
