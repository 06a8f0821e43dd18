// The payable invoice entry's purchase-order list and parts import: a new
// invoice's header taken from a purchase order priced in PART56x, or from
// a supplier's invoice lines imported through OE_FRM5x.
#include "payables/ui/pa3_frm_orders.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "payables/purchase_order_choice.h"
#include "payables/ui/oe_frm5x.h"
#include "payables/ui/pa3_frm.h"
#include "payables/ui/part56x.h"
#include "platform/value/qt_text.h"

namespace torq::payables::ui {

using namespace framework::ui;

namespace {

constexpr int kOrderOption = 174;

// Used for percentages as well as amounts: a rate of 12.346 is shown as 12.35.
Value money(const Decimal& d) {
    return Value::numeric(d.rounded(2));
}

}  // namespace

// Takes grid rows 2 to 4: the list in columns 2 and 3, its caption in column 4, and the import
// button under the caption. Other header controls must stay out of these cells.
void frmPA_Inquiry::buildPurchaseOrders(QWidget* header, QGridLayout* grid) {
    // Beside the description and the amount, where the header has room:
    // the list in its box, its captions and the import button to its right.
    auto* box = new QGroupBox(" Purchase Orders ", header);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 4);
    lstPurchaseNo = new clistbox(box);
    lstPurchaseNo->setObjectName("lstPurchaseNo");
    lstPurchaseNo->setColumnCount(2);
    lstPurchaseNo->setHeaderHidden(true);
    lstPurchaseNo->setRootIsDecorated(false);
    lstPurchaseNo->header()->setStretchLastSection(false);
    lstPurchaseNo->setColumnWidth(0, 150);
    lstPurchaseNo->setColumnWidth(1, 30);
    lstPurchaseNo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed at the two columns, 180 together, plus both frame edges and the vertical scroll bar,
    // so the record number stays visible when the bar appears; there is no horizontal bar to reach
    // it.
    lstPurchaseNo->setFixedWidth(150 + 30 + 2 * lstPurchaseNo->frameWidth() +
                                 lstPurchaseNo->verticalScrollBar()->sizeHint().width());
    lstPurchaseNo->setVisibleRows(3);
    keepOutOfTabOrder(lstPurchaseNo, Qt::ClickFocus);
    layout->addWidget(lstPurchaseNo);
    grid->addWidget(box, 2, 2, 2, 2);
    // One caption in two lines, beside the list it names.
    auto* listCaption = new QVBoxLayout;
    listCaption->setSpacing(0);
    listCaption->addStretch();
    listCaption->addWidget(new clabel("LIST OF UNPRICED", header));
    listCaption->addWidget(new clabel("PACKING SLIPS", header));
    listCaption->addStretch();
    grid->addLayout(listCaption, 2, 4, 2, 1);
    cmdPartImport = new ccommandbutton("...", header);
    cmdPartImport->setObjectName("cmdPartImport");
    cmdPartImport->setToolTip("Import the subtotal and reference of a parts document");
    cmdPartImport->setAccessibleName("Import parts");
    // In a dialog, Qt may let Enter press an auto-default button; without this, Enter in a header
    // box could open the import.
    cmdPartImport->setAutoDefault(false);
    keepOutOfTabOrder(cmdPartImport, Qt::ClickFocus);
    auto* import = new QHBoxLayout;
    auto* importCaption = new QVBoxLayout;
    importCaption->setSpacing(0);
    importCaption->addWidget(new clabel("IMPORT", header));
    importCaption->addWidget(new clabel("PARTS", header));
    import->addLayout(importCaption);
    import->addWidget(cmdPartImport);
    grid->addLayout(import, 4, 4);
    connect(lstPurchaseNo, &QTreeWidget::itemDoubleClicked, this,
            [this] { lstPurchaseNo_dblclick(); });
    connect(cmdPartImport, &QPushButton::clicked, this, [this] { cmdPartImport_click(); });
}

// The list, the taken order and its pricing result go together; a leftover nrecno would tie the
// next invoice to an order it did not take.
void frmPA_Inquiry::clearPurchaseOrders() {
    lstPurchaseNo->setRows({});
    nrecno = 0;
    sresults.clear();
}

