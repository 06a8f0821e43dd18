// The screens of the reports over the monthly parts histories.
#include "parts/ui/history_report_screens.h"

#include <QGridLayout>

#include "framework/ui/ccontrls.h"
#include "parts/on_hand_exceptions.h"
#include "parts/part60.h"
#include "parts/part62.h"
#include "parts/part66.h"
#include "parts/ui/screen_controls.h"
#include "platform/value/qt_text.h"

namespace torq::parts::ui {

using namespace framework::ui;

namespace {

// "Sort By" and its list in the own grid's next row.
ccombobox* addSortList(PartsReportScreen& screen, QGridLayout* grid, int row,
                       const std::vector<std::string>& items) {
    ccombobox* list = listBox(&screen, "cmbSort", "Sort By", items);
    grid->addWidget(new clabel("Sort By", &screen), row, 0, 1, 2);
    grid->addWidget(list, row, 2, 1, 2);
    return list;
}

ccheckbox* sortingBox(QWidget* parent, const char* caption, const char* name) {
    auto* b = new ccheckbox(caption, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

PartsAnalysisScreen::PartsAnalysisScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part60") {
    addHeading("Analysis of Parts Purchased and Sold");
    addHeading("Year-To-Date with Current $Inventory");
    cmbSort = addSortList(*this, ownGrid(), nextRow(), analysisSortList());
    finishLayout();
}

bool PartsAnalysisScreen::Init() {
    if (!PartsReportScreen::Init()) return false;
    cmbSort->setCurrentIndex(0);
    return true;
}

ReportRun PartsAnalysisScreen::runProcedure(framework::RunProgress& progress) {
    AnalysisRequest r;
    static_cast<PartsReportRequest&>(r) = request();
    r.sort = AnalysisSort(std::max(0, cmbSort->currentIndex()));
    return part60(*session(), r, &progress);
}

InventoryRankingScreen::InventoryRankingScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part66") {
    addHeading("INVENTORY:");
    addHeading("Inventory Sorting Options:");
    QGridLayout* grid = ownGrid();
    const int row = nextRow();
    chkPartNumber = sortingBox(this, "Part Number", "chkPartNumber");
    chkSales = sortingBox(this, "$ Sales", "chkSales");
    chkPurchases = sortingBox(this, "$ Purchases", "chkPurchases");
    grid->addWidget(chkPartNumber, row, 0);
    grid->addWidget(chkSales, row, 1);
    grid->addWidget(chkPurchases, row, 2);
    addBinBox();
    addInactiveBoxes();
    chkSummaryPage = sortingBox(this, "Print Summary Page: Totals", "chkSummaryPage");
    grid->addWidget(chkSummaryPage, nextRow(), 0, 1, 4);
    for (ccheckbox* b : {chkPartNumber, chkSales, chkPurchases, chkSummaryPage})
        connect(b, &QCheckBox::clicked, this, [this, b] { sortingBoxClicked(b); });
    finishLayout();
}

bool InventoryRankingScreen::Init() {
    if (!PartsReportScreen::Init()) return false;
    chkPartNumber->setChecked(true);
    for (ccheckbox* b : {chkSales, chkPurchases, chkSummaryPage}) b->setChecked(false);
    return true;
}

void InventoryRankingScreen::sortingBoxClicked(ccheckbox* box) {
    if (!box->isChecked()) return;
    if (box == chkPartNumber || box == chkSales || box == chkPurchases) {
        for (ccheckbox* b : {chkPartNumber, chkSales, chkPurchases})
            if (b != box) b->setChecked(false);
    } else {
        chkPartNumber->setChecked(false);
        chkPurchases->setChecked(false);
    }
}

ReportRun InventoryRankingScreen::runProcedure(framework::RunProgress& progress) {
    RankingRequest r;
    static_cast<PartsReportRequest&>(r) = request();
    r.summaryPage = chkSummaryPage->isChecked();
    return part66(*session(), r, &progress);
}

PurchaseAnalysisScreen::PurchaseAnalysisScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part61") {
    addHeading("Analysis of Parts Purchased for Previous");
    addHeading("12 Months with Total $Purchased");
    cmbSort = addSortList(*this, ownGrid(), nextRow(), purchaseSortList());
    finishLayout();
}

bool PurchaseAnalysisScreen::Init() {
    if (!PartsReportScreen::Init()) return false;
    cmbSort->setCurrentIndex(0);
    return true;
}

ReportRun PurchaseAnalysisScreen::runProcedure(framework::RunProgress& progress) {
    PurchaseRequest r;
    static_cast<PartsReportRequest&>(r) = request();
    r.sort = PurchaseSort(std::max(0, cmbSort->currentIndex()));
    return purchaseAnalysis(*session(), r, &progress);
}

TrendAnalysisScreen::TrendAnalysisScreen(const FormContext& context)
    : PartsReportScreen(context, "misc/part62") {
    addHeading("Analysis of Parts Sold for Last 12 Months");
    addHeading("Compared to Previous 12 Months");
    const int row = nextRow();
    cmbStatus = listBox(this, "cmbStatus", "Part Type (Status)", statusList());
    ownGrid()->addWidget(new clabel("Part Type (Status)", this), row, 0, 1, 2);
    ownGrid()->addWidget(cmbStatus, row, 2, 1, 2);
    finishLayout();
}

bool TrendAnalysisScreen::Init() {
    if (!PartsReportScreen::Init()) return false;
    cmbStatus->setCurrentIndex(0);
    return true;
}

ReportRun TrendAnalysisScreen::runProcedure(framework::RunProgress& progress) {
    TrendRequest r;
    static_cast<PartsReportRequest&>(r) = request();
    const QString status = cmbStatus->currentText();
    r.status = status.trimmed().isEmpty() ? std::string(" ") : toStd(status);
    return part62(*session(), r, &progress);
}

}  // namespace torq::parts::ui
