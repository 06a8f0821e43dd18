// The parts movement screens of one batch pattern: misc/part52 ("Parts
// Receipts & Withdrawals") and misc/part58 ("Parts Return Entry"). A batch
// header (date, type, reference, description) is accepted once and takes a
// parts batch number; then each line (part, quantity, cost, exchange factor,
// warehouse) is booked at once through the stock library and listed in the
// transaction log. A refused line only moves the cursor back.
#pragma once

#include "framework/ui/cbaseform.h"
#include "parts/stock.h"
#include "parts/ui/stock_batch_screen.h"

namespace torq::shell {
class ScreenRegistry;
}

namespace torq::framework::ui {
class ctextbox;
class clabel;
class ccombobox;
class ccommandbutton;
class FormRegistry;
}  // namespace torq::framework::ui

namespace torq::parts::ui {

// Which of the two screens.
enum class BatchKind {
    ReceiptsAndWithdrawals,  // misc/part52: "REC" and "WDL" batches, an internal batch
    Returns,                 // misc/part58: "RET" only, newest layers first
};

class PartBatchScreen : public StockBatchScreen {
    Q_OBJECT

  public:
    PartBatchScreen(const framework::ui::FormContext& context, BatchKind kind);
    bool Init() override;

    BatchKind kind() const { return kind_; }
    bool lnegative = false;  // returns: a negative quantity is being entered

    // --- the screen's own steps --------------------------------------------
    void newBatch() override;
    void internalBatch();
    void quantityEntered() override;  // the quantity box gets the focus
    void landedCostChanged();         // the cost or the exchange factor left
    bool saveLine() override;
    void partSearch() override;
    void print() override;

    // --- controls ------------------------------------------------------------
    framework::ui::ccommandbutton* cmdInternal = nullptr;  // receipts and withdrawals only
    framework::ui::clabel* lblQuantity = nullptr;
    framework::ui::ctextbox* txtFactor = nullptr;
    framework::ui::ctextbox* txtLanded = nullptr;
    framework::ui::ccombobox* cmbWarehouse = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setLineEnabled(bool on) override;
    void clearLine() override;
    void batchAccepted() override;
    // The cost preset: the newest layer's cost that is not 0.000.
    void partEntered(const db::Cursor& part) override;
    // The price of a withdrawal or return of `quantity`.
    void priceQuantity(long long quantity) override;
    bool mayEditCost() const override;
    Decimal factor() const;
    Decimal landedCost() const;
    bool receipts() const { return kind_ == BatchKind::ReceiptsAndWithdrawals; }
    // A negative return being typed keeps the cursor in the quantity.
    bool holdsNegative();

    BatchKind kind_;
};

// misc/part52 and misc/part58, the adjustment screen misc/part59 and the
// three journal print dialogs, and the physical inventory panels.
void registerPartBatchForms(framework::ui::FormRegistry& forms);
// Their buttons on the main menu's Parts page, after the parts master and
// the parts inquiry (the look-up misc/partsrch in "PARTS" and "PARTS_INQUIRY").
void addPartsScreens(shell::ScreenRegistry& screens);

}  // namespace torq::parts::ui
