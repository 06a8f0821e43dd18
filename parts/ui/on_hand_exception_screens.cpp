// The on-hand exception screens.
#include "parts/ui/on_hand_exception_screens.h"

#include <QGridLayout>

#include "framework/ui/ccontrls.h"
#include "parts/ui/screen_controls.h"
#include "platform/value/qt_text.h"

namespace torq::parts::ui {

using namespace framework::ui;

NegativeOnHandScreen::NegativeOnHandScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part21") {
    addHeading("Inventory Listing Based on:");
    QGridLayout* grid = ownGrid();
    const int row = nextRow();
    cmbStatus = listBox(this, "cmbStatus", "Part Type (Status)", statusList());
    grid->addWidget(new clabel("Part Type (Status)", this), row, 0, 1, 2);
    grid->addWidget(cmbStatus, row, 2, 1, 2);
    chkDisplay = new ccheckbox(kNoPoQuantity, this);
    chkDisplay->setObjectName("chkDisplay");
    grid->addWidget(chkDisplay, nextRow(), 0, 1, 4);
    addHeading("INVENTORY:");
    addInactiveBoxes();
    addBinBox();
    finishLayout();
}

bool NegativeOnHandScreen::Init() {
    if (!PartsReportScreen::Init()) return false;
    cmbStatus->setCurrentIndex(0);
    chkDisplay->setChecked(false);
    return true;
}

ReportRun NegativeOnHandScreen::runProcedure(framework::RunProgress& progress) {
    NegativeOnHandRequest r;
    static_cast<PartsReportRequest&>(r) = request();
    const QString status = cmbStatus->currentText();
    r.status = status.trimmed().isEmpty() ? std::string(" ") : toStd(status);
    r.noPoQuantity = chkDisplay->isChecked();
    return part21(*session(), r, &progress);
}

UnpricedScreen::UnpricedScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part68") {
    addHeading("Unpriced Inventory based on:");
    QGridLayout* grid = ownGrid();
    const int row = nextRow();
    for (size_t i = 0; i < chk_col.size(); ++i) {
        chk_col[i] = new ccheckbox(priceCaptions()[i], this);
        chk_col[i]->setObjectName(QString("chk_col%1").arg(i + 1));
        grid->addWidget(chk_col[i], row + int(i / 2), int(i % 2) * 2, 1, 2);
    }
    finishLayout();
}

bool UnpricedScreen::Init() {
    if (!PartsReportScreen::Init()) return false;
    for (size_t i = 0; i < chk_col.size(); ++i) chk_col[i]->setChecked(i == 0 || i == 4);
    return true;
}

bool UnpricedScreen::guard() const {
    for (ccheckbox* b : chk_col)
        if (b->isChecked()) return true;
    return false;
}

ReportRun UnpricedScreen::runProcedure(framework::RunProgress& progress) {
    UnpricedRequest r;
    static_cast<PartsReportRequest&>(r) = request();
    for (size_t i = 0; i < chk_col.size(); ++i) r.prices[i] = chk_col[i]->isChecked();
    return part68(*session(), r, &progress);
}

NoBinScreen::NoBinScreen(const FormContext& context) : PartsReportScreen(context, "misc/part69") {
    finishLayout();
}

ReportRun NoBinScreen::runProcedure(framework::RunProgress& progress) {
    return part69(*session(), request(), &progress);
}

}  // namespace torq::parts::ui
