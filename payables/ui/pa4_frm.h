// Payment adjustments and discounts misc/pa4_frm (form frmAP_Adjustment,
// "Payment Adjustments and Discounts"): the supplier look-up, the open
// lines with their ageing, the adjustment entry and its Save, the invoice
// transfer to another supplier, and the adjustments journal pa600 with its
// posting. It writes no table itself: the Save, the transfer and the
// journal are the payables' routines.
#pragma once

#include <QVariant>
#include <array>
#include <memory>
#include <string>

#include "ledger/ui/adjustment_form.h"

namespace torq::payables {
class PaymentAdjustmentEntryHost;
class PaymentAdjustmentsJournalHost;
}  // namespace torq::payables

namespace torq::shell {
class ScreenRegistry;
}
namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::payables::ui {

// Opened modally, with an optional supplier code (a text): then the
// supplier is shown and no list is built.
class frmAP_Adjustment : public ledger::ui::AdjustmentForm {
    Q_OBJECT

  public:
    explicit frmAP_Adjustment(const framework::ui::FormContext& context,
                              QVariant* argument = nullptr);
    ~frmAP_Adjustment() override;
    bool Init() override;

    // The supplier.
    framework::ui::ctextbox *txtName = nullptr, *txtAddress = nullptr, *txtPhone = nullptr,
                            *txtFax = nullptr;
    // txtAgeing: txtOwing, txtCurrent, txt30Days, txt60Days, txt90Days.
    framework::ui::cgrid* lstResults = nullptr;  // CURRENT, read a window at a time
    framework::ui::clabel* lblTerms = nullptr;   // "Payment Terms" over two of its columns
    // The transfer.
    framework::ui::ctextbox* txtSupplierTXFR = nullptr;
    std::array<framework::ui::ctextbox*, 5> txtInfoTXFR{};

    // The handlers, as a user's actions run them; rows count from 1.
    void cmdAddClick() override;
    void refreshlist() override;
    void doubleClickRow(int row);
    void cmdSaveClick() override;
    void cmdTransferClick();
    void clear_fields() override;
    void clearform() override;

  private:
    // Shows the chosen supplier's list, read a window at a time, and its
    // ageing; or, not `listed`, an empty list and ageing.
    void showList(bool listed);
    void chooseSupplier(const std::string& code);
    void fillSupplier(const std::string& code, bool withCode);
    bool rowKey(int row, std::string* supplier, std::string* invoice);
    void transferRow(int row);
    void openEntry(int row);

    std::unique_ptr<PaymentAdjustmentEntryHost> host_;
    std::unique_ptr<PaymentAdjustmentsJournalHost> journalHost_;
};

// Adds "misc/pa4_frm" to `forms`, and its journal run by name, "progs/pa600".
void registerPaymentAdjustments(framework::ui::FormRegistry& forms);
// Its main-menu entry in the Accounting group.
void addPaymentAdjustmentsScreen(shell::ScreenRegistry& screens);

}  // namespace torq::payables::ui
