// The bank deposit screen: the panel's own choices, the pick list and the
// prints.
#include "service/ui/oe610frm.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/window_placement.h"
#include "ledger/gl_update_panel.h"
#include "ledger/integration_record.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "service/oe600.h"
#include "shell/screen_registry.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::service::ui {

using framework::ui::ccheckbox;
using framework::ui::ccombobox;
using framework::ui::ccommandbutton;
using framework::ui::clabel;
using framework::ui::ctextbox;
namespace mb = framework::mb;

namespace {

// Each row holds the account first and the name second, and the account is what the callers read
// and set as the box's value. With blankFirst an empty row comes on top, so that the user can go
// back to no bank.
void fillBanks(ccombobox* box, const std::vector<BankChoice>& banks, bool blankFirst) {
    QList<QStringList> rows;
    if (blankFirst) rows.push_back({QString(), QString()});
    for (const BankChoice& b : banks) rows.push_back({toQt(b.account), toQt(b.name)});
    box->setColumnCount(2);
    box->setRows(rows);
}

// Fixed month/day/year text for the grid: 5 March 2024 gives 03/05/2024, and an empty date gives
// an empty string.
std::string shownDate(Date date) {
    if (date.isEmpty()) return {};
    // Ten characters for the date and one for the terminating zero.
    char text[11];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month(), date.day(), date.year());
    return text;
}

// The grid's columns: header and the pick-list column shown.
const char* const kHeaders[] = {"",           "Customer",    "Date",    "Amount",
                                "",           "Currency",    "Check No.", "Invoice No.",
                                "WH",         "Receipt No.", "Remarks", "Authorization Code",
                                "UserID"};

// Makes the alias the current cursor, loads the layout from the folders of the context's location
// and runs the report over that alias. The cursor must already be open, and closing it is left to
// the caller.
void runPreview(const framework::ui::FormContext& context, db::Session& session,
                const std::string& layout, const std::string& alias) {
    session.select(alias);
    const report::Layout loaded =
        report::LayoutStore(framework::layoutFolders(context.location)).load(layout);
    report::SessionData data(session, alias);
    report::runReport(loaded, data, {});
}

}  // namespace

// Built anew at each call, so it follows the globals as they are at that moment. Without an
// application object it returns the defaults. The code, the dealer type and the vehicle inventory
// value are passed on untrimmed, while the name, address, country and user id are trimmed.
DepositCompany depositCompany(const framework::ui::FormContext& context) {
    DepositCompany c;
    if (!context.app) return c;
    const framework::AppGlobals& g = context.app->globals();
    c.code = toStd(g.gcdealercode);
    c.name = toStd(g.gcdealername.trimmed());
    c.address = toStd(g.gcaddress.trimmed());
    c.country = toStd(g.gccountry.trimmed());
    c.userId = toStd(g.gcid.trimmed());
    c.dealerType = toStd(g.gcdealertype);
    c.vehicleInventory = toStd(g.gcvehicleinventory);
    c.customerControlNumbers = framework::optionAllowed(g.gccompaccessoptions, 56);
    return c;
}

// depositHost is the state that both halves of the screen share. The panel runs on it, and the
// pick list writes its ticks, bank, date and adjustment into it before anything is printed or
// posted.
oe610frm::oe610frm(const framework::ui::FormContext& context, QVariant*)
    : DepositHostHolder(context),
      gl_update_panel(context, ledger::journalHost("misc/oe610"), depositHost) {
    setObjectName("oe610frm");
    buildPanelExtras();
    buildPickList();
    // An additional slot on the panel's own button. Qt runs slots in the order they were
    // connected, so afterClick sees the stage that the slots connected before it have left.
    if (auto* print = findChild<ccommandbutton*>("cmdPrint"))
        connect(print, &QPushButton::clicked, this, [this] { afterClick(); });
}

oe610frm::~oe610frm() = default;

