// The parts movement screens of one batch pattern: misc/part52 ("Parts
// Receipts & Withdrawals") and misc/part58 ("Parts Return Entry"). A batch
// header (date, type, reference, description) is accepted once and takes a
// parts batch number; then each line (part, quantity, cost, exchange factor,
// warehouse) is booked at once through the stock library and listed in the
// transaction log. A refused line only moves the cursor back.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "parts/stock.h"
#include "parts/ui/stock_batch_screen.h"

class QTableWidget;
class QGroupBox;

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

// The part as it stood when its number was entered.
struct PartSnapshot {
    std::string number, description, unit;
    Layers layers{};
    long long onHand = 0;  // of the warehouse chosen then ("Main" for returns)
};

class PartBatchScreen : public StockBatchScreen {
    Q_OBJECT

  public:
    PartBatchScreen(const framework::ui::FormContext& context, BatchKind kind);
    bool Init() override;

    BatchKind kind() const { return kind_; }
    bool lnegative = false;  // returns: a negative quantity is being entered

    // --- the screen's steps ------------------------------------------------
    void newBatch();
    void internalBatch();
    void cancelBatch();
    bool acceptBatch();
    void partNumberLeft();
    void quantityEntered();  // the quantity box gets the focus
    void quantityLeft();
    void landedCostChanged();  // the cost or the exchange factor left
    bool saveLine();
    void undoLine();
    void partSearch();
    void print();

    // --- controls ------------------------------------------------------------
    framework::ui::ccommandbutton* cmdInternal = nullptr;  // receipts and withdrawals only
    framework::ui::clabel* lblQuantity = nullptr;
    framework::ui::ctextbox* txtFactor = nullptr;
    framework::ui::ctextbox* txtLanded = nullptr;
    framework::ui::ccombobox* cmbWarehouse = nullptr;
    framework::ui::ccommandbutton* cmdSaveLine = nullptr;
    framework::ui::ccommandbutton* cmdUndoLine = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setLineEnabled(bool on) override;
    void clearLine() override;
    bool validatePart(const QString& number) override;
    Decimal cost() const;
    Decimal factor() const;
    Decimal landedCost() const;
    QString batchType() const;
    bool receipts() const { return kind_ == BatchKind::ReceiptsAndWithdrawals; }
    bool mayEditCost() const;

    BatchKind kind_;
    std::optional<PartSnapshot> snapshot_;
};

// misc/part52 and misc/part58, the adjustment screen misc/part59 and the
// three journal print dialogs, and the physical inventory panels.
void registerPartBatchForms(framework::ui::FormRegistry& forms);
// Their buttons on the main menu's Parts page, after the parts master and
// the parts inquiry (the look-up misc/partsrch in "PARTS" and "PARTS_INQUIRY").
void addPartsScreens(shell::ScreenRegistry& screens);

}  // namespace torq::parts::ui