void frmPA_Inquiry::fillPurchaseOrders() {
    QList<QStringList> rows;
    // Without an application object the option counts as off.
    const bool option = app() && app()->globals().companyHas(kOrderOption);
    // The second cell carries the record number, which lstPurchaseNo_dblclick() reads back to find
    // the order. A supplier without orders empties the list.
    for (const ListedOrder& o :
         purchase_order_list(*session(), company_, toStd(suppliercode_), option))
        rows << QStringList{toQt(o.label), QString::number(o.recno)};
    lstPurchaseNo->setRows(rows);
}

// Reads the order header twice: first without pricing, for the reference, then with the result of
// PART56x, for amounts and rates. If either read finds nothing, the method stops there and later
// boxes keep their values.
void frmPA_Inquiry::lstPurchaseNo_dblclick() {
    if (!lstPurchaseNo->currentItem() || lstPurchaseNo->selectedItems().isEmpty()) return;
    // getcolumnvalue() counts columns from 1, so 2 is the record number, Qt's column 1. Text that
    // is not a number becomes 0.
    const long long recno = lstPurchaseNo->getcolumnvalue(2).trimmed().toLongLong();
    const std::optional<OrderHeader> order =
        purchase_order_header(*session(), company_, recno, "", usa_);
    if (!order) return;
    nrecno = recno;
    loading_ = true;
    txtReference->setValue(Value::character(order->reference));
    loading_ = false;
    QVariant result;
    stepAside([&] {
        QVariant argument = QVariant::fromValue(qlonglong(recno));
        result = DoForm(context(), "PART56x", argument);
    });
    // A result that is not text counts as no pricing, and the second read then runs with an empty
    // string.
    sresults = result.typeId() == QMetaType::QString ? result.toString() : QString();
    const std::optional<OrderHeader> h =
        purchase_order_header(*session(), company_, recno, toStd(sresults), usa_);
    if (!h) return;
    loading_ = true;
    txtPA304->setValue(money(h->amount));
    txtPA305->setValue(money(h->discount));
    txtPer1->setValue(money(h->discountPercent));
    txtPA306->setValue(money(h->freight));
    txtPer2->setValue(money(h->rate));
    txtPer3->setValue(money(h->pstRate));
    txtPer2itc->setValue(money(h->itcRate));
    loading_ = false;
    // Must come before recalc_amounts(), which works with the overrides. The flag is only ever
    // raised here: an order without a discount override leaves an earlier one standing.
    if (h->discountOverride) overrides_.discount = true;
    // Only the tax rates were filled in, not the tax amounts, so one recalculation follows once
    // all inputs are in place.
    recalc_amounts();
}

// Needs a control number and all five amount boxes enabled. A single disabled one, such as
// freight, ends the click before the form opens.
void frmPA_Inquiry::cmdPartImport_click() {
    const std::optional<Value> control = txtPA302->value();
    if (!control || toQt(control->asString()).trimmed().isEmpty()) return;
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtPA304, txtPA305, txtPA306, txtPA307, txtPA308})
        if (!w->isEnabled()) return;
    QVariant result;
    stepAside([&] {
        QVariant arguments(QVariantList{QString("PARTS_IMPORT"), QString(""), 0, 0.0, 0.0, 0.0});
        result = DoForm(context(), "OE_FRM5x", arguments);
    });
    const std::optional<ImportedHeader> h = imported_header(
        result.typeId() == QMetaType::QString ? toStd(result.toString()) : std::string());
    // Nothing usable came back, so the header stays as it was.
    if (!h) return;
    loading_ = true;
    txtReference->setValue(Value::character(h->reference));
    txtPA304->setValue(money(h->subtotal));
    // Discount amount and percentage are both reset, so a discount entered earlier is not carried
    // over to the imported subtotal.
    txtPA305->setValue(money(Decimal()));
    txtPer1->setValue(money(Decimal()));
    loading_ = false;
    recalc_amounts();
}

// Registers the two forms this screen opens by name, so it has to run before either is requested
// through DoForm().
void registerPurchaseOrderForms(FormRegistry& forms) {
    registerPricingForm(forms);
    registerPartsImportForm(forms);
}

}  // namespace torq::payables::ui
