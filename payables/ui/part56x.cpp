// The pricing of a purchase order's received parts for a payable invoice.
#include "payables/ui/part56x.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "payables/payable_error.h"
#include "platform/value/qt_text.h"

namespace torq::payables::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

// Gives a read-only cell; the caller adds the tick flag where it needs one. Figures are set to the
// right so that their decimals line up.
QTableWidgetItem* cell(const QString& text, bool right) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Month and day are padded to two digits, so 5 March 2024 reads 03/05/2024. An empty date gives an
// empty cell.
QString dateText(Date d) {
    if (d.isEmpty()) return QString();
    return QString("%1/%2/%3")
        .arg(d.month(), 2, 10, QChar('0'))
        .arg(d.day(), 2, 10, QChar('0'))
        .arg(d.year());
}

}  // namespace

PART56x::PART56x(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    setObjectName("PART56x");
    lAutoCenter = true;
    setWindowTitle("Price Received Parts");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // The result starts out empty, so closing the form by any way other than a successful OK
    // leaves the caller with an empty text. Cancel sets it again for the same reason.
    setRetVal(QString());
    // The order is the record number of the purchase order, taken only when the argument can be
    // read as a whole number.
    if (argument && argument->canConvert<qlonglong>()) order_ = argument->toLongLong();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new clabel("RECEIVED PARTS NOT YET INVOICED", this));
    grdReceipts = new QTableWidget(0, 5, this);
    grdReceipts->setObjectName("grdReceipts");
    grdReceipts->setHorizontalHeaderLabels(
        {"Part Number", "Date", "Quantity", "Unit Cost", "Extension"});
    grdReceipts->verticalHeader()->setVisible(false);
    grdReceipts->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdReceipts->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grdReceipts, 1);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(new clabel("Total Priced", this));
    lblTotal = new clabel("0.00", this);
    lblTotal->setObjectName("lblTotal");
    foot->addWidget(lblTotal);
    layout->addLayout(foot);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new ccommandbutton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        setRetVal(QString());
        release();
    });
    // Column 0 carries the tick, so a change there is the one that can alter the total; the other
    // cells cannot be edited.
    connect(grdReceipts, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 0) recalculatecost();
    });
    resize(640, 360);
}

bool PART56x::Init() {
    if (!cbaseform::Init()) return false;
    if (!session() || !app()) return false;
    rows_ = unmatched_receipts(*session(), toStd(app()->globals().gcdealercode), order_);
    // The grid is kept silent until Init returns. A change signal during the fill would run
    // recalculatecost while later rows have no items yet, and ticked() reads the first item of
    // each row without a null test. The total is therefore worked out once by hand after the loop.
    const QSignalBlocker quiet(grdReceipts);
    grdReceipts->setRowCount(int(rows_.size()));
    for (size_t i = 0; i < rows_.size(); ++i) {
        const ReceivedPart& r = rows_[i];
        const int row = int(i);
        QTableWidgetItem* part = cell(toQt(r.part), false);
        part->setFlags(part->flags() | Qt::ItemIsUserCheckable);
        // Each receipt starts ticked, so pressing OK at once prices the whole list.
        part->setCheckState(Qt::Checked);
        grdReceipts->setItem(row, 0, part);
        grdReceipts->setItem(row, 1, cell(dateText(r.date), false));
        // The cell texts are for display only. The total and the result are worked out from rows_,
        // so the places shown here do not round them.
        grdReceipts->setItem(row, 2, cell(toQt(r.quantity.normalized().toString()), true));
        grdReceipts->setItem(row, 3, cell(toQt(r.unitCost.toString(3)), true));
        grdReceipts->setItem(row, 4, cell(toQt(r.extension.toString(2)), true));
    }
    recalculatecost();
    cmdOK->setFocus();
    return true;
}

// Gives one entry per grid row in the order of rows_, as Init filled them; with three receipts and
// the second unticked it is true, false, true. The rows must stay in that order, because entry i
// is used for rows_[i].
std::vector<bool> PART56x::ticked() const {
    std::vector<bool> t;
    for (int row = 0; row < grdReceipts->rowCount(); ++row)
        t.push_back(grdReceipts->item(row, 0)->checkState() == Qt::Checked);
    return t;
}

void PART56x::recalculatecost() {
    lblTotal->setCaption(toQt(ticked_total(rows_, ticked()).toString(2)));
}

// Pricing can refuse the ticked rows with a PayableError. Its text is then shown, the form stays
// open with the ticks as they were, and false is returned. Otherwise the result is stored before
// the form is released, so that it is in place when the form closes.
bool PART56x::cmdOK_click() {
    std::string result;
    try {
        result = pricing_result(rows_, ticked());
    } catch (const PayableError& e) {
        messages().messageBox(toQt(e.what()), mb::kOk | mb::kExclamation, "Warning");
        return false;
    }
    setRetVal(toQt(result));
    release();
    return true;
}

void registerPricingForm(FormRegistry& forms) {
    forms.add<PART56x>("PART56x");
    // As invoice entry's purchase-order list opens it on an order's record.
    forms.opening("PART56x", {"misc/pa3_frm: a purchase order", [](const FormContext& c) {
                      // The record number is passed as a qlonglong, the type the constructor asks
                      // for. When no order is found there is no argument to give.
                      const auto row = firstRow(c, "po001", "PO001A", {"po101"});
                      return row ? std::optional<QVariant>(QVariant::fromValue(qlonglong(row->recno)))
                                 : std::nullopt;
                  }});
}

}  // namespace torq::payables::ui
