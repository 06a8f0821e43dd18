// The screens of the reports over the monthly parts histories, on the
// parts report frame: the parts analysis misc/part60, the inventory
// ranking misc/part66, the purchase analysis misc/part61 and the trend
// analysis misc/part62.
#pragma once

#include "parts/ui/parts_report_screen.h"

namespace torq::parts::ui {

class PartsAnalysisScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit PartsAnalysisScreen(const framework::ui::FormContext& context);
    bool Init() override;

    framework::ui::ccombobox* cmbSort = nullptr;  // "PART NUMBER" at start

  protected:
    ReportRun runProcedure(framework::RunProgress& progress) override;
};

class InventoryRankingScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit InventoryRankingScreen(const framework::ui::FormContext& context);
    bool Init() override;

    // A box just ticked turns off those it excludes: "Part Number", "$ Sales"
    // and "$ Purchases" each the other two; "Print Summary Page: Totals"
    // "Part Number" and "$ Purchases". Turning a box off changes no other.
    void sortingBoxClicked(framework::ui::ccheckbox* box);

    framework::ui::ccheckbox* chkPartNumber = nullptr;   // on at start
    framework::ui::ccheckbox* chkSales = nullptr;        // "$ Sales"
    framework::ui::ccheckbox* chkPurchases = nullptr;    // "$ Purchases"
    framework::ui::ccheckbox* chkSummaryPage = nullptr;  // "Print Summary Page: Totals"

  protected:
    ReportRun runProcedure(framework::RunProgress& progress) override;
};

class PurchaseAnalysisScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit PurchaseAnalysisScreen(const framework::ui::FormContext& context);
    bool Init() override;

    framework::ui::ccombobox* cmbSort = nullptr;  // "PART NUMBER" at start

  protected:
    ReportRun runProcedure(framework::RunProgress& progress) override;
};

class TrendAnalysisScreen : public PartsReportScreen {
    Q_OBJECT

  public:
    explicit TrendAnalysisScreen(const framework::ui::FormContext& context);
    bool Init() override;

    framework::ui::ccombobox* cmbStatus = nullptr;  // "STANDARD" at start

  protected:
    ReportRun runProcedure(framework::RunProgress& progress) override;
};

}  // namespace torq::parts::ui
