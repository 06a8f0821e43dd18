// The inventory value screens.
#include "parts/ui/inventory_value_screens.h"

#include <QGridLayout>

#include "framework/ui/ccontrls.h"
#include "parts/part64.h"
#include "parts/ui/screen_controls.h"
#include "platform/value/qt_text.h"

namespace torq::parts::ui {

using namespace framework::ui;

ExtendedValueScreen::ExtendedValueScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part65") {
    QGridLayout* grid = ownGrid();
    cmbFormat = listBox(this, "cmbFormat", "Report {Format} Options:", extendedFormatList());
    grid->addWidget(new clabel("Report {Format} Options:", this), 0, 0, 1, 2);
    grid->addWidget(cmbFormat, 0, 2, 1, 2);
    cmbWH = listBox(this, "cmbWH", " WHAREHOUSE ", extendedWarehouseList());
    grid->addWidget(new clabel("INVENTORY:", this), 1, 0);
    grid->addWidget(new clabel(" WHAREHOUSE ", this), 1, 1);
    grid->addWidget(cmbWH, 1, 2);
    addInactiveBoxes();
    addBinBox();
    finishLayout();
}

bool ExtendedValueScreen::Init() {
    if (!PartsReportScreen::Init()) return false;
    cmbFormat->setCurrentIndex(0);
    cmbWH->setCurrentIndex(0);
    return true;
}

ReportRun ExtendedValueScreen::runProcedure(framework::RunProgress& progress) {
    ExtendedRequest r;
    static_cast<PartsReportRequest&>(r) = request();
    r.format = extendedFormatOf(toStd(cmbFormat->currentText())).value_or(ExtendedFormat::Default);
    r.warehouse = toStd(cmbWH->currentText());
    if (r.format == ExtendedFormat::SummaryByMake) return part65a(*session(), r, &progress);
    return part65(*session(), r, &progress);
}

AgedValueScreen::AgedValueScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part64") {
    finishLayout();
}

ReportRun AgedValueScreen::runProcedure(framework::RunProgress& progress) {
    return part64(*session(), request(), &progress);
}

}  // namespace torq::parts::ui