// Adds the bank box, the posting choice, the sort boxes and the receipts print to the layout the
// base panel has already made. It relies on that layout being a QVBoxLayout.
void oe610frm::buildPanelExtras() {
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    auto* extras = new QGridLayout;
    auto* lblBank = new clabel("Bank", this);
    lblBank->setObjectName("lblBank");
    cmbBank_ = new ccombobox(this);
    cmbBank_->setObjectName("cmbBank");
    extras->addWidget(lblBank, 0, 0);
    extras->addWidget(cmbBank_, 0, 1);
    chkUpdateMethod_ = new ccheckbox("Post DEPOSIT to Cash in Bank {Debit}", this);
    chkUpdateMethod_->setObjectName("chkUpdateMethod");
    chkUpdateMethod_->setChecked(true);
    extras->addWidget(chkUpdateMethod_, 1, 0, 1, 2);
    chkDate_ = new ccheckbox("By Date", this);
    chkDate_->setObjectName("chkDate");
    chkDate_->setChecked(true);
    chkChequeNo_ = new ccheckbox("By Check Number", this);
    chkChequeNo_->setObjectName("chkChequeNo");
    chkAmount_ = new ccheckbox("By $Amount$", this);
    chkAmount_->setObjectName("chkAmount");
    auto* sorts = new QHBoxLayout;
    // Three check boxes that act as one choice. clicked comes only from the user and not from
    // setChecked, so the loop does not call itself. Clicking the box that is already ticked would
    // untick it, but the loop ticks it again, so one sort order remains chosen.
    for (ccheckbox* box : {chkDate_, chkChequeNo_, chkAmount_}) {
        sorts->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, box] {
            for (ccheckbox* other : {chkDate_, chkChequeNo_, chkAmount_})
                other->setChecked(other == box);
            syncChoices();
        });
    }
    extras->addLayout(sorts, 2, 0, 1, 2);
    cmdReceiptPrint_ = new ccommandbutton("Print: o/s Receipts", this);
    cmdReceiptPrint_->setObjectName("cmdReceiptPrint");
    extras->addWidget(cmdReceiptPrint_, 3, 0, 1, 2);
    // Above the instruction line and the buttons.
    layout->insertLayout(std::max(0, layout->count() - 2), extras);

    // activated is raised by the user's choice only. Init can set the remembered bank without that
    // counting as a new choice to be saved.
    connect(cmbBank_, &QComboBox::activated, this, [this] { chooseBank(); });
    connect(chkUpdateMethod_, &QCheckBox::toggled, this, [this] { syncChoices(); });
    connect(cmdReceiptPrint_, &QPushButton::clicked, this, [this] { printOutstanding(); });
}

