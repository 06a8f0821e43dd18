// The closing of several repair orders with full payment in cash.
#include "receivables/ui/oe601.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/date_entry.h"
#include "framework/ui/form_registry.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "receivables/ro_close_receivable.h"

namespace torq::receivables::ui {

// The cashier's screens work the service closing's routines.
using namespace service;
namespace {

constexpr const char* kQuestion =
    "THE TICKED R.O. NUMBERS WILL BE CLOSED WITH FULL PAYMENT BY CASH\n"
    "ARE YOU SURE YOU WANT TO UPDATE?";

}  // namespace

oe601::oe601(const framework::ui::FormContext& context, QVariant* argument) : cbaseform(context) {
    (void)argument;
    setModalForm(true);
    lAutoCenter = true;
    setWindowTitle("Close Multiple Repair Orders");
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    grdOrders = new QTableWidget(0, 4);
    grdOrders->setHorizontalHeaderLabels({"R.O. NUMBER", "CUSTOMER", "DATE", "$TOTAL"});
    grdOrders->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdOrders->verticalHeader()->setVisible(false);
    grdOrders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOrders->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOrders->setMinimumSize(560, 320);
    cmdClose = new QPushButton("Close");
    cmdClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdOrders);
    layout->addLayout(buttons);
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeTicked(); });
}

bool oe601::Init() {
    if (!cbaseform::Init()) return false;
    if (!session()) return false;
    session()->setExact(true);
    fill();
    return true;
}

ClosingContext oe601::closingContext() const {
    ClosingContext c;
    if (app()) {
        const framework::AppGlobals& g = app()->globals();
        c.company = toStd(g.gcdealercode);
        c.tax = {toStd(g.gccountry), toStd(g.gcprovince), toStd(g.gccompaccessoptions)};
        c.vehicleInventory = toStd(g.gcvehicleinventory);
        c.dealerName = toStd(g.gcdealername);
        c.user = toStd(g.gcid);
    }
    return c;
}

void oe601::fill() {
    rows_ = autoClosingRows(*session(), closingContext());
    grdOrders->setRowCount(0);
    grdOrders->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const AutoClosingRow& row = rows_[r];
        auto* number = new QTableWidgetItem(toQt(row.number));
        number->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        number->setCheckState(Qt::Unchecked);
        grdOrders->setItem(r, 0, number);
        grdOrders->setItem(r, 1, new QTableWidgetItem(toQt(row.customer)));
        grdOrders->setItem(
            r, 2,
            new QTableWidgetItem(row.opened.isEmpty()
                                     ? QString()
                                     : framework::ui::dateEntryText(
                                           row.opened, session()->settings().dateFormat, true)));
        auto* total = new QTableWidgetItem(toQt(row.customerTotal.rounded(2).toString(2)));
        total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdOrders->setItem(r, 3, total);
    }
}

bool oe601::tick(const std::string& number, bool on) {
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
        if (rows_[r].number == number) {
            grdOrders->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    return false;
}

int oe601::closeTicked() {
    std::vector<const AutoClosingRow*> ticked;
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
        if (grdOrders->item(r, 0)->checkState() == Qt::Checked) ticked.push_back(&rows_[r]);
    if (ticked.empty()) return 0;
    const int answer = messages().messageBox(
        kQuestion,
        framework::mb::kYesNo | framework::mb::kExclamation | framework::mb::kDefaultSecond,
        "Update Warning");
    if (answer != framework::mb::kAnswerYes) return 0;
    const ClosingContext context = closingContext();
    const ClosingSteps steps = repairOrderClosingSteps();
    int closed = 0;
    std::string refused;
    for (const AutoClosingRow* row : ticked) {
        const std::string why = autoCloseDocument(*session(), context, row->recno, steps);
        if (why.empty())
            ++closed;
        else
            refused += "R.O. #" + row->number + ": " + why + "\n";
    }
    fill();
    if (!refused.empty())
        messages().messageBox(toQt("NOT CLOSED:\n" + refused), framework::mb::kExclamation,
                              windowTitle());
    note(QString("%1 %2 closed.").arg(closed).arg(closed == 1 ? "repair order" : "repair orders"));
    return closed;
}

void registerAutoClosingForm(framework::ui::FormRegistry& forms) {
    forms.add<oe601>("misc/oe601");
}

}  // namespace torq::receivables::ui
