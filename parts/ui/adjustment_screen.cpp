// The inventory adjustment screen.
#include "parts/ui/adjustment_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "parts/parts_tables.h"
#include "parts/ui/screen_controls.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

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

QString tenWide(const QString& text) {
    return text.rightJustified(10);
}

QString listText(const ccombobox* list) {
    return list->currentText().trimmed();
}

size_t slotOf(Warehouse w) {
    return static_cast<size_t>(w);
}

}  // namespace

AdjustmentScreen::AdjustmentScreen(const FormContext& context)
    : StockBatchScreen(context, "Inventory Adjustment Entry", "part59", "part59") {
    auto* layout = new QVBoxLayout(this);
    const auto [master, m] = makeMasterBox({{"ADJ"}});
    cmdNewBatch = button(master, "Create NEW Batch", "cmdNewBatch");
    cmdAccept = button(master, "Accept BATCH and ENTER PARTS", "cmdAccept");
    cmdCancelBatch = button(master, "CANCEL", "cmdCancelBatch");
    m->addWidget(cmdNewBatch, 0, 2);
    const auto [detail, d] = makeDetailBox(layout, master, m);
    txtQuantity = box(detail, "txtQuantity", 7);
    txtQuantity->setValidator(
        new QRegularExpressionValidator(QRegularExpression("\\d{0,7}"), txtQuantity));
    txtUnit = box(detail, "txtUnit", 3, true);
    txtCost = box(detail, "txtCost", 10);
    txtCost->setToolTip("999999.999");
    d->addWidget(new clabel("Quantity", detail), 2, 0);
    d->addWidget(txtQuantity, 2, 1);
    d->addWidget(new clabel("U/M", detail), 3, 0);
    d->addWidget(txtUnit, 3, 1);
    d->addWidget(new clabel("Cost", detail), 4, 0);
    d->addWidget(txtCost, 4, 1);
    cmdPartSearch = button(detail, "PART NUMBER SEARCH", "cmdPartSearch");
    d->addWidget(cmdPartSearch, 0, 2);
    layout->addWidget(detail);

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

    auto* buttons = new QHBoxLayout;
    cmdAddEntry = button(this, "Add Entry", "cmdAddEntry");
    cmdSaveEntry = button(this, "SAVE PART NUMBER and QUANTITY", "cmdSaveEntry");
    cmdUndoEntry = button(this, "CANCEL", "cmdUndoEntry");
    cmdPrint = button(this, "Print Journal of Inventory Adjustments", "cmdPrint");
    cmdExit = button(this, "Exit", "cmdExit");
    for (ccommandbutton* b : {cmdAddEntry, cmdSaveEntry, cmdUndoEntry, cmdPrint, cmdExit})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    addLog(layout, {"Part Number", "Description", "On Hand", "Adjusted", "U/M", "Cost"});

    connect(cmdNewBatch, &QPushButton::clicked, this, [this] { newBatch(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { acceptBatch(); });
    connect(cmdCancelBatch, &QPushButton::clicked, this, [this] { cancelBatch(); });
    connect(cmdAddEntry, &QPushButton::clicked, this, [this] { addEntry(); });
    connect(cmdSaveEntry, &QPushButton::clicked, this, [this] { saveEntry(); });
    connect(cmdUndoEntry, &QPushButton::clicked, this, [this] { undoEntry(); });
    connect(cmdPartSearch, &QPushButton::clicked, this, [this] { partSearch(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (mayDropEdits()) release();
    });
    connect(txtPartNumber, &QLineEdit::editingFinished, this, [this] { partNumberLeft(); });
    connect(txtQuantity, &QLineEdit::editingFinished, this, [this] { calculatecost(); });
    for (ccombobox* list : {cmbWH, cmbWH1, cmbWH2})
        connect(list, &QComboBox::activated, this, [this, list] { warehouseChosen(list); });
    txtQuantity->installEventFilter(this);
}

bool AdjustmentScreen::Init() {
    if (!startBatchScreen()) return false;
    cmbWH->setValue("Main");
    cmbWH1->setCurrentIndex(0);
    cmbWH2->setCurrentIndex(0);
    cmbType->setCurrentIndex(0);
    cmbType->setEnabled(false);  // always "ADJ"
    // Idle: the new-batch button, print, Exit and the warehouse lists.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, txtReference, txtDescription,
                                                      cmdAccept, cmdCancelBatch, cmdAddEntry})
        w->setEnabled(false);
    setLineEnabled(false);
    lstLog->setRowCount(0);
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

void AdjustmentScreen::setLineEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtPartNumber, txtQuantity, txtCost,
                                                      cmdPartSearch, cmdSaveEntry, cmdUndoEntry})
        w->setEnabled(on);
}

void AdjustmentScreen::clearLine() {
    for (ctextbox* b : {txtPartNumber, txtPartDescription, txtUnit}) b->clear();
    txtQuantity->setText("0");
    txtCost->setText("0.000");
    snapshot_.reset();
    badpart = false;    // An empty line holds nothing to lose.
    stopWatchingEdits();
}

