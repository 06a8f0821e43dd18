// The "Invoice Numbers" form.
#include "shell/ui/invnum.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/error_handler.h"
#include "framework/ui/ccontrls.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/invoice_numbers.h"

namespace torq::shell::ui {

namespace {

using framework::ui::clabel;
using framework::ui::ctextbox;

// One group: its caption, the field's label, the field and the note below.
QGroupBox* group(QWidget* parent, const char* caption, const char* label, ctextbox* box,
                 const char* note) {
    auto* frame = new QGroupBox(caption, parent);
    auto* layout = new QGridLayout(frame);
    layout->addWidget(new clabel(label, frame), 0, 0);
    box->setParent(frame);
    layout->addWidget(box, 0, 1);
    layout->addWidget(new clabel(note, frame), 1, 0, 1, 2);
    return frame;
}

}  // namespace

frm_InvoiceNumbers::frm_InvoiceNumbers(const framework::ui::FormContext& context, QVariant*)
    : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Invoice Numbers");
    if (context.app) company_ = context.app->globals().gcdealercode;
    ro_ = numberBox(this, "txtROnumber", kRepairOrderCounter);
    po_ = numberBox(this, "txtPOnumber", kPurchaseOrderCounter);
    exit_ = new framework::ui::ccommandbutton("Exit", this);
    exit_->setObjectName("cmdExit");
    connect(exit_, &QPushButton::clicked, this, &frm_InvoiceNumbers::exitForm);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group(this, "Repair Order Number", "Starting Invoice Number", ro_,
                            "(Counter Sales & Parts Invoice Entry)"));
    layout->addWidget(group(this, "Purchase Order Number", "Starting Purchase Order Number", po_,
                            "(Parts & Purchase Order Entry)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exit_);
    layout->addLayout(buttons);
}

ctextbox* frm_InvoiceNumbers::numberBox(QWidget* parent, const char* name, std::string_view code) {
    auto* box = new ctextbox(parent);
    box->setObjectName(name);
    box->setValueType(Type::Numeric, 7, 0);
    box->setInputMaskText("9999999");
    // A number below the next one is replaced by the next one, read again
    // because another user may have drawn meanwhile; nothing is refused.
    box->valid = [this, code](ctextbox& b) {
        // A box that loses the focus as the form closes has nothing to check.
        db::Session* data = isReleased() ? nullptr : session();
        if (!data) return true;
        const long long next = checkedStartingNumber(*data, toStd(company_), code, typed(b));
        if (next != typed(b)) b.setValue(Value::numeric(Decimal::fromInt(next)));
        return true;
    };
    return box;
}

long long frm_InvoiceNumbers::typed(const ctextbox& box) const {
    const std::optional<Value> value = box.value();
    return value && value->isNumber() ? value->asDecimal().truncated().scaled(0) : 0;
}

bool frm_InvoiceNumbers::Init() {
    if (!cbaseform::Init() || !session()) return false;
    // Read once as the form opens; the table is not held open.
    for (auto [box, code] : {std::pair{ro_, kRepairOrderCounter}, {po_, kPurchaseOrderCounter}}) {
        const long long next = openStartingNumber(*session(), toStd(company_), code);
        box->setValue(Value::numeric(Decimal::fromInt(next)));
    }
    ro_->setFocus();
    return true;
}

void frm_InvoiceNumbers::exitForm() {
    const long long ro = typed(*ro_);
    const long long po = typed(*po_);
    const bool stored = framework::retryOnError(
        [&] {
            storeStartingNumber(*session(), toStd(company_), kRepairOrderCounter, ro);
            storeStartingNumber(*session(), toStd(company_), kPurchaseOrderCounter, po);
        },
        session());
    if (stored) release();
}

}  // namespace torq::shell::ui
