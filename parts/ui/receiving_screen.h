// The receiving confirmation screen misc/part56 ("Receiving Confirmation"):
// the purchase order's header, its open lines in a fifteen-column grid, the
// other receiving costs and the exchange factor, the two totals, and the
// update that takes the received lines into stock. Opened with the order's
// `po001` record number (0: no order).
#pragma once

#include <QVariant>
#include <string>

#include "framework/ui/cbaseform.h"
#include "parts/receiving.h"
#include "platform/report/report_output.h"

class QTableWidget;
class QTableWidgetItem;

namespace torq::framework::ui {
class ctextbox;
class clabel;
class ccheckbox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::parts::ui {

class ReceivingScreen : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    // The grid's columns.
    enum Column {
        ColSelected,
        ColPart,
        ColDescription,
        ColOrdered,
        ColReceived,
        ColBackOrder,
        ColUnit,
        ColCost,
        ColDate,
        ColPrice,
        ColList,
        ColWholesale,
        ColWarranty,
        ColComponent,
        ColVendorProduct,
        ColumnCount
    };

    ReceivingScreen(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    QString cpurchaseorderno;
    int pocount = 0;
    const Receiving& receiving() const { return receiving_; }

    // --- the screen's steps ---------------------------------------------------
    void recalculatecost();
    void setRowSelected(int row, bool on);
    void receivedTyped(int row, long long quantity);
    void receiveAll();
    void masterMarkupClicked();
    void markupClicked();
    // "Update": true when the update ran and the screen closed.
    bool update();

    // --- controls -------------------------------------------------------------
    framework::ui::clabel* lblPoNumber = nullptr;
    framework::ui::clabel* lblSupplier = nullptr;
    framework::ui::clabel* lblPoDate = nullptr;
    framework::ui::clabel* lblPoType = nullptr;
    framework::ui::clabel* lblInstructions = nullptr;
    framework::ui::clabel* lblWarehouse = nullptr;
    framework::ui::clabel* lblCurrency = nullptr;
    framework::ui::ctextbox* txtPackingSlip = nullptr;
    framework::ui::ctextbox* txtFreight = nullptr;
    framework::ui::ctextbox* txtCrating = nullptr;
    framework::ui::ctextbox* txtBrokerage = nullptr;
    framework::ui::ctextbox* txtMiscellaneous = nullptr;
    framework::ui::ctextbox* txtFactor = nullptr;
    framework::ui::ctextbox* txtReceivedCost = nullptr;
    framework::ui::ctextbox* txtTotal = nullptr;
    framework::ui::ctextbox* txtMarkup = nullptr;
    framework::ui::ccheckbox* chkMasterMarkup = nullptr;
    framework::ui::ccheckbox* chkMarkup = nullptr;
    QTableWidget* grdLines = nullptr;
    framework::ui::ccommandbutton* cmdUpdate = nullptr;
    framework::ui::ccommandbutton* cmdReceiveAll = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;
    framework::ui::ccommandbutton* cmdCancel = nullptr;

    // Where the receiving record goes: the previewer unless a test sends it
    // to a file.
    report::Destination printDestination = report::Destination::Preview;
    std::string printFile;

  private:
    void printRecord(long long batch);
    void showHeader();
    void fillGrid();
    void fillRow(int row);
    void cellChanged(QTableWidgetItem* item);
    void readCosts();
    Date today() const;

    long long recno_ = 0;
    Receiving receiving_;
    bool filling_ = false;
};

// What an update posted, for the status bar: "Batch 7 posted: 3 lines
// received." with ", order closed" when the order closed.
QString postedReceivingText(const ReceivingResult& result);

void registerReceivingForms(framework::ui::FormRegistry& forms);

}  // namespace torq::parts::ui
