// The report selection screen misc/rptsetup (form frmRpt) of the sales and
// F&I reports: opened from the main menu with a program, a report type and
// a user flag, it shows the filters that report understands, collects the
// user's choices and runs the program with the 33 values, then closes.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "customers/sales_report_parameters.h"
#include "framework/ui/cbaseform.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class clabel;
class ctextbox;
class FormRegistry;
}  // namespace torq::framework::ui
namespace torq::shell {
class ScreenRegistry;
}

namespace torq::customers::ui {

// Opened with its three values as a list, or as one text with the values
// separated by commas ("progs/cu200a,1,0"); each missing one takes its
// default. Needs the application object and a location, or refuses to start.
class frmRpt : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    frmRpt(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // The opening values, and what the screen made of them.
    const SalesReportOpening& opening() const { return opening_; }
    int reportUser() const { return reportUser_; }
    const SalesReportForm& shape() const { return shape_; }

    // The values a run with these choices passes (before the file and the
    // preview flag are set); nullopt when the From date is after the To date.
    std::optional<SalesReportParameters> parameters(bool preview) const;

    // --- the buttons and boxes ------------------------------------------
    void previewClicked();
    void printClicked();
    void emailClicked();
    void fileBoxClicked(framework::ui::ccheckbox* box);
    // The report's own name ("F&I Manager's Gross (Delivered)"), else the
    // title line.
    std::string reportName() const;

    framework::ui::clabel* Label7 = nullptr;
    framework::ui::ctextbox* txtDate1 = nullptr;
    framework::ui::ctextbox* txtDate2 = nullptr;
    framework::ui::ccombobox* cmbCustType = nullptr;
    framework::ui::ccombobox* cmbVehicleType = nullptr;
    framework::ui::ccombobox* cmbSalesDepartment = nullptr;
    framework::ui::ccombobox* cmbBank = nullptr;
    framework::ui::ccombobox* cmbSalesperson = nullptr;
    framework::ui::ccombobox* cmbSalesManager = nullptr;
    framework::ui::ccombobox* cmbSort1 = nullptr;
    framework::ui::ccombobox* cmbSort2 = nullptr;
    framework::ui::ccheckbox* chkDate1 = nullptr;
    framework::ui::ccheckbox* chkDate2 = nullptr;
    framework::ui::ccheckbox* chkDate3 = nullptr;
    framework::ui::ccheckbox* chkCash = nullptr;
    framework::ui::ccheckbox* chkFinance = nullptr;
    framework::ui::ccheckbox* chkLease = nullptr;
    framework::ui::ccheckbox* chkDealerTrade = nullptr;
    framework::ui::ccheckbox* chkWholesale = nullptr;
    framework::ui::ccheckbox* chkNonDeliveredVehicles = nullptr;
    framework::ui::ccheckbox* chkTelephoneEmail = nullptr;
    framework::ui::ctextbox* txtEmail1 = nullptr;
    framework::ui::ccommandbutton* cmd_EMail = nullptr;
    framework::ui::ccheckbox* chkXLS = nullptr;
    framework::ui::ccheckbox* chkPDF = nullptr;
    framework::ui::ccheckbox* chkCSV = nullptr;
    framework::ui::ccommandbutton* cmdDisplay = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* Command1 = nullptr;

  private:
    void build();
    void showControls();
    void fillLists();
    // Run steps 1 to 6 with the file (position 30) and box of an output
    // box, or the mail address of E-Mail. False when refused by the dates.
    bool run(bool preview, const std::string& file = {}, framework::ui::ccheckbox* box = nullptr,
             const std::string& mailTo = {});

    SalesReportOpening opening_;
    SalesReportForm shape_;
    int reportUser_ = 0;
    std::string company_;
    std::vector<QWidget*> salespersonControls_, managerControls_, sort1Controls_, sort2Controls_,
        dateKindControls_;
    QWidget* payment_ = nullptr;
};

// Adds misc/rptsetup.
void registerSalesReportForms(framework::ui::FormRegistry& forms);
// Adds one Sales entry per report type of the gross reports, then one per
// activity and productivity report.
void registerSalesReportScreens(shell::ScreenRegistry& screens);

}  // namespace torq::customers::ui
