// The screen ve102 "Inventory Reports II": today's stock on one layout,
// filtered by status, type, days in stock and yard, in one of four orders,
// with descriptions and options on request; printed, previewed, written as
// a PDF or spreadsheet file, or e-mailed. It reads only.
#pragma once

#include <QString>
#include <QVariant>
#include <filesystem>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "vehicles/inventory_reports.h"
#include "vehicles/ui/inventory_output.h"
#include "vehicles/ui/inventory_screen.h"

namespace torq::vehicles::ui {

class VE102 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    VE102(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    bool llemail = false;
    QString lcprintername;
    std::filesystem::path graphicsFolder;

    void print_report(char statusCode, char inactiveCode, const QString& ploutputtype);
    void printClicked();
    void previewClicked();
    void emailClicked();
    void analysisClicked();
    void fileBoxClicked(framework::ui::ccheckbox* box);
    Ve102Options options() const;

    std::vector<framework::ui::ccheckbox*> statusBoxes;
    std::vector<framework::ui::ccheckbox*> typeBoxes;
    framework::ui::ccheckbox* chkDescription = nullptr;
    framework::ui::ccheckbox* chkOptions = nullptr;
    std::vector<framework::ui::ccheckbox*> sortBoxes;  // stock, year, make & model, price
    framework::ui::ctextbox* txtVehiclePack = nullptr;
    framework::ui::ccombobox* cmbDays = nullptr;
    framework::ui::ccombobox* cmbLotNo = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ctextbox* txtEmail1 = nullptr;
    framework::ui::ccommandbutton* cmd_EMail = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdPreview = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;
    framework::ui::ccommandbutton* cmdAnalysis = nullptr;

  private:
    void run(const QString& output);
    ReportFile tickedFile() const;

    InventoryCompany company_;
};

}  // namespace torq::vehicles::ui
