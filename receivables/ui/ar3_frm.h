// The invoice entry misc/ar3_frm (form frmAR_Inquiry): the accountant's
// screen for manual invoices, credit notes and debit notes of one customer
// at a time, with their taxes, distribution, salesperson, a payment taken
// at entry and the vehicle log; it saves through save_invoice, shows saved
// documents again, prints the customer copy and the vehicle log, and opens
// the invoice pick lists.
#pragma once

#include <QVariant>
#include <array>
#include <memory>
#include <string>

#include "framework/ui/cbaseform.h"
#include "receivables/invoice_save.h"

namespace torq::framework::ui {
class ccheckbox;
class ccombobox;
class ccommandbutton;
class ceditbox;
class clabel;
class cspinner;
class ctextbox;
}  // namespace torq::framework::ui

namespace torq::receivables::ui::invoice_entry {

// Opened modally without argument; returns nothing. Three states: empty
// (nothing chosen; "Add" starts a document), entry (a customer chosen and a
// document number drawn; "Save" saves, Exit cancels and gives the number
// back or voids it) and viewing (a saved document shown through Modify or
// Inquire, read only; Exit quits to the empty state). Exit in the empty
// state closes the screen.
class frmAR_Inquiry : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    enum class State { Empty, Entry, Viewing };

    // Cancel with an invoice begun and edited asks this: Yes drops the
    // invoice and the screen stays open for the next one.
    static constexpr const char* kCancelQuestion = "Discard this invoice and start a new one?";

    frmAR_Inquiry(const framework::ui::FormContext& context, QVariant* argument);
    ~frmAR_Inquiry() override;

    bool Init() override;
    // In the entry state the drawn number is given back or voided first.
    bool QueryUnload() override;

    State state() const { return state_; }
    // The Exit button's meaning: "Exit", "Cancel" or "Quit".
    const std::string& exitMode() const { return exitMode_; }
    const Overrides& overrides() const { return overrides_; }

    // The buttons, as a click runs them.
    void cmdSave_click();
    void cmdExit_click();
    void chkCopy_click();
    void cmdModify_click();
    void cmdInquire_click();
    void cmdDelete_click();
    void cmdPrint_click();
    void cmdPrintLog_click();

    framework::ui::ctextbox *txtAR301, *txtAR302, *txtAR303, *txtReference, *txtAR304, *txtPer1,
        *txtAR305, *txtAR306, *txtPer2, *txtAR307, *txtPer3, *txtAR308, *txtAR309, *_TempA,
        *txtName, *txtPer4, *txtAR325, *txtNumber, *txtCard, *txtExpiry, *txtAmount, *txtAR329,
        *txtAR331, *txtAR332;
    framework::ui::clabel *lblName, *lblVIN, *lblGst, *lblPst, *lblProvince;
    framework::ui::ccombobox *cmbType, *cmbAR310, *cmbAR311, *cmbReceivable, *cmbAR324;
    // The five distribution lines: cmbAR312 ... cmbAR320, txtAR313 ... txtAR321.
    std::array<framework::ui::ccombobox*, 5> distributionAccounts{};
    std::array<framework::ui::ctextbox*, 5> distributionAmounts{};
    // "Cash", "Check", "Debit", "Visa", "M/C", "AMEX", "Other", "Invoice".
    std::array<framework::ui::ccheckbox*, 8> paymentKinds{};
    framework::ui::ceditbox* edtAR330;
    framework::ui::ccheckbox *chkAR333, *chkAR334, *chkAR335, *chkUpdateLedger, *chkPreviousYear,
        *chkCopy;
    framework::ui::cspinner* spn_period;
    framework::ui::ccommandbutton *cmdSave, *cmdExit, *cmdDelete, *cmdModify, *cmdInquire,
        *cmdPrint, *cmdPrintLog, *cmdSearch;

  protected:
    // Digits typed into a figure box, the Enter-key jumps, the focus checks
    // of the amount and the distribution fill.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Lists;
    void build();
    void wire();
    void field_enabled(bool on);
    void enterEmpty();
    void chooseCustomer(bool fromLookup);
    void pickDocument(const char* mode);
    void recalc(ChangedFigure changed);
    DocumentFigures figures() const;
    void showFigures(const DocumentFigures& f);
    TaxContext taxContext() const;
    InvoiceEntry entry() const;
    PaymentKind payment() const;
    void tickPayment(int kind);
    void distributionChosen(int line);
    void salespersonChosen();
    void giveNumberBack();
    bool amountNegative();

    std::unique_ptr<Lists> lists_;
    State state_ = State::Empty;
    std::string exitMode_ = "Exit";
    std::string lcfilter_;
    std::string lastfilter_;
    std::string company_;
    CompanyTaxDefaults defaults_;
    Overrides overrides_;
    bool loading_ = false;
};

}  // namespace torq::receivables::ui::invoice_entry
