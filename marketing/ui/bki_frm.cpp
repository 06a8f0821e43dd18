// The booklet insert pages' options screen and its run.
#include "marketing/ui/bki_frm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/printer_choice.h"
#include "framework/ui/run_progress_dialog.h"
#include "marketing/bki100.h"
#include "marketing/followup_recorder.h"
#include "marketing/ui/journal_panel.h"
#include "platform/db/session.h"
#include "shell/screen_registry.h"
#include "shell/ui/report_file_output.h"

namespace torq::marketing::ui {

namespace mb = framework::mb;
using framework::ui::ccheckbox;
using framework::ui::ccommandbutton;
using framework::ui::coptiongroup;

bki_frm::bki_frm(const framework::ui::FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    if (argument && argument->typeId() == QMetaType::QString) customer_ = argument->toString();
    auto* root = new QVBoxLayout(this);
    addPanelHead(
        *this, *root, "picturb.bmp", QStringLiteral("Booklet Insert Pages"),
        QStringLiteral("Check off the appropriate boxes for the items you wish to execute"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Printer Option:")), 0, 0, Qt::AlignTop);
    OptPrint = new coptiongroup;
    OptPrint->setObjectName("OptPrint");
    OptPrint->setAccessibleName(QStringLiteral("Printer Option"));
    OptPrint->addButton(QStringLiteral("Single Sided Insert Pages"))->setObjectName("optSingle");
    OptPrint->addButton(QStringLiteral("Double Sided Insert Pages"))->setObjectName("optDouble");
    OptPrint->setValue(1);
    grid->addWidget(OptPrint, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Format:")), 1, 0);
    chkOption2 = new ccheckbox(QStringLiteral("Include BORDER Lines"));
    chkOption2->setObjectName("chkOption2");
    chkOption1 = new ccheckbox(QStringLiteral("Include COMPANY LOGO (.BMP File)"));
    chkOption1->setObjectName("chkOption1");
    int row = 1;
    for (ccheckbox* box : {chkOption2, chkOption1}) {
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("on Insert Pages")), row, 2);
        ++row;
    }
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPrint = new ccommandbutton(QStringLiteral("Print"));
    cmdPrint->setObjectName("cmdPrint");
    cmdPreview = new ccommandbutton(QStringLiteral("Preview"));
    cmdPreview->setObjectName("cmdPreview");
    cmdExit = new ccommandbutton(QStringLiteral("Exit"));
    cmdExit->setObjectName("cmdExit");
    for (ccommandbutton* b : {cmdPrint, cmdPreview, cmdExit}) buttons->addWidget(b);
    root->addLayout(buttons);
    // Without a printer Print says why and Preview (where the pages can be
    // written to a PDF file) stays.
    framework::ui::offerPrinter(cmdPrint);
    root->addWidget(framework::ui::noPrinterNote(this));
    connect(cmdPrint, &QPushButton::clicked, this, [this] { run(false); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { run(true); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool bki_frm::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(app()->globals().gcdealername.trimmed());
    OptPrint->setfocus();
    return true;
}

void bki_frm::run(bool preview) {
    if (!app() || !session()) return;
    booklets(preview);
    release();
}

void bki_frm::booklets(bool preview) {
    const framework::AppGlobals& g = app()->globals();
    db::Session& data = *session();
    BookletRequest request;
    request.company = g.gcdealercode.trimmed().toStdString();
    request.companyName = g.gcdealername.toStdString();
    request.country = g.gccountry.trimmed().toStdString();
    request.lastVisitOption = g.companyHas(59);
    request.doubleSided = OptPrint->value() == 2;
    request.logo = chkOption1->isChecked();
    request.borders = chkOption2->isChecked();
    request.customer = customer_.trimmed().toStdString();
    const bool one = !request.customer.empty();

    BookletRun built;
    struct Closing {
        db::Session& data;
        ~Closing() { closeBookletCursors(data); }
    } closing{data};
    framework::ui::runWithProgress(
        *this, "Booklet Insert Pages", [&](framework::RunProgress& progress) {
            built = buildBooklets(data, request, progress);
            framework::RunResult r;
            r.cancelled = built.outcome == BookletRun::Outcome::Cancelled;
            if (r.cancelled) r.note = framework::RunProgress::cancelledBeforeCommit();
            return r;
        });
    const QString title = QStringLiteral("Booklet Insert Pages: ");
    if (built.outcome == BookletRun::Outcome::Stopped) {
        messages().messageBox(built.message, mb::kOk + mb::kStop, QStringLiteral("Warning"));
        keepNote(title + QStringLiteral("nothing was printed or recorded."));
        return;
    }
    if (built.outcome == BookletRun::Outcome::NoCustomers) {
        keepNote(title + QStringLiteral("no customer is waiting for a service booklet."));
        return;
    }
    if (built.outcome != BookletRun::Outcome::Built) return;
    // Booklets are recorded as printed only once their pages were shown or
    // printed: a run that gave no page, or a print that did not happen,
    // asks nothing and records nothing. Why there is no page is shown whole in
    // a box, as the run's other refusals are; the status bar keeps a line that
    // a 1024-wide screen shows whole.
    if (built.pages == 0) {
        closeBookletCursors(data);
        messages().messageBox(
            QStringLiteral("No insert page to print: no service step of the %1 waiting customers "
                           "lists an operation (see the delivery date and the booklet's operation "
                           "limit on each customer's Follow-Up page). Nothing was recorded.")
                .arg(built.customers),
            mb::kOk + mb::kExclamation, QStringLiteral("Booklet Insert Pages"));
        keepNote(title + QStringLiteral("no insert page to print; nothing was recorded."));
        return;
    }
    report::OutputResult shown = report::OutputResult::Empty;
    stepAside([&] {
        shell::ui::previewOrPrint(data, bookletLayout(request.doubleSided), preview,
                                  kBookletCursor, {}, &shown);
    });
    closeBookletCursors(data);
    if (shown != report::OutputResult::Done) {
        keepNote(title + (preview ? QStringLiteral("nothing was shown, so nothing was recorded.")
                                  : QStringLiteral("nothing was printed, so nothing was recorded.")));
        return;
    }
    DueDateSettings settings{request.company, request.country == "USA", request.lastVisitOption,
                             Date()};
    const std::string user = g.gcid.trimmed().toStdString();
    const auto recordedNote = [&](long long recorded) {
        keepNote(title + (recorded == 1 ? QStringLiteral("1 booklet recorded as printed.")
                                        : QStringLiteral("%1 booklets recorded as printed.")
                                              .arg(framework::RunProgress::count(recorded))));
    };
    if (one) {
        recordedNote(torq3a(data, settings, user, request.customer));
    } else if (QVariant kind(2); framework::ui::DoForm(context(), "misc/upd_frm", kind).toBool()) {
        recordedNote(torq3(data, settings, user).letters);
    } else {
        keepNote(title + QStringLiteral("nothing was recorded."));
    }
}

void registerBkiFrm(framework::ui::FormRegistry& forms) {
    forms.add<bki_frm>("misc/bki_frm");
}

void addBkiFrmScreen(shell::ScreenRegistry& screens) {
    screens.add({"Marketing", "Booklet Insert Pages", 0, "misc/bki_frm"});
}

}  // namespace torq::marketing::ui
