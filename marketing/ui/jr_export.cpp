// The follow-up journal export screen.
#include "marketing/ui/jr_export.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/cctllib.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/torq13.h"
#include "marketing/ui/journal_panel.h"
#include "shell/screen_registry.h"

namespace torq::marketing::ui {

namespace mb = framework::mb;

// Writes the company's follow-up journal to a file the user chooses. Export runs exportJournal,
// which goes through its steps in order: rows to export, a file name, the default extension, the
// consent to replace a file, and then torq13 under the progress dialog. A refusal on the way
// returns with the form still open; Exit releases it.
frmJr_export::frmJr_export(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    auto* root = new QVBoxLayout(this);
    addPanelHead(*this, *root, "picturh.bmp", QStringLiteral("Follow-Up Journal Export"),
                 QStringLiteral("Export writes the follow-up journal of the company to a file"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdExport = new QPushButton(QStringLiteral("Export"));
    cmdExport->setObjectName("cmdExport");
    cmdExit = new QPushButton(QStringLiteral("Exit"));
    cmdExit->setObjectName("cmdExit");
    for (QPushButton* b : {cmdExport, cmdExit}) buttons->addWidget(b);
    root->addLayout(buttons);
    connect(cmdExport, &QPushButton::clicked, this, [this] { exportJournal(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

// Fails without an application or a session before the base form's own Init runs.
bool frmJr_export::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(app()->globals().gcdealername.trimmed());
    return true;
}

void frmJr_export::exportJournal() {
    if (!app() || !session()) return;
    const std::string company = app()->globals().gcdealercode.trimmed().toStdString();
    // Nothing to export is said before a file is asked for.
    if (!hasJournalExportLines(*session(), company)) {
        note(QStringLiteral("No follow-up journal row to export."));
        messages().messageBox(QStringLiteral("No follow-up journal row to export."),
                              mb::kOk + mb::kInformation, QStringLiteral("Follow-Up Journal Export"));
        return;
    }
    // The program's chooser lets an existing file be picked without a word:
    // the one question about replacing it is asked here.
    QString name = framework::ui::chooserDialogs().save(this, QString(), "*.txt *.TXT").trimmed();
    // An empty name, as after a cancelled choice, ends the export without a message.
    if (name.isEmpty()) return;
    // Added before the file is looked for, so that the question names the file that is written.
    // "journal" becomes "journal.txt", while "follow.up" already has the suffix "up" and stays.
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".txt");
    const std::filesystem::path file = name.toStdString();
    // The question is asked only when the file exists. The second button, No, is the default, and
    // any answer but Yes leaves the file untouched.
    if (std::filesystem::exists(file) &&
        messages().messageBox(QStringLiteral("REPLACE THE EXISTING FILE?\n  FILE: ") +
                                  QString::fromStdString(file.string()),
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              QStringLiteral("Warning")) != mb::kAnswerYes)
        return;
    // The function refers to the local company and file, so the run must be over before
    // exportJournal returns.
    framework::ui::runWithProgress(*this, "Follow-Up Journal Export",
                                   [&](framework::RunProgress& progress) {
                                       return torq13(*session(), company, file, progress).result;
                                   });
}

void registerJrExportForm(framework::ui::FormRegistry& forms) {
    forms.add<frmJr_export>("misc/jr_export");
}

// The form name must equal the one registered above.
void addJrExportScreen(shell::ScreenRegistry& screens) {
    screens.add({"Marketing", "Follow-Up Journal Export", 0, "misc/jr_export"});
}

}  // namespace torq::marketing::ui
