// The service letter labels' control panel.
#include "marketing/ui/la_setup.h"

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
#include "marketing/ui/journal_panel.h"
#include "marketing/ui/la2setup.h"
#include "marketing/ui/le4setup.h"
#include "marketing/ui/mk_run.h"
#include "marketing/ui/mksetup.h"
#include "platform/db/session.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_file_output.h"

namespace torq::marketing::ui {

namespace mb = framework::mb;

// Shows a user's labels of one type, and drives the panel that runs this for each ticked service
// letter kind. The panel's constructor builds a tick box per kind, ok() turns each ticked box into
// a LabelRequest for showLabels(), and the types collected on the way are what eraseLabels() later
// gets. showLabels() has la200 build the sheet, previews or prints it, and closes the label
// cursors afterwards, also when the output throws. The registration functions at the end tie these
// and the other marketing screens to their menu entries.
long long showLabels(framework::ui::cbaseform& form, LabelRequest request, bool preview,
                     bool* printed) {
    // Set before any early return, so a run with no session or no layout is not taken for a
    // cancelled one; only the printer dialog's Cancel turns it false.
    if (printed) *printed = true;
    db::Session* session = form.session();
    if (!session || !form.app()) return 0;
    const framework::AppGlobals& g = form.app()->globals();
    // The request is the caller's copy, and these three fields are overwritten whatever the caller
    // put there. Callers fill in only the type, the start and the maker choices.
    request.company = g.gcdealercode.trimmed().toStdString();
    request.user = g.gcid.trimmed().toStdString();
    request.dealerName = g.gcdealername.toStdString();
    const LabelSheet sheet = la200(*session, request);
    if (sheet.layout.empty()) return 0;
    try {
        form.stepAside(
            [&] {
                // Starts as Done, so an output that never sets it counts as printed.
                report::OutputResult ended = report::OutputResult::Done;
                shell::ui::previewOrPrint(*session, sheet.layout, preview, sheet.alias, {},
                                          &ended);
                if (printed) *printed = ended != report::OutputResult::Cancelled;
            });
    } catch (...) {
        closeLabels(*session);
        throw;
    }
    // Closed only once the output has ended, since the layout is shown over the cursor named by
    // sheet.alias.
    closeLabels(*session);
    return sheet.labels;
}

frmLa_setup::frmLa_setup(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto* root = new QVBoxLayout(this);
    addPanelHead(*this, *root, "picturh.bmp", "Labels for Service Letters",
                 "Check off the appropriate boxes for the items you wish to execute");
    auto* sheet = new QLabel(QStringLiteral("Avery #5260/5160"));
    sheet->setObjectName("lblSheet");
    root->addWidget(sheet);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Select Labels {Printing}:")), 0, 0, 1, 2);
    int i = 0;
    // Fills the grid downwards, four boxes to a column, below the heading in row 0: the sixth kind
    // (i = 5) lands in row 2, column 1. The boxes are pushed in the order of serviceLabelKinds(),
    // and ok() relies on that to find a box's type by its index.
    for (const LabelKind& k : serviceLabelKinds()) {
        auto* box = new QCheckBox(QString::fromLatin1(k.caption));
        box->setObjectName(QStringLiteral("chkLabel%1").arg(i + 1));
        box->setChecked(true);
        kinds.push_back(box);
        grid->addWidget(box, 1 + i % 4, i / 4);
        ++i;
    }
    root->addLayout(grid);
    auto* start = new QHBoxLayout;
    auto* startLabel = new QLabel(QStringLiteral("STARTING LABEL NO:"));
    start->addWidget(startLabel);
    cmbStart = new QComboBox;
    cmbStart->setObjectName("cmbStart");
    // The text is padded to two digits ("07"), but the item data is the plain number 7, which ok()
    // reads.
    for (int n = 1; n <= 30; ++n) cmbStart->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), n);
    startLabel->setBuddy(cmbStart);
    start->addWidget(cmbStart);
    start->addStretch();
    root->addLayout(start);
    auto* maker = new QHBoxLayout;
    chkManufacturer = new QCheckBox(QStringLiteral("Manufacturer Labels ?"));
    chkManufacturer->setObjectName("chkManufacturer");
    maker->addWidget(chkManufacturer);
    cmbType = new QComboBox;
    cmbType->setObjectName("cmbType");
    cmbType->setAccessibleName(QStringLiteral("Manufacturer label type"));
    cmbType->addItem(QStringLiteral("A  TYPE-A 0.64in FROM TOP"), QStringLiteral("A"));
    cmbType->addItem(QStringLiteral("B  TYPE-B 0.96in FROM TOP"), QStringLiteral("B"));
    maker->addWidget(cmbType);
    maker->addStretch();
    root->addLayout(maker);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new QPushButton(QStringLiteral("Cancel"));
    cmdCancel->setObjectName("cmdCancel");
    for (QPushButton* b : {cmdOK, cmdCancel}) buttons->addWidget(b);
    root->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

