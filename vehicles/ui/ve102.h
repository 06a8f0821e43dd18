// The screen ve102 "Inventory Reports II": today's stock on one layout,
// filtered by status, type, days in stock and yard, in one of four orders,
// with descriptions and options on request; printed, previewed, written as
// a PDF or spreadsheet file, or e-mailed. It reads only.
#pragma once

#include <QString>
#include <QVariant>
#include <filesystem>
#include <vector>

#include "vehicles/inventory_reports.h"
#include "vehicles/ui/inventory_report_form.h"

namespace torq::vehicles::ui {

class VE102 : public InventoryReportForm {
    Q_OBJECT

  public:
    VE102(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    bool llemail = false;
    std::filesystem::path graphicsFolder;

    void print_report(char statusCode, char inactiveCode, const QString& ploutputtype);
    void emailClicked();
    Ve102Options options() const;

    // The type boxes are New, Used, Demo; the file boxes .XLS and .PDF.
    std::vector<framework::ui::ccheckbox*> statusBoxes;
    framework::ui::ccheckbox* chkDescription = nullptr;
    framework::ui::ccheckbox* chkOptions = nullptr;
    std::vector<framework::ui::ccheckbox*> sortBoxes;  // stock, year, make & model, price
    framework::ui::ctextbox* txtVehiclePack = nullptr;
    framework::ui::ctextbox* txtEmail1 = nullptr;
    framework::ui::ccommandbutton* cmd_EMail = nullptr;

  private:
    void run(const QString& output) override;
};

}  // namespace torq::vehicles::ui
