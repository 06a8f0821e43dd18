// The invoice selector.
#include "receivables/ui/ar3b_frm.h"

#include <QBoxLayout>

#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"

namespace torq::receivables::ui {

using namespace framework::ui;

// Turns the shared pick list into a chooser of one row: the caller's mode string decides the
// caption, and Select stores the current row's result as a string before the form is released.
frm_ar3b::frm_ar3b(const FormContext& context, QVariant* argument)
    : InvoicePickForm(context, PickList::Selector) {
    // A null argument or one that holds no QString gives an empty mode.
    const std::string mode = argument && argument->typeId() == QMetaType::QString
                                 ? argument->toString().toStdString()
                                 : std::string();
    setWindowTitle(QString::fromStdString(selectorCaption(mode)));
    cmdPick = new ccommandbutton("Select", this);
    cmdPick->setObjectName("cmdPick");
    cmdPick->setAutoDefault(false);
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->addWidget(cmdPick);
    setRetVal(QString::fromStdString(selectorResult(nullptr)));
    connect(cmdPick, &QPushButton::clicked, this, &frm_ar3b::pick);
}

void frm_ar3b::pick() {
    const std::optional<PickRow> row = currentRow();
    // Without a current row the null pointer yields the same result the constructor preset.
    setRetVal(QString::fromStdString(selectorResult(row ? &*row : nullptr)));
    detachList();
    release();
}

}  // namespace torq::receivables::ui