// Refuses to open without an application or a session, before the base form does its own work.
bool frmLa_setup::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(app()->globals().gcdealername.trimmed());
    return true;
}

// Previews the ticked kinds one after the other, then asks about erasing them all at once. The
// starting position is the same for each kind: with "05" chosen and two kinds ticked, both
// previews start at label 5.
void frmLa_setup::ok() {
    if (!app() || !session()) return;
    std::vector<std::string> ticked;
    long long shown = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (!kinds[i]->isChecked()) continue;
        LabelRequest r;
        r.type = serviceLabelKinds()[i].type;
        r.start = cmbStart->currentData().toInt();
        r.manufacturer = chkManufacturer->isChecked();
        r.makerType = cmbType->currentData().toString().toStdString();
        shown += showLabels(*this, r, true);
        // Added even when the preview had no labels, so a Yes below covers each ticked kind and
        // not only those that showed something.
        ticked.push_back(r.type);
    }
    // The update question is asked all the same; the status bar says first
    // that there was nothing to print, and afterwards what was done. Both
    // stay there after the screen has closed.
    const QString nothing =
        QStringLiteral("No labels are queued for the ticked kinds: nothing to print.");
    if (shown == 0) note(nothing);
    // The second button, No, is the default, so pressing Enter does not erase.
    if (messages().messageBox(QString::fromLatin1(kEraseLabelsQuestion),
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              QStringLiteral("Warning")) == mb::kAnswerYes) {
        const framework::AppGlobals& g = app()->globals();
        const long long erased = eraseLabels(*session(), g.gcdealercode.trimmed().toStdString(),
                                             g.gcid.trimmed().toStdString(), ticked);
        // Erasing can find labels although none were shown, so both counts must be 0 for the
        // "nothing" text: 0 shown and 3 erased gives "Labels erased: 3."
        note(shown == 0 && erased == 0 ? nothing : QStringLiteral("Labels erased: %1.").arg(erased));
    } else {
        note(shown == 0 ? nothing : QStringLiteral("Labels shown: %1; none erased.").arg(shown));
    }
    release();
}

// Registers the other label and marketing forms as well, so one call covers them.
void registerLabelForms(framework::ui::FormRegistry& forms) {
    forms.add<frmLa_setup>("misc/la_setup");
    registerLa2SetupForms(forms);
    registerCampaignRunForm(forms);
    registerMksetupForm(forms);
    registerLe4SetupForms(forms);
}

void addLabelScreens(shell::ScreenRegistry& screens) {
    screens.add({"Marketing", "Labels for Service Letters", 0, "misc/la_setup"});
    // The same form serves two menu entries and tells them apart by the last text, its module
    // argument. The menu family is written out only to reach that position.
    screens.add({"Marketing", "Labels for Sales Letters", 0, "misc/la2setup",
                 shell::MenuFamily::Both, "SALES"});
    screens.add({"Marketing", "Advertising Labels", 0, "misc/la2setup", shell::MenuFamily::Both,
                 "MARKETING"});
    screens.add({"Marketing", "Campaign Run", 0, "misc/mk_run"});
    screens.add({"Marketing", "Advertising Analysis", 0, "misc/mksetup"});
    screens.add({"Marketing", "Advertising Letters", 0, "misc/le4setup"});
    screens.add({"Maintenance", "Marketing List", 0, "mk3form"});
}

}  // namespace torq::marketing::ui
