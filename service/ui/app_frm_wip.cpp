// The appointment book's work-in-progress area, its day summary against
// the shop budgets, and its to-do memo and prints.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "service/ro_summary.h"
#include "service/ui/app_frm.h"
#include "service/ui/code_lists.h"

namespace torq::service::ui {

namespace {

namespace mb = framework::mb;
using framework::ui::DoForm;

// The custom context menu policy makes Qt send customContextMenuRequested on a right click instead
// of opening a menu; buildWorkArea connects that signal for the two lists whose lines can be
// removed.
QTableWidget* listOf(const char* name, int columns) {
    auto* list = new QTableWidget(0, columns);
    list->setObjectName(name);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->horizontalHeader()->setStretchLastSection(true);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    return list;
}

// Row i of the table shows lines[i], and selectedLine counts on that, so table and vector are to
// be replaced together. The selection is cleared first; otherwise a row chosen before the refresh
// could stay chosen and stand for another order.
void showLines(QTableWidget* list, const std::vector<PendingLine>& lines) {
    list->clearSelection();
    list->setRowCount(int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i)
        list->setItem(i, 0, new QTableWidgetItem(toQt(lines[size_t(i)].text)));
}

void showStock(QTableWidget* list, const std::vector<StockVehicleLine>& lines) {
    list->setRowCount(int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
        const StockVehicleLine& l = lines[size_t(i)];
        list->setItem(i, 0, new QTableWidgetItem(toQt(l.stockNo)));
        list->setItem(i, 1, new QTableWidgetItem(toQt(l.name)));
        list->setItem(i, 2, new QTableWidgetItem(toQt(l.recno)));
    }
}

// The selected row of a list; with several, the last. -1 with none.
int selectedRow(const QTableWidget* list) {
    // selectedRows promises no order, so the highest row number is sought. The -1 is below row 0
    // and survives when nothing is selected.
    int last = -1;
    for (const QModelIndex& index : list->selectionModel()->selectedRows())
        last = std::max(last, index.row());
    return last;
}

// Gives null when nothing is selected, when the row lies past the end of the lines, or when the
// line's own row is 0, which the handlers could not go to. The pointer leads into the caller's
// vector and is good until get_pending_ro refills it, so the handlers copy the row number out
// first.
const PendingLine* selectedLine(const QTableWidget* list, const std::vector<PendingLine>& lines) {
    const int row = selectedRow(list);
    if (row < 0 || row >= int(lines.size()) || lines[size_t(row)].row == 0) return nullptr;
    return &lines[size_t(row)];
}

QLabel* percentage(const char* name) {
    auto* label = new QLabel("0%");
    label->setObjectName(name);
    return label;
}

}  // namespace

// Reads no data itself: startWorkArea does that later, and the stock lists wait until this page is
// in front. workPage_ is kept for that test.
void APP_FRM::buildWorkArea(QWidget* page) {
    // The pending orders beside the stock lists; the technician and the
    // day's summary under both.
    workPage_ = page;
    auto* area = new QGridLayout(page);
    area->setContentsMargins(6, 4, 6, 4);
    area->setVerticalSpacing(2);
    lstResultsPending = listOf("lstResultsPending", 1);
    lstResultsPendingSTOCK = listOf("lstResultsPendingSTOCK", 1);
    lstResultsApproval = listOf("lstResultsApproval", 1);
    lstNewVehiclesSTOCK = listOf("lstNewVehiclesSTOCK", 3);
    lstOtherVehiclesSTOCK = listOf("lstOtherVehiclesSTOCK", 3);
    for (QTableWidget* list : {lstResultsPending, lstResultsPendingSTOCK, lstResultsApproval})
        list->horizontalHeader()->hide();
    for (QTableWidget* list : {lstNewVehiclesSTOCK, lstOtherVehiclesSTOCK}) {
        list->setHorizontalHeaderLabels({"Stock No.", "Description", "recno"});
        list->setColumnHidden(2, true);
    }
    const std::pair<const char*, QTableWidget*> pending[] = {
        {"Pending Vehicle Sales R.O.", lstResultsPending},
        {"Pending Vehicles in STOCK", lstResultsPendingSTOCK},
        {"Technician Approval of R.O.", lstResultsApproval}};
    const std::pair<const char*, QTableWidget*> stock[] = {
        {"\"NEW\" Vehicles in STOCK", lstNewVehiclesSTOCK},
        {"\"30+DAYS\" Vehicles in STOCK", lstOtherVehiclesSTOCK}};
    auto* columns = new QHBoxLayout;
    area->addLayout(columns, 0, 0, 1, 4);
    columns->setSpacing(6);
    // The two arrays differ in length, 3 and 2, and so in type; copied into vectors they can share
    // one loop, which makes a column of each.
    for (const auto& column : {std::vector(std::begin(pending), std::end(pending)),
                               std::vector(std::begin(stock), std::end(stock))}) {
        auto* lists = new QVBoxLayout;
        columns->addLayout(lists);
        lists->setSpacing(2);
        for (const auto& [caption, list] : column) {
            lists->addWidget(new QLabel(caption));
            lists->addWidget(list, 1);
        }
    }
    area->setRowStretch(0, 1);
    int r = 1;
    cmbTECHNICIAN = new framework::ui::ccombobox;
    // A row of this list holds the label and then the code. The second column is bound, so value()
    // gives the bare code that printOpenRepairOrders passes on.
    cmbTECHNICIAN->boundColumn = 2;
    cmbTECHNICIAN->setObjectName("cmbTECHNICIAN");
    cmbTECHNICIAN->setMaxVisibleItems(15);
    sizeTechnicianList(*cmbTECHNICIAN);
    area->addWidget(new QLabel("Technician"), r, 0);
    area->addWidget(cmbTECHNICIAN, r++, 1, 1, 3);
    // The day summary.
    txtINpercentage = percentage("txtINpercentage");
    txtCPpercentage = percentage("txtCPpercentage");
    txtWRpercentage = percentage("txtWRpercentage");
    lblBudget = new QLabel("$");
    lblBudget->setObjectName("lblBudget");
    const std::pair<const char*, QLabel*> summary[] = {{"INTERNAL", txtINpercentage},
                                                       {"CUSTOMER PAY", txtCPpercentage},
                                                       {"WARRANTY", txtWRpercentage}};
    // r is 2 by now, after the lists and the technician. The captions go on row 2 and the
    // percentages under them on row 3.
    for (int c = 0; c < 3; ++c) {
        area->addWidget(new QLabel(summary[c].first), r, c);
        area->addWidget(summary[c].second, r + 1, c);
    }
    area->addWidget(lblBudget, r + 1, 3);

    connect(lstResultsPending, &QTableWidget::cellDoubleClicked, this,
            [this] { takePendingSale(); });
    connect(lstResultsPendingSTOCK, &QTableWidget::cellDoubleClicked, this,
            [this] { takePendingStock(); });
    // A right click offers to remove the selected line; the position sent with the signal is not
    // used.
    connect(lstResultsPending, &QWidget::customContextMenuRequested, this,
            [this] { removePending(false); });
    connect(lstResultsPendingSTOCK, &QWidget::customContextMenuRequested, this,
            [this] { removePending(true); });
    connect(lstResultsApproval, &QTableWidget::cellDoubleClicked, this,
            [this] { approvePending(); });
    for (QTableWidget* list : {lstNewVehiclesSTOCK, lstOtherVehiclesSTOCK})
        connect(list, &QTableWidget::cellDoubleClicked, this,
                [this, list] { openStockVehicle(list); });
    connect(cmdPrevToDoList, &QPushButton::clicked, this, [this] { previousTodoMonth(); });
    connect(cmdNextToDoList, &QPushButton::clicked, this, [this] { nextTodoMonth(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { printDay(); });
    connect(cmdPrintOPEN, &QPushButton::clicked, this, [this] { printOpenAppointments(); });
    connect(cmdPrintOPENRO, &QPushButton::clicked, this, [this] { printOpenRepairOrders(); });
    connect(cmdPrintToDoList, &QPushButton::clicked, this, [this] { printTodoMonth(); });
    connect(cmdPrintToDoListYear, &QPushButton::clicked, this, [this] { printTodoYear(); });
    lblBudget->installEventFilter(this);

    // Shows a prepared print in the preview. The layout is looked for in the folders for this
    // session's location, and the rows come from kDetailCursor, which has to be filled before.
    // runPrint calls this only when there are rows.
    previewPrint = [this](const std::string& layoutName) {
        db::Session& data = *session();
        const report::LayoutStore layouts(framework::layoutFolders(&data.location()));
        const report::Layout layout = layouts.load(layoutName);
        data.select(kDetailCursor);
        report::SessionData rows(data, kDetailCursor);
        report::OutputRequest request;
        request.destination = report::Destination::Preview;
        report::runReport(layout, rows, request);
    };
}

// Needs the controls that buildLayout makes and an open session. The pending orders are read at
// once, the stock vehicles not until the work page first comes to the front.
void APP_FRM::startWorkArea() {
    // Read when first opened: the technicians grow with the shop. The
    // blank row, last, is chosen.
    cmbTECHNICIAN->setRowReader(technicianReader(
        *session(), company(), [](const std::string& code, const std::string& name) {
            return QStringList{toQt(code + " " + name).trimmed(), toQt(code)};
        }));
    cmbTECHNICIAN->setValue(toQt(std::string(5, ' ')));
    get_pending_ro();
    const auto readStockOnShowing = [this] {
        if (stockListsRead_ || pgfSide->currentWidget() != workPage_) return;
        // Set before the reading, so a change of page during it does not start a second one.
        stockListsRead_ = true;
        get_vehicles_instock();
    };
    connect(pgfSide, &QTabWidget::currentChanged, this, readStockOnShowing);
    // currentChanged tells of changes only. If the work page is in front already, no signal comes,
    // so the check is made once by hand.
    readStockOnShowing();
}

WipContext APP_FRM::wipContext() {
    const framework::AppGlobals& g = app()->globals();
    WipContext ctx;
    ctx.company = company();
    ctx.userLocation = toStd(g.gclotno);
    ctx.stockPrefix = stockPrefix_;
    ctx.dateFormat = session()->settings().dateFormat;
    return ctx;
}

// --- work in progress ----------------------------------------------------------

void APP_FRM::get_pending_ro() {
    // One context serves the three queries. The vectors are replaced here, so a PendingLine
    // pointer taken earlier is dead from here on; the handlers therefore call this last.
    const WipContext ctx = wipContext();
    pendingSales_ = pendingSales(*session(), ctx);
    pendingStock_ = pendingStock(*session(), ctx);
    approvals_ = approvalList(*session(), ctx);
    showLines(lstResultsPending, pendingSales_);
    showLines(lstResultsPendingSTOCK, pendingStock_);
    showLines(lstResultsApproval, approvals_);
}

// Reads both stock lists in one go against today's date. get_pending_ro leaves them alone, so
// taking or removing a pending order does not refresh them.
void APP_FRM::get_vehicles_instock() {
    stockLists_ = stockVehicleLists(*session(), wipContext(), Date::today());
    showStock(lstNewVehiclesSTOCK, stockLists_.recent);
    showStock(lstOtherVehiclesSTOCK, stockLists_.other);
}

// Setting the text fires textChanged, whose handler in buildLayout cuts it to 120 characters. A
// longer description loses its end.
void APP_FRM::fillRequestDescription(const RequestItems& items) {
    edtDesc->setPlainText(toQt(requestDescription(items)));
}

void APP_FRM::fillFromRequest(const db::Cursor& cu, const db::Cursor& deal) {
    const std::string vin = cu.padded("cu101");
    // With a hyphen as its second character, as in A-1234, cu101 is passed over and cu1i5 is shown
    // instead. The size test comes first, so a value of one character or none is not read past its
    // end.
    txtVIN->setText(toQt(vin.size() > 1 && vin[1] == '-' ? cu.text("cu1i5") : cu.text("cu101")));
    fillCustomerBoxes(cu);
    RequestItems items;
    items.safety = deal.logical("cu404");
    items.eTest = deal.logical("cu405");
    items.cleanUp = deal.logical("cu406");
    items.gps = deal.logical("cu407");
    items.paintBody = deal.logical("cu408");
    items.free1 = deal.logical("cu409");
    items.free1Text = deal.text("cu410");
    items.free2 = deal.logical("cu411");
    items.free2Text = deal.text("cu412");
    items.note = deal.text("cu403");
    fillRequestDescription(items);
    ccustno = toQt(deal.text("cu401"));
}

// Opens the form for the selected sale and, if cu414 holds a * once the form has closed, copies
// the sale into the entry. The list is read again either way, because the form may have changed
// the order.
void APP_FRM::takePendingSale() {
    const PendingLine* picked = selectedLine(lstResultsPending, pendingSales_);
    if (!picked) return;
    // A sale marked X is looked up in cu004x and cu001x rather than cu004 and cu001. Marker and
    // row are copied out before the form opens, as picked points into a vector that a refresh
    // replaces.
    const bool other = picked->marker == "X";
    const long long row = picked->row;
    db::Session& data = *session();
    db::Cursor& deals = data.cursor(other ? "cu004x" : "cu004");
    if (row > deals.recordCount()) return;
    deals.go(row);
    QVariant argument(QStringList{toQt(deals.text("cu401")), "X", other ? "INTER-COMPANY" : " "});
    stepAside([&] { DoForm(context(), "CU_FRM22", argument); });
    // The form may have moved the cursor or changed the record, so the row is found again and its
    // fields are read afresh. Without that the test of cu414 could see the value from before the
    // form.
    deals.go(row);
    deals.refresh();
    if (deals.text("cu414") == "*") {
        db::Cursor& customers = data.cursor(other ? "cu001x" : "cu001");
        // The key is built of fixed-width parts: the company padded to 5 characters, then cu401
        // with its padding. Company 01 becomes 01 and three blanks. Trimmed parts would shift the
        // customer number and the seek would miss. If it fails, the boxes keep their contents.
        if (customers.seek(utf8::padRight(company(), 5) + deals.padded("cu401"))) {
            newcust = true;
            newcustic = other;
            fillFromRequest(customers, deals);
        }
        setHistoryButtons();
        modify_flg = false;
    }
    get_pending_ro();
}

// No customer is looked up for a stock vehicle, so the name is the fixed Internal Account and the
// stock number tells which vehicle is meant. The cursor must already stand on the vehicle's
// record.
void APP_FRM::fillFromStockRequest(const db::Cursor& ve) {
    newcust = true;
    newcustic = false;
    txtVIN->setText("[INTERNAL]");
    txtStockNo->setText(toQt(ve.text("ve111")));
    txtFName->setText("Internal");
    txtInitial->clear();
    txtLName->setText("Account");
    spnYear->setValue(int(ve.integer("ve101")));
    setCylinders(ve.integer("ve105"));
    RequestItems items;
    items.safety = ve.logical("ve1f8");
    items.eTest = ve.logical("ve1f9");
    items.cleanUp = ve.logical("ve1g0");
    items.gps = ve.logical("ve1g1");
    items.paintBody = ve.logical("ve1g2");
    items.free1 = ve.logical("ve1g3");
    items.free1Text = ve.text("ve1g4");
    items.free2 = ve.logical("ve1g5");
    items.free2Text = ve.text("ve1g6");
    items.note = ve.text("ve1f7");
    fillRequestDescription(items);
    ccustno = toQt(ve.text("ve100"));
    const std::string make = ve.text("ve102"), model = ve.text("ve103"), type = ve.text("ve104");
    // The order matters: the makes are listed and the make is chosen before the models are rebuilt
    // and the model and type chosen. findText gives -1 for text not in the list; max turns that
    // into 0, the first entry.
    rebuildMakes();
    cmbMake->setCurrentIndex(std::max(0, cmbMake->findText(toQt(make))));
    rebuildModels();
    cmbModel->setCurrentIndex(std::max(0, cmbModel->findText(toQt(model))));
    cmbType->setCurrentIndex(std::max(0, cmbType->findText(toQt(type))));
    lblStockNo->clear();
}

// The same course as takePendingSale, with ve001 as the table and ve1g7 as the mark. No second
// record has to be found, so a marked vehicle is copied straight into the entry.
void APP_FRM::takePendingStock() {
    const PendingLine* picked = selectedLine(lstResultsPendingSTOCK, pendingStock_);
    if (!picked) return;
    const long long row = picked->row;
    db::Cursor& ve001 = session()->cursor("ve001");
    if (row > ve001.recordCount()) return;
    ve001.go(row);
    QVariant argument(
        QStringList{toQt(ve001.text("ve100")), "X", stockPrefix_.empty() ? " " : "INTER-COMPANY"});
    stepAside([&] { DoForm(context(), "CU_FRM23", argument); });
    ve001.go(row);
    ve001.refresh();
    if (ve001.text("ve1g7") == "*") {
        fillFromStockRequest(ve001);
        setHistoryButtons();
        modify_flg = false;
    }
    get_pending_ro();
}

void APP_FRM::removePending(bool stock) {
    const std::vector<PendingLine>& lines = stock ? pendingStock_ : pendingSales_;
    const PendingLine* picked =
        selectedLine(stock ? lstResultsPendingSTOCK : lstResultsPending, lines);
    if (!picked) return;
    // The row number alone does not say whose record it is; the kind goes with it to settle that.
    const PendingKind kind = stock                   ? PendingKind::Stock
                             : picked->marker == "X" ? PendingKind::SaleOtherCompany
                                                     : PendingKind::Sale;
    const long long row = picked->row;
    // The second button, No, is the default, so a stray Enter leaves the order in place. Whatever
    // is not a plain Yes ends here.
    if (messages().messageBox(stock ? kRemoveStockQuestion : kRemoveSaleQuestion,
                              mb::kYesNo | mb::kExclamation | mb::kDefaultSecond,
                              kWarningTitle) != mb::kAnswerYes)
        return;
    setPendingMark(*session(), wipContext(), kind, row, " ");
    get_pending_ro();
}

void APP_FRM::approvePending() {
    const PendingLine* picked = selectedLine(lstResultsApproval, approvals_);
    if (!picked) return;
    const long long row = picked->row;
    // The line's own text is put under the question, so the user sees which order is about to be
    // approved.
    const QString text =
        QString(kApproveQuestion) + "\n  " + toQt(std::string(utf8::trim(picked->text)));
    if (messages().messageBox(text, mb::kYesNo | mb::kExclamation | mb::kDefaultSecond,
                              kWarningTitle) != mb::kAnswerYes)
        return;
    approveLine(*session(), row);
    get_pending_ro();
}

void APP_FRM::openStockVehicle(QTableWidget* list) {
    const std::vector<StockVehicleLine>& lines =
        list == lstNewVehiclesSTOCK ? stockLists_.recent : stockLists_.other;
    const int row = selectedRow(list);
    if (row < 0 || row >= int(lines.size())) return;
    // The record number is kept as text and must start with a number, since stoll throws on text
    // without one.
    const long long recno = std::stoll(lines[size_t(row)].recno);
    const std::string form = vehicleFormFor(toStd(app()->globals().gcdealertype));
    if (form.empty()) return;
    QVariant argument(toQt(vehicleFormArgument(recno)));
    stepAside([&] { DoForm(context(), toQt(form), argument); });
}

// --- the day summary -------------------------------------------------------------

void APP_FRM::ro_calc_summary() {
    // The labels come from buildWorkArea; a call before they exist finds null and leaves.
    if (!txtINpercentage) return;
    const DayTotals totals = ro_day_totals(*session(), company(), shownDate);
    // The service:: is needed: within this class the bare name finds this method, not the free
    // function. The budgets go in as internal, customer pay, warranty.
    const DayPercentages labels =
        service::ro_calc_summary(totals, {nbudgetx1, nbudgetx2, nbudgetx3});
    txtINpercentage->setText(toQt(labels.internal));
    txtCPpercentage->setText(toQt(labels.customerPay));
    txtWRpercentage->setText(toQt(labels.warranty));
}

void APP_FRM::budgetClicked() {
    const framework::AppGlobals& g = app()->globals();
    if (!mayChangeBudgets(toStd(g.gcaccessoptions), toStd(g.gcid))) return;
    stepAside([&] { DoForm(context(), "APP_FRM1"); });
    // The form hands nothing back, so the budgets are read again once it has closed, and the
    // percentages are worked out from the new ones.
    const DailyBudgets budgets = readDailyBudgets(*session());
    nbudgetx1 = budgets.internal;
    nbudgetx2 = budgets.customerPay;
    nbudgetx3 = budgets.warranty;
    ro_calc_summary();
}

// --- the to-do memo and the prints ----------------------------------------------------

void APP_FRM::showTodoMonth(const QString& key) {
    // This box holds the key of the month in the memo, and leaveTodoMemo stores under whatever it
    // says. Key and memo must change together, or the text is saved to the wrong month.
    txtToDoList->setText(key);
    edtToDoList->setPlainText(toQt(ensureTodoMemo(*session(), company(), toStd(key))));
}

// Stores the memo as it stands, changed or not. The print handlers call it first, so that a to-do
// print has what the screen shows.
void APP_FRM::leaveTodoMemo() {
    storeTodoMemo(*session(), company(), toStd(txtToDoList->text()),
                  toStd(edtToDoList->toPlainText()));
}

void APP_FRM::previousTodoMonth() {
    // Stored first, while the box still names the month being left; the new key is then worked out
    // from it.
    leaveTodoMemo();
    showTodoMonth(toQt(todoPreviousKey(toStd(txtToDoList->text()))));
}

void APP_FRM::nextTodoMonth() {
    leaveTodoMemo();
    showTodoMonth(toQt(todoNextKey(toStd(txtToDoList->text()))));
}

AppPrintContext APP_FRM::printContext() {
    const framework::AppGlobals& g = app()->globals();
    return {company(), toStd(g.gcdealername), toStd(g.gcaddress), stockPrefix_};
}

// rows is the count from the print function, which has already run as an argument and prepared the
// data. With 0 there is no preview, but closeAppPrint is called all the same. On an exception it
// is called before the exception goes on, so the print is closed either way.
void APP_FRM::runPrint(int rows, const char* layout) {
    try {
        if (rows > 0) stepAside([&] { previewPrint(layout); });
    } catch (...) {
        closeAppPrint(*session());
        throw;
    }
    closeAppPrint(*session());
}

namespace {
// Gives 0 when no bay is chosen, when the entry's data is blank, and when it is not a number, as
// toInt returns 0 for that.
int chosenBay(const QComboBox* box) {
    const QString bay = box->currentData().toString().trimmed();
    return bay.isEmpty() ? 0 : bay.toInt();
}
}  // namespace

void APP_FRM::printDay() {
    leaveTodoMemo();
    if (txtPrintDate->text().trimmed().isEmpty()) return;
    std::vector<long long> rows;
    // Lines without a time are left out. The rows come from listLines_, so the print follows the
    // list as last read and not a fresh query of the day.
    for (const ScheduleLine& line : listLines_)
        if (!line.time.empty()) rows.push_back(line.row);
    runPrint(
        service::printDaySchedule(*session(), printContext(), rows, chosenBay(cmbBayDescription),
                                  toStd(txtPrintDate->text().trimmed())),
        kScheduleLayout);
}

void APP_FRM::printOpenAppointments() {
    leaveTodoMemo();
    if (txtPrintDate->text().trimmed().isEmpty()) return;
    // The date is just tested above and not passed on: this print is given the bay alone.
    runPrint(
        service::printOpenAppointments(*session(), printContext(), chosenBay(cmbBayDescription)),
        kScheduleLayout);
}

void APP_FRM::printOpenRepairOrders() {
    leaveTodoMemo();
    if (txtPrintDate->text().trimmed().isEmpty()) return;
    // Goes by the technician chosen on the work page, not by the bay.
    runPrint(
        service::printOpenRepairOrders(*session(), printContext(), toStd(cmbTECHNICIAN->value())),
        kScheduleLayout);
}

void APP_FRM::printTodoMonth() {
    leaveTodoMemo();
    runPrint(service::printTodoMonth(*session(), printContext(), toStd(txtToDoList->text())),
             kMemoLayout);
}

void APP_FRM::printTodoYear() {
    leaveTodoMemo();
    // Gets the same month key as the month's print; no separate year is passed.
    runPrint(service::printTodoYear(*session(), printContext(), toStd(txtToDoList->text())),
             kMemoLayout);
}

}  // namespace torq::service::ui