// Builds the list once, hidden and without rows. showPickList fills it and puts it in place of the
// panel's widgets.
void oe610frm::buildPickList() {
    pickList_ = new QWidget(this);
    pickList_->setObjectName("cntPickList");
    auto* box = new QGridLayout(pickList_);
    box->addWidget(new clabel("BANK DEPOSIT", pickList_), 0, 0, 1, 4);
    // The 13 columns have to match the entries of kHeaders. Column 0 is the tick box, and
    // showPickList fills the other 12 from its cells array.
    grid_ = new QTableWidget(0, 13, pickList_);
    grid_->setObjectName("Grid1");
    QStringList headers;
    for (const char* h : kHeaders) headers << h;
    grid_->setHorizontalHeaderLabels(headers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    box->addWidget(grid_, 1, 0, 1, 4);

    // Puts a caption in the given column and its box in the next one, so each pair takes two of
    // the grid's four columns.
    const auto labelled = [&](const char* caption, QWidget* w, int row, int column) {
        box->addWidget(new clabel(caption, pickList_), row, column);
        box->addWidget(w, row, column + 1);
    };
    txtTotal_ = new ctextbox(pickList_);
    txtTotal_->setObjectName("txtTotal");
    txtTotal_->setValueType(Type::Numeric, 10, 2);
    txtTotal_->setReadOnly(true);
    labelled("DEPOSIT", txtTotal_, 2, 0);
    txtCashAdjustment_ = new ctextbox(pickList_);
    txtCashAdjustment_->setObjectName("txtCashAdjustment");
    txtCashAdjustment_->setValueType(Type::Numeric, 10, 2);
    labelled("ADJUSTMENT", txtCashAdjustment_, 3, 0);
    txtDate1_ = new ctextbox(pickList_);
    txtDate1_->setObjectName("txtDate1");
    txtDate1_->setValueType(Type::Date);
    txtDate1_->setCentury(true);
    // Lets eventFilter see the mouse presses on this box, where a right click opens the date
    // picker.
    txtDate1_->installEventFilter(this);
    labelled("Deposit Date", txtDate1_, 2, 2);
    pickBank_ = new ccombobox(pickList_);
    pickBank_->setObjectName("cmbBank");
    pickBank_->setEnabled(false);
    labelled("Bank", pickBank_, 3, 2);

    auto* cmdEnable = new ccommandbutton("Enable", pickList_);
    cmdEnable->setObjectName("cmdEnable");
    auto* cmdDisable = new ccommandbutton("Disable", pickList_);
    cmdDisable->setObjectName("cmdDisable");
    auto* cmdReCalc = new ccommandbutton("RE-CALCULATE", pickList_);
    cmdReCalc->setObjectName("cmdReCalc");
    box->addWidget(cmdEnable, 4, 0);
    box->addWidget(cmdDisable, 4, 1);
    box->addWidget(cmdReCalc, 4, 2);
    auto* cmdExit = new ccommandbutton("PRINT DEPOSIT RECEIPT and/or LISTING", pickList_);
    cmdExit->setObjectName("cmdExit");
    auto* cmdPrintInvoices = new ccommandbutton("RE-PRINT INVOICES {INTERNAL COPY}", pickList_);
    cmdPrintInvoices->setObjectName("cmdPrintInvoices");
    box->addWidget(cmdExit, 5, 0, 1, 2);
    box->addWidget(cmdPrintInvoices, 5, 2, 1, 2);
    chkModifyDate_ = new ccheckbox("CHANGE DATE OF RECEIPT", pickList_);
    chkModifyDate_->setObjectName("chkModifuyDate");
    txtModifyDate_ = new ctextbox(pickList_);
    txtModifyDate_->setObjectName("txtModifyDate");
    txtModifyDate_->setValueType(Type::Date);
    txtModifyDate_->setCentury(true);
    // The date and its button stay disabled until the box beside them is ticked, which guards
    // against changing receipt dates by a stray click.
    txtModifyDate_->setEnabled(false);
    cmdModifyDate_ = new ccommandbutton("Change", pickList_);
    cmdModifyDate_->setObjectName("cmdModifyDate");
    cmdModifyDate_->setEnabled(false);
    box->addWidget(chkModifyDate_, 6, 0, 1, 2);
    box->addWidget(txtModifyDate_, 6, 2);
    box->addWidget(cmdModifyDate_, 6, 3);
    pickList_->hide();
    layout()->addWidget(pickList_);

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    // Once a second the ticks and the adjustment are read again and the total is refreshed, in
    // addition to the events connected below.
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { recalculate(); });
    connect(grid_, &QTableWidget::itemChanged, this, [this] {
        // Filling the grid raises itemChanged for the cells it sets, and reading the ticks back
        // from a half-filled grid would be wasted work.
        if (!filling_) recalculate();
    });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { recalculate(); });
    connect(cmdEnable, &QPushButton::clicked, this, [this] { enableAll(true); });
    connect(cmdDisable, &QPushButton::clicked, this, [this] { enableAll(false); });
    connect(cmdReCalc, &QPushButton::clicked, this, [this] { recalculate(); });
    connect(txtCashAdjustment_, &QLineEdit::editingFinished, this, [this] { recalculate(); });
    txtDate1_->valid = [this](ctextbox&) { return leaveDepositDate(); };
    // The bank goes into the shared choice only when the user picks it. The value showPickList
    // sets comes from that choice in the first place.
    connect(pickBank_, &QComboBox::activated, this,
            [this] { depositHost.choice.bank = toStd(pickBank_->value().trimmed()); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { printDeposit(); });
    connect(cmdPrintInvoices, &QPushButton::clicked, this, [this] { reprintInvoices(); });
    connect(chkModifyDate_, &QCheckBox::toggled, this, [this](bool on) {
        txtModifyDate_->setEnabled(on);
        cmdModifyDate_->setEnabled(on);
    });
    connect(cmdModifyDate_, &QPushButton::clicked, this, [this] { changeDates(); });
}

