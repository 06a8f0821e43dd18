// The modify, delete and print screens of a payroll file: one layout, three
// actions.
#include "payroll/ui/payroll_file_choice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "ledger/ui/gl100_print.h"
#include "payroll/employees.h"
#include "payroll/payroll_file_delete.h"
#include "payroll/payroll_file_print.h"
#include "payroll/ui/pay_run_layout.h"
#include "payroll/ui/payroll_file_rows.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

// Runs the screens that pick one payroll file and act on it. The constructor lays out the list,
// the information panel and the bottom row; Init then checks the rights, reads the company and
// fills the list. A change of the current row refreshes the panel, and OK hands the picked number
// to the screen's own act before the form is released. The three derived classes differ in act,
// and py720frm also in its title. Since act uses the session and company_, it relies on Init
// having succeeded.
PayrollFileChoiceForm::PayrollFileChoiceForm(const FormContext& context, const char* name,
                                             const char* heading)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName(name);
    setWindowTitle(heading);
    // The window titles are "Payroll Print Setup" and the company's name:
    // the status bar names the screen by its heading.
    setStatusHint(heading);
    auto* title = headingLabel(this, heading);
    auto* panel = new clabel("Control Panel", this);
    auto* hint = instructionLine(this);

    grdFiles = payrollFileGrid(this, "Payroll No.");
    grdFiles->setMinimumSize(560, 220);

    info_ = payrollFileInfo(this);
    lblNumber = info_.number;
    lblCreation = info_.creation;
    lblDeposit = info_.deposit;
    lblPayEnding = info_.payEnding;
    lblRegister = info_.registerNumber;

    const LastInternalRow bottom = lastInternalRow(this);
    txtLast = bottom.last;
    cmdOk = bottom.ok;
    cmdExit = bottom.exit;

    auto* l = new QVBoxLayout(this);
    l->addWidget(title);
    l->addWidget(panel);
    l->addWidget(hint);
    l->addWidget(new clabel("Payroll No.", this));
    auto* middle = new QHBoxLayout;
    middle->addWidget(grdFiles, 1);
    middle->addLayout(info_.layout);
    l->addLayout(middle);
    l->addLayout(bottom.layout);
    setTabOrder(grdFiles, cmdOk);
    setTabOrder(cmdOk, cmdExit);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool PayrollFileChoiceForm::Init() {
    // The rights check comes first, while the window title is still the heading set in the
    // constructor. Any false return here leaves the list unfilled.
    if (!openedForPayrollManager(*this, windowTitle())) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    company_ = utf8::trimmed(g.gcdealercode.toStdString());
    // Set here because a virtual call in the constructor would not reach py720frm::title, and
    // because the base title needs the application checked above.
    setWindowTitle(title());
    files_ = showPayrollFiles(
        *grdFiles, *session(),
        PayrollFileList{company_, isPayrollManager(g.gcaccessoptions.toStdString()),
                        FileSelection::All});
    // Connected after showPayrollFiles has cleared the current row, so showPicked first runs on a
    // later change.
    connect(grdFiles->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { showPicked(); });
    showLastInternal(txtLast, *session(), company_);
    return true;
}

// Dereferences app() without a check, so it may be called only where an application is known to
// exist, as in Init.
QString PayrollFileChoiceForm::title() const {
    return app()->globals().gcdealername;
}

std::string PayrollFileChoiceForm::picked() const {
    return pickedPayrollNumber(*grdFiles);
}

void PayrollFileChoiceForm::showPicked() {
    // With no valid index the row is null, and the panel's captions are blanked instead of keeping
    // the previous file.
    const ListRow* row = grdFiles->currentIndex().isValid() ? grdFiles->currentListRow() : nullptr;
    info_.show(row, session()->valueSettings());
}

void PayrollFileChoiceForm::cmdOkClick() {
    const std::string number = picked();
    if (!number.empty()) act(number);
    // The check avoids a second release if the form was already released while act ran. With
    // nothing picked, act is skipped and the form still closes.
    if (!isReleased()) release();
}

py720frm::py720frm(const FormContext& context, QVariant*)
    : PayrollFileChoiceForm(context, "py720frm", "Modify Payroll File") {}

QString py720frm::title() const {
    return "Payroll Print Setup";
}

void py720frm::act(const std::string& number) {
    // The choice screen is hidden while DoForm runs and shown again afterwards; cmdOkClick then
    // releases it.
    hide();
    QVariant argument = toQt(number);
    DoForm(context(), "misc/py721", argument);
    show();
}

py730frm::py730frm(const FormContext& context, QVariant*)
    : PayrollFileChoiceForm(context, "py730frm", "Delete Payroll File") {}

void py730frm::act(const std::string& number) {
    // Asked before the question, so that the user does not confirm a deletion that would be
    // refused. Here FileDeletion::deleted means that the file may be deleted; nothing has been
    // removed yet.
    switch (payrollFileDeletable(*session(), company_, number)) {
        case FileDeletion::missing:
            return;
        case FileDeletion::posted:
            messages().messageBox(kPostedFileMessage, mb::kExclamation, "Warning");
            return;
        case FileDeletion::deleted:
            break;
    }
    // The second button is the default, so a plain Enter does not delete. Every answer but Yes
    // leaves the file as it is.
    if (messages().messageBox(kDeleteQuestion, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    long long lines = 0;
    // The outcome is examined again because the file may have been posted or removed while the
    // question was open. The line count is reported only after an actual deletion.
    switch (deletePayrollFile(*session(), company_, number, &lines)) {
        case FileDeletion::deleted:
            note(QString("Payroll file %1 deleted with %2 line(s).").arg(toQt(number)).arg(lines));
            break;
        case FileDeletion::posted:
            messages().messageBox(kPostedFileMessage, mb::kExclamation, "Warning");
            break;
        case FileDeletion::missing:
            break;
    }
}

py740frm::py740frm(const FormContext& context, QVariant*)
    : PayrollFileChoiceForm(context, "py740frm", "Print Payroll File") {}

void py740frm::act(const std::string& number) {
    const framework::AppGlobals& g = app()->globals();
    const long long rows = buildPayrollFilePrint(
        *session(), company_, number, g.gcdealername.toStdString(), g.gcaddress.toStdString());
    // With no rows there is nothing to preview, so whichever of the two aliases is open gets
    // closed. Otherwise empList must stay open, because the preview reads it by that alias.
    if (rows == 0) {
        for (const char* alias : {"header1", "empList"})
            if (session()->isOpen(alias)) session()->close(alias);
        return;
    }
    ledger::ui::previewListing(context(), *session(), "py700", "empList");
}

// Ties each class to the path under which DoForm opens a screen, as py720frm::act does with
// another path.
void registerPayrollFileChoiceForms(FormRegistry& registry) {
    registry.add<py720frm>("misc/py720");
    registry.add<py730frm>("misc/py730");
    registry.add<py740frm>("misc/py740");
}

}  // namespace torq::payroll::ui
