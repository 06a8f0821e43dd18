// The campaign run screen.
#include "marketing/ui/mk_run.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/campaign_run.h"
#include "marketing/saved_queries.h"
#include "marketing/ui/journal_panel.h"
#include "platform/db/cursor.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::marketing::ui {

namespace mb = framework::mb;

// Records a campaign from a saved search and a letter code chosen by the user. Init fills the two
// lists from the database, and run copies the choices into a CampaignRecording, passes it to
// torq11 under the progress window and closes the form only after a finished run. An unread search
// or a cancelled run leaves the form open with its choices intact.
frmMk_run::frmMk_run(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto* root = new QVBoxLayout(this);
    addPanelHead(*this, *root, "picturh.bmp", QStringLiteral("Campaign Run"),
                 QStringLiteral("Choose the search and the letter of the campaign to record"));
    auto* grid = new QGridLayout;
    // Both rows are built alike; the label is made the buddy of its box so that it belongs to that
    // box for keyboard focus.
    const auto combo = [&](const char* caption, const char* name, int row) {
        auto* label = new QLabel(QString::fromLatin1(caption));
        auto* box = new QComboBox;
        box->setObjectName(name);
        box->setMinimumContentsLength(40);
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        return box;
    };
    cmbQuery = combo("Query Description", "cmbQuery", 0);
    cmbLetterCode = combo("Letter Code", "cmbLetterCode", 1);
    chkJournal = new QCheckBox(QStringLiteral("Advertising Journal"));
    chkJournal->setObjectName("chkJournal");
    chkLabels = new QCheckBox(QStringLiteral("Advertising Labels"));
    chkLabels->setObjectName("chkLabels");
    grid->addWidget(chkJournal, 2, 1);
    grid->addWidget(chkLabels, 3, 1);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdRun = new QPushButton(QStringLiteral("Run"));
    cmdRun->setObjectName("cmdRun");
    cmdExit = new QPushButton(QStringLiteral("Exit"));
    cmdExit->setObjectName("cmdExit");
    for (QPushButton* b : {cmdRun, cmdExit}) buttons->addWidget(b);
    root->addLayout(buttons);
    connect(cmdRun, &QPushButton::clicked, this, [this] { run(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool frmMk_run::Init() {
    // The globals and the saved searches are read below, so the form refuses to open without an
    // application or a session.
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = app()->globals();
    setWindowTitle(g.gcdealername.trimmed());
    // The trimmed description is stored as both text and data; run reads the data.
    for (const QString& d : savedDescriptions(*session(), QString::fromLatin1(kSearchFormKey)))
        cmbQuery->addItem(d.trimmed(), d.trimmed());
    // The blank entry allows a run without a search. Added last, it is preselected only when there
    // are no saved descriptions, because a combo box selects the first item it receives.
    cmbQuery->addItem(QString(), QString());
    fillLetterCodes(*cmbLetterCode, *session(), g.gcdealercode.toStdString());
    return true;
}

void frmMk_run::run() {
    if (!app() || !session()) return;
    const QString letter = cmbLetterCode->currentData().toString().trimmed();
    // A letter is required, unlike the search: the focus moves to its list and nothing is
    // recorded.
    if (letter.isEmpty()) {
        messages().messageBox(QStringLiteral("CHOOSE THE LETTER OF THE CAMPAIGN."),
                              mb::kExclamation, QStringLiteral("Warning"));
        cmbLetterCode->setFocus();
        return;
    }
    const framework::AppGlobals& g = app()->globals();
    CampaignRecording r;
    r.company = g.gcdealercode.trimmed().toStdString();
    r.user = g.gcid.trimmed().toStdString();
    r.journal = chkJournal->isChecked();
    r.labels = chkLabels->isChecked();
    r.letter = letter.toStdString();
    // Empty when the blank entry is chosen, and passed on that way without a warning.
    r.description = cmbQuery->currentData().toString().trimmed().toStdString();
    CampaignOutcome outcome;
    // Assumes cancellation until torq11 delivers an outcome, so an untouched outcome cannot be
    // announced as a finished campaign.
    outcome.cancelled = true;
    framework::ui::runWithProgress(*this, "Campaign Run", [&](framework::RunProgress& p) {
        outcome = torq11(*session(), r, &p);
        return outcome.result();
    });
    // Checked before cancellation, so a search that could not be read is explained to the user,
    // who can then choose another one.
    if (!outcome.read) {
        messages().messageBox(outcome.error, mb::kExclamation, QStringLiteral("Warning"));
        return;
    }
    // Cancelling closes nothing and shows no notice from here.
    if (outcome.cancelled) return;
    messages().notice(outcome.result().note, 0);
    // Comes last, after the notice has been handed over, because it closes the form the messages
    // are reached through.
    release();
}

void registerCampaignRunForm(framework::ui::FormRegistry& forms) {
    // The key includes the "misc/" prefix, so callers must open the form by that full name and not
    // by its class name.
    forms.add<frmMk_run>("misc/mk_run");
}

}  // namespace torq::marketing::ui
