// The inventory adjustment screen misc/part59 ("Inventory Adjustment
// Entry"): a batch (date, reference, description) is accepted once and takes
// a parts batch number; then each entry counts one part in one warehouse or
// moves a quantity of it from one warehouse to another, booked at once
// through the stock library's adjust_parts and listed in the transaction
// log. A part not on file only sends the cursor back.
#pragma once

#include <array>

#include "framework/ui/cbaseform.h"
#include "parts/stock.h"
#include "parts/ui/stock_batch_screen.h"

namespace torq::framework::ui {
class ccombobox;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::parts::ui {

class AdjustmentScreen : public StockBatchScreen {
    Q_OBJECT

  public:
    explicit AdjustmentScreen(const framework::ui::FormContext& context);
    bool Init() override;

    // --- the screen's own steps, by the screen's names ---------------------
    void quantityEntered() override;          // the quantity box gets the focus
    void calculatecost() { quantityLeft(); }  // the quantity box is left
    bool saveLine() override;
    bool saveEntry() { return saveLine(); }
    void undoEntry() { undoLine(); }
    // One of the three warehouse lists was chosen from.
    void warehouseChosen(framework::ui::ccombobox* list);

    // An entry is a transfer when both transfer lists hold a warehouse.
    bool isTransfer() const;

    // --- controls ------------------------------------------------------------
    framework::ui::ccombobox* cmbWH = nullptr;   // the counted warehouse
    framework::ui::ccombobox* cmbWH1 = nullptr;  // transfer "FROM:"
    framework::ui::ccombobox* cmbWH2 = nullptr;  // transfer "TO:"

  protected:
    // The line of an adjustment: the counted or moved quantity and its cost.
    // The on hand figures of the part entered are those a count is compared
    // with, not the row at saving.
    void partEntered(const db::Cursor& part) override;
    void priceQuantity(long long quantity) override;
    void batchAccepted() override;

  private:
    // The warehouse the count is of: cmbWH, blank meaning "Main".
    Warehouse countedWarehouse() const;

    std::array<long long, 4> onHand_{};  // Main, ALT-1, ALT-2, ALT-3, as entered
};

// misc/part59.
void registerAdjustmentForm(framework::ui::FormRegistry& forms);

}  // namespace torq::parts::ui
