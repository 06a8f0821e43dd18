// The register creation screen: the list of free files, the ticks and Update.
#include "payroll/ui/py750.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "payroll/payroll_register.h"
#include "payroll/ui/payroll_rights.h"
#include "payroll/ui/register_file_rows.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/ui/report_window.h"

namespace torq::payroll::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

constexpr const char* kUpdateQuestion = "ARE YOU SURE YOU WANT TO UPDATE?";
constexpr const char* kDropTicksQuestion =
    "THE TICKED FILES HAVE NOT BEEN GIVEN A REGISTER. CLOSE AND DROP THE TICKS?";

}  // namespace

// Builds the controls only: the grid has no rows and company_ is empty until Init succeeds, which
// is why the handlers test rows_ first. Auto-default is turned off so that Enter pressed in the
// list cannot set off one of the buttons.
py750frm::py750frm(const FormContext& context, QVariant*) : cbaseform(context) {
    shell::ui::setUpReportWindow(*this, "py750frm", "Create Payroll Register");
    Grid1 = registerFileGrid(this, "Payroll files without a register");
    cmdCreate = new ccommandbutton("Update", this);
    cmdCreate->setObjectName("cmdCreate");
    Command1 = new ccommandbutton("Cancel", this);
    Command1->setObjectName("Command1");
    cmdCancel = new ccommandbutton("Exit", this);
    cmdCancel->setObjectName("cmdCancel");
    for (ccommandbutton* b : {cmdCreate, Command1, cmdCancel}) b->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Grid1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCreate);
    buttons->addWidget(Command1);
    buttons->addWidget(cmdCancel);
    l->addLayout(buttons);
    setTabOrder(Grid1, cmdCreate);
    setTabOrder(cmdCreate, Command1);
    setTabOrder(Command1, cmdCancel);
    connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreateClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1Click(); });
    // Exit puts the question about ticked files itself, before release(); answering anything but
    // Yes leaves the screen open with its ticks.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        if (QueryUnload()) release();
    });
}

// The order matters: the right is checked before anything is read, and application and session are
// tested before they are dereferenced below. rows_ is set last, so after any failed step it is
// still null.
bool py750frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Create Payroll Register"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    company_ = std::string(utf8::trim(g.gcdealercode.toStdString()));
    rows_ = showRegisterFiles(*Grid1, *session(), g, FileSelection::Unregistered);
    return true;
}

void py750frm::tick(int row, bool on) {
    tickRow(*Grid1, row, on);
}

// The ticks are read from rows_, not from the grid; without rows the count is 0 and closing needs
// no question.
int py750frm::ticked() const {
    return rows_ ? int(rows_->ticked().size()) : 0;
}

bool py750frm::QueryUnload() {
    if (ticked() == 0) return true;
    return messages().messageBox(kDropTicksQuestion, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                 windowTitle()) == mb::kAnswerYes;
}

void py750frm::cmdCreateClick() {
    if (!rows_ || rows_->ticked().empty()) return;
    // The check and the creation both work on this one copy of the ticks.
    const std::vector<long long> files(rows_->ticked().begin(), rows_->ticked().end());
    // Checked before asking, so nobody confirms an update that has no file left to number. The
    // ticks stay as they are.
    if (!anyFileUnregistered(*session(), company_, files)) return;
    if (messages().messageBox(kUpdateQuestion, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    // Another user can take the files while the question is open, so the result may still be empty
    // here.
    const std::optional<RegisterCreated> created =
        createPayrollRegister(*session(), company_, files);
    // Cleared on both outcomes and before release(), so that ticked() is 0 and QueryUnload has
    // nothing to ask.
    rows_->clearTicks();
    if (!created) {
        note("No payroll register created: the ticked files were given one by another user.");
    } else {
        // Count and numbers come from the result, not from the ticks: with three files ticked and
        // one taken meanwhile, the note speaks of 2.
        QStringList numbers;
        for (const std::string& n : created->payrolls) numbers << toQt(n);
        note(QString("Payroll register %1 created for %2 file(s): %3.")
                 .arg(toQt(created->number))
                 .arg(created->payrolls.size())
                 .arg(numbers.join(", ")));
    }
    release();
}

void py750frm::Command1Click() {
    if (!rows_) return;
    rows_->clearTicks();
    // Clearing changes the rows alone; the requery makes the grid show the empty boxes.
    Grid1->requery();
}

void registerPy750Form(FormRegistry& registry) {
    registry.add<py750frm>("misc/py750");
}

}  // namespace torq::payroll::ui
