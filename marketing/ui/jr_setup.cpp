// The service journals' control panel.
#include "marketing/ui/jr_setup.h"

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
#include "framework/run_progress.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/journal_page.h"
#include "marketing/jr100.h"
#include "marketing/jr_setup.h"
#include "marketing/ui/journal_panel.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_file_output.h"

namespace torq::marketing::ui {

namespace mb = framework::mb;

// Previews the ticked service journals, or writes web pages for them, and then offers to erase
// them. The method ok gathers the choices into one request and uses it for the output and for the
// erasing, so both work from the same user, types and make & model. Previewing builds, shows and
// closes one listing per type; the web page box replaces all previews with a single run. The form
// is released whatever the answer.
frmJr_setup::frmJr_setup(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto* root = new QVBoxLayout(this);
    addPanelHead(*this, *root, "picturh.bmp", "Journals for Service Letters",
                 "Check off the appropriate boxes for the items you wish to execute");
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Select Journals {Printing}:")), 0, 0, 1, 2);
    // The order is a rule: tickedTypes pairs the box at a position with the entry of
    // serviceJournalTypes() at that position, so both must be changed together.
    const struct {
        const char* name;
        const char* caption;
    } boxes[] = {
        {"chkTHK", "Enrolment Journal"},         {"chkAPP", "Appointment Journal"},
        {"chkREM", "Reminder Journal"},          {"chkPLC", "Potential Lost Customer Journal"},
        {"chkService", "Service Visit Journal"}, {"chkFollowUp", "Follow-Up Journal"},
        {"chkBirthday", "Birthday Journal"},     {"chkVehicle", "Vehicle Anniversary Journal"}};
    int i = 0;
    for (const auto& b : boxes) {
        auto* box = new QCheckBox(QString::fromLatin1(b.caption));
        box->setObjectName(b.name);
        box->setChecked(true);
        journals.push_back(box);
        // Fills two columns of four from the top: the sixth box, i = 5, goes to row 1 + 5 % 4 = 2
        // and column 5 / 4 = 1. Rows 1 to 4 are used, which leaves row 5 to the web page box.
        grid->addWidget(box, 1 + i % 4, i / 4);
        ++i;
    }
    chkWEBPAGE = new QCheckBox(QStringLiteral("EXPORT WEB PAGE {HTML FORMAT}"));
    chkWEBPAGE->setObjectName("chkWEBPAGE");
    // ClickFocus keeps the box usable by mouse though Tab passes it by.
    framework::ui::keepOutOfTabOrder(chkWEBPAGE, Qt::ClickFocus);
    grid->addWidget(chkWEBPAGE, 5, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Sales Department")), 6, 0);
    cmbMakeModelType = new framework::ui::ccombobox;
    cmbMakeModelType->setObjectName("cmbMakeModelType");
    cmbMakeModelType->setMinimumContentsLength(30);
    framework::ui::keepOutOfTabOrder(cmbMakeModelType, Qt::ClickFocus);
    grid->addWidget(cmbMakeModelType, 6, 1);
    root->addLayout(grid);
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

bool frmJr_setup::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = app()->globals();
    setWindowTitle(g.gcdealername.trimmed());
    // Setting the list needs the company and the session, which the checks above have established;
    // the box goes on using the session when it is opened.
    fillMakeModelTypes(*cmbMakeModelType, *session(), g.gcdealercode.trimmed().toStdString());
    return true;
}

// Gives the bound code, not the shown text; it is blank when nothing or the blank row is chosen.
std::string frmJr_setup::makeModel() const {
    return utf8::trimmed(cmbMakeModelType->value().toStdString());
}

// Keeps the order of the boxes. With only chkREM and chkBirthday ticked the result is entries 2
// and 6 of serviceJournalTypes(), counted from 0; with none ticked it is empty.
std::vector<std::string> frmJr_setup::tickedTypes() const {
    std::vector<std::string> types;
    for (size_t i = 0; i < journals.size(); ++i)
        if (journals[i]->isChecked()) types.push_back(serviceJournalTypes()[i]);
    return types;
}

void frmJr_setup::ok() {
    if (!app() || !session()) return;
    const framework::AppGlobals& g = app()->globals();
    db::Session& data = *session();
    ServiceJournals request;
    request.company = g.gcdealercode.trimmed().toStdString();
    request.companyName = g.gcdealername.toStdString();
    request.user = g.gcid.trimmed().toStdString();
    request.options = g.gccompaccessoptions.toStdString();
    request.makeModel = makeModel();
    request.types = tickedTypes();
    if (chkWEBPAGE->isChecked()) {
        framework::ui::runWithProgress(
            *this, "Journal Web Pages", [&](framework::RunProgress& progress) {
                return writeServiceJournalPages(data, request, internetFolder(data), progress)
                    .result;
            });
    } else {
        // One listing is shown at a time: each one with rows is closed before the next is built.
        // With no type ticked the loop does nothing.
        for (const std::string& type : request.types) {
            const JournalListing listing =
                buildJr100(data, request.company, request.user, type, request.makeModel);
            if (listing.rows == 0) continue;
            // A failure closes the listing and leaves ok at once, so the remaining journals are
            // not shown and the erase question is not asked.
            try {
                stepAside(
                    [&] { shell::ui::previewOrPrint(data, listing.layout, true, listing.alias); });
            } catch (...) {
                closeJournalListing(data, listing);
                throw;
            }
            closeJournalListing(data, listing);
        }
    }
    // Comes after both branches, since erased rows can no longer be previewed or published. No is
    // the default and only Yes erases.
    if (messages().messageBox(QString::fromLatin1(kEraseJournalsQuestion),
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              QStringLiteral("Warning")) == mb::kAnswerYes) {
        const long long erased = eraseServiceJournals(data, request);
        note(QStringLiteral("Journal rows erased: %1.").arg(framework::RunProgress::count(erased)));
    }
    release();
}

void registerJrSetupForm(framework::ui::FormRegistry& forms) {
    forms.add<frmJr_setup>("misc/jr_setup");
}

void addJrSetupScreen(shell::ScreenRegistry& screens) {
    screens.add({"Marketing", "Journals for Service Letters", 0, "misc/jr_setup"});
}

}  // namespace torq::marketing::ui
