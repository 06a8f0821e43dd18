// The payable invoice selector.
#include "payables/ui/pa3b_frm.h"

#include <QBoxLayout>

#include "framework/ui/ccontrls.h"

namespace torq::payables::ui {

using namespace framework::ui;

// Adds a Select button to the shared pick list and returns the current row as one text. The return
// value starts as the text for no row, so leaving without Select answers the same as Select over
// an empty list.
frm_pa3b::frm_pa3b(const FormContext& context, QVariant* argument)
    : PayablePickForm(context, InvoicePickList::Selector) {
    setObjectName("frm_pa3b");
    // An absent argument, or one that is not a string, gives an empty mode, and
    // invoiceSelectorCaption supplies the default wording.
    const std::string mode = argument && argument->typeId() == QMetaType::QString
                                 ? argument->toString().toStdString()
                                 : std::string();
    setWindowTitle(QString::fromStdString(invoiceSelectorCaption(mode)));
    cmdPick = new ccommandbutton("Select", this);
    cmdPick->setObjectName("cmdPick");
    cmdPick->setAutoDefault(false);
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->addWidget(cmdPick);
    setRetVal(QString::fromStdString(invoiceSelectorResult(nullptr)));
    connect(cmdPick, &QPushButton::clicked, this, &frm_pa3b::pick);
}

void frm_pa3b::pick() {
    const std::optional<InvoicePickRow> row = currentRow();
    setRetVal(QString::fromStdString(invoiceSelectorResult(row ? &*row : nullptr)));
    detachList();
    release();
}

}  // namespace torq::payables::ui