// The base panel has to start first, since it can refuse. After that the boxes are filled and
// given their defaults, the host is brought in line with them and the timer is started.
bool oe610frm::Init() {
    if (!gl_update_panel::Init()) return false;
    // Known by what it does in the Window list and its title bar, not by the
    // company every screen serves.
    setWindowTitle(QStringLiteral("Bank Deposits"));
    db::Session& data = *session();
    const DepositCompany company = depositCompany(context());
    // The two bank boxes are filled from two different calls of depositBanks. Only the pick list's
    // box gets a blank row.
    fillBanks(cmbBank_, depositBanks(data, company.code, true), false);
    cmbBank_->setValue(toQt(rememberedBank(data, company.code)));
    const std::vector<BankChoice> banks = depositBanks(data, company.code, false);
    // Taken from the list itself and not from the box, which holds a blank row even when there are
    // no banks.
    noBanks_ = banks.empty();
    fillBanks(pickBank_, banks, true);
    const auto record = ledger::readIntegrationRecord(data, company.code);
    txtCashAdjustment_->setValue(Value::numeric(Decimal::fromScaled(0, 2)));
    txtTotal_->setValue(Value::numeric(Decimal::fromScaled(0, 2)));
    // An adjustment can be entered only when the integration record exists and names an account in
    // gl5f2. With the box disabled, readTicks uses zero.
    txtCashAdjustment_->setEnabled(record && !record->account("gl5f2").empty());
    const Date today = Date::today();
    // The last day of the current month: the first of this month, one month on, one day back. On
    // 12 February 2024 that goes from 1 February to 1 March to 29 February, so month lengths, leap
    // years and December need no special case.
    txtModifyDate_->setValue(Value::date(Date::fromYmd(today.year(), today.month(), 1).addMonths(1).addDays(-1)));
    // The host must hold the boxes' starting values even if the user never touches one of them.
    syncChoices();
    timer_->start();
    return true;
}

// Copies the panel's boxes into the host, which is where the listing takes them from. The check
// number box is tested first and the amount box second. Anything else, including no tick at all,
// means by date.
void oe610frm::syncChoices() {
    depositHost.panelBank = toStd(cmbBank_->value().trimmed());
    depositHost.perAccount = chkUpdateMethod_->isChecked();
    depositHost.sort = chkChequeNo_->isChecked() ? DepositSort::ByChequeNumber
                       : chkAmount_->isChecked() ? DepositSort::ByAmount
                                                 : DepositSort::ByDate;
}

// The order matters: rememberBank saves panelBank, which syncChoices has just taken from the box.
void oe610frm::chooseBank() {
    syncChoices();
    rememberBank(*session(), depositCompany(context()).code, depositHost.panelBank);
}

// Opens the pick list after the first print click that leaves the panel at its Panel stage. From
// then on the choices that determined the list are disabled or hidden, so that they cannot drift
// away from the rows shown.
void oe610frm::afterClick() {
    // A slot that ran earlier on the same click may already have released the form.
    if (isReleased()) return;
    if (panel().stage() != ledger::GlUpdatePanel::Stage::Panel || pickListUsed_) return;
    // Set before the list is shown and not reset here, so a later print click, such as the one
    // made from printDeposit, does not open the list a second time.
    pickListUsed_ = true;
    chkUpdateMethod_->setEnabled(false);
    for (ccheckbox* box : {chkDate_, chkChequeNo_, chkAmount_}) box->hide();
    cmdReceiptPrint_->setEnabled(false);
    // Without an update sheet the panel's bank box plays no further part, so it goes together with
    // its label.
    if (!panel().updateSheet()) {
        cmbBank_->hide();
        if (auto* label = findChild<clabel*>("lblBank")) label->hide();
    }
    showPickList();
}

