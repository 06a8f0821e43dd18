// The parts receipts-and-withdrawals and returns screens.
#include "parts/ui/parts_batch_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/control_names.h"
#include "framework/ui/form_registry.h"
#include "parts/parts_tables.h"
#include "parts/ui/adjustment_screen.h"
#include "parts/ui/count_entry_screen.h"
#include "parts/ui/journal_print_form.h"
#include "parts/ui/parts_report_screen.h"
#include "parts/ui/physical_screens.h"
#include "parts/ui/screen_controls.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/screen_registry.h"

namespace torq::parts::ui {

using namespace framework::ui;

namespace {

const char* const kWarehouses[] = {"Main", "ALT-1", "ALT-2", "ALT-3"};

BatchScreenKind screenKind(BatchKind kind) {
    if (kind == BatchKind::ReceiptsAndWithdrawals)
        return {.title = "Parts Receipts & Withdrawals",
                .name = "part52",
                .aliasPrefix = "part52",
                .journalForm = "misc/part52b"};
    return {.title = "Parts Return Entry",
            .name = "part58",
            .aliasPrefix = "part52",
            .journalForm = "misc/part58b"};
}

}  // namespace

PartBatchScreen::PartBatchScreen(const FormContext& context, BatchKind kind)
    : StockBatchScreen(context, screenKind(kind)), kind_(kind) {
    auto* layout = new QVBoxLayout(this);
    QList<QStringList> types;
    if (receipts())
        types = {{"REC"}, {"WDL"}};
    else
        types = {{"RET"}};
    const auto [master, m] = makeMasterBox(types);
    txtBatch->setFocusPolicy(Qt::NoFocus);
    if (receipts()) {
        cmdInternal = button(master, "[Internal]", "cmdInternal");
        m->addWidget(cmdInternal, 0, 3);
        addBatchStarter(cmdInternal);
    }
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
    addCaptioned(d, 2, {{"U/M", txtUnit}});
    d->addWidget(lblQuantity, 3, 0);
    d->addWidget(txtQuantity, 3, 1);
    addCaptioned(d, 4,
                 {{"Cost", txtCost}, {"Exchange Rate", txtFactor}, {"Landed Cost", txtLanded}});
    d->addWidget(new clabel("(FACTOR)", detail), 5, 2);
    d->addWidget(new clabel(" WHAREHOUSE ", detail), 0, 2);
    d->addWidget(cmbWarehouse, 0, 3);
    endDetailBox(layout, detail, d, 1, 4);

    addLineButtons(
        layout, "cmdSaveLine", "cmdUndoLine",
        receipts() ? "PRINT JOURNAL OF RECEIPTS & WITHDRAWALS" : "PRINT JOURNAL OF RETURNS",
        {"Part Number", "Description", "-Quantity", "+Quantity", "U/M", "Cost"});
    if (cmdInternal) connect(cmdInternal, &QPushButton::clicked, this, [this] { internalBatch(); });
    connect(txtCost, &QLineEdit::editingFinished, this, [this] { landedCostChanged(); });
    connect(txtFactor, &QLineEdit::editingFinished, this, [this] { landedCostChanged(); });
    cmdSaveLine->installEventFilter(this);
}

bool PartBatchScreen::Init() {
    if (!startBatchScreen()) return false;
    cmbWarehouse->setCurrentIndex(0);
    return true;
}

bool PartBatchScreen::mayEditCost() const {
    if (!receipts()) return true;
    return batchType() == "REC" || framework::isSupervisor(app()->globals().gcid);
}

void PartBatchScreen::setLineEnabled(bool on) {
    StockBatchScreen::setLineEnabled(on);
    txtFactor->setEnabled(on);
}

void PartBatchScreen::clearLine() {
    txtFactor->setText("0");
    txtLanded->setText("0.000");
    lnegative = false;
    StockBatchScreen::clearLine();
}

void PartBatchScreen::newBatch() {
    lblQuantity->setText("Quantity");
    StockBatchScreen::newBatch();
}

void PartBatchScreen::batchAccepted() {
    cmdSaveLine->setEnabled(false);
    cmdUndoLine->setEnabled(false);
    lblQuantity->setText(batchType() == "REC" ? "+Quantity" : "-Quantity");
}

void PartBatchScreen::internalBatch() {
    newBatch();
    txtDescription->setText(app()->globals().gcdealername.left(45));
    takeBatchNumber();
    enterBatch();
    lblQuantity->setText("+Quantity");
    cmdAddEntry->setFocus();
}

void PartBatchScreen::partEntered(const db::Cursor&) {
    // The cost of the newest layer whose cost is not 0.000, whatever it holds.
    Decimal preset = Decimal::fromScaled(0, 3);
    for (int k = 4; k >= 0; --k)
        if (!seen_->layers[k].cost.isZero()) {
            preset = seen_->layers[k].cost;
            break;
        }
    txtCost->setText(toQt(preset.toString(3)));
    landedCostChanged();
}

void PartBatchScreen::quantityEntered() {
    // The part box is read as it stands now: a window opened in between (the
    // part search) may have let it go without its check, and a part on file
    // keeps the focus here, so that what is typed next is the quantity.
    const QString typed = txtPartNumber->text().trimmed();
    if (!typed.isEmpty() && (badpart || !seen_ || toQt(seen_->number) != typed))
        validatePart(typed);
    if (!badpart) return;
    if (receipts()) messages().beep();
    txtPartNumber->setFocus();
    txtPartNumber->selectAll();
    if (!typed.isEmpty())
        messages().messageBox("Part number " + typed + " is not on file", framework::mb::kOk,
                              "Warning");
}

Decimal PartBatchScreen::factor() const {
    return typedDecimal(txtFactor->text(), Decimal());
}

Decimal PartBatchScreen::landedCost() const {
    const Decimal f = factor();
    return f.isZero() ? lineCost() : (lineCost() * f).rounded(3);
}

void PartBatchScreen::priceQuantity(long long q) {
    if (receipts()) {
        if (batchType() == "WDL" || q < 0)
            txtCost->setText(toQt(withdrawalPrice(seen_->layers, q).toString(3)));
    } else {
        lnegative = q < 0;
        txtCost->setText(toQt(returnPrice(seen_->layers, q).toString(3)));
    }
    landedCostChanged();
}

void PartBatchScreen::landedCostChanged() {
    txtCost->setText(toQt(lineCost().toString(3)));
    txtLanded->setText(toQt(landedCost().toString(3)));
}

bool PartBatchScreen::saveLine() {
    if (!cmdSaveLine->isEnabled()) return false;
    if (holdsNegative()) return false;
    // The part box is read as it stands: a part number typed and never
    // checked (the quantity box skipped) is checked now, and refused by name.
    const QString part = txtPartNumber->text().trimmed();
    if (!part.isEmpty() && (badpart || !seen_ || toQt(seen_->number) != part)) validatePart(part);
    if (badpart || !seen_) {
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
    Movement m;
    m.type = toStd(batchType());
    m.quantity = q;
    m.cost = landedCost();
    stampLine(m);
    m.unit = seen_->unit;
    m.warehouse = toStd(cmbWarehouse->currentText());
    // What leaves a warehouse is checked against that warehouse as the part
    // row stands under its lock, inside the line's own unit of work.
    m.limitToOnHand = true;
    if (!bookLine([&] { update_parts(*session(), company_, seen_->number, m); })) return false;
    const QString typed = tenWide(QString::number(q));
    const bool out = batchType() != "REC";
    return logBooked(out ? typed : QString(), out ? QString() : typed, m.cost);
}

bool PartBatchScreen::holdsNegative() {
    if (lnegative) txtQuantity->setFocus();
    return lnegative;
}

void PartBatchScreen::partSearch() {
    if (!holdsNegative()) StockBatchScreen::partSearch();
}

void PartBatchScreen::print() {
    if (!holdsNegative()) StockBatchScreen::print();
}

bool PartBatchScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == cmdSaveLine && lnegative)
        txtQuantity->setFocus();
    return StockBatchScreen::eventFilter(watched, event);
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
    registerPartsReportForms(forms);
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
    addPartsReportScreens(screens);
}

}  // namespace torq::parts::ui
