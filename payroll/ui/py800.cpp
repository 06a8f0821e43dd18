// The T4 control panel: six choices with their descriptions, "OK" and
// "Cancel".
#include "payroll/ui/py800.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/ui/payroll_rights.h"
#include "payroll/ui/t4_form_layout.h"
#include "shell/screen_registry.h"

namespace torq::payroll::ui {

using namespace framework::ui;

namespace {

struct Choice {
    const char* caption;
    const char* description;
};
const std::array<Choice, py800frm::kChoices> kChoiceTexts = {{
    {"Calculate T4s for Calendar Year", "Calculate T4s based on Payrolls in Calendar Year"},
    {"Modify T4s for Calendar Year", "Allow Modification of T4s prior to Printing"},
    {"Print T4 Journal for Calendar Year", "Print Employee Year-To-Date Amounts"},
    {"Print Federal T4s", "Print all T4s on Federal Forms"},
    {"Print Provincial T4s", "Print all T4s on Provincial Forms   (ie Quebec)"},
    {"Print Federal T4 Summary", ""},
}};

}  // namespace

const std::array<const char*, py800frm::kChoices> py800frm::kScreens = {
    "misc/py810", "misc/py820", "misc/py830", "misc/py840", "misc/py850", "misc/py860"};

py800frm::py800frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py800frm");
    setWindowTitle("Employee T4s");
    auto* l = new QVBoxLayout(this);
    addT4Heading(l, this, "Employee T4s");

    optT4s = new coptiongroup(this);
    optT4s->setObjectName("optT4s");
    optT4s->setAccessibleName("Employee T4s");
    auto* rows = static_cast<QVBoxLayout*>(optT4s->layout());
    for (const Choice& c : kChoiceTexts) {
        QRadioButton* b = optT4s->addButton(c.caption);
        rows->removeWidget(b);
        auto* row = new QHBoxLayout;
        row->addWidget(b, 1);
        if (*c.description) {
            auto* d = new clabel(c.description, optT4s);
            row->addWidget(d, 1);
        } else {
            row->addStretch(1);
        }
        rows->addLayout(row);
    }
    optT4s->setValue(1);
    l->addWidget(optT4s);

    const T4BottomRow bottom = t4BottomRow(this);
    chkXLS = bottom.chkXLS;
    chkPDF = bottom.chkPDF;
    cmdOK = bottom.cmdOK;
    cmdCancel = bottom.cmdCancel;
    l->addLayout(bottom.layout);
    for (int i = 1; i < kChoices; ++i) setTabOrder(optT4s->button(i), optT4s->button(i + 1));
    setTabOrder(optT4s->button(kChoices), cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool py800frm::Init() {
    if (!openedForPayrollManager(*this, QStringLiteral("Employee T4s"))) return false;
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    setWindowTitle(application->globals().gcdealername);
    optT4s->button(1)->setFocus();
    return true;
}

void py800frm::cmdOkClick() {
    const int choice = optT4s->value();
    hide();
    if (choice >= 1 && choice <= kChoices) DoForm(context(), kScreens[size_t(choice - 1)]);
    show();
    release();
}

void registerPy800Form(FormRegistry& registry) {
    registry.add<py800frm>("misc/py800");
}

void addPy800Screen(shell::ScreenRegistry& screens) {
    screens.add({.group = "Payroll", .caption = "Employee T4s", .formClass = "misc/py800"});
}

}  // namespace torq::payroll::ui
