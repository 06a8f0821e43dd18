// The receiving confirmation screen.
#include "parts/ui/receiving_screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "parts/receiving_print.h"
#include "parts/ui/receiving_orders.h"
#include "parts/ui/screen_controls.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::parts::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

Decimal parsedOr(const QString& text, const Decimal& fallback) {
    try {
        const std::string t(utf8::trim(toStd(text)));
        return t.empty() ? fallback : Decimal::parse(t);
    } catch (const std::exception&) {
        return fallback;
    }
}

bool yesNo(framework::MessageService& messages, const QString& question) {
    return messages.messageBox(question, mb::kYesNo | mb::kExclamation | mb::kDefaultSecond,
                               "Warning") == mb::kAnswerYes;
}

bool optionOn(const QString& options, int position) {
    return options.size() >= position && options.at(position - 1) == '1';
}

}  // namespace

ReceivingScreen::ReceivingScreen(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    if (argument) recno_ = argument->toLongLong();
    setModalForm(true);
    setWindowTitle("Receiving Confirmation");
    setObjectName("part56");
    lAutoCenter = true;
    lSavePosition = false;

    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    lblPoNumber = new clabel(QString(), this);
    lblSupplier = new clabel(QString(), this);
    lblPoDate = new clabel(QString(), this);
    lblPoType = new clabel(QString(), this);
    lblInstructions = new clabel(QString(), this);
    lblWarehouse = new clabel(QString(), this);
    txtPackingSlip = box(this, "txtPackingSlip", 15);
    head->addWidget(new clabel("PO Number:", this), 0, 0);
    head->addWidget(lblPoNumber, 0, 1);
    head->addWidget(new clabel("Supplier:", this), 0, 2);
    head->addWidget(lblSupplier, 0, 3);
    head->addWidget(new clabel("PO Date:", this), 1, 0);
    head->addWidget(lblPoDate, 1, 1);
    head->addWidget(new clabel("PO Type:", this), 1, 2);
    head->addWidget(lblPoType, 1, 3);
    head->addWidget(new clabel("Instructions:", this), 2, 0);
    head->addWidget(lblInstructions, 2, 1, 1, 3);
    head->addWidget(new clabel("Wharehouse:", this), 3, 0);
    head->addWidget(lblWarehouse, 3, 1);
    head->addWidget(new clabel("Packing Slip No.", this), 3, 2);
    head->addWidget(txtPackingSlip, 3, 3);
    layout->addLayout(head);

    auto* costs = new QGroupBox("Other Receiving Costs", this);
    auto* c = new QGridLayout(costs);
    c->addWidget(new clabel("(SYSTEM WILL ADD COST per UNIT RECEIVED)", costs), 0, 0, 1, 4);
    txtFreight = box(costs, "txtFreight", 9);
    txtCrating = box(costs, "txtCrating", 9);
    txtBrokerage = box(costs, "txtBrokerage", 9);
    txtMiscellaneous = box(costs, "txtMiscellaneous", 9);
    txtFactor = box(costs, "txtFactor", 11);
    txtReceivedCost = box(costs, "txtReceivedCost", 0, true);
    txtTotal = box(costs, "txtTotal", 0, true);
    lblCurrency = new clabel(QString(), costs);
    int r = 1;
    for (auto [caption, edit] : {std::pair{"Freight", txtFreight},
                                 {"Crating", txtCrating},
                                 {"Brokerage", txtBrokerage},
                                 {"Miscellaneous", txtMiscellaneous}}) {
        c->addWidget(new clabel(caption, costs), r, 0);
        c->addWidget(edit, r++, 1);
    }
    c->addWidget(new clabel("Exchange Rate", costs), 1, 2);
    c->addWidget(txtFactor, 1, 3);
    c->addWidget(new clabel("(FACTOR)", costs), 1, 4);
    c->addWidget(new clabel("Received Cost", costs), 2, 2);
    c->addWidget(txtReceivedCost, 2, 3);
    c->addWidget(lblCurrency, 2, 4);
    c->addWidget(new clabel("TOTAL", costs), 3, 2);
    c->addWidget(txtTotal, 3, 3);
    c->addWidget(new clabel("(CONVERTED)", costs), 3, 4);
    layout->addWidget(costs);

    auto* markup = new QHBoxLayout;
    chkMasterMarkup =
        new ccheckbox("RE-CALCULATE LIST PRICE BASED ON MARKUP % IN PARTS MASTER FILE", this);
    chkMasterMarkup->setObjectName("chkMasterMarkup");
    chkMarkup = new ccheckbox("RE-CALCULATE LIST PRICE BASED ON MARKUP OF", this);
    chkMarkup->setObjectName("chkMarkup");
    txtMarkup = box(this, "txtMarkup", 6);
    // The box finishes the tick's sentence: "... BASED ON MARKUP OF  n %".
    txtMarkup->setAccessibleName("MARKUP OF %");
    markup->addWidget(chkMasterMarkup);
    markup->addWidget(chkMarkup);
    markup->addWidget(txtMarkup);
    markup->addWidget(new clabel("%", this));
    layout->addLayout(markup);

    grdLines = new QTableWidget(0, ColumnCount, this);
    grdLines->setObjectName("grdLines");
    grdLines->setHorizontalHeaderLabels({"", "Part No.", "Description", "Ordered", "Received",
                                         "BackOrdered", "U/M", "Cost", "Date", "Price", "List",
                                         "Wholesale", "Warranty", "Component", "Vendor Product"});
    grdLines->verticalHeader()->hide();
    grdLines->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(grdLines);

    auto* buttons = new QHBoxLayout;
    cmdReceiveAll = button(this, "Receive ALL Part Numbers", "cmdReceiveAll");
    cmdUpdate = button(this, "Update", "cmdUpdate");
    cmdCancel = button(this, "Cancel", "cmdCancel");
    cmdExit = button(this, "Exit", "cmdExit");
    for (ccommandbutton* b : {cmdReceiveAll, cmdUpdate, cmdCancel, cmdExit}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(cmdReceiveAll, &QPushButton::clicked, this, [this] { receiveAll(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { update(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
    connect(chkMasterMarkup, &QCheckBox::clicked, this, [this] { masterMarkupClicked(); });
    connect(chkMarkup, &QCheckBox::clicked, this, [this] { markupClicked(); });
    for (ctextbox* b :
         {txtFreight, txtCrating, txtBrokerage, txtMiscellaneous, txtFactor, txtMarkup})
        connect(b, &QLineEdit::editingFinished, this, [this] { recalculatecost(); });
    connect(grdLines, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { cellChanged(item); });
}

bool ReceivingScreen::Init() {
    framework::capplication* application = app();
    if (!application || !session()) return false;
    if (!cbaseform::Init()) return false;
    receiving_ = openReceiving(*session(), recno_);
    cpurchaseorderno = toQt(receiving_.header.number);
    pocount = receiving_.pocount;
    lblCurrency->setText(application->globals().gccountry + "$");
    for (ctextbox* b : {txtFreight, txtCrating, txtBrokerage, txtMiscellaneous}) b->setText("0.00");
    showHeader();
    fillGrid();
    recalculatecost();
    return true;
}

Date ReceivingScreen::today() const {
    return Date::today();
}

void ReceivingScreen::showHeader() {
    const PurchaseOrderHeader& h = receiving_.header;
    lblPoNumber->setText(toQt(h.number));
    lblSupplier->setText(toQt(h.supplier) + "  " + toQt(h.supplierName));
    lblPoDate->setText(h.date.isEmpty()
                           ? QString()
                           : dateEntryText(h.date, session()->settings().dateFormat, true));
    lblPoType->setText(toQt(h.type));
    lblInstructions->setText(toQt(h.instructions));
    lblWarehouse->setText(toQt(h.warehouse));
    txtFactor->setText(toQt(receiving_.costs.factor.toString(8)));
}

void ReceivingScreen::fillGrid() {
    filling_ = true;
    grdLines->setRowCount(static_cast<int>(receiving_.rows.size()));
    filling_ = false;
    for (int row = 0; row < grdLines->rowCount(); ++row) fillRow(row);
}

void ReceivingScreen::fillRow(int row) {
    const ReceivingRow& line = receiving_.rows.at(static_cast<size_t>(row));
    filling_ = true;
    auto text = [&](int column, const QString& value, bool editable) {
        auto* item = new QTableWidgetItem(value);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable && line.selected) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        grdLines->setItem(row, column, item);
    };
    auto check = [&](int column, bool on) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        grdLines->setItem(row, column, item);
    };
    check(ColSelected, line.selected);
    text(ColPart, toQt(line.partNumber), false);
    text(ColDescription, toQt(line.description), false);
    text(ColOrdered, QString::number(line.ordered), false);
    text(ColReceived, QString::number(line.received), true);
    text(ColBackOrder, QString::number(line.backOrder), true);
    text(ColUnit, toQt(line.unit), false);
    text(ColCost, toQt(line.cost.toString(3)), true);
    text(ColDate,
         line.date.isEmpty() ? QString()
                             : dateEntryText(line.date, session()->settings().dateFormat, true),
         true);
    text(ColPrice, toQt(line.price.toString(3)), true);
    check(ColList, line.list);
    check(ColWholesale, line.wholesale);
    check(ColWarranty, line.warranty);
    check(ColComponent, line.component);
    text(ColVendorProduct, toQt(line.vendorProduct), false);
    filling_ = false;
}

void ReceivingScreen::cellChanged(QTableWidgetItem* item) {
    if (filling_ || !item) return;
    const int row = item->row();
    if (row < 0 || row >= static_cast<int>(receiving_.rows.size())) return;
    ReceivingRow& line = receiving_.rows[static_cast<size_t>(row)];
    const bool checked = item->checkState() == Qt::Checked;
    switch (item->column()) {
        case ColSelected:
            if (checked != line.selected) setRowSelected(row, checked);
            return;
        case ColReceived:
            receivedTyped(row, parsedOr(item->text(), Decimal::fromInt(line.received)).scaled(0));
            return;
        case ColBackOrder:
            line.backOrder = parsedOr(item->text(), Decimal::fromInt(line.backOrder)).scaled(0);
            break;
        case ColCost:
            line.cost = parsedOr(item->text(), line.cost).rounded(3);
            break;
        case ColDate: {
            const DateEntry date = readDateEntry(item->text(), session()->settings().dateFormat);
            if (date.date) line.date = *date.date;
            break;
        }
        case ColPrice:
            line.price = parsedOr(item->text(), line.price).rounded(3);
            break;
        case ColList:
            line.list = checked;
            return;
        case ColWholesale:
            line.wholesale = checked;
            return;
        case ColWarranty:
            line.warranty = checked;
            return;
        case ColComponent:
            line.component = checked;
            return;
        default:
            return;
    }
    fillRow(row);
    recalculatecost();
}

void ReceivingScreen::setRowSelected(int row, bool on) {
    const QString options = app() ? app()->globals().gccompaccessoptions : QString();
    setSelected(receiving_, static_cast<size_t>(row), on, optionOn(options, 2), today());
    fillRow(row);
    recalculatecost();
}

void ReceivingScreen::receivedTyped(int row, long long quantity) {
    const QString options = app() ? app()->globals().gccompaccessoptions : QString();
    setReceived(receiving_, static_cast<size_t>(row), quantity, optionOn(options, 3));
    fillRow(row);
    recalculatecost();
}

void ReceivingScreen::receiveAll() {
    parts::receiveAll(receiving_, today());
    fillGrid();
    recalculatecost();
}

void ReceivingScreen::readCosts() {
    ReceivingCosts& c = receiving_.costs;
    c.packingSlip = std::string(utf8::trim(toStd(txtPackingSlip->text())));
    c.freight = parsedOr(txtFreight->text(), Decimal()).rounded(2);
    c.crating = parsedOr(txtCrating->text(), Decimal()).rounded(2);
    c.brokerage = parsedOr(txtBrokerage->text(), Decimal()).rounded(2);
    c.miscellaneous = parsedOr(txtMiscellaneous->text(), Decimal()).rounded(2);
    c.factor = parsedOr(txtFactor->text(), Decimal()).rounded(8);
}

void ReceivingScreen::recalculatecost() {
    readCosts();
    const ReceivingTotals totals = receivingTotals(receiving_);
    txtReceivedCost->setText(toQt(totals.receivedCost.toString(2)));
    txtTotal->setText(toQt(totals.converted.toString(2)));
}

void ReceivingScreen::masterMarkupClicked() {
    chkMarkup->setChecked(false);
    txtMarkup->setReadOnly(false);
    txtFactor->setReadOnly(false);
    readCosts();
    recalculatePrices(*session(), receiving_, chkMasterMarkup->isChecked(), true, Decimal());
    fillGrid();
}

void ReceivingScreen::markupClicked() {
    const Decimal markup = parsedOr(txtMarkup->text(), Decimal()).rounded(2);
    if (markup.isZero()) {
        chkMarkup->setChecked(false);
        txtMarkup->setReadOnly(false);
        txtFactor->setReadOnly(false);
        return;
    }
    chkMasterMarkup->setChecked(false);
    const bool on = chkMarkup->isChecked();
    txtMarkup->setReadOnly(on);
    txtFactor->setReadOnly(on);
    readCosts();
    recalculatePrices(*session(), receiving_, on, false, markup);
    fillGrid();
}

bool ReceivingScreen::update() {
    if (!yesNo(messages(), "ARE YOU SURE YOU WANT TO UPDATE?")) return false;
    readCosts();
    if (!receiving_.hasOrder) {
        release();
        return true;
    }
    for (const ReceivingRow& row : receiving_.rows)
        if (row.receives() && row.received < 0) {
            messages().messageBox(
                "The quantity received of part " + toQt(row.partNumber) + " cannot be negative.",
                mb::kExclamation, "Warning");
            return false;
        }
    ReceivingUpdate u;
    u.today = today();
    if (app()) u.user = toStd(app()->globals().gcid);
    // The offers are answered before the unit of work starts: no lock is
    // held while a question is open.
    const std::string code = partsConfirmationCode(*session());
    for (const RepairOrderOffer& offer : repairOrderOffers(*session(), receiving_, code))
        if (yesNo(messages(), toQt(offer.question))) u.acceptedOffers.insert(offer.row);
    ReceivingResult result;
    try {
        result = updateReceiving(*session(), receiving_, u);
    } catch (const ReceivingError& e) {
        messages().messageBox(QString::fromStdString(e.what()), mb::kExclamation, "Warning");
        return false;
    }
    if (result.askPrint && yesNo(messages(), "DO YOU WISH TO PRINT RECEIVING RECORD?"))
        printRecord(result.batch);
    note(postedReceivingText(result));
    release();
    return true;
}

QString postedReceivingText(const ReceivingResult& result) {
    const int n = result.rowsReceived;
    return QString("Batch %1 posted: %2 %3 received%4.")
        .arg(result.batch)
        .arg(n)
        .arg(n == 1 ? "line" : "lines")
        .arg(result.closed ? ", order closed" : "");
}

void ReceivingScreen::printRecord(long long batch) {
    db::Session& data = *session();
    struct Cursors {
        db::Session& data;
        ~Cursors() {
            for (const char* alias : {"header1", "detail1", "BATCH_RPT"})
                if (data.isOpen(alias)) data.close(alias);
        }
    } cursors{data};
    const framework::AppGlobals& g = app()->globals();
    if (buildReceivingRecord(data, receiving_, batch, toStd(g.gcdealername), toStd(g.gcaddress)) ==
        0)
        return;
    data.select("detail1");
    data.selected().goTop();
    data.select("BATCH_RPT");
    const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
    report::SessionData rows(data, "BATCH_RPT");
    report::OutputRequest request;
    request.destination = printDestination;
    request.fileName = printFile;
    report::runReport(layouts.load(kReceivingRecordLayout), rows, request);
}

void registerReceivingForms(FormRegistry& forms) {
    forms.add("misc/part56", [](const FormContext& c, QVariant* argument) {
        return new ReceivingScreen(c, argument);
    });
    forms.add<OpenOrdersPicker>("misc/part56po");
    // As the open orders' Receive opens the receiving on an order's record.
    forms.opening("misc/part56", {"misc/part56po: an order", [](const FormContext& c) {
                      const auto row = firstRow(c, "po001", "PO001A", {"po101"});
                      return row ? std::optional<QVariant>(row->recno) : std::nullopt;
                  }});
}

}  // namespace torq::parts::ui
