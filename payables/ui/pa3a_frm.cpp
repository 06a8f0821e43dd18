// The payable invoice delete list.
#include "payables/ui/pa3a_frm.h"

#include <QBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payables/ui/pa3b_frm.h"

namespace torq::payables::ui {

using namespace framework::ui;
namespace mb = framework::mb;

// Puts a Delete button under the shared pick list. Once the user confirms, it passes the ticked
// rows to deletePickedPayables, names the rows that were kept, and closes with the refresh flag as
// the form's return value. The function at the end registers this form and the selector, the
// latter with its two opening words.
frm_pa3a::frm_pa3a(const FormContext& context, QVariant*)
    : PayablePickForm(context, InvoicePickList::Delete) {
    setObjectName("frm_pa3a");
    setWindowTitle("Invoice Entry - Delete");
    cmdDelete = new ccommandbutton("Delete", this);
    cmdDelete->setObjectName("cmdDelete");
    cmdDelete->setAutoDefault(false);
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->addWidget(cmdDelete);
    // Set before any click, so that closing the window without a confirmed delete returns false.
    setRetVal(QVariant(false));
    connect(cmdDelete, &QPushButton::clicked, this, &frm_pa3a::deleteTicked);
}

void frm_pa3a::deleteTicked() {
    // The second button, No, is the default, so a stray Enter deletes nothing.
    if (messages().messageBox("ARE YOU SURE YOU WANT TO UPDATE?",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    const InvoiceDeleteResult result = deletePickedPayables(
        *session(), company_, app()->globals().gcvehicleinventory.toStdString(), tickedRows());
    if (!result.kept.empty())
        messages().messageBox(QString::fromStdString(keptPayablesMessage(result.kept)),
                              mb::kOk + mb::kExclamation, "Warning");
    // The return value has to be in place before release() ends the form.
    setRetVal(QVariant(result.refresh));
    detachList();
    release();
}

void registerPayablePickForms(FormRegistry& forms) {
    forms.add<frm_pa3a>("misc/pa3a_frm");
    forms.add<frm_pa3b>("misc/pa3b_frm");
    // As invoice entry picks an invoice to look at or to modify.
    forms.opening("misc/pa3b_frm", "misc/pa3_frm: Inquire", QVariant("Inquire"));
    forms.opening("misc/pa3b_frm", "misc/pa3_frm: Modify", QVariant("Modify"));
}

}  // namespace torq::payables::ui
