// The system year-end form.
#include "shell/ui/sm200.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "shell/period_end.h"
#include "shell/ui/control_panel.h"
#include "shell/ui/period_end_forms.h"

namespace torq::shell::ui {

using namespace framework::ui;
namespace mb = framework::mb;

sm200_frm::sm200_frm(const FormContext& context, QVariant*) : cbaseform(context) {
    makeControlPanelWindow(*this, "sm200_frm");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controlPanelHead(this, "picturc.bmp", "Year-End Procedure"));
    layout->addWidget(instructionBox(this));

    auto* grid = new QGridLayout;
    Check1 = named(new ccheckbox("Year-End Procedure", this), "Check1");
    chkReCalculate1 =
        named(new ccheckbox("Re-Calculate Sales & Purchases", this), "chkReCalculate1");
    lblReCalculate = named(new clabel("Parts Inventory Master File", this), "lblReCalculate");
    for (ccheckbox* box : {Check1, chkReCalculate1}) keepOutOfTabOrder(box, Qt::ClickFocus);
    grid->addWidget(Check1, 0, 0, 1, 2);
    grid->addWidget(chkReCalculate1, 1, 0);
    grid->addWidget(lblReCalculate, 1, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = named(new ccommandbutton("OK", this), "Command1");
    cmdExit = named(new ccommandbutton("Cancel", this), "cmdExit");
    for (ccommandbutton* b : {Command1, cmdExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // At most one of the two is ticked.
    connect(Check1, &QCheckBox::clicked, this, [this] { chkReCalculate1->setChecked(false); });
    connect(chkReCalculate1, &QCheckBox::clicked, this, [this] { Check1->setChecked(false); });
    connect(Command1, &QPushButton::clicked, this, [this] { clickOk(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool sm200_frm::Init() {
    if (!cbaseform::Init()) return false;
    if (!refuseAllButAdministrators(*this)) return false;
    if (!session()) return false;
    setWindowTitle(app()->globals().gcdealername);
    return true;
}

void sm200_frm::clickOk() {
    if (!chkReCalculate1->isChecked() && !Check1->isChecked()) {
        messages().messageBox("Check off the Year-End checkbox to begin the process", mb::kOk,
                              "Warning");
        return;
    }
    if (!nobodyElseSignedIn(*this, Check1->isChecked() ? "Year-End Procedure"
                                                       : "Re-Calculate Sales & Purchases"))
        return;
    if (chkReCalculate1->isChecked()) {
        const framework::RunResult result = runWithProgress(
            *this, "Re-Calculate Sales & Purchases", [&](framework::RunProgress& progress) {
                PeriodEndRun run = periodEndRun(*this, progress);
                return runRecalculation(run, PeriodEndPasses::global());
            });
        sayWhatItDid(*this, result, kRecalculationCaption);
        release();
        return;
    }
    QString refusal;
    const framework::RunResult result =
        runWithProgress(*this, "System Year-End", [&](framework::RunProgress& progress) {
            PeriodEndRun run = periodEndRun(*this, progress);
            YearEndOutcome outcome = runYearEnd(run, PeriodEndPasses::global());
            refusal = outcome.refusal;
            return outcome.result;
        });
    if (!refusal.isEmpty()) {
        messages().messageBox(refusal, mb::kOk + mb::kStop, "Warning");
        return;
    }
    sayWhatItDid(*this, result, kYearEndCaption);
    release();
}

void registerSm200Form(FormRegistry& registry) {
    registry.add<sm200_frm>("misc/sm200");
}

}  // namespace torq::shell::ui
