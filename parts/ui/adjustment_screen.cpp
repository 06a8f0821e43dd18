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

AdjustmentScreen::AdjustmentScreen(const FormContext& context) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Inventory Adjustment Entry");
    setObjectName("part59");
    lAutoCenter = true;
    lSavePosition = false;

    auto* layout = new QVBoxLayout(this);
    auto* master = new QGroupBox(" Data Entry Box - Master ", this);
    auto* m = new QGridLayout(master);
    txtBatch = box(master, "txtBatch", 6, true);
    txtDate = box(master, "txtDate", 10);
    cmbType = new ccombobox(master);
    cmbType->setObjectName("cmbType");
    cmbType->setRows({{"ADJ"}});
    txtReference = box(master, "txtReference", 7);
    txtDescription = box(master, "txtDescription", 45);
    m->addWidget(new clabel("Batch", master), 0, 0);
    m->addWidget(txtBatch, 0, 1);
    m->addWidget(new clabel("Date", master), 1, 0);
    m->addWidget(txtDate, 1, 1);
    m->addWidget(new clabel("Type", master), 2, 0);
    m->addWidget(cmbType, 2, 1);
    m->addWidget(new clabel("Reference", master), 3, 0);
    m->addWidget(txtReference, 3, 1);
    m->addWidget(new clabel("Description", master), 4, 0);
    m->addWidget(txtDescription, 4, 1, 1, 3);
    cmdNewBatch = button(master, "Create NEW Batch", "cmdNewBatch");
    cmdAccept = button(master, "Accept BATCH and ENTER PARTS", "cmdAccept");
    cmdCancelBatch = button(master, "CANCEL", "cmdCancelBatch");
    m->addWidget(cmdNewBatch, 0, 2);
    m->addWidget(cmdAccept, 1, 2);
    m->addWidget(cmdCancelBatch, 1, 3);
    layout->addWidget(master);

    auto* detail = new QGroupBox(" Data Entry Box - Detail ", this);
    auto* d = new QGridLayout(detail);
    txtPartNumber = box(detail, "txtPartNumber", kPartNumberWidth);
    txtPartDescription = box(detail, "txtPartDescription", 0, true);
    txtQuantity = box(detail, "txtQuantity", 7);
    txtQuantity->setValidator(
        new QRegularExpressionValidator(QRegularExpression("\\d{0,7}"), txtQuantity));
    txtUnit = box(detail, "txtUnit", 3, true);
    txtCost = box(detail, "txtCost", 10);
    txtCost->setToolTip("999999.999");
    d->addWidget(new clabel("Part Number", detail), 0, 0);
    d->addWidget(txtPartNumber, 0, 1);
    d->addWidget(new clabel("Description", detail), 1, 0);
    d->addWidget(txtPartDescription, 1, 1, 1, 3);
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

    auto* logBox = new QGroupBox(" Transaction Log ", this);
    auto* l = new QVBoxLayout(logBox);
    lstLog = new QTableWidget(0, 6, logBox);
    lstLog->setObjectName("lstLog");
    lstLog->setHorizontalHeaderLabels(
        {"Part Number", "Description", "On Hand", "Adjusted", "U/M", "Cost"});
    lstLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstLog->verticalHeader()->hide();
    keepOutOfTabOrder(lstLog);
    l->addWidget(lstLog);
    layout->addWidget(logBox);

    connect(cmdNewBatch, &QPushButton::clicked, this, [this] { newBatch(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { acceptBatch(); });
    connect(cmdCancelBatch, &QPushButton::clicked, this, [this] { cancelBatch(); });
    connect(cmdAddEntry, &QPushButton::clicked, this, [this] { addEntry(); });
    connect(cmdSaveEntry, &QPushButton::clicked, this, [this] { saveEntry(); });
    connect(cmdUndoEntry, &QPushButton::clicked, this, [this] { undoEntry(); });
    connect(cmdPartSearch, &QPushButton::clicked, this, [this] { partSearch(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
    connect(txtPartNumber, &QLineEdit::editingFinished, this, [this] { partNumberLeft(); });
    connect(txtQuantity, &QLineEdit::editingFinished, this, [this] { calculatecost(); });
    for (ccombobox* list : {cmbWH, cmbWH1, cmbWH2})
        connect(list, &QComboBox::activated, this, [this, list] { warehouseChosen(list); });
    txtQuantity->installEventFilter(this);
}

bool AdjustmentScreen::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    company_ = toStd(application->globals().gcdealercode);
    session()->setDeleted(true);
    cmbWH->setValue("Main");
    cmbWH1->setCurrentIndex(0);
    cmbWH2->setCurrentIndex(0);
    cmbType->setCurrentIndex(0);
    cmbType->setEnabled(false);  // always "ADJ"
    // Idle: the new-batch button, print, Exit and the warehouse lists.
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, txtReference, txtDescription,
                                                      cmdAccept, cmdCancelBatch, cmdAddEntry})
        w->setEnabled(false);
    setEntryEnabled(false);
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

void AdjustmentScreen::setEntryEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtPartNumber, txtQuantity, txtCost,
                                                      cmdPartSearch, cmdSaveEntry, cmdUndoEntry})
        w->setEnabled(on);
}

