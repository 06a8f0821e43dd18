// oe600frm, "Cash Reciept Entry": the cashier's screen. One open repair order
// or invoice is called up by its number or through the repair-order look-up,
// its customer, vehicle, dates and customer-pay amounts are shown, the
// payment is chosen in the payment boxes, and the invoice copies and the
// receipt print in preview. Exit saves the payment; the window's close does
// not. "*AUTO*" as the number hands over to misc/oe601. Opened with a
// document number (an entry screen's Close), it starts with that document
// loaded, or refuses to start when it is no longer open; it hands back
// true when it closed the document, false otherwise.
#pragma once

#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "framework/ui/cbaseform.h"
#include "framework/ui/ccontrls.h"
#include "service/ro_closing.h"
#include "service/ro_generations.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torq::shell {
class ScreenRegistry;
}
namespace torq::framework::ui {
class FormRegistry;
}

namespace torq::receivables::ui {

class oe600frm : public framework::ui::cbaseform {
    Q_OBJECT

  public:
    oe600frm(const framework::ui::FormContext& context, QVariant* argument);
    bool Init() override;

    // Enter in the number box: an open document loads; a number not on file
    // or already closed says so and the box stays for another number.
    // "*AUTO*" is asked about as the box is left (Enter or Tab): autoClose.
    void lookUpNumber();
    // The "*AUTO*" question; Yes runs misc/oe601 and closes the screen.
    void autoClose();
    // The look-up button: misc/oe_srch in "ADJUSTMENT"; the order picked
    // loads as a typed number does.
    void search();
    // A click on a payment box.
    void clickBox(service::PaymentBox box);
    // Writes the shown payment into the loaded document; false when nothing
    // is loaded or the document was closed meanwhile (after its message).
    bool save();
    long long get_sync_id();
    // One invoice copy of document `number` ("CUSTOMER COPY" or "INTERNAL
    // COPY") in preview, from the tables of `generation`: a parts invoice
    // or return through oe602 on OE200, any other document through oe600 on
    // the dealer type's invoice layout; false when nothing printed.
    bool print_invoice(const std::string& number, const std::string& title,
                       service::Generation generation = service::Generation::current());
    // The receipt in preview; its number, 0 when nothing printed.
    long long printReceipt();
    // cmdUpdate: the closing of the loaded document. Its checks and
    // questions come first; then it closes in one unit, asks whether to
    // print the invoice (the customer copy from the history), and the
    // screen releases itself. False when it was not closed.
    bool closeDocument();
    void exitForm();  // Command1

    const std::optional<service::ClosingDocument>& document() const { return document_; }
    const service::ClosingPayment& payment() const { return payment_; }
    const QString& txtpaymenttype() const { return paymentType_; }
    Decimal txtinvoicesubtotal() const;
    Decimal txtinvoicegst() const;
    Decimal txtinvoicepst() const;
    Decimal txtinvoicetotal() const;

    // Shows a layout over the selected print cursor; the preview by default,
    // a test's printer otherwise.
    std::function<void(const std::string& layout, const std::string& alias)> previewReport;

    // Seven blanks at opening, the whole text selected however the box gets
    // the focus: the first key typed replaces them.
    framework::ui::ctextbox* txtOE001OE101 = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtNAME = nullptr;
    QLineEdit* txtADDRESS = nullptr;
    QLineEdit* txtOE001OE114 = nullptr;
    QLineEdit* txtOE001OE115 = nullptr;
    QLineEdit* txtOE001OE125 = nullptr;
    QLineEdit* txtOE001OE119 = nullptr;
    QLineEdit* txtMAKEMODEL = nullptr;
    framework::ui::ctextbox* txtOE001OE103 = nullptr;  // the V.I.N.
    QLineEdit* txtOE001OE126 = nullptr;
    QLineEdit* txtOE001OE127 = nullptr;
    QLineEdit* txtOE001OE128 = nullptr;
    QLineEdit* txtOE001OE117 = nullptr;
    QLineEdit* txtOE001OE118 = nullptr;
    QLineEdit* txtOE001OE129 = nullptr;
    QLineEdit* txtOE001OE130 = nullptr;
    QLineEdit* txtOE001OE134 = nullptr;
    QLineEdit* txtOE001OE146 = nullptr;
    QLineEdit* txtOE001OE133 = nullptr;
    QLineEdit* txtOE001OE102 = nullptr;
    QLineEdit* txtOE001OE132 = nullptr;
    QLineEdit* txtOE001OE148 = nullptr;
    QLineEdit* txtOE001OE150 = nullptr;
    QLineEdit* txtOE001OE151 = nullptr;
    QLineEdit* txtOE001OE152 = nullptr;
    QLineEdit* txtOE001OE186 = nullptr;
    QLineEdit* txtOTHER = nullptr;
    QLineEdit* txtTAX = nullptr;
    QLineEdit* txtTOTAL = nullptr;
    // Cash, Check, Debit, Visa, M/C, AMEX, Other, Invoice.
    std::array<QCheckBox*, service::kPaymentBoxes> paymentBoxes{};
    QCheckBox* chkCash = nullptr;
    QCheckBox* chkCheque = nullptr;
    QCheckBox* chkDebit = nullptr;
    QCheckBox* chkVisa = nullptr;
    QCheckBox* chkMC = nullptr;
    QCheckBox* chkAmex = nullptr;
    QCheckBox* chkOther = nullptr;
    QCheckBox* chkInvoice = nullptr;
    QCheckBox* chkEmail = nullptr;
    QLineEdit* txtNumber = nullptr;
    QLineEdit* txtCard = nullptr;
    QLineEdit* txtExpiry = nullptr;
    QLineEdit* txtAmount = nullptr;
    QPushButton* cmdPrint1 = nullptr;
    QPushButton* cmdPrint2 = nullptr;
    QPushButton* cmdPrint3 = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* Command1 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    service::ClosingContext closingContext() const;
    // The document looked up, or its refusal shown with the number box
    // selected for another try.
    void take(const service::ClosingLookUp& found);
    void load(const service::ClosingDocument& document);
    void showPayment();
    // "Repair order 0000123", "Parts invoice 0000124": the loaded document.
    QString documentName() const;
    // The amount box's text read into the payment; false (after a message)
    // for a negative or too wide amount.
    bool takeAmount();
    void takeTypedFields();
    void defaultPreview(const std::string& layout, const std::string& alias);

    std::string given_;  // the document number it was opened with
    std::optional<service::ClosingDocument> document_;
    service::ClosingPayment payment_;
    QString paymentType_;
    // Why the last closing of the loaded document did not close it (the
    // refusal's words), for the save on leaving; empty: none was tried.
    QString notClosed_;
    bool asking_ = false;
};

// Adds oe600frm to the forms and "Cash Reciept Entry" to the service menu.
void registerClosingForm(framework::ui::FormRegistry& forms);
void addClosingScreen(shell::ScreenRegistry& screens);

}  // namespace torq::receivables::ui
