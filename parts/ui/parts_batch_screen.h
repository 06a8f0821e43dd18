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

class PartBatchScreen : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    PartBatchScreen(const framework::ui::FormContext& context, BatchKind kind);
    bool Init() override;

    BatchKind kind() const { return kind_; }
    bool badpart = false;
    bool lnegative = false;  // returns: a negative quantity is being entered

    // --- the screen's steps ------------------------------------------------
    void newBatch();
    void internalBatch();
    void cancelBatch();
    bool acceptBatch();
    void addEntry();
    void partNumberLeft();
    void quantityEntered();  // the quantity box gets the focus
    void quantityLeft();
    void landedCostChanged();  // the cost or the exchange factor left
    bool saveLine();
    void undoLine();
    void partSearch();
    void print();

    // --- controls ------------------------------------------------------------
    framework::ui::ctextbox* txtBatch = nullptr;
    framework::ui::ctextbox* txtDate = nullptr;
    framework::ui::ccombobox* cmbType = nullptr;
    framework::ui::ctextbox* txtReference = nullptr;
    framework::ui::ctextbox* txtDescription = nullptr;
    framework::ui::ccommandbutton* cmdNewBatch = nullptr;
    framework::ui::ccommandbutton* cmdInternal = nullptr;  // receipts and withdrawals only
    framework::ui::ccommandbutton* cmdAccept = nullptr;
    framework::ui::ccommandbutton* cmdCancelBatch = nullptr;
    framework::ui::ctextbox* txtPartNumber = nullptr;
    framework::ui::ctextbox* txtPartDescription = nullptr;
    framework::ui::ctextbox* txtUnit = nullptr;
    framework::ui::clabel* lblQuantity = nullptr;
    framework::ui::ctextbox* txtQuantity = nullptr;
    framework::ui::ctextbox* txtCost = nullptr;
    framework::ui::ctextbox* txtFactor = nullptr;
    framework::ui::ctextbox* txtLanded = nullptr;
    framework::ui::ccombobox* cmbWarehouse = nullptr;
    framework::ui::ccommandbutton* cmdAddEntry = nullptr;
    framework::ui::ccommandbutton* cmdSaveLine = nullptr;
    framework::ui::ccommandbutton* cmdUndoLine = nullptr;
    framework::ui::ccommandbutton* cmdPartSearch = nullptr;
    framework::ui::ccommandbutton* cmdPrint = nullptr;
    framework::ui::ccommandbutton* cmdExit = nullptr;
    QTableWidget* lstLog = nullptr;

    // The batch number accepted, 0 before.
    long long batchNumber() const { return batch_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setLineEnabled(bool on);
    void clearLine();
    bool validatePart(const QString& number);
    long long quantity() const;
    Decimal cost() const;
    Decimal factor() const;
    Decimal landedCost() const;
    QString batchType() const;
    bool receipts() const { return kind_ == BatchKind::ReceiptsAndWithdrawals; }
    bool mayEditCost() const;

    BatchKind kind_;
    std::string company_;
    long long batch_ = 0;
    std::optional<PartSnapshot> snapshot_;
};

// misc/part52 and misc/part58, the adjustment screen misc/part59 and the
// three journal print dialogs, and the physical inventory panels.
void registerPartBatchForms(framework::ui::FormRegistry& forms);
// Their buttons on the main menu's Parts page, after the parts master and
// the parts inquiry (the look-up misc/partsrch in "PARTS" and "PARTS_INQUIRY").
void addPartsScreens(shell::ScreenRegistry& screens);

}  // namespace torq::parts::ui
