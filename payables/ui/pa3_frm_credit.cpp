// The payable invoice entry's credit note applied to a customer's account
// in the receivables: the question when the type is confirmed as "C/N",
// the customer look-up and the customer's name under the apply box.
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payables/ui/pa3_frm.h"
#include "platform/value/qt_text.h"
#include "receivables/invoice_entry.h"

namespace torq::payables::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

const char* const kApplyQuestion =
    "YOU HAVE THE OPTION TO APPLY [CREDIT NOTEs] TO THE RECEIVABLES\n\n"
    "THIS IS PRIMARILY DONE WHEN [CREDIT NOTEs] ARE ISSUED FROM THE MANUFACTURER\n"
    "FOR PAYMENT ON WARRANTY ROs SUBMITTED BY THE DEALER AND APPROVED BY THE MANUFACTURER\n"
    "[NOTE: APPLICATION TO G/L ACCOUNT SHOULD BE MANUFACTURER RECEIVABLES]\n\n"
    "DO YOU WANT THIS [CREDIT NOTE] TO BE APPLIED TO THE RECEIVABLES?";

}  // namespace

// The hidden number and the visible name describe one customer, so they are emptied together;
// clearing only one would leave a name on screen that no longer matches the stored number.
void frmPA_Inquiry::clearReceivableCustomer() {
    txtRECaccount->setValue(Value::character(""));
    lblRECaccount->setCaption(QString());
}

// Gives the number without outer blanks, and an empty string both when the box has no value and
// when it holds only blanks, so "no customer" has a single form.
QString frmPA_Inquiry::receivableCustomer() const {
    const std::optional<Value> v = txtRECaccount->value();
    return v ? toQt(v->asString()).trimmed() : QString();
}

// Acts in Add only. A type other than "C/N" and "INV" leaves the apply box and the customer as
// they are.
void frmPA_Inquiry::typeConfirmed() {
    if (state_ != State::Add) return;
    const QString type = cmbType->value().trimmed();
    if (type == "C/N") {
        chkApplyPaymentCustomer->setEnabled(true);
        // No is the default button, so pressing Enter at the question does not apply the credit
        // note.
        if (messages().messageBox(kApplyQuestion,
                                  mb::kYesNo | mb::kExclamation | mb::kDefaultSecond,
                                  "Warning") == mb::kAnswerYes) {
            // Ticking from code does not emit clicked, the signal wireModify() connects, so the
            // look-up has to be called by hand here.
            chkApplyPaymentCustomer->setChecked(true);
            applyCustomerClicked();
        }
    } else if (type == "INV") {
        chkApplyPaymentCustomer->setChecked(false);
        chkApplyPaymentCustomer->setEnabled(false);
        clearReceivableCustomer();
    }
}

// Clears before anything else, so unticking the box, abandoning the look-up or picking an unknown
// customer leaves no earlier customer behind.
void frmPA_Inquiry::applyCustomerClicked() {
    clearReceivableCustomer();
    if (!chkApplyPaymentCustomer->isChecked()) return;
    QVariant chosen;
    stepAside([&] {
        QVariant mode(QString("AR-RECEIPT"));
        chosen = DoForm(context(), "cu_srch", mode);
    });
    const QString number = chosen.typeId() == QMetaType::QString ? chosen.toString().trimmed() : "";
    std::optional<receivables::EntryCustomer> customer;
    if (!number.isEmpty() && number != "EXIT")
        customer = receivables::findEntryCustomer(*session(), company_, toStd(number));
    if (!customer) {
        // The tick is taken back when no customer came out of the look-up, so a ticked box goes
        // with a number in txtRECaccount once this method ends.
        chkApplyPaymentCustomer->setChecked(false);
        return;
    }
    txtRECaccount->setValue(Value::character(customer->number));
    lblRECaccount->setCaption("-  " + toQt(customer->captionName));
}

}  // namespace torq::payables::ui
