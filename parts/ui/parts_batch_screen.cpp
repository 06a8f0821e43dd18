// The parts receipts-and-withdrawals and returns screens.
#include "parts/ui/parts_batch_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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
#include "parts/ui/adjustment_screen.h"
#include "parts/ui/count_entry_screen.h"
#include "parts/ui/journal_print_form.h"
#include "parts/ui/physical_screens.h"
#include "parts/ui/screen_controls.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"

namespace torq::parts::ui {

using namespace framework::ui;

namespace {

const char* const kWarehouses[] = {"Main", "ALT-1", "ALT-2", "ALT-3"};

QString tenWide(const QString& text) {
    return text.rightJustified(10);
}

Decimal parsedOr(const QString& text, const Decimal& fallback) {
    try {
        const std::string t(utf8::trim(toStd(text)));
        return t.empty() ? fallback : Decimal::parse(t);
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

PartBatchScreen::PartBatchScreen(const FormContext& context, BatchKind kind)
    : StockBatchScreen(context,
                       kind == BatchKind::ReceiptsAndWithdrawals ? "Parts Receipts & Withdrawals"
                                                                 : "Parts Return Entry",
                       kind == BatchKind::ReceiptsAndWithdrawals ? "part52" : "part58", "part52"),
      kind_(kind) {
    auto* layout = new QVBoxLayout(this);
    QList<QStringList> types;
    if (receipts())
        types = {{"REC"}, {"WDL"}};
    else
        types = {{"RET"}};
    const auto [master, m] = makeMasterBox(types);
    txtBatch->setFocusPolicy(Qt::NoFocus);
    cmdNewBatch = button(master, "Create NEW Batch", "cmdNewBatch");
    m->addWidget(cmdNewBatch, 0, 2);
    if (receipts()) {
        cmdInternal = button(master, "[Internal]", "cmdInternal");
        m->addWidget(cmdInternal, 0, 3);
    }
    cmdAccept = button(master, "Accept BATCH and ENTER PARTS", "cmdAccept");
    cmdCancelBatch = button(master, "CANCEL", "cmdCancelBatch");
    const auto [detail, d] = makeDetailBox(layout, master, m);
    txtPartDescription->setFocusPolicy(Qt::NoFocus);
    txtUnit = box(detail, "txtUnit", 3, true);
    txtUnit->setFocusPolicy(Qt::NoFocus);
    lblQuantity = new clabel("Quantity", detail);
    lblQuantity->setObjectName("lblQuantity");
    txtQuantity = box(detail, "txtQuantity", 11);
    txtCost = box(detail, "txtCost", 10);
    txtCost->setToolTip("999999.999");
    txtFactor = box(detail, "txtFactor", 11);
    txtFactor->setToolTip("99.99999999");
    // Numbers only: a letter or a figure too long is refused as it is typed,
    // never read as 0; a cost or factor below zero is no cost.
    numberOnly(txtQuantity, 10, 0, true);
    numberOnly(txtCost, 6, 3, false);
    numberOnly(txtFactor, 2, 8, false);
    txtLanded = box(detail, "txtLanded", 0, true);
    txtLanded->setFocusPolicy(Qt::NoFocus);
    cmbWarehouse = new ccombobox(detail);
    cmbWarehouse->setObjectName("cmbWarehouse");
    QList<QStringList> warehouses;
    for (const char* w : kWarehouses) warehouses << QStringList{w};
    cmbWarehouse->setRows(warehouses);
    keepOutOfTabOrder(cmbWarehouse, Qt::ClickFocus);
    d->addWidget(new clabel("U/M", detail), 2, 0);
    d->addWidget(txtUnit, 2, 1);
    d->addWidget(lblQuantity, 3, 0);
    d->addWidget(txtQuantity, 3, 1);
    d->addWidget(new clabel("Cost", detail), 4, 0);
    d->addWidget(txtCost, 4, 1);
    d->addWidget(new clabel("Exchange Rate", detail), 5, 0);
    d->addWidget(txtFactor, 5, 1);
    d->addWidget(new clabel("(FACTOR)", detail), 5, 2);
    d->addWidget(new clabel("Landed Cost", detail), 6, 0);
    d->addWidget(txtLanded, 6, 1);
    d->addWidget(new clabel(" WHAREHOUSE ", detail), 0, 2);
    d->addWidget(cmbWarehouse, 0, 3);
    cmdPartSearch = button(detail, "PART NUMBER SEARCH", "cmdPartSearch");
    d->addWidget(cmdPartSearch, 1, 4);
    layout->addWidget(detail);

    auto* buttons = new QHBoxLayout;
    cmdAddEntry = button(this, "Add Entry", "cmdAddEntry");
    cmdSaveLine = button(this, "SAVE PART NUMBER and QUANTITY", "cmdSaveLine");
    cmdUndoLine = button(this, "CANCEL", "cmdUndoLine");
    cmdPrint = button(
        this, receipts() ? "PRINT JOURNAL OF RECEIPTS & WITHDRAWALS" : "PRINT JOURNAL OF RETURNS",
        "cmdPrint");
    cmdExit = button(this, "Exit", "cmdExit");
    for (ccommandbutton* b : {cmdAddEntry, cmdSaveLine, cmdUndoLine, cmdPrint, cmdExit})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    addLog(layout, {"Part Number", "Description", "-Quantity", "+Quantity", "U/M", "Cost"});

    connect(cmdNewBatch, &QPushButton::clicked, this, [this] { newBatch(); });
    if (cmdInternal) connect(cmdInternal, &QPushButton::clicked, this, [this] { internalBatch(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { acceptBatch(); });
    connect(cmdCancelBatch, &QPushButton::clicked, this, [this] { cancelBatch(); });
    connect(cmdAddEntry, &QPushButton::clicked, this, [this] { addEntry(); });
    connect(cmdSaveLine, &QPushButton::clicked, this, [this] { saveLine(); });
    connect(cmdUndoLine, &QPushButton::clicked, this, [this] { undoLine(); });
    connect(cmdPartSearch, &QPushButton::clicked, this, [this] { partSearch(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (mayDropEdits()) release();
    });
    connect(txtPartNumber, &QLineEdit::editingFinished, this, [this] { partNumberLeft(); });
    connect(txtQuantity, &QLineEdit::editingFinished, this, [this] { quantityLeft(); });
    connect(txtCost, &QLineEdit::editingFinished, this, [this] { landedCostChanged(); });
    connect(txtFactor, &QLineEdit::editingFinished, this, [this] { landedCostChanged(); });
    txtQuantity->installEventFilter(this);
    cmdSaveLine->installEventFilter(this);
}

bool PartBatchScreen::Init() {
    if (!startBatchScreen()) return false;
    cmbWarehouse->setCurrentIndex(0);
    // Idle: only the new-batch buttons, print, the warehouse and Exit.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDate, cmbType, txtReference, txtDescription, cmdAccept,
                                         cmdCancelBatch, cmdAddEntry})
        w->setEnabled(false);
    setLineEnabled(false);
    return true;
}

bool PartBatchScreen::mayEditCost() const {
    if (!receipts()) return true;
    return batchType() == "REC" || framework::isSupervisor(app()->globals().gcid);
}

QString PartBatchScreen::batchType() const {
    return cmbType->currentText().trimmed();
}

void PartBatchScreen::setLineEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtPartNumber, txtQuantity, txtFactor,
                                                      cmdPartSearch, cmdSaveLine, cmdUndoLine})
        w->setEnabled(on);
    txtCost->setEnabled(on && mayEditCost());
}

void PartBatchScreen::clearLine() {
    for (ctextbox* b : {txtPartNumber, txtPartDescription, txtUnit}) b->clear();
    txtQuantity->setText("0");
    txtCost->setText("0.000");
    txtFactor->setText("0");
    txtLanded->setText("0.000");
    snapshot_.reset();
    badpart = false;
    lnegative = false;    // An empty line holds nothing to lose.
    stopWatchingEdits();
}

void PartBatchScreen::newBatch() {
    resetBatchHeader();
    for (QWidget* w : std::initializer_list<QWidget*>{txtDate, cmbType, txtReference,
                                                      txtDescription, cmdAccept, cmdCancelBatch})
        w->setEnabled(true);
    cmdNewBatch->setEnabled(false);
    if (cmdInternal) cmdInternal->setEnabled(false);
    cmdAddEntry->setEnabled(false);
    lblQuantity->setText("Quantity");
    clearLine();
    setLineEnabled(false);
    lstLog->setRowCount(0);
    txtDate->setFocus();
}

void PartBatchScreen::cancelBatch() {
    batch_ = 0;
    for (ctextbox* b : {txtBatch, txtDate, txtReference, txtDescription}) b->clear();
    cmbType->setCurrentIndex(-1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDate, cmbType, txtReference, txtDescription, cmdAccept,
                                         cmdCancelBatch, cmdAddEntry})
        w->setEnabled(false);
    cmdNewBatch->setEnabled(true);
    if (cmdInternal) cmdInternal->setEnabled(true);
}

bool PartBatchScreen::acceptBatch() {
    if (!headerComplete(!batchType().isEmpty())) return false;
    takeBatchNumber();
    cmdAccept->setEnabled(false);
    cmdCancelBatch->setEnabled(false);
    cmdNewBatch->setEnabled(true);
    if (cmdInternal) cmdInternal->setEnabled(true);
    cmbType->setEnabled(false);
    cmdAddEntry->setEnabled(true);
    cmdSaveLine->setEnabled(false);
    cmdUndoLine->setEnabled(false);
    lblQuantity->setText(batchType() == "REC" ? "+Quantity" : "-Quantity");
    cmdAddEntry->setFocus();
    return true;
}

void PartBatchScreen::internalBatch() {
    newBatch();
    txtDescription->setText(app()->globals().gcdealername.left(45));
    takeBatchNumber();
    cmdAccept->setEnabled(false);
    cmdCancelBatch->setEnabled(false);
    cmdNewBatch->setEnabled(true);
    cmdInternal->setEnabled(true);
    cmbType->setEnabled(false);
    cmdAddEntry->setEnabled(true);
    lblQuantity->setText("+Quantity");
    cmdAddEntry->setFocus();
}

bool PartBatchScreen::validatePart(const QString& number) {
    PartRead read(*this, number);
    if (!read.found()) {
        snapshot_.reset();
        return false;
    }
    const db::Cursor& part = *read;
    PartSnapshot s;
    readPart(part, s.number, s.description, s.unit, s.layers);
    const std::optional<Warehouse> w =
        receipts() ? warehouseOf(toStd(cmbWarehouse->currentText())) : Warehouse::Main;
    s.onHand = part.decimal(onHandField(w.value_or(Warehouse::Main))).scaled(0);
    txtPartDescription->setText(toQt(s.description));
    txtUnit->setText(toQt(s.unit));
    // The cost of the newest layer whose cost is not 0.000, whatever it holds.
    Decimal preset = Decimal::fromScaled(0, 3);
    for (int k = 4; k >= 0; --k)
        if (!s.layers[k].cost.isZero()) {
            preset = s.layers[k].cost;
            break;
        }
    txtCost->setText(toQt(preset.toString(3)));
    snapshot_ = s;
    badpart = false;
    landedCostChanged();
    return true;
}

void PartBatchScreen::partNumberLeft() {
    if (!txtPartNumber->isEnabled()) return;
    validatePart(txtPartNumber->text());
}

void PartBatchScreen::quantityEntered() {
    // The part box is read as it stands now: a window opened in between (the
    // part search) may have let it go without its check, and a part on file
    // keeps the focus here, so that what is typed next is the quantity.
    const QString typed = txtPartNumber->text().trimmed();
    if (!typed.isEmpty() && (badpart || !snapshot_ || toQt(snapshot_->number) != typed))
        validatePart(typed);
    if (!badpart) return;
    if (receipts()) messages().beep();
    txtPartNumber->setFocus();
    txtPartNumber->selectAll();
    if (!typed.isEmpty())
        messages().messageBox("Part number " + typed + " is not on file", framework::mb::kOk,
                              "Warning");
}

Decimal PartBatchScreen::cost() const {
    return parsedOr(txtCost->text(), Decimal::fromScaled(0, 3)).rounded(3);
}

Decimal PartBatchScreen::factor() const {
    return parsedOr(txtFactor->text(), Decimal());
}

Decimal PartBatchScreen::landedCost() const {
    const Decimal f = factor();
    return f.isZero() ? cost() : (cost() * f).rounded(3);
}

void PartBatchScreen::quantityLeft() {
    if (!txtQuantity->isEnabled()) return;
    const long long q = quantity();
    txtQuantity->setText(QString::number(q));
    if (!snapshot_) return;
    if (receipts()) {
        if (batchType() == "WDL" || q < 0)
            txtCost->setText(toQt(withdrawalPrice(snapshot_->layers, q).toString(3)));
    } else {
        lnegative = q < 0;
        txtCost->setText(toQt(returnPrice(snapshot_->layers, q).toString(3)));
    }
    landedCostChanged();
}

void PartBatchScreen::landedCostChanged() {
    txtCost->setText(toQt(cost().toString(3)));
    txtLanded->setText(toQt(landedCost().toString(3)));
}

bool PartBatchScreen::saveLine() {
    if (!cmdSaveLine->isEnabled()) return false;
    if (lnegative) {
        txtQuantity->setFocus();
        return false;
    }
    // The part box is read as it stands: a part number typed and never
    // checked (the quantity box skipped) is checked now, and refused by name.
    const QString part = txtPartNumber->text().trimmed();
    if (!part.isEmpty() && (badpart || !snapshot_ || toQt(snapshot_->number) != part))
        validatePart(part);
    if (badpart || !snapshot_) {
        txtPartNumber->setFocus();
        txtPartNumber->selectAll();
        messages().messageBox(part.isEmpty() ? QString("Type the part number first")
                                             : "Part number " + part + " is not on file",
                              framework::mb::kOk, "Warning");
        return false;
    }
    const long long q = quantity();
    if (q == 0) {
        txtQuantity->setFocus();
        return false;
    }
    const DateEntry date = readDateEntry(txtDate->text(), session()->settings().dateFormat);
    Movement m;
    m.type = toStd(batchType());
    m.quantity = q;
    m.cost = landedCost();
    m.date = date.date.value_or(Date());
    m.description = toStd(txtDescription->text());
    m.reference = toStd(txtReference->text());
    m.batch = batch_;
    m.unit = snapshot_->unit;
    m.warehouse = toStd(cmbWarehouse->currentText());
    m.user = toStd(app()->globals().gcid);
    // What leaves a warehouse is checked against that warehouse as the part
    // row stands under its lock, inside the line's own unit of work.
    m.limitToOnHand = true;
    if (!bookLine([&] { update_parts(*session(), company_, snapshot_->number, m); })) return false;
    const QString typed = tenWide(QString::number(q));
    const bool out = batchType() != "REC";
    const QString cells[6] = {toQt(snapshot_->number), toQt(snapshot_->description),
                              out ? typed : QString(), out ? QString() : typed,
                              toQt(snapshot_->unit),   tenWide(toQt(m.cost.toString(3)))};
    addLogRow(cells);
    undoLine();
    cmdAddEntry->setFocus();
    return true;
}

void PartBatchScreen::undoLine() {
    clearLine();
    setLineEnabled(false);
    cmdAddEntry->setEnabled(batch_ != 0);
}

void PartBatchScreen::partSearch() {
    if (lnegative) {
        txtQuantity->setFocus();
        return;
    }
    pickPart();
}

void PartBatchScreen::print() {
    if (lnegative) {
        txtQuantity->setFocus();
        return;
    }
    QVariant argument(batch_ ? QString::number(batch_) : QString());
    stepAside([&] { DoForm(context(), receipts() ? "misc/part52b" : "misc/part58b", argument); });
}

bool PartBatchScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtQuantity) quantityEntered();
        if (watched == cmdSaveLine && lnegative) txtQuantity->setFocus();
    }
    return cbaseform::eventFilter(watched, event);
}

