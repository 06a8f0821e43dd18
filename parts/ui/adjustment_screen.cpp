// The inventory adjustment screen.
#include "parts/ui/adjustment_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "parts/parts_tables.h"
#include "parts/ui/screen_controls.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::parts::ui {

using namespace framework::ui;

namespace {

const char* const kBlankWarehouse = "     ";
const char* const kWarehouseItems[] = {kBlankWarehouse, "Main", "ALT-1", "ALT-2", "ALT-3"};

ccombobox* warehouseList(QWidget* parent, const char* name) {
    auto* list = new ccombobox(parent);
    list->setObjectName(name);
    QList<QStringList> rows;
    for (const char* item : kWarehouseItems) rows << QStringList{item};
    list->setRows(rows);
    return list;
}

QString listText(const ccombobox* list) {
    return list->currentText().trimmed();
}

size_t slotOf(Warehouse w) {
    return static_cast<size_t>(w);
}

}  // namespace

AdjustmentScreen::AdjustmentScreen(const FormContext& context)
    : StockBatchScreen(context, {.title = "Inventory Adjustment Entry",
                                 .name = "part59",
                                 .aliasPrefix = "part59",
                                 .journalForm = "misc/part59b",
                                 .typeFixed = true}) {
    auto* layout = new QVBoxLayout(this);
    const auto [master, m] = makeMasterBox({{"ADJ"}});
    const auto [detail, d] = makeDetailBox(layout, master, m);
    txtQuantity = box(detail, "txtQuantity", 7);
    txtQuantity->setValidator(
        new QRegularExpressionValidator(QRegularExpression("\\d{0,7}"), txtQuantity));
    txtUnit = box(detail, "txtUnit", 3, true);
    txtCost = box(detail, "txtCost", 10);
    txtCost->setToolTip("999999.999");
    addCaptioned(d, 2, {{"Quantity", txtQuantity}, {"U/M", txtUnit}, {"Cost", txtCost}});
    endDetailBox(layout, detail, d, 0, 2);

    auto* warehouses = new QGridLayout;
    cmbWH = warehouseList(this, "cmbWH");
    cmbWH1 = warehouseList(this, "cmbWH1");
    cmbWH2 = warehouseList(this, "cmbWH2");
    warehouses->addWidget(new clabel(" WHAREHOUSE ", this), 0, 0);
    warehouses->addWidget(cmbWH, 1, 0);
    auto* transfer = new QGroupBox("TRANSFER", this);
    auto* t = new QGridLayout(transfer);
    t->addWidget(new clabel(" WHAREHOUSE ", transfer), 0, 1);
    t->addWidget(new clabel("FROM:", transfer), 1, 0);
    t->addWidget(cmbWH1, 1, 1);
    t->addWidget(new clabel(" WHAREHOUSE ", transfer), 2, 1);
    t->addWidget(new clabel("TO:", transfer), 3, 0);
    t->addWidget(cmbWH2, 3, 1);
    warehouses->addWidget(transfer, 0, 1, 2, 1);
    layout->addLayout(warehouses);

    addLineButtons(layout, "cmdSaveEntry", "cmdUndoEntry", "Print Journal of Inventory Adjustments",
                   {"Part Number", "Description", "On Hand", "Adjusted", "U/M", "Cost"});
    for (ccombobox* list : {cmbWH, cmbWH1, cmbWH2})
        connect(list, &QComboBox::activated, this, [this, list] { warehouseChosen(list); });
}

bool AdjustmentScreen::Init() {
    if (!startBatchScreen()) return false;
    cmbWH->setValue("Main");
    cmbWH1->setCurrentIndex(0);
    cmbWH2->setCurrentIndex(0);
    return true;
}

bool AdjustmentScreen::isTransfer() const {
    return !listText(cmbWH1).isEmpty() && !listText(cmbWH2).isEmpty();
}

Warehouse AdjustmentScreen::countedWarehouse() const {
    return warehouseOf(toStd(listText(cmbWH))).value_or(Warehouse::Main);
}

void AdjustmentScreen::warehouseChosen(ccombobox* list) {
    const bool blank = listText(list).isEmpty();
    if (!blank) {
        if (list == cmbWH) {
            cmbWH1->setCurrentIndex(0);
            cmbWH2->setCurrentIndex(0);
        } else {
            cmbWH->setCurrentIndex(0);
        }
    } else if (listText(cmbWH1).isEmpty() && listText(cmbWH2).isEmpty()) {
        cmbWH->setValue("Main");
    }
}

void AdjustmentScreen::batchAccepted() {
    // The header is kept as accepted.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, txtReference, txtDescription})
        w->setEnabled(false);
}

void AdjustmentScreen::partEntered(const db::Cursor& part) {
    for (Warehouse w : {Warehouse::Main, Warehouse::Alt1, Warehouse::Alt2, Warehouse::Alt3})
        onHand_[slotOf(w)] = part.decimal(onHandField(w)).scaled(0);
    txtQuantity->setText(QString::number(isTransfer() ? 0 : onHand_[slotOf(countedWarehouse())]));
}

void AdjustmentScreen::quantityEntered() {
    if (!badpart) return;
    messages().beep();
    txtPartNumber->setFocus();
}

void AdjustmentScreen::priceQuantity(long long) {
    txtCost->setText(toQt(averageLayerCost(seen_->layers).toString(3)));
}

bool AdjustmentScreen::saveLine() {
    if (!cmdSaveLine->isEnabled()) return false;
    if (badpart || !seen_) {
        txtPartNumber->setFocus();
        return false;
    }
    const bool transfer = isTransfer();
    Adjustment a;
    a.quantity = quantity();
    a.cost = lineCost();
    if (transfer) {
        a.warehouse = toStd(listText(cmbWH1));
        a.toWarehouse = toStd(listText(cmbWH2));
    } else {
        a.warehouse = toStd(listText(cmbWH));
        a.onHandSeen = onHand_[slotOf(countedWarehouse())];
    }
    stampLine(a);
    if (!bookLine([&] { adjust_parts(*session(), company_, seen_->number, a); })) return false;
    return logBooked(transfer ? QString() : tenWide(QString::number(a.onHandSeen)),
                     tenWide(QString::number(a.quantity)), a.cost);
}

void registerAdjustmentForm(FormRegistry& forms) {
    forms.add("misc/part59",
              [](const FormContext& c, QVariant*) { return new AdjustmentScreen(c); });
}

}  // namespace torq::parts::ui
