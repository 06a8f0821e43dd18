// The screen ve101 "Inventory Reports I": price lists, the brochure and the
// aged lists of the stock on an as-of date, the bank and listing-site
// spreadsheets, and the "Analysis" button. It reads only.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "vehicles/inventory_reports.h"
#include "vehicles/ui/inventory_output.h"
#include "vehicles/ui/inventory_screen.h"

namespace torq::vehicles::ui {

// Opened with no arguments. Every run and the hand-over to misc/ve101a
// close the screen; "Analysis" hides it while misc/gl206in runs.
class VE101 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    VE101(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The form's properties, set just before a run.
    QString lpricelist = "A";
    Date lasofdate;
    int linactive = 0;
    QString lcprintername;

    void print_report(const QString& ploutputtype);
    void printClicked();
    void previewClicked();
    void analysisClicked();
    void kindClicked(framework::ui::ccheckbox* box);
    void fileBoxClicked(framework::ui::ccheckbox* box);
    Ve101Options options() const;

    std::vector<framework::ui::ccheckbox*> kindBoxes;  // "A" to "E"
    framework::ui::ctextbox* txtAsOfDate = nullptr;
    framework::ui::ccombobox* cmbDays = nullptr;
    framework::ui::ccheckbox* chkInactive = nullptr;
    std::vector<framework::ui::ccheckbox*> typeBoxes;  // NEW, USED, DEMO
    framework::ui::ccombobox* cmbLotNo = nullptr;
    framework::ui::ccheckbox* chkUserDefined = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccheckbox* chkBank = nullptr;
    framework::ui::ccheckbox* chkAutoTrader = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdPreview = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
    framework::ui::ccommandbutton* cmdAnalysis = nullptr;

  private:
    void run(const QString& output);
    ReportFile tickedFile() const;
    char kind() const;

    InventoryCompany company_;
};

}  // namespace torq::vehicles::ui