void registerPartBatchForms(FormRegistry& forms) {
    forms.add("misc/part52", [](const FormContext& c, QVariant*) {
        return new PartBatchScreen(c, BatchKind::ReceiptsAndWithdrawals);
    });
    forms.add("misc/part58", [](const FormContext& c, QVariant*) {
        return new PartBatchScreen(c, BatchKind::Returns);
    });
    registerAdjustmentForm(forms);
    registerJournalPrintForms(forms);
    registerPhysicalForms(forms);
    registerCountEntryForm(forms);
}

void addPartsScreens(shell::ScreenRegistry& screens) {
    screens.add(
        {"Parts", "Parts Master File", 0, "misc/partsrch", shell::MenuFamily::Both, "PARTS"});
    screens.add(
        {"Parts", "Parts Inquiry", 0, "misc/partsrch", shell::MenuFamily::Both, "PARTS_INQUIRY"});
    screens.add({"Parts", "Parts Receipts & Withdrawals", 0, "misc/part52"});
    screens.add({"Parts", "Parts Return Entry", 0, "misc/part58"});
    screens.add({"Parts", "Inventory Adjustment Entry", 0, "misc/part59"});
    screens.add({"Parts", "Receiving Confirmation", 0, "misc/part56po"});
    screens.add({"Parts", "Physical Inventory Initialization", 0, "misc/part24"});
    screens.add({"Parts", "Physical Inventory Entry", 0, "misc/part72"});
    screens.add({"Parts", "Physical Inventory Exception Report", 0, "misc/part27"});
    screens.add({"Parts", "Physical Inventory Update", 0, "misc/part29"});
    screens.add({"Parts", "Cancel Physical Inventory", 0, "misc/part30"});
}

}  // namespace torq::parts::ui
