// The federal T4 summary screen: the year and the preview.
#include "payroll/ui/py860.h"

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/form_registry.h"
#include "payroll/t4_summary.h"

namespace torq::payroll::ui {

using namespace framework::ui;

py860frm::py860frm(const FormContext& context, QVariant*)
    : T4YearForm(context, "py860frm", "Print Federal T4 Summary",
                 "Enter Calendar Year for the Federal T4 Summary") {
    finish();
}

void py860frm::run() {
    print_report();
    release();
}

void py860frm::print_report() {
    const framework::AppGlobals& g = app()->globals();
    const int year = yearOf(spnYr);
    const T4SummaryTotals totals =
        federalT4Summary(*session(), company(), year, g.gcprovince.toStdString());
    const T4XmlEmployer employer = readT4XmlEmployer(*session(), company());
    const std::vector<RegisterLine> lines = t4SummaryLines(totals, employer);
    if (lines.empty()) {
        note(QString("Federal T4 summary %1: nothing to print.").arg(year));
        return;
    }
    // The summary is filed under the employer's number and names whom the
    // agency calls: without them it is not printed, as the return is not
    // written.
    const std::vector<std::string> refusals = t4SummaryRefusals(employer);
    if (!refusals.empty()) {
        messages().messageBox(QString::fromStdString(t4RefusalMessage(
                                  "THE FEDERAL T4 SUMMARY WAS NOT PRINTED:", refusals)),
                              framework::mb::kOk + framework::mb::kStop, "Warning");
        note(QString("Federal T4 summary %1 not printed: %2")
                 .arg(year)
                 .arg(QString::fromStdString(refusals.front())));
        return;
    }
    const char* done = previewT4Listing(*session(), "py860",
                                        {"Federal T4 Summary", g.gcdealername.toStdString(),
                                         g.gcaddress.toStdString(), std::to_string(year)},
                                        lines, kT4SummaryWidth);
    note(QString("Federal T4 summary %1 %2: %3 slips.").arg(year).arg(done).arg(totals.slips));
}

void registerPy860Form(FormRegistry& registry) {
    registry.add<py860frm>("misc/py860");
}

}  // namespace torq::payroll::ui