void AdjustmentScreen::newBatch() {
    resetBatchHeader();
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, txtReference, txtDescription,
                                                      cmdAccept, cmdCancelBatch})
        w->setEnabled(true);
    cmdNewBatch->setEnabled(false);
    cmdAddEntry->setEnabled(false);
    clearLine();
    setLineEnabled(false);
    lstLog->setRowCount(0);
    txtDate->setFocus();
}

void AdjustmentScreen::cancelBatch() {
    batch_ = 0;
    for (ctextbox* b : {txtBatch, txtDate, txtReference, txtDescription}) b->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, txtReference, txtDescription,
                                                      cmdAccept, cmdCancelBatch, cmdAddEntry})
        w->setEnabled(false);
    cmdNewBatch->setEnabled(true);
}

bool AdjustmentScreen::acceptBatch() {
    if (!headerComplete(!cmbType->currentText().trimmed().isEmpty())) return false;
    takeBatchNumber();
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, txtReference, txtDescription,
                                                      cmdAccept, cmdCancelBatch})
        w->setEnabled(false);
    cmdNewBatch->setEnabled(true);
    cmdAddEntry->setEnabled(true);
    cmdAddEntry->setFocus();
    return true;
}

bool AdjustmentScreen::validatePart(const QString& number) {
    PartRead read(*this, number);
    if (!read.found()) {
        snapshot_.reset();
        return false;
    }
    const db::Cursor& part = *read;
    CountSnapshot s;
    readPart(part, s.number, s.description, s.unit, s.layers);
    for (Warehouse w : {Warehouse::Main, Warehouse::Alt1, Warehouse::Alt2, Warehouse::Alt3})
        s.onHand[slotOf(w)] = part.decimal(onHandField(w)).scaled(0);
    txtPartDescription->setText(toQt(s.description));
    txtUnit->setText(toQt(s.unit));
    txtQuantity->setText(QString::number(isTransfer() ? 0 : s.onHand[slotOf(countedWarehouse())]));
    snapshot_ = s;
    badpart = false;
    return true;
}

void AdjustmentScreen::partNumberLeft() {
    if (!txtPartNumber->isEnabled()) return;
    validatePart(txtPartNumber->text());
}

void AdjustmentScreen::quantityEntered() {
    if (!badpart) return;
    messages().beep();
    txtPartNumber->setFocus();
}

Decimal AdjustmentScreen::cost() const {
    try {
        const std::string t(utf8::trim(toStd(txtCost->text())));
        return (t.empty() ? Decimal() : Decimal::parse(t)).rounded(3);
    } catch (const std::exception&) {
        return Decimal::fromScaled(0, 3);
    }
}

void AdjustmentScreen::calculatecost() {
    if (!txtQuantity->isEnabled()) return;
    txtQuantity->setText(QString::number(quantity()));
    if (!snapshot_) return;
    txtCost->setText(toQt(averageLayerCost(snapshot_->layers).toString(3)));
}

bool AdjustmentScreen::saveEntry() {
    if (!cmdSaveEntry->isEnabled()) return false;
    if (badpart || !snapshot_) {
        txtPartNumber->setFocus();
        return false;
    }
    const bool transfer = isTransfer();
    Adjustment a;
    a.quantity = quantity();
    a.cost = cost();
    if (transfer) {
        a.warehouse = toStd(listText(cmbWH1));
        a.toWarehouse = toStd(listText(cmbWH2));
    } else {
        a.warehouse = toStd(listText(cmbWH));
        a.onHandSeen = snapshot_->onHand[slotOf(countedWarehouse())];
    }
    a.date = readDateEntry(txtDate->text(), session()->settings().dateFormat).date.value_or(Date());
    a.description = toStd(txtDescription->text());
    a.reference = toStd(txtReference->text());
    a.batch = batch_;
    a.user = toStd(app()->globals().gcid);
    if (!bookLine([&] { adjust_parts(*session(), company_, snapshot_->number, a); })) return false;
    const QString cells[6] = {toQt(snapshot_->number),
                              toQt(snapshot_->description),
                              transfer ? QString() : tenWide(QString::number(a.onHandSeen)),
                              tenWide(QString::number(a.quantity)),
                              toQt(snapshot_->unit),
                              tenWide(toQt(a.cost.toString(3)))};
    addLogRow(cells);
    undoEntry();
    cmdAddEntry->setFocus();
    return true;
}

void AdjustmentScreen::undoEntry() {
    clearLine();
    setLineEnabled(false);
    cmdAddEntry->setEnabled(batch_ != 0);
}

void AdjustmentScreen::partSearch() {
    pickPart();
}

void AdjustmentScreen::print() {
    QVariant argument(txtBatch->text().trimmed());
    stepAside([&] { DoForm(context(), "misc/part59b", argument); });
}

bool AdjustmentScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == txtQuantity) quantityEntered();
    return cbaseform::eventFilter(watched, event);
}

void registerAdjustmentForm(FormRegistry& forms) {
    forms.add("misc/part59",
              [](const FormContext& c, QVariant*) { return new AdjustmentScreen(c); });
}

}  // namespace torq::parts::ui