// Fills the grid from the host's rows, hides the panel's widgets and shows the list in their
// place. Grid row r must stay row r of depositHost.rows(), because readTicks writes the ticks back
// by position.
void oe610frm::showPickList() {
    // Keeps recalculate out until every row is in place. Otherwise the signals raised by setItem
    // would start it in the middle of the filling.
    filling_ = true;
    const std::vector<PickRow>& rows = depositHost.rows();
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const PickRow& p = rows[r];
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(p.ticked ? Qt::Checked : Qt::Unchecked);
        grid_->setItem(r, 0, tick);
        const QString cells[] = {
            toQt(p.payer),   toQt(shownDate(p.receipt.date)), toQt(p.shown.toString(2)),
            toQt(p.credit),  toQt(p.currencyShown),           toQt(p.receipt.payment).trimmed(),
            toQt(p.invoice), toQt(p.receipt.warehouse),       toQt(p.receiptNumber),
            toQt(p.remarks), toQt(p.receipt.authorisation),   toQt(p.receipt.userId)};
        // Cell c goes into grid column c + 1, since column 0 holds the tick. The amount is cell 2,
        // so it stands right-aligned in column 3. Only the tick can be changed by the user, as
        // these cells carry no editable flag.
        for (int c = 0; c < 12; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c + 1, item);
        }
    }
    filling_ = false;
    grid_->resizeColumnsToContents();
    // Fixed widths for two columns without a header. They have to come after
    // resizeColumnsToContents, which would overwrite them.
    grid_->setColumnWidth(0, 24);
    grid_->setColumnWidth(4, 30);
    pickBank_->setValue(toQt(depositHost.choice.bank));
    pickBank_->setEnabled(depositHost.bankEditable());
    txtDate1_->setValue(Value::date(depositHost.choice.depositDate));
    // Only widgets that were showing are hidden and remembered. hidePickList can then restore
    // exactly these, without bringing back the sort boxes that afterClick hid for good.
    hiddenForList_.clear();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != pickList_ && !w->isHidden()) {
            hiddenForList_.push_back(w);
            w->hide();
        }
    pickList_->show();
    // The window grows about its centre to show the list, and stays
    // within the screen.
    const QRect before = frameGeometry();
    // The space the window frame takes, measured before the resize. resize works on the inside of
    // the window and the placement on the outside: with an inside of 600 by 500 and an outside of
    // 616 by 539 the frame is 16 by 39, and widening to 900 gives a whole of 916 by 539.
    const QSize frame = before.size() - size();
    // At least 900 wide, and a window that is already wider keeps its width.
    resize(std::max(width(), 900), height());
    // A form embedded in another widget has no frame or place of its own, so only a real window is
    // moved.
    if (isWindow()) {
        const QSize whole = size() + frame;
        QRect wanted(QPoint(), whole);
        wanted.moveCenter(before.center());
        const QRect placed =
            framework::ui::centredWithin(wanted, whole, framework::ui::availableArea(*this));
        // When the placement returns another size than asked for, the inside is resized to match,
        // with the frame taken off again.
        if (placed.size() != whole) resize(placed.size() - frame);
        move(placed.topLeft());
    }
    grid_->setFocus();
    // Runs after filling_ is cleared, as it would return at once otherwise, and shows the total of
    // the ticks just set.
    recalculate();
}

// Brings back the widgets showPickList hid, and only those, then lets the window fit its contents
// again. Clearing the list keeps a second call from showing anything.
void oe610frm::hidePickList() {
    pickList_->hide();
    for (QWidget* w : hiddenForList_) w->show();
    hiddenForList_.clear();
    adjustSize();
}

bool oe610frm::pickListShown() const {
    // isHidden asks about the list itself. isVisible would also be false while the window around
    // it is not shown.
    return !pickList_->isHidden();
}

// Carries the grid's ticks and the adjustment into the host. It has to run before anything that
// uses the host's ticked rows. Both row counts limit the loop, so a grid not yet filled changes no
// row.
void oe610frm::readTicks() {
    std::vector<PickRow>& rows = depositHost.rows();
    for (int r = 0; r < grid_->rowCount() && r < static_cast<int>(rows.size()); ++r)
        if (const QTableWidgetItem* tick = grid_->item(r, 0))
            rows[r].ticked = tick->checkState() == Qt::Checked;
    // A disabled or empty adjustment box counts as zero, so an amount cannot enter the deposit
    // through a box the company may not use.
    const auto adjustment = txtCashAdjustment_->value();
    depositHost.choice.adjustment =
        txtCashAdjustment_->isEnabled() && adjustment ? adjustment->asDecimal() : Decimal();
}

