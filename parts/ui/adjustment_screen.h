// The inventory adjustment screen misc/part59 ("Inventory Adjustment
// Entry"): a batch (date, reference, description) is accepted once and takes
// a parts batch number; then each entry counts one part in one warehouse or
// moves a quantity of it from one warehouse to another, booked at once
// through the stock library's adjust_parts and listed in the transaction
// log. A part not on file only sends the cursor back.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "parts/stock.h"

class QTableWidget;

namespace torq::framework::ui {
class ctextbox;
class ccombobox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::parts::ui {

// The part as it stood when its number was entered: a count is compared
// with these on hand figures, not with the row at saving.
struct CountSnapshot {
    std::string number, description, unit;
    Layers layers{};
    std::array<long long, 4> onHand{};  // Main, ALT-1, ALT-2, ALT-3
};

class AdjustmentScreen : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    explicit AdjustmentScreen(const framework::ui::FormContext& context);
    bool Init() override;

    bool badpart = false;

    // --- the screen's steps ------------------------------------------------
    void newBatch();
    void cancelBatch();
    bool acceptBatch();
    void addEntry();
    void partNumberLeft();
    void quantityEntered();  // the quantity box gets the focus
    void calculatecost();    // the quantity box is left
    bool saveEntry();
    void undoEntry();
    void partSearch();
    void print();
    // One of the three warehouse lists was chosen from.
    void warehouseChosen(framework::ui::ccombobox* list);

    // An entry is a transfer when both transfer lists hold a warehouse.
    bool isTransfer() const;

    // --- controls ------------------------------------------------------------
    framework::ui::ctextbox* txtBatch = nullptr;
    framework::ui::ctextbox* txtDate = nullptr;
    framework::ui::ccombobox* cmbType = nullptr;
    framework::ui::ctextbox* txtReference = nullptr;
    framework::ui::ctextbox* txtDescription = nullptr;
    framework::ui::ccommandbutton* cmdNewBatch = nullptr;
    framework::ui::ccommandbutton* cmdAccept = nullptr;
    framework::ui::ccommandbutton* cmdCancelBatch = nullptr;
    framework::ui::ctextbox* txtPartNumber = nullptr;
    framework::ui::ctextbox* txtPartDescription = nullptr;
    framework::ui::ctextbox* txtQuantity = nullptr;
    framework::ui::ctextbox* txtUnit = nullptr;
    framework::ui::ctextbox* txtCost = nullptr;
    framework::ui::ccombobox* cmbWH = nullptr;   // the counted warehouse
    framework::ui::ccombobox* cmbWH1 = nullptr;  // transfer "FROM:"
    framework::ui::ccombobox* cmbWH2 = nullptr;  // transfer "TO:"
    framework::ui::ccommandbutton* cmdAddEntry = nullptr;
    framework::ui::ccommandbutton* cmdSaveEntry = nullptr;
    framework::ui::ccommandbutton* cmdUndoEntry = nullptr;
    framework::ui::ccommandbutton* cmdPartSearch = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;
    QTableWidget* lstLog = nullptr;

    // The batch number accepted, 0 before.
    long long batchNumber() const { return batch_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setEntryEnabled(bool on);
    void clearEntry();
    bool validatePart(const QString& number);
    long long quantity() const;
    Decimal cost() const;
    // The warehouse the count is of: cmbWH, blank meaning "Main".
    Warehouse countedWarehouse() const;

    std::string company_;
    long long batch_ = 0;
    std::optional<CountSnapshot> snapshot_;
};

// misc/part59.
void registerAdjustmentForm(framework::ui::FormRegistry& forms);

}  // namespace torq::parts::ui
