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
#include "parts/ui/stock_batch_screen.h"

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

class AdjustmentScreen : public StockBatchScreen {
    Q_OBJECT

  public:
    explicit AdjustmentScreen(const framework::ui::FormContext& context);
    bool Init() override;

    // --- the screen's steps ------------------------------------------------
    void newBatch();
    void cancelBatch();
    bool acceptBatch();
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
    framework::ui::ccombobox* cmbWH = nullptr;   // the counted warehouse
    framework::ui::ccombobox* cmbWH1 = nullptr;  // transfer "FROM:"
    framework::ui::ccombobox* cmbWH2 = nullptr;  // transfer "TO:"
    framework::ui::ccommandbutton* cmdSaveEntry = nullptr;
    framework::ui::ccommandbutton* cmdUndoEntry = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The line of an adjustment: the counted or moved quantity and its cost.
    bool validatePart(const QString& number) override;
    void clearLine() override;
    void setLineEnabled(bool on) override;

  private:
    Decimal cost() const;
    // The warehouse the count is of: cmbWH, blank meaning "Main".
    Warehouse countedWarehouse() const;

    std::optional<CountSnapshot> snapshot_;
};

// misc/part59.
void registerAdjustmentForm(framework::ui::FormRegistry& forms);

}  // namespace torq::parts::ui
