// The T4 journal screen: the year, the box, and the preview.
#include "payroll/ui/py830.h"

#include <QHBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payroll/t4_journal.h"

namespace torq::payroll::ui {

using namespace framework::ui;

// Adds one option box to the year screen of T4YearForm, then lists the T4s of the chosen year and
// previews them. Control goes from run() to print_report(), which builds the request from the
// controls, reads the lines and either notes that there are none or shows the listing; run() then
// releases the form.
py830frm::py830frm(const FormContext& context, QVariant*)
    : T4YearForm(context, "py830frm", "Print T4 Journal for Calendar Year",
                 "Enter Calendar Year for Printing Journal of T4s") {
    chkNonPayrollT4s = new ccheckbox("Include Employees with Option:", this);
    chkNonPayrollT4s->setObjectName("chkNonPayrollT4s");
    auto* row = new QHBoxLayout;
    row->addWidget(chkNonPayrollT4s);
    row->addWidget(new clabel("{EXCLUDE} from Payroll Deduction Remittance Form", this));
    addRow(chkNonPayrollT4s, row);
    finish();
}

void py830frm::run() {
    print_report();
    release();
}

void py830frm::print_report() {
    const framework::AppGlobals& g = app()->globals();
    T4JournalRequest request;
    request.company = company();
    request.year = yearOf(spnYr);
    request.includeNonPayroll = chkNonPayrollT4s->isChecked();
    const std::vector<RegisterLine> lines = t4JournalLines(*session(), request);
    const QString year = QString::number(request.year);
    // An empty list stops here, so no blank preview opens; run() still releases the form.
    if (lines.empty()) {
        note(QString("T4 journal %1: nothing to print.").arg(year));
        return;
    }
    const char* done = previewT4Listing(
        *session(), "py830",
        {"T4 Journal", g.gcdealername.toStdString(), g.gcaddress.toStdString(), year.toStdString()},
        lines, kT4JournalWidth);
    // The two-argument arg() fills %1 and %2 in one pass, and the second call puts the line count
    // in %3.
    note(QString("T4 journal %1 %2: %3 lines.").arg(year, done).arg(lines.size()));
}

void registerPy830Form(FormRegistry& registry) {
    registry.add<py830frm>("misc/py830");
}

}  // namespace torq::payroll::ui