// Reads the ticks first and then shows the host's total, rounded to two decimals. While the grid
// is being filled it does nothing.
void oe610frm::recalculate() {
    if (filling_) return;
    readTicks();
    txtTotal_->setValue(Value::numeric(depositHost.total().rounded(2)));
}

// Sets every tick with the signals' work held back, then calculates once. With 200 rows that is
// one calculation instead of up to 200.
void oe610frm::enableAll(bool on) {
    filling_ = true;
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (QTableWidgetItem* tick = grid_->item(r, 0))
            tick->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
    recalculate();
}

// Takes the date into the choice only when it is accepted, so the choice keeps the last good date
// after a refusal. A refusal with an empty text returns false without showing a message.
bool oe610frm::leaveDepositDate() {
    const Date date = boxDate(txtDate1_);
    const auto refusal = depositDateRefusal(date, Date::today(), depositCompany(context()).userId);
    if (!refusal) {
        depositHost.choice.depositDate = date;
        return true;
    }
    if (!refusal->text.empty())
        shell::ui::MESSAGEBOXHALVEX::show(context(), toQt(refusal->text), refusal->icon,
                                          toQt(refusal->title));
    return false;
}

// A picker left without a date keeps the box as it was. Only the box is filled here: the date
// reaches the deposit when leaveDepositDate accepts it.
void oe610frm::pickDepositDate() {
    const Date chosen = shell::ui::calc_dt::pick(context(), windowTitle());
    if (!chosen.isEmpty()) txtDate1_->setValue(Value::date(chosen));
    txtDate1_->setFocus();
}

// The event type is tested before the cast, because only a mouse press is certain to be a
// QMouseEvent. Returning true keeps the right click from the box, and everything else goes to the
// base panel.
bool oe610frm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDate1_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        pickDepositDate();
        return true;
    }
    return gl_update_panel::eventFilter(watched, event);
}

// previewReport, when set, takes the place of the real report run for the prints of this form.
void oe610frm::preview(const std::string& layout, const std::string& alias) {
    if (previewReport)
        previewReport(layout, alias);
    else
        runPreview(context(), *session(), layout, alias);
}

// Checks the date and the bank while the list is still on screen, so that a refusal returns the
// user to the box concerned with the ticks intact. After that the panel does the printing when
// there is an update sheet, and otherwise the listing is built and previewed here.
void oe610frm::printDeposit() {
    // The checks and the listing below work on the host's rows, so the ticks have to be brought
    // over first.
    recalculate();
    if (!leaveDepositDate()) {
        txtDate1_->setFocus();
        return;
    }
    // A deposit goes to a bank: chosen here, the receipts' own, or the default.
    const DepositSetup setup = readDepositSetup(*session(), depositCompany(context()));
    if (const auto refusal = depositBankRefusal(setup, depositHost.ticked(),
                                                depositHost.choice.bank, noBanks_)) {
        messages().messageBox(toQt(refusal->text), mb::kOk + refusal->icon, toQt(refusal->title));
        if (noBanks_) setStatusHint(ledger::kEmptyBankListHint);
        pickBank_->setFocus();
        return;
    }
    // Both checks have passed, so the panel's widgets can come back for the steps that follow.
    hidePickList();
    if (panel().updateSheet()) {
        clickPrint();
        return;
    }
    // Copies of the ticked rows only. Unticked receipts do not appear on the listing.
    std::vector<PickRow> ticked;
    for (const PickRow& r : depositHost.rows())
        if (r.ticked) ticked.push_back(r);
    db::Session& data = *session();
    buildDepositListing(data, depositCompany(context()), ticked, depositHost.choice.adjustment);
    // The listing is closed on both paths, after the preview and before an exception is passed on,
    // so a failed preview does not leave its cursor open in the session.
    try {
        preview("AR410", "Receipts");
    } catch (...) {
        closeDepositListing(data);
        throw;
    }
    closeDepositListing(data);
    // Which bank each receipt goes to, before it is posted: the bank chosen,
    // else its own or the default one.
    if (const std::vector<WaitingReceipt> receipts = depositHost.ticked(); !receipts.empty())
        note(toQt("The deposit goes: " +
                  depositBanksNote(setup, receipts, depositHost.choice.bank) + "."));
}

