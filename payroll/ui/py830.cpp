// The T4 journal screen: the year, the box, and the preview.
#include "payroll/ui/py830.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/t4_journal.h"
#include "payroll/ui/t4_form_layout.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using namespace framework::ui;

py830frm::py830frm(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("py830frm");
    setWindowTitle("Print T4 Journal for Calendar Year");
    auto* l = new QVBoxLayout(this);
    addT4Heading(l, this, "Print T4 Journal for Calendar Year");
    spnYr = t4YearSpinner(this);
    auto* prompt = new clabel("Enter Calendar Year for Printing Journal of T4s", this);
    prompt->setBuddy(spnYr);
    auto* year = new QHBoxLayout;
    year->addWidget(prompt);
    year->addWidget(spnYr);
    year->addStretch();
    l->addLayout(year);
    chkNonPayrollT4s = new ccheckbox("Include Employees with Option:", this);
    chkNonPayrollT4s->setObjectName("chkNonPayrollT4s");
    auto* option = new QHBoxLayout;
    option->addWidget(chkNonPayrollT4s);
    option->addWidget(new clabel("{EXCLUDE} from Payroll Deduction Remittance Form", this));
    option->addStretch();
    l->addLayout(option);
    const T4BottomRow bottom = t4BottomRow(this);
    chkXLS = bottom.chkXLS;
    chkPDF = bottom.chkPDF;
    cmdOK = bottom.cmdOK;
    cmdCancel = bottom.cmdCancel;
    l->addLayout(bottom.layout);
    setTabOrder(spnYr, chkNonPayrollT4s);
    setTabOrder(chkNonPayrollT4s, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        print_report();
        release();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool py830frm::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    setWindowTitle(g.gcdealername);
    company_ = utf8::trimmed(g.gcdealercode.toStdString());
    spnYr->setFocus();
    return true;
}

void py830frm::print_report() {
    const framework::AppGlobals& g = app()->globals();
    T4JournalRequest request;
    request.company = company_;
    request.year = yearOf(spnYr);
    request.includeNonPayroll = chkNonPayrollT4s->isChecked();
    const std::vector<RegisterLine> lines = t4JournalLines(*session(), request);
    const QString year = QString::number(request.year);
    if (lines.empty()) {
        note(QString("T4 journal %1: nothing to print.").arg(year));
        return;
    }
    previewT4Listing(*session(), "py830",
                     {"T4 Journal", g.gcdealername.toStdString(), g.gcaddress.toStdString(),
                      year.toStdString()},
                     lines, kT4JournalWidth);
    note(QString("T4 journal %1 printed: %2 lines.").arg(year).arg(lines.size()));
}

void registerPy830Form(FormRegistry& registry) {
    registry.add<py830frm>("misc/py830");
}

}  // namespace torq::payroll::ui
