// The receipt entry's printed receipt and its receipt memory: the Receipt
// button with the copies box (company options 101 and 103 tie the print
// to the Save), the Memory button that puts the ticked rows aside, and the
// take-back of put-aside rows while the open-item list is built.
#pragma once

#include <QObject>
#include <string>

#include "receivables/receipt_print.h"
#include "receivables/receipt_save.h"

class QComboBox;

namespace torq::db {
class Cursor;
}

namespace torq::framework::ui {
class ccommandbutton;
struct FormContext;
}

namespace torq::receivables::ui {

// A receipt's output from a screen: one copy to the previewer, more to the
// default printer without a dialog.
ReceiptOutput screenReceiptOutput(const framework::ui::FormContext& context);

}  // namespace torq::receivables::ui

namespace torq::receivables::ui {

class frmAR_Adjustment;

class ReceiptPrintPart : public QObject {
    Q_OBJECT

  public:
    explicit ReceiptPrintPart(frmAR_Adjustment& form);

    framework::ui::ccommandbutton* cmdReceipt = nullptr;
    framework::ui::ccommandbutton* cmdMemory = nullptr;
    QComboBox* cmbReceiptCopies = nullptr;  // "1" ONE COPY ... "4" FOUR COPIES

    std::string receiptnumber;  // "REC#" + 7 digits; blank until printed
    bool llreceiptprint = false;
    bool llreceiptsave = false;

    // Where the receipt goes; the previewer and the default printer unless
    // a test sets its own.
    ReceiptOutput output;

    // The Receipt button: the notes test, the receipt-mode tests and the
    // payment test, then the print.
    void cmdReceiptClick();
    // The Memory button.
    void cmdMemoryClick();

    // Hooks of the screen.
    void setReceiptEnabled(bool enabled);
    void applyChosen(bool applying);
    // For a row just added to the list: takes its put-aside row back.
    void takeBack(db::Cursor& grid);
    // After the list is complete: the amount taken back, and Memory enabled.
    void listBuilt();
    // Before the Save reads the receipt number: prints first with option 101.
    void beforeSave(ReceiptEntryValues& values);
    void saveEnded(bool stored);
    // The receipt part emptied.
    void reset();

  private:
    bool printReceipt();
    std::string vehicleText();

    frmAR_Adjustment& form_;
    bool takenBack_ = false;
    Decimal takenAmount_;
};

}  // namespace torq::receivables::ui
