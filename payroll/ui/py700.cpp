// The payroll entry control panel: twelve boxes, one at a time, and "OK".
#include "payroll/ui/py700.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/ui/pay_run_layout.h"
#include "payroll/ui/payroll_rights.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"

namespace torq::payroll::ui {

using namespace framework::ui;

namespace {

// Shares its index with kScreens, so the two lists must change together: index 0, "Create Payroll
// File", opens misc/py710. Position matters elsewhere too: the first four captions go in the
// "Payroll Entry" group, and Init locks indexes 8 and 9 for users other than the supervisor.
const std::array<const char*, py700frm::kBoxes> kCaptions = {
    "Create Payroll File",           "Modify Payroll File",
    "Delete Payroll File",           "Print Payroll File",
    "Create Payroll Register",       "Print Payroll Register",
    "Create Electronic Bank File",   "Update Payroll Register",
    "Modify Payroll File {History}", "Delete Payroll Cheque {History}",
    "Modify Vacation File",          "Modify Medical Plan File"};

}  // namespace

const std::array<const char*, py700frm::kBoxes> py700frm::kScreens = {
    "misc/py710", "misc/py720", "misc/py730", "misc/py740", "misc/py750", "misc/py760",
    "misc/py770", "misc/py780", "misc/py790", "misc/py795", "misc/py900", "misc/py910"};

// Builds the whole panel at once, before rights are checked; what depends on the user, the session
// or the company waits for Init.
py700frm::py700frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py700frm");
    setWindowTitle("Payroll Entry Setup");
    auto* heading = headingLabel(this, "Control Panel");
    auto* hint = instructionLine(this);

    auto* entry = new QGroupBox("Payroll Entry", this);
    auto* processing = new QGroupBox("Payroll Processing Options", this);
    auto* entryLayout = new QVBoxLayout(entry);
    auto* processingLayout = new QVBoxLayout(processing);
    // Object names count from 1 while the index counts from 0: i = 3 is "Check4", the last box of
    // the entry group, and i = 4 is "Check5", the first of the processing group.
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new ccheckbox(kCaptions[size_t(i)], i < 4 ? entry : processing);
        box->setObjectName(QString("Check%1").arg(i + 1));
        (i < 4 ? entryLayout : processingLayout)->addWidget(box);
        // Unticking the others fires this handler again for a box that was ticked, but with `on`
        // false, so it returns at once and does not loop. Unticking the ticked box by hand leaves
        // none ticked.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            if (!on) return;
            for (int j = 0; j < kBoxes; ++j)
                if (j != i) boxes[size_t(j)]->setChecked(false);
        });
        boxes[size_t(i)] = box;
    }
    entryLayout->addStretch();

    const LastInternalRow bottom = lastInternalRow(this);
    txtLast = bottom.last;
    cmdOk = bottom.ok;
    cmdExit = bottom.exit;

    auto* l = new QVBoxLayout(this);
    l->addWidget(heading);
    l->addWidget(hint);
    auto* groups = new QHBoxLayout;
    groups->addWidget(entry);
    groups->addWidget(processing);
    l->addLayout(groups);
    l->addLayout(bottom.layout);
    setTabOrder(boxes[0], boxes[1]);
    // Goes on from the pair linked above: i runs from 1 to 10, so the last link made is from box
    // 11 to box 12.
    for (int i = 1; i + 1 < kBoxes; ++i) setTabOrder(boxes[size_t(i)], boxes[size_t(i + 1)]);
    setTabOrder(boxes[kBoxes - 1], cmdOk);
    setTabOrder(cmdOk, cmdExit);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

// Refuses the panel before the globals or the session are used. The dealer's name then replaces
// the title set by the constructor.
bool py700frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Payroll Entry Setup"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    const bool supervisor = framework::isSupervisor(g.gcid);
    // Indexes 8 and 9 are the two {History} boxes.
    boxes[8]->setEnabled(supervisor);
    boxes[9]->setEnabled(supervisor);
    showLastInternal(txtLast, *session(), utf8::trimmed(g.gcdealercode.toStdString()));
    return true;
}

// A disabled box does not count even if it is ticked, so a supervisor's screen cannot be picked
// through it. Were several ticked, the lowest index would win.
int py700frm::ticked() const {
    for (int i = 0; i < kBoxes; ++i)
        if (boxes[size_t(i)]->isChecked() && boxes[size_t(i)]->isEnabled()) return i;
    return -1;
}

// The choice is read before the panel hides. DoForm comes back when the opened screen has closed,
// and only then is the panel shown again and released; with -1 the list is not indexed and the
// panel just closes.
void py700frm::cmdOkClick() {
    const int box = ticked();
    hide();
    if (box >= 0) DoForm(context(), kScreens[size_t(box)]);
    show();
    release();
}

void registerPy700Form(FormRegistry& registry) {
    registry.add<py700frm>("misc/py700");
}

void addPy700Screen(shell::ScreenRegistry& screens) {
    screens.add({.group = "Payroll", .caption = "Payroll Entry Setup", .formClass = "misc/py700"});
}

}  // namespace torq::payroll::ui