// All rows are handed over with their ticks up to date, not just the ticked ones. The callback
// supplies the cursor name, as reprintInternalCopies gives only the layout.
void oe610frm::reprintInvoices() {
    readTicks();
    ReprintCompany company;
    company.code = depositCompany(context()).code;
    if (app()) {
        const framework::AppGlobals& g = app()->globals();
        company.dealerType = toStd(g.gcdealertype.trimmed());
        company.option61 = framework::optionAllowed(g.gccompaccessoptions, 61);
        company.tax = {toStd(g.gccountry), toStd(g.gcprovince), toStd(g.gccompaccessoptions)};
    }
    reprintInternalCopies(*session(), company, depositHost.rows(), [this](const std::string& layout) {
        preview(layout, kPrintDetail);
    });
}

// Gives every ticked receipt the new date and then closes the whole screen, since the rows loaded
// earlier still carry the old dates. An empty date is refused with a message and the list stays
// open.
void oe610frm::changeDates() {
    readTicks();
    const Date date = boxDate(txtModifyDate_);
    if (date.isEmpty()) {
        shell::ui::MESSAGEBOXHALVEX::show(
            context(),
            " [ UPDATE ] \nDATE OF RECEIPT = \"NULL\" ... THIS IS REQUIRED TO BE FILLED-IN PRIOR TO "
            "UPDATE",
            16, "Warning");
        return;
    }
    changeReceiptDates(*session(), depositCompany(context()).code, depositHost.ticked(), date);
    panel().cancel();
    release();
}

// Lists receipts of every date for the panel's bank in the chosen sort order, without going
// through the pick list. With no rows nothing is previewed, but the screen closes all the same.
void oe610frm::printOutstanding() {
    syncChoices();
    db::Session& data = *session();
    ListingFilter filter;
    filter.everyDate = true;
    filter.bank = depositHost.panelBank;
    filter.sort = depositHost.sort;
    const ReceiptListing listed = listReceipts(data, depositCompany(context()).code, filter);
    if (!listed.rows.empty()) {
        // The adjustment belongs to a deposit, so this listing is built with zero.
        buildDepositListing(data, depositCompany(context()), listed.rows, Decimal());
        try {
            preview("AR410", "Receipts");
        } catch (...) {
            closeDepositListing(data);
            throw;
        }
        closeDepositListing(data);
    }
    panel().cancel();
    release();
}

// --- progs/oe610 ------------------------------------------------------------------

std::function<void(const std::string&, const std::string&)> oe610prg::previewHook;

oe610prg::oe610prg(const framework::ui::FormContext& context, QVariant*) : cbaseform(context) {
    setObjectName("oe610prg");
}

// The whole job is done inside Init, which returns false on every path, so the form itself does
// not open. The outcome is left in result_: the number oe610 returned, or false when it returned
// none.
bool oe610prg::Init() {
    if (!cbaseform::Init() || !session()) return false;
    db::Session& data = *session();
    const std::optional<long long> listed = oe610(data, depositCompany(context()));
    result_ = listed ? QVariant(*listed) : QVariant(false);
    // Tests whether there is a number, not its value, so a result of 0 is still previewed and
    // closed.
    if (listed) {
        try {
            if (previewHook)
                previewHook("AR400", "Receipts");
            else
                runPreview(context(), data, "AR400", "Receipts");
        } catch (...) {
            // oe610 leaves its data open for the report, so it has to be closed on the failing
            // path as well as after a normal preview.
            closeOe610(data);
            throw;
        }
        closeOe610(data);
    }
    return false;
}

// The deposit screen can be opened by its path or its class name, the journal by its path only.
void registerBankDepositForms(framework::ui::FormRegistry& forms) {
    forms.add<oe610frm>("misc/oe610");
    forms.add<oe610frm>("oe610frm");
    forms.add<oe610prg>("progs/oe610");
}

// The form keys here have to match those in registerBankDepositForms, or the menu entries would
// open nothing.
void addBankDepositScreens(shell::ScreenRegistry& screens) {
    screens.add({"Service", "Bank Deposits", 0, "misc/oe610"});
    screens.add({"Service", "Cash Receipts Journal (Repair Orders)", 0, "progs/oe610"});
}

}  // namespace torq::service::ui
