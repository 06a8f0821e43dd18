// The federal T4 summary screen: the year and the preview.
#include "payroll/ui/py860.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/t4_summary.h"
#include "payroll/ui/t4_form_layout.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;

py860frm::py860frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py860frm");
    setWindowTitle("Print Federal T4 Summary");
    auto* l = new QVBoxLayout(this);
    addT4Heading(l, this, "Print Federal T4 Summary");
    spnYr = t4YearSpinner(this);
    auto* prompt = new clabel("Enter Calendar Year for the Federal T4 Summary", this);
    prompt->setBuddy(spnYr);
    auto* year = new QHBoxLayout;
    year->addWidget(prompt);
    year->addWidget(spnYr);
    year->addStretch();
    l->addLayout(year);
    const T4BottomRow bottom = t4BottomRow(this);
    chkXLS = bottom.chkXLS;
    chkPDF = bottom.chkPDF;
    cmdOK = bottom.cmdOK;
    cmdCancel = bottom.cmdCancel;
    l->addLayout(bottom.layout);
    setTabOrder(spnYr, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        print_report();
        release();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool py860frm::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    company_ = utf8::trimmed(g.gcdealercode.toStdString());
    spnYr->setFocus();
    return true;
}

void py860frm::print_report() {
    const framework::AppGlobals& g = app()->globals();
    const int year = yearOf(spnYr);
    const T4SummaryTotals totals =
        federalT4Summary(*session(), company_, year, g.gcprovince.toStdString());
    const std::vector<RegisterLine> lines = t4SummaryLines(totals);
    if (lines.empty()) {
        note(QString("Federal T4 summary %1: nothing to print.").arg(year));
        return;
    }
    previewT4Listing(*session(), "py860",
                     {"Federal T4 Summary", g.gcdealername.toStdString(),
                      g.gcaddress.toStdString(), std::to_string(year)},
                     lines, kT4SummaryWidth);
    note(QString("Federal T4 summary %1 printed: %2 slips.").arg(year).arg(totals.slips));
}

void registerPy860Form(FormRegistry& registry) {
    registry.add<py860frm>("misc/py860");
}

}  // namespace torq::payroll::ui
