// The federal T4 summary screen: the year and the preview.
#include "payroll/ui/py860.h"

#include "framework/app_globals.h"
#include "framework/application.h"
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
    const std::vector<RegisterLine> lines = t4SummaryLines(totals);
    if (lines.empty()) {
        note(QString("Federal T4 summary %1: nothing to print.").arg(year));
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
