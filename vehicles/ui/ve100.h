// The vehicle inventory reports screen ve100 (form ve100frm): the stock on
// an as-of date by one of six report types, with value, carrying cost and
// margin, previewed, printed, written as a PDF, spreadsheet or CSV file, or
// e-mailed as a PDF. It reads only.
#pragma once

#include <QString>
#include <QVariant>
#include <filesystem>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "vehicles/inventory_reports.h"
#include "vehicles/ui/inventory_output.h"

namespace torq::framework::ui {
class ctextbox;
class clabel;
class ccheckbox;
class ccombobox;
class ccommandbutton;
}  // namespace torq::framework::ui

namespace torq::vehicles::ui {

// Opened with the report type (missing or not a number: type 1). Every run
// closes the screen; "Cancel" closes it without one. Needs the context's
// application object and location, or refuses to start.
class VE100 : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    VE100(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The form's properties.
    int reporttype = 1;
    bool llemail = false;
    QString lcprintername;
    // Where SIGNATURE.JPG is found for the e-mail (the program's graphics).
    std::filesystem::path graphicsFolder;

    // --- the form's methods ---------------------------------------------
    // Builds the cursors and sends the report to the e-mail, the ticked file
    // box, or the previewer or printer.
    void print_report(int reportType, char statusCode, char inactiveCode, bool preview);
    void export_report();
    void previewClicked();
    void printClicked();
    void emailClicked();
    void fileBoxClicked(framework::ui::ccheckbox* box);
    // The options the controls hold now.
    Ve100Options options() const;
    QString headingText() const;

    // --- controls ---------------------------------------------------------
    framework::ui::clabel* lblHeading = nullptr;
    std::vector<framework::ui::ccheckbox*> statusBoxes;  // inventory ... {InActive}
    std::vector<framework::ui::ccheckbox*> typeBoxes;    // New, Used, Demo
    framework::ui::ccheckbox* chkPriceList = nullptr;
    framework::ui::ccheckbox* chkPriceCost = nullptr;
    framework::ui::ccheckbox* chkLandscape = nullptr;
    framework::ui::ccheckbox* chkReceiptDate = nullptr;
    framework::ui::ccheckbox* chkInServiceDate = nullptr;
    framework::ui::ccheckbox* chkOption2 = nullptr;  // "Include No.Days"
    framework::ui::ccheckbox* chkOption3 = nullptr;  // "Include R.O. Cost"
    framework::ui::ccheckbox* chkGP = nullptr;
    framework::ui::ccheckbox* chkPrice = nullptr;
    framework::ui::ctextbox* txtAsOfDate = nullptr;
    framework::ui::ccombobox* cmbPurchaseDate = nullptr;
    framework::ui::ctextbox* txtVehiclePack = nullptr;
    framework::ui::ccheckbox* chkAbbreviations = nullptr;
    framework::ui::ccombobox* cmbLotNo = nullptr;
    framework::ui::ccombobox* cmbWholesaler = nullptr;
    framework::ui::ccheckbox* chkTradeIn = nullptr;
    framework::ui::ctextbox* txtEmail1 = nullptr;
    framework::ui::ccommandbutton* cmd_EMail = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkCSV = nullptr;
    framework::ui::ccommandbutton* cmdPreview = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

  private:
    void reportKindClicked(framework::ui::ccheckbox* box);
    void run(bool preview);
    ReportFile tickedFile() const;

    InventoryCompany company_;
    std::string layout_;
};

// Adds misc/ve100, misc/ve101 and misc/ve102, and the screens they open
// that this system does not have (misc/ve101a, misc/gl206in).
void registerInventoryReportForms(framework::ui::FormRegistry& forms);

}  // namespace torq::vehicles::ui
