// The sales and advertising labels' control panel and their erase panel.
#include "marketing/ui/la2setup.h"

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
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/printer_choice.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/la200.h"
#include "marketing/le300.h"
#include "marketing/saved_queries.h"
#include "marketing/ui/journal_panel.h"
#include "marketing/ui/la_setup.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"
#include "shell/ui/report_file_output.h"

namespace torq::marketing::ui {

namespace mb = framework::mb;

namespace {

// Runs the label panel and its erase panel, both steered by the module text that moduleOf trims
// from the argument, or "?" without one. For SALES, run shows the labels of one type and leaves
// the erasing to misc/clr_la1. For MARKETING it first has getlabels work from a saved search, then
// shows the labels and erases them itself. The method list serves either module: it gathers
// customers with le300 and previews them.
std::string moduleOf(const QVariant* argument) {
    if (!argument || argument->typeId() != QMetaType::QString) return "?";
    return utf8::trimmed(argument->toString().toStdString());
}

// The button gets its parent when the row is added to the form's root layout.
QPushButton* button(const char* caption, const char* name, QHBoxLayout& row) {
    auto* b = new QPushButton(QString::fromLatin1(caption));
    b->setObjectName(name);
    row.addWidget(b);
    return b;
}

}  // namespace

// The match is case-sensitive, and moduleOf passes other text on unchanged but for trimming, so
// "sales" gets the last title and run then only closes the form.
QString labelModuleTitle(const std::string& module) {
    if (module == "SALES") return QStringLiteral("Labels for Sales Letters");
    if (module == "MARKETING") return QStringLiteral("Advertising Labels");
    return QStringLiteral("{Labels}");
}

frmLa2setup::frmLa2setup(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context), module(moduleOf(argument)) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto* root = new QVBoxLayout(this);
    addPanelHead(*this, *root, "picturh.bmp", labelModuleTitle(module),
                 QStringLiteral("Check off the appropriate boxes for the items you wish to execute"));
    root->addWidget(new QLabel(QStringLiteral("Avery #5260/5160")));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Query Selection")), 0, 0, 1, 2);
    auto* queryLabel = new QLabel(QStringLiteral("Query Description"));
    grid->addWidget(queryLabel, 1, 0);
    cmbQuery = new QComboBox;
    cmbQuery->setObjectName("cmbQuery");
    cmbQuery->setMinimumContentsLength(40);
    queryLabel->setBuddy(cmbQuery);
    grid->addWidget(cmbQuery, 1, 1);
    auto* sortLabel = new QLabel(QStringLiteral("Sort By"));
    grid->addWidget(sortLabel, 2, 0);
    cmbSort = new QComboBox;
    cmbSort->setObjectName("cmbSort");
    // The number with each item is what list passes on as the order, so the items may be moved but
    // not renumbered. The first item added becomes current, which makes V.I.N., 1, the initial
    // choice.
    cmbSort->addItem(QStringLiteral("V.I.N."), 1);
    cmbSort->addItem(QStringLiteral("Last Name"), 2);
    cmbSort->addItem(QStringLiteral("Postal Code"), 3);
    sortLabel->setBuddy(cmbSort);
    grid->addWidget(cmbSort, 2, 1);
    const auto box = [&](const char* caption, const char* name, bool on, int row) {
        auto* b = new QCheckBox(QString::fromLatin1(caption));
        b->setObjectName(name);
        b->setChecked(on);
        grid->addWidget(b, row, 0, 1, 2);
        return b;
    };
    // The four customer kinds start ticked and companies start unticked; rows 3 to 7 follow the
    // query and sort rows.
    chkProspect = box("Prospect Customers", "chkProspect", true, 3);
    chkSales = box("Sales Customers", "chkSales", true, 4);
    chkService = box("Service Customers", "chkService", true, 5);
    chkParts = box("Parts Customers", "chkParts", true, 6);
    chkCompanies = box("INCLUDE Companies", "chkCompanies", false, 7);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPreview = button("Preview", "cmdPreview", *buttons);
    cmdPrint = button("Print", "cmdPrint", *buttons);
    cmdList = button("List", "cmdList", *buttons);
    cmdList->setToolTip(QStringLiteral("List of customers"));
    cmdExit = button("Exit", "cmdExit", *buttons);
    root->addLayout(buttons);
    // Without a printer Print says why and Preview (where the pages can be
    // written to a PDF file) stays, as on the other report screens.
    framework::ui::offerPrinter(cmdPrint);
    root->addWidget(framework::ui::noPrinterNote(this));
    connect(cmdPreview, &QPushButton::clicked, this, [this] { run(true); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { run(false); });
    connect(cmdList, &QPushButton::clicked, this, [this] { list(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool frmLa2setup::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(app()->globals().gcdealername.trimmed());
    // The user sees the description with the search key; the item data holds the trimmed
    // description alone, which run and list use as the search.
    for (const QString& d : savedDescriptions(*session(), QString::fromLatin1(kSearchFormKey)))
        cmbQuery->addItem(d.trimmed() + QStringLiteral("  ") +
                              QString::fromLatin1(kSearchFormKey),
                          d.trimmed());
    // The blank item is added last and made current, so no search is chosen at first. With three
    // saved searches it has index 3, which is count() - 1.
    cmbQuery->addItem(QString(), QString());
    cmbQuery->setCurrentIndex(cmbQuery->count() - 1);
    return true;
}

// Gives a copy of the boxes' state at the moment of the call, not a live view.
CustomerKinds frmLa2setup::kinds() const {
    CustomerKinds k;
    k.prospects = chkProspect->isChecked();
    k.sales = chkSales->isChecked();
    k.service = chkService->isChecked();
    k.parts = chkParts->isChecked();
    k.includeCompanies = chkCompanies->isChecked();
    return k;
}

// Returns at once, with the form still open, unless kinds().any() holds; this applies to SALES as
// well.
void frmLa2setup::run(bool preview) {
    if (!app() || !session() || !kinds().any()) return;
    const framework::AppGlobals& g = app()->globals();
    db::Session& data = *session();
    if (module == "SALES") {
        LabelRequest r;
        // The type has a trailing blank and is the same text that frmClr_la1::ok erases for SALES;
        // the two must stay equal.
        r.type = "1 ";
        showLabels(*this, r, preview);
        QVariant erase(QString::fromStdString(module));
        framework::ui::DoForm(context(), "misc/clr_la1", erase);
        release();
        return;
    }
    if (module != "MARKETING") {
        release();
        return;
    }
    const QString search = cmbQuery->currentData().toString();
    // Checked before the question and the run, so a missing search changes nothing and the user
    // can choose another.
    if (!savedSearch(data, search).found) {
        messages().messageBox(QString::fromLatin1(kSearchNotOnFile), mb::kExclamation,
                              QStringLiteral("Warning"));
        return;
    }
    // Answering No does not stop the run: the answer only goes to getlabels, which is called
    // either way.
    const bool journal =
        messages().messageBox(QString::fromLatin1(kUpdateCustomersQuestion),
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              QStringLiteral("Warning")) == mb::kAnswerYes;
    const std::string company = g.gcdealercode.trimmed().toStdString();
    const std::string user = g.gcid.trimmed().toStdString();
    CampaignOutcome outcome;
    // Starts as cancelled, so that a run which ends before getlabels returns is taken as cancelled
    // by the check below.
    outcome.cancelled = true;
    framework::ui::runWithProgress(*this, "Advertising Labels", [&](framework::RunProgress& p) {
        outcome = getlabels(data, company, user, journal, search, kinds(), {}, &p);
        return outcome.result();
    });
    // Nothing is shown or erased in this case, and the form stays open.
    if (!outcome.read || outcome.cancelled) return;
    LabelRequest r;
    r.type = kAdvertisingType;
    // Passed by address for showLabels to report through; it alters only the closing notice, not
    // the erasing.
    bool printed = true;
    showLabels(*this, r, preview, &printed);
    // Must follow showLabels, as erased labels cannot be printed.
    eraseLabels(data, company, user, {kAdvertisingType});
    // With 12 recorded, journal rows wanted and no print, the notice ends "recorded as labelled:
    // 12, with their journal rows. Run the labels again to print them." The two-value arg fills %1
    // and %2 in one pass.
    const QString recorded = framework::RunProgress::count(outcome.recorded);
    // The run's labels are erased however the printing ended, and the
    // customers stay recorded as labelled: a cancelled print says so.
    messages().notice(
        printed ? QStringLiteral("Customers recorded: %1.").arg(recorded)
                : QStringLiteral("Labels not printed and erased; customers recorded as labelled: "
                                 "%1%2. Run the labels again to print them.")
                      .arg(recorded, journal ? QStringLiteral(", with their journal rows")
                                             : QString()),
        0);
    release();
}

// Takes the search, the sort order and the kinds from the panel, whatever the module. The form
// stays open afterwards, so another list can be made.
void frmLa2setup::list() {
    if (!app() || !session() || !kinds().any()) return;
    const framework::AppGlobals& g = app()->globals();
    db::Session& data = *session();
    CustomerListRequest r;
    r.company = g.gcdealercode.trimmed().toStdString();
    r.companyName = g.gcdealername.toStdString();
    r.order = cmbSort->currentData().toInt();
    r.search = cmbQuery->currentData().toString();
    // The kinds go in twice, as a condition and as text, both from the same boxes.
    r.condition = kindsCondition(kinds());
    r.kinds = kinds().text();
    CustomerList listed;
    // Counts as cancelled until le300 has returned, as in run.
    listed.cancelled = true;
    framework::ui::runWithProgress(*this, "Customer List", [&](framework::RunProgress& p) {
        listed = le300(data, r, &p);
        // This result is for the progress dialog; listed keeps the rows, error and message for the
        // checks after the run.
        framework::RunResult result;
        result.cancelled = listed.cancelled;
        result.note = listed.cancelled ? framework::RunProgress::cancelledBeforeCommit()
                                       : QStringLiteral("Customers listed: %1.")
                                             .arg(framework::RunProgress::count(listed.rows));
        if (!listed.error.isEmpty()) result.problems << listed.error;
        return result;
    });
    // A cancelled run ends here without a message box, an error or an empty list with a warning;
    // only a list with rows goes on to the preview.
    if (listed.cancelled) return;
    if (!listed.error.isEmpty()) {
        messages().messageBox(listed.error, mb::kExclamation, QStringLiteral("Warning"));
        return;
    }
    if (listed.rows == 0) {
        messages().messageBox(listed.message(), mb::kExclamation, QStringLiteral("Warning"));
        return;
    }
    messages().messageBox(listed.message(), mb::kInformation, QStringLiteral("Warning"));
    // The list is closed after the preview and also when the preview fails, before the failure is
    // passed on.
    try {
        stepAside([&] { shell::ui::previewOrPrint(data, "LE300", true, kCustomerList); });
    } catch (...) {
        closeCustomerList(data);
        throw;
    }
    closeCustomerList(data);
}

frmClr_la1::frmClr_la1(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context), module(moduleOf(argument)) {
    setModalForm(true);
    lAutoCenter = true;
    auto* root = new QVBoxLayout(this);
    addPanelHead(*this, *root, "picturc.bmp", labelModuleTitle(module),
                 QStringLiteral("Check off the appropriate boxes for the items you wish to clear "
                                "and/or update"));
    auto* question = new QHBoxLayout;
    question->addWidget(new QLabel(QStringLiteral("Do you wish to ERASE Labels?")));
    // Starts unticked, so OK alone closes the panel without erasing.
    Check1 = new QCheckBox(QStringLiteral("YES"));
    Check1->setObjectName("Check1");
    question->addWidget(Check1);
    question->addStretch();
    root->addLayout(question);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = button("OK", "Command1", *buttons);
    cmdCancel = button("Cancel", "cmdCancel", *buttons);
    root->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool frmClr_la1::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(app()->globals().gcdealername.trimmed());
    return true;
}

// Erases only with the box ticked and a known module; with "?" it just closes the form. SALES
// erases type "1 ", MARKETING the type that run shows. The panel is released in each case.
void frmClr_la1::ok() {
    if (app() && session() && Check1->isChecked() && (module == "SALES" || module == "MARKETING")) {
        const framework::AppGlobals& g = app()->globals();
        const long long erased =
            eraseLabels(*session(), g.gcdealercode.trimmed().toStdString(),
                        g.gcid.trimmed().toStdString(), {module == "SALES" ? "1 " : kAdvertisingType});
        messages().notice(QStringLiteral("Labels erased: %1.").arg(erased), 0);
    }
    release();
}

void registerLa2SetupForms(framework::ui::FormRegistry& forms) {
    forms.add<frmLa2setup>("misc/la2setup");
    // The name must stay the one that frmLa2setup::run gives to DoForm.
    forms.add<frmClr_la1>("misc/clr_la1");
    // The sales letters' labels offer to erase their journal once printed.
    forms.opening("misc/clr_la1", "misc/la2setup: SALES", QVariant(QStringLiteral("SALES")));
}

}  // namespace torq::marketing::ui
