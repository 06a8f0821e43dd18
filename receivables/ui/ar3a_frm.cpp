// The invoice delete list.
#include "receivables/ui/ar3a_frm.h"

#include <QBoxLayout>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"

namespace torq::receivables::ui {

using namespace framework::ui;
namespace mb = framework::mb;

// Adds a Delete button to the shared pick list and, once the user confirms, hands the ticked rows
// to one delete call, reports the invoices that were kept and releases the form.
frm_ar3a::frm_ar3a(const FormContext& context, QVariant*)
    : InvoicePickForm(context, PickList::Delete) {
    setWindowTitle("Invoice Entry - Delete");
    cmdDelete = new ccommandbutton("Delete", this);
    cmdDelete->setObjectName("cmdDelete");
    cmdDelete->setAutoDefault(false);
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->addWidget(cmdDelete);
    // Preset so that the return value is already false while no delete has run.
    setRetVal(QVariant(false));
    connect(cmdDelete, &QPushButton::clicked, this, &frm_ar3a::deleteTicked);
}

void frm_ar3a::deleteTicked() {
    // Any answer but Yes returns at once, leaving the form open and its ticks as they were.
    if (messages().messageBox("ARE YOU SURE YOU WANT TO UPDATE?",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    const PickDeleteResult result = deletePickedInvoices(*session(), company_, tickedRows());
    if (!result.kept.empty())
        messages().messageBox(QString::fromStdString(keptInvoicesMessage(result.kept)),
                              mb::kOk + mb::kExclamation, "Warning");
    // One deleted invoice is enough for true, even when others were kept.
    setRetVal(QVariant(!result.deleted.empty()));
    detachList();
    release();
}

}  // namespace torq::receivables::ui
