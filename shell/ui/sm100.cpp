// The system month-end form.
#include "shell/ui/sm100.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/run_progress_dialog.h"
#include "shell/period_end.h"
#include "shell/ui/company_forms.h"
#include "shell/ui/control_panel.h"
#include "shell/ui/period_end_forms.h"

namespace torq::shell::ui {

using namespace framework::ui;
namespace mb = framework::mb;

sm100_frm::sm100_frm(const FormContext& context, QVariant*) : cbaseform(context) {
    makeControlPanelWindow(*this, "sm100_frm");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controlPanelHead(this, "picturc.bmp", "Month-End Procedure"));
    layout->addWidget(instructionBox(this));

    Check1 = named(new ccheckbox("Month-End Procedure", this), "Check1");
    keepOutOfTabOrder(Check1, Qt::ClickFocus);
    layout->addWidget(Check1);

    auto* grid = new QGridLayout;
    chkSales = named(new ccheckbox("Delete In-Active Customers", this), "chkSales");
    txtDate1 = dateBox(this, "txtDate1");
    chkService = named(new ccheckbox("Delete In-Active Customers", this), "chkService");
    txtDate2 = dateBox(this, "txtDate2");
    txtAppointments = named(new ctextbox(this), "txtAppointments");
    // The two kinds' boxes told apart for an assistive tool.
    chkSales->setAccessibleName("Delete In-Active Sales Customers");
    chkService->setAccessibleName("Delete In-Active Service Customers");
    txtDate1->setAccessibleName("Sales Customers Last Service Date AsOf");
    txtDate2->setAccessibleName("Service Customers Last Service Date AsOf");
    txtAppointments->setValueType(Type::Numeric, 3, 0);
    txtAppointments->setValue(Value::numeric(Decimal()));
    grid->addWidget(new clabel("Sales Customers", this), 0, 0, 1, 3);
    grid->addWidget(chkSales, 1, 0);
    grid->addWidget(new clabel("Last Service Date AsOf:", this), 1, 1);
    grid->addWidget(txtDate1, 1, 2);
    grid->addWidget(new clabel("Service Customers", this), 2, 0, 1, 3);
    grid->addWidget(chkService, 3, 0);
    grid->addWidget(new clabel("Last Service Date AsOf:", this), 3, 1);
    grid->addWidget(txtDate2, 3, 2);
    auto* appointmentsLabel = new clabel("No. Service Appointments:", this);
    appointmentsLabel->setBuddy(txtAppointments);
    grid->addWidget(appointmentsLabel, 4, 0, 1, 2);
    auto* appointments = new QHBoxLayout;
    appointments->addWidget(txtAppointments);
    appointments->addWidget(new clabel("plus MISSED", this));
    appointments->addStretch();
    grid->addLayout(appointments, 4, 2);
    layout->addLayout(grid);
    for (ctextbox* box : {txtDate1, txtDate2, txtAppointments}) {
        box->setEnabled(false);
        if (box != txtAppointments) box->setValue(Value::date(Date()));
    }
    // Its number is selected as the box is entered (the box's "K" format),
    // to be typed over.

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = named(new ccommandbutton("OK", this), "Command1");
    cmdExit = named(new ccommandbutton("Cancel", this), "cmdExit");
    for (ccommandbutton* b : {Command1, cmdExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(chkSales, &QCheckBox::clicked, this, [this] { followBox(chkSales, txtDate1); });
    connect(chkService, &QCheckBox::clicked, this, [this] { followBox(chkService, txtDate2); });
    connect(Command1, &QPushButton::clicked, this, [this] { clickOk(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
}

bool sm100_frm::Init() {
    if (!cbaseform::Init()) return false;
    if (!refuseAllButAdministrators(*this)) return false;
    if (!session()) return false;
    setWindowTitle(app()->globals().gcdealername);
    return true;
}

void sm100_frm::followBox(ccheckbox* box, ctextbox* date) {
    const bool on = box->isChecked();
    date->setEnabled(on);
    if (!on) date->setValue(Value::date(Date()));
    txtAppointments->setEnabled(on);
}

void sm100_frm::clickOk() {
    if (!Check1->isChecked()) {
        messages().messageBox("Check off the MONTH-END checkbox to begin the process", mb::kOk,
                              "Warning");
        return;
    }
    const Date salesAsOf = boxDate(txtDate1), serviceAsOf = boxDate(txtDate2);
    if ((chkSales->isChecked() && salesAsOf.isEmpty()) ||
        (chkService->isChecked() && serviceAsOf.isEmpty()))
        return;
    if (!nobodyElseSignedIn(*this, "Month-End Procedure")) return;
    const auto appointments = txtAppointments->value();
    RetirementChoices choices{chkSales->isChecked(), salesAsOf, chkService->isChecked(),
                              serviceAsOf,
                              appointments ? int(appointments->asDecimal().scaled(0)) : 0};
    const framework::RunResult result =
        runWithProgress(*this, "System Month-End", [&](framework::RunProgress& progress) {
            PeriodEndRun run = periodEndRun(*this, progress);
            run.retirement = choices;
            return runMonthEnd(run, PeriodEndPasses::global());
        });
    sayWhatItDid(*this, result, kMonthEndCaption);
    release();
}

void registerSm100Form(FormRegistry& registry) {
    registry.add<sm100_frm>("misc/sm100");
}

}  // namespace torq::shell::ui