void AdjustmentScreen::clearEntry() {
    for (ctextbox* b : {txtPartNumber, txtPartDescription, txtUnit}) b->clear();
    txtQuantity->setText("0");
    txtCost->setText("0.000");
    snapshot_.reset();
    badpart = false;
}

void AdjustmentScreen::newBatch() {
    batch_ = 0;
    txtBatch->clear();
    txtDate->setText(dateEntryText(Date::today(), session()->settings().dateFormat, true));
    cmbType->setCurrentIndex(0);
    txtReference->clear();
    txtDescription->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, txtReference, txtDescription,
                                                      cmdAccept, cmdCancelBatch})
        w->setEnabled(true);
    cmdNewBatch->setEnabled(false);
    cmdAddEntry->setEnabled(false);
    clearEntry();
    setEntryEnabled(false);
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
    if (cmbType->currentText().trimmed().isEmpty()) {
        messages().messageBox("Transaction Type must be filled out before proceeding",
                              framework::mb::kExclamation, "Warning");
        cmbType->setFocus();
        return false;
    }
    if (txtDescription->text().trimmed().isEmpty()) {
        messages().messageBox("Description must be filled out before proceeding",
                              framework::mb::kExclamation, "Warning");
        txtDescription->setFocus();
        return false;
    }
    batch_ = get_partbatch_number(*session(), company_);
    txtBatch->setText(QString::number(batch_).rightJustified(6));
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, txtReference, txtDescription,
                                                      cmdAccept, cmdCancelBatch})
        w->setEnabled(false);
    cmdNewBatch->setEnabled(true);
    cmdAddEntry->setEnabled(true);
    cmdAddEntry->setFocus();
    return true;
}

void AdjustmentScreen::addEntry() {
    clearEntry();
    setEntryEnabled(true);
    cmdAddEntry->setEnabled(false);
    txtPartNumber->setFocus();
}

bool AdjustmentScreen::validatePart(const QString& number) {
    db::Session& data = *session();
    db::Session::SettingsGuard settings(data);
    data.setExact(true);
    data.setDeleted(true);
    db::Cursor& part = data.use("pt001", "part59_part");
    part.setOrder("PT001A");
    const bool found = part.seek(utf8::padRight(company_, kCompanyWidth) +
                                 utf8::padRight(utf8::trimRight(toStd(number)), kPartNumberWidth));
    if (!found) {
        data.close("part59_part");
        txtPartDescription->clear();
        txtUnit->clear();
        snapshot_.reset();
        badpart = true;
        return false;
    }
    CountSnapshot s;
    s.number = part.text("pt101");
    s.description = part.text("pt102");
    s.unit = part.text("pt103");
    s.layers = readLayers(part);
    for (Warehouse w : {Warehouse::Main, Warehouse::Alt1, Warehouse::Alt2, Warehouse::Alt3})
        s.onHand[slotOf(w)] = part.decimal(onHandField(w)).scaled(0);
    data.close("part59_part");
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

long long AdjustmentScreen::quantity() const {
    bool ok = false;
    const long long q = txtQuantity->text().trimmed().toLongLong(&ok);
    return ok ? q : 0;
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
    try {
        adjust_parts(*session(), company_, snapshot_->number, a);
    } catch (const StockError& e) {
        if (e.refusal() == StockRefusal::UnknownPart) {
            badpart = true;
            txtPartNumber->setFocus();
        } else {
            txtQuantity->setFocus();
        }
        return false;
    }
    const int r = lstLog->rowCount();
    lstLog->insertRow(r);
    const QString cells[6] = {toQt(snapshot_->number),
                              toQt(snapshot_->description),
                              transfer ? QString() : tenWide(QString::number(a.onHandSeen)),
                              tenWide(QString::number(a.quantity)),
                              toQt(snapshot_->unit),
                              tenWide(toQt(a.cost.toString(3)))};
    for (int c = 0; c < 6; ++c) lstLog->setItem(r, c, new QTableWidgetItem(cells[c]));
    undoEntry();
    cmdAddEntry->setFocus();
    return true;
}

void AdjustmentScreen::undoEntry() {
    clearEntry();
    setEntryEnabled(false);
    cmdAddEntry->setEnabled(batch_ != 0);
}

void AdjustmentScreen::partSearch() {
    QVariant argument(QString("PARTS_FIND"));
    QVariant chosen;
    stepAside([&] { chosen = DoForm(context(), "misc/partsrch", argument); });
    const QString result = chosen.typeId() == QMetaType::QString ? chosen.toString() : QString();
    if (result.isEmpty() || result == "EXIT") return;
    bool ok = false;
    const long long recno = result.mid(1, 10).trimmed().toLongLong(&ok);
    if (!ok || recno < 1) return;
    db::Session& data = *session();
    db::Cursor& part = data.use("pt001", "part59_pick");
    QString number;
    if (recno <= part.recordCount()) {
        part.go(recno);
        number = toQt(part.text("pt101"));
    }
    data.close("part59_pick");
    txtPartNumber->setText(number);
    validatePart(number);
    txtQuantity->setFocus();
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
