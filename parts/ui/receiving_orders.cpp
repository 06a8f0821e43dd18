// The open purchase orders picker.
#include "parts/ui/receiving_orders.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "parts/parts_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::parts::ui {

using namespace framework::ui;

OpenOrdersPicker::OpenOrdersPicker(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Receiving Confirmation");
    setObjectName("part56po");
    lAutoCenter = true;
    lSavePosition = false;
    auto* layout = new QVBoxLayout(this);
    lstOrders = new QTableWidget(0, 3, this);
    lstOrders->setObjectName("lstOrders");
    lstOrders->setHorizontalHeaderLabels({"PO Number", "PO Date", "Supplier"});
    lstOrders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstOrders->setSelectionMode(QAbstractItemView::SingleSelection);
    lstOrders->verticalHeader()->hide();
    layout->addWidget(lstOrders);
    auto* buttons = new QHBoxLayout;
    cmdReceive = new ccommandbutton("Receive", this);
    cmdReceive->setObjectName("cmdReceive");
    cmdExit = new ccommandbutton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    buttons->addWidget(cmdReceive);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    connect(cmdReceive, &QPushButton::clicked, this, [this] { receive(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { release(); });
    connect(lstOrders, &QTableWidget::cellDoubleClicked, this, [this] { receive(); });
}

bool OpenOrdersPicker::Init() {
    if (!app() || !session()) return false;
    if (!cbaseform::Init()) return false;
    load();
    return true;
}

void OpenOrdersPicker::load() {
    db::Session& data = *session();
    db::Session::SettingsGuard settings(data);
    data.setDeleted(true);
    data.setExact(false);
    const std::string company =
        utf8::padRight(utf8::trimRight(toStd(app()->globals().gcdealercode)), kCompanyWidth);
    db::Cursor& orders = data.use("po001", "open_orders");
    orders.setOrder("PO001A");
    lstOrders->setRowCount(0);
    recnos_.clear();
    if (orders.seek(company))
        for (; !orders.eof() && orders.padded("po100") == company; orders.skip()) {
            if (!orders.text("po133").empty()) continue;
            const int row = lstOrders->rowCount();
            lstOrders->insertRow(row);
            const Date date = orders.date("po102");
            const QString texts[] = {
                toQt(orders.text("po101")),
                date.isEmpty() ? QString() : dateEntryText(date, data.settings().dateFormat, true),
                toQt(orders.text("po103")) + "  " + toQt(orders.text("po104"))};
            for (int c = 0; c < 3; ++c) lstOrders->setItem(row, c, new QTableWidgetItem(texts[c]));
            recnos_.push_back(orders.recno());
        }
    data.close("open_orders");
    if (!recnos_.empty()) lstOrders->selectRow(0);
}

void OpenOrdersPicker::receive() {
    const int row = lstOrders->currentRow();
    if (row < 0 || size_t(row) >= recnos_.size()) return;
    QVariant argument(recnos_[size_t(row)]);
    stepAside([&] { DoForm(context(), "misc/part56", argument); });
    load();
}

}  // namespace torq::parts::ui
