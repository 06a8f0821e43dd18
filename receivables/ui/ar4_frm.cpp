// The adjustment screen: its layout, the customer and open-item lists, the
// entry and its Save, the transfer, the receivable-account panel, the Exit
// states and the journal button.
#include "receivables/ui/ar4_frm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "customers/customer_tables.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/grid_columns.h"
#include "ledger/gl_update_panel.h"
#include "ledger/journal_hosts.h"
#include "ledger/status_words.h"
#include "ledger/ui/adjustment_boxes.h"
#include "ledger/ui/open_item_screen.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "receivables/adjustments.h"
#include "receivables/adjustments_journal.h"
#include "receivables/invoice_transfer.h"
#include "receivables/receipt_entry_list.h"
#include "receivables/receivable_error.h"
#include "receivables/receivable_lines.h"
#include "receivables/ui/ar_journal_screens.h"
#include "shell/ui/calc_dt.h"

namespace torq::receivables::ui {

using namespace framework::ui;
using F = db::FieldDecl;

namespace {

// Runs the receipt adjustment screen around one chosen customer, kept in lcfilter with lcfilterx
// telling whose customer table it belongs to. Choosing a customer loads its open lines into the
// cursor CURRENT, and the row handlers find their document through that cursor. A double-click
// opens the adjustment entry, or moves the invoice when a target customer is filled in; a
// supervisor's right-click opens the account panel. The transfer and the account change finish
// with clear_fields and then refreshlist, so the list is read again after the tables changed. Init
// must open the session and create the cursor before any handler runs.
constexpr const char* kCurrent = "CURRENT";
constexpr const char* kCustomersHeading = "OPEN Customer Receivables";

}  // namespace

// Defined here and not in the header because the header only declares the two host classes, and
// unique_ptr needs their full definitions to delete them.
ar4frm::~ar4frm() = default;

// Only builds, lays out and connects the controls. Whatever needs the session, such as the cursor
// behind lstResults and the customer list, waits for Init.
ar4frm::ar4frm(const FormContext& context, QVariant* argument)
    : AdjustmentForm(context, argument,
                     {.journalCaption = "Print Receipt Adjustments",
                      .futureYear = true,
                      .printOnlyClosed = true,
                      .emptyEndRefused = true,
                      .party = "customer"}) {
    setObjectName("frmAR_Adjustment");
    setWindowTitle("Receipt Adjustments and Discounts");
    const auto text = [](QWidget* parent, const char* name, int width, bool readOnly = false) {
        ctextbox* box = characterBox(parent, name, width);
        box->setReadOnly(readOnly);
        return box;
    };

    // The customers.
    lstResults1 = named(new cgrid(this), "lstResults1");
    auto* customer = new QGroupBox(" Customer ", this);
    txtCustNo = text(customer, "txtCustNo", 17, true);
    txtVIN = text(customer, "txtVIN", 17, true);
    txtName = text(customer, "txtName", 60, true);
    txtRes = text(customer, "txtRes", 17, true);
    txtBus = text(customer, "txtBus", 17, true);
    {
        // One box a row, so that the three columns of the screen fit the
        // width of a small screen.
        auto* l = new QGridLayout(customer);
        int r = 0;
        // Caption and box share a row: r is raised in the second addWidget, after the caption has
        // used it.
        for (const auto& [caption, box] :
             {std::pair{"Customer Number", txtCustNo}, std::pair{"V.I.N.", txtVIN},
              std::pair{"Name", txtName}, std::pair{"(Res)", txtRes}, std::pair{"(Bus)", txtBus}}) {
            l->addWidget(new clabel(caption, customer), r, 0);
            l->addWidget(box, r++, 1);
        }
    }

    // The open lines and their ageing.
    lstResults = named(new cgrid(this), "lstResults");
    // Without this policy Qt does not send customContextMenuRequested, and the right-click that
    // opens the receivable-account panel would not arrive.
    lstResults->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* ageing = new QWidget(this);
    ledger::ui::addAgeingBoxes(
        ageing, {"txtOwning", "txtCurrent", "txt30Days", "txt60Days", "txt90Days"},
        {"Total Due", "Current", "30 Days", "60 Days", "90+ Days"}, txtAgeing);
    ageing->layout()->setContentsMargins(0, 0, 0, 0);

    // The adjustment entry.
    auto* entry = new QGroupBox(this);
    makeInvoiceBoxes(entry);
    txtRecAccount = text(entry, "txtRecAccount", 8, true);
    makeAdjustmentBoxes(entry, 20);
    spnDate->setToolTip("Moves the date a day earlier or later");
    {
        // The invoice's own date and currency, shown, and the adjustment's,
        // typed, share their captions: each pair stands under a heading of
        // its own.
        auto* outer = new QGridLayout(entry);
        auto* invoiceBox = named(new QGroupBox("Invoice", entry), "fraInvoice");
        auto* l = new QGridLayout(invoiceBox);
        layInvoiceBoxes(l, 0, "Invoice #", "Date", "Currency");
        l->addWidget(new clabel("A/R", entry), 1, 4);
        l->addWidget(txtRecAccount, 1, 5);
        auto* adjustmentBox = named(new QGroupBox("Adjustment", entry), "fraAdjustment");
        auto* a = new QGridLayout(adjustmentBox);
        layAdjustmentBoxes(a, 0, 4);
        a->addWidget(new clabel("days", entry), 0, 3);
        outer->addWidget(invoiceBox, 0, 0);
        outer->addWidget(adjustmentBox, 1, 0);
        outer->addWidget(cmdSave, 1, 1);
    }

    // The period of the Save and of the journal, and the journal.
    QGroupBox* ledgerBox = makeJournalBox();

    // The transfer.
    auto* transfer = new QGroupBox("Transfer INVOICE to another Customer Number", this);
    cmdTransfer = named(new ccommandbutton("Transfer", transfer), "cmdTransfer");
    txtCustNoTXFR = text(transfer, "txtCustNoTXFR", 17, true);
    // The names count from 1 and the array from 0: txtCustInfoTXFR[0] is named "txtCustInfo1TXFR",
    // the last "txtCustInfo5TXFR".
    for (size_t i = 0; i < 5; ++i)
        txtCustInfoTXFR[i] =
            text(transfer, ("txtCustInfo" + std::to_string(i + 1) + "TXFR").c_str(), 60, true);
    // The customer the invoice goes to, each box under its caption.
    static const char* const kTransferLines[5] = {"Name", "Address", "City", "Vehicle",
                                                  "Purchased"};
    txtCustNoTXFR->setAccessibleName("Customer number to transfer to");
    for (size_t i = 0; i < 5; ++i)
        txtCustInfoTXFR[i]->setAccessibleName(
            QString("Customer to transfer to: %1").arg(QString(kTransferLines[i]).toLower()));
    chkOther = named(new ccheckbox("Other?", transfer), "chkOther");
    txtTransferAmt = amountBox(transfer, "txtTransferAmt");
    // Leaving the amount sets or clears "Fixed?" to match it. The handler itself refuses no
    // amount, as it returns true in every case.
    txtTransferAmt->valid = [this](ctextbox&) {
        leaveTransferAmount();
        return true;
    };
    chkTransferAmt = named(new ccheckbox("Fixed?", transfer), "chkTransferAmt");
    {
        auto* l = new QGridLayout(transfer);
        // The button stands by the amount it moves, the customer's number
        // beside its caption.
        l->addWidget(new clabel("Customer #", transfer), 0, 0);
        l->addWidget(txtCustNoTXFR, 0, 1);
        l->addWidget(chkOther, 0, 2);
        l->addWidget(new clabel("INTER-COMPANY", transfer), 0, 3);
        for (int i = 0; i < 5; ++i) {
            l->addWidget(new clabel(kTransferLines[i], transfer), 1 + i, 0);
            // The text box spans the three columns to the right of its caption, so it runs under
            // the number, "Other?" and "INTER-COMPANY" of row 0.
            l->addWidget(txtCustInfoTXFR[size_t(i)], 1 + i, 1, 1, 3);
        }
        l->addWidget(new clabel("AMOUNT TO BE TRANSFERED\nTO SELECTED CUSTOMER", transfer), 6, 0, 1,
                     4);
        l->addWidget(cmdTransfer, 7, 0);
        l->addWidget(txtTransferAmt, 7, 1);
        l->addWidget(chkTransferAmt, 7, 2);
        addTransferMethod(l, 8, 4, "customer");
    }

    // The receivable-account panel, shown by widening the screen.
    fraReceivable = named(new QGroupBox("Receivable Account", this), "fraReceivable");
    cmbReceivable = named(new QComboBox(fraReceivable), "cmbReceivable");
    chkPlusExpenseAccounts =
        named(new ccheckbox("PLUS, EXPENSE ACCOUNTS", fraReceivable), "chkPlusExpenseAccounts");
    chkPlusIncomeAccounts =
        named(new ccheckbox("PLUS, INCOME ACCOUNTS", fraReceivable), "chkPlusIncomeAccounts");
    cmdAccept = named(new ccommandbutton("Save", fraReceivable), "cmdAccept");
    {
        auto* l = new QVBoxLayout(fraReceivable);
        l->addWidget(cmbReceivable);
        // The narrow panel shows each box's caption wrapped beside it.
        for (ccheckbox* box : {chkPlusExpenseAccounts, chkPlusIncomeAccounts}) {
            // The caption and the tool tip are taken from the box before its text is emptied; in
            // the other order both would come out blank. The text moves to a label because the
            // label can wrap.
            auto* row = new QHBoxLayout;
            auto* caption = new clabel(box->text(), fraReceivable);
            caption->setWordWrap(true);
            box->setToolTip(box->text());
            box->setText("");
            row->addWidget(box);
            row->addWidget(caption, 1);
            l->addLayout(row);
        }
        l->addWidget(cmdAccept);
        l->addStretch();
    }
    // The panel fills the width the screen gains when it opens, less 10 for spacing: 1175 - 1000 -
    // 10 = 165.
    fraReceivable->setFixedWidth(kWideWidth - kNormalWidth - 10);
    fraReceivable->setVisible(false);

    QHBoxLayout* buttons = makeLeavingButtons();

    {
        // The pick list as wide as its heading, a customer number and the
        // inter-company mark take beside a scroll bar: it never scrolls
        // sideways, which hid the start of its heading on a small screen.
        customerWidths_ = {columnWidthFor(*lstResults1, kCustomersHeading),
                           columnWidthFor(*lstResults1, QString(), "S-0000000"),
                           columnWidthFor(*lstResults1, QString(), "X")};
        // The fixed width is the frame on both sides, the scroll bar and the three columns. With a
        // frame of 1, a bar of 16 and columns of 200, 70 and 20 it comes to 2 + 16 + 290 = 308.
        // Leaving out the bar would cut off the last column once the list is long enough to
        // scroll, as the horizontal bar is switched off.
        int width =
            2 * lstResults1->frameWidth() +
            lstResults1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstResults1);
        for (const int w : customerWidths_) width += w;
        lstResults1->setFixedWidth(width);
        lstResults1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    for (ctextbox* b : {txtCustNo, txtVIN, txtRes, txtBus}) b->setMinimumWidth(130);
    transfer->setFixedWidth(400);
    ledgerBox->setFixedWidth(400);
    for (ctextbox* b : {txtStart, txtEnd}) b->setMaximumWidth(110);
    auto* main = new QGridLayout(this);
    // The ageing under both lists, so that each figure has the width to
    // show whole.
    main->addWidget(lstResults1, 0, 0, 2, 1);
    main->addWidget(customer, 0, 1);
    main->addWidget(lstResults, 1, 1);
    main->addWidget(ageing, 2, 0, 1, 2);
    main->addWidget(entry, 3, 0, 1, 2);
    auto* right = new QVBoxLayout;
    right->addWidget(transfer);
    right->addWidget(ledgerBox);
    main->addLayout(right, 0, 2, 4, 1);
    main->addWidget(fraReceivable, 0, 3, 4, 1);
    main->addLayout(buttons, 4, 0, 1, 3);
    // Column 1, with the customer and the open lines, takes the spare width; the pick list, the
    // transfer and the journal box have fixed widths.
    main->setColumnStretch(1, 1);
    setFixedWidth(kNormalWidth);
    resize(kNormalWidth, 760);

    // Qt counts rows from 0 and the handlers from 1, so each connection to a row handler adds 1.
    connect(lstResults1, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { pickListed(index.row() + 1); });
    connect(lstResults1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int) { sortCustomersByName(); });
    connect(lstResults, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { clickRow(index.row() + 1); });
    connect(lstResults, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { doubleClickRow(index.row() + 1); });
    connect(lstResults, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = lstResults->indexAt(at);
        if (index.isValid()) rightClickRow(index.row() + 1);
    });
    // The numbers are positions in the column list that Init gives the grid: 4 is the amount, 3
    // the reference, 0 the invoice. Moving a column there means changing them here. The other
    // headings do not sort.
    connect(lstResults->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c == 4) sortList(0);
        if (c == 3) sortList(1);
        if (c == 0) sortList(2);
    });
    connect(cmdTransfer, &QPushButton::clicked, this, [this] { cmdTransferClick(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAcceptClick(); });
    // Connected to clicked, which only a user's action sends, so a setChecked in code would not
    // rebuild the list.
    for (ccheckbox* b : {chkPlusExpenseAccounts, chkPlusIncomeAccounts})
        connect(b, &QCheckBox::clicked, this, [this] { buildReceivableBox(); });
}

// The order matters: the session comes first, the cursor before the grid that shows it, and both
// hosts before openPanels, which takes them. Returns false, with nothing set up here, when the
// session does not open.
bool ar4frm::Init() {
    if (!openAdjustmentSession()) return false;
    db::Session* data = session();

    // The last three fields are not among the grid's columns. They carry the keys of the row:
    // rowBalance reads the customer from ar101 and the document from ar102. The amount is held as
    // text, so it cannot be summed from here; balances come from document_balance.
    data->createCursor(
        kCurrent,
        db::TableDecl(kCurrent, {F::character("invoice", 7), F::character("transtype", 3),
                                 F::date("transdate"), F::character("transmemo", 15),
                                 F::character("amount", 13), F::character("currencycd", 4),
                                 F::character("remarks", 20), F::character("ar101", 17),
                                 F::character("ar102", 7), F::character("ar103", 3)}));
    const QList<cgridcolumn> columns = shownColumns({{"invoice", "Invoice #"},
                                                     {"transtype", "Type"},
                                                     {"transdate", "Date"},
                                                     {"transmemo", "Reference"},
                                                     {"amount", "Amount"},
                                                     {"currencycd", "Currency"},
                                                     {"remarks", "Remarks"}});
    lstResults->lcentury = true;
    lstResults->setRecordSource(&data->cursor(kCurrent), columns);
    lstResults->setreadonly(true);
    // One width for each of the seven shown columns, in their order. A column added to the list
    // above needs a width here and a higher loop limit.
    const int widths[] = {65, 40, 80, 100, 95, 60, 140};
    for (int c = 0; c < 7; ++c) lstResults->setColumnWidth(c, widths[c]);

    ledger::ui::fillAdjustmentLists(*data, company_, cmbCurrency, cmbBank);

    AdjustmentCompany adjustment = adjustmentCompany<AdjustmentCompany>();
    adjustment.interCompanyPrefix = interCompanyPrefix();
    // The hosts are members because they are used beyond this call: cmdSaveClick hands its entry
    // to host_ and reads the result back from it.
    host_ = std::make_unique<AdjustmentEntryHost>(adjustment);
    ArJournalCompany journal = journalCompany(context());
    journal.interCompanyPrefix = interCompanyPrefix();
    journalHost_ = std::make_unique<AdjustmentsJournalHost>(journal, journalPreview(context()));
    openPanels(*host_, *journalHost_, "misc/ar4_frm", "progs/ar600");
    refreshcustomers();
    showNothingChosen();
    const std::string given = givenParty();
    if (!given.empty()) {
        // A number passed in is taken as one of this company's own customers, so lcfilterx is
        // false and the look-up goes to the own table. The search button is switched off, since
        // the customer is already settled.
        lcfilter = given;
        lcfilterx = false;
        fillCustomer(given, false);
        exitState_ = "Exit";
        cmdAdd->setEnabled(false);
        holdPrint(true);
        setTransferEnabled(true);
    }
    return true;
}

// Blank when there is no application object or no prefix is set up. A blank prefix also means that
// pickListed treats no row as the other company's.
std::string ar4frm::interCompanyPrefix() const {
    return app() ? utf8::trimmed(toStd(app()->globals().gcintercompanyap)) : std::string();
}

// --- the customers -----------------------------------------------------------------------

void ar4frm::refreshcustomers() {
    showOpenCustomers(*session(), *lstResults1, company_, interCompanyPrefix(), kCustomersHeading,
                      "");
    fitCustomerColumns();
}

// Run after each fill and each sort, so that the columns keep adding up to the fixed width the
// constructor gave the list.
void ar4frm::fitCustomerColumns() {
    for (int c = 0; c < 3; ++c) lstResults1->setColumnWidth(c, customerWidths_[size_t(c)]);
}

void ar4frm::sortCustomersByName() {
    sortOpenCustomersByName(*session(), *lstResults1, company_, interCompanyPrefix());
    fitCustomerColumns();
}

// The buttons and the print are held while the search is open. A search left without a choice
// releases the search button and the print, and Save stays off because no entry is open. A number
// found here belongs to the own company, hence the false.
void ar4frm::cmdAddClick() {
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(false);
    holdPrint(true);
    const std::string picked = pickParty("cu_srch", "AR-ADJUSTMENT");
    if (picked.empty()) {
        cmdAdd->setEnabled(true);
        holdPrint(false);
        cmdSave->setEnabled(false);
        return;
    }
    chooseCustomer(picked, false);
}

// Works only in the state "Close". chooseCustomer sets "Exit", so a double-click on the list while
// a customer is being worked on does not switch to another one. A row that yields no customer is
// ignored.
void ar4frm::pickListed(int row) {
    if (exitState_ != "Close") return;
    const std::optional<ReceiptCustomerRow> listed = listedCustomer(*lstResults1, row);
    if (!listed) return;
    // The mark "X" counts only when an inter-company prefix is set; without one the customer is
    // looked up in the own table whatever the row shows.
    chooseCustomer(utf8::trimmed(listed->ccode),
                   !interCompanyPrefix().empty() && listed->ccompany == "X");
}

// Fills the read-only customer boxes. When the number is not found they keep what they showed
// before.
void ar4frm::fillCustomer(const std::string& number, bool otherCompany) {
    AdjustmentCompany c;
    c.code = company_;
    c.interCompanyPrefix = interCompanyPrefix();
    const auto found = adjustment_customer(*session(), c, number, otherCompany);
    if (!found) return;
    txtCustNo->setText(toQt(found->number));
    // A customer without a vehicle carries its own number in the VIN's place:
    // the box shows no VIN for it.
    txtVIN->setShownValue(
        framework::ui::blankForStandIn([number = found->number](const Value& stored) {
            return stored.isText() && customers::vinIsOwnNumber(stored.asString(), number);
        }));
    txtVIN->setValue(Value::character(found->vin));
    txtName->setText(toQt(found->name));
    txtRes->setText(toQt(found->home));
    txtBus->setText(toQt(found->business));
}

// lcfilter and lcfilterx must be set before refreshlist, which reads its customer from lcfilter.
// The later handlers also take the customer from these two fields and not from the text boxes.
void ar4frm::chooseCustomer(const std::string& number, bool otherCompany) {
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(false);
    holdPrint(true);
    lcfilter = number;
    lcfilterx = otherCompany;
    fillCustomer(number, otherCompany);
    exitState_ = "Exit";
    refreshlist();
    setTransferEnabled(true);
}

// --- the open lines ------------------------------------------------------------------------

void ar4frm::refreshlist() {
    db::Cursor& current = session()->cursor(kCurrent);
    current.zap();
    const AdjustmentList list =
        adjustment_open_items(*session(), company_, lcfilter, Date::today());
    for (const AdjustmentListRow& r : list.rows)
        current.append({{"invoice", Value::character(r.invoice)},
                        {"transtype", Value::character(r.transtype)},
                        {"transdate", Value::date(r.transdate)},
                        {"transmemo", Value::character(r.transmemo)},
                        {"amount", Value::character(r.amount)},
                        {"currencycd", Value::character(r.currencycd)},
                        {"remarks", Value::character(r.remarks)},
                        {"ar101", Value::character(r.ar101)},
                        {"ar102", Value::character(r.ar102)},
                        {"ar103", Value::character(r.ar103)}});
    current.goTop();
    lstResults->requery();
    // The order must match the names given to addAgeingBoxes in the constructor: total, current,
    // 30, 60 and 90 days. Two swapped entries would show under each other's caption without any
    // error.
    const Decimal figures[] = {list.ageing.owing, list.ageing.current, list.ageing.days30,
                               list.ageing.days60, list.ageing.days90};
    for (size_t i = 0; i < 5; ++i) txtAgeing[i]->setValue(Value::numeric(figures[i]));
}

// The amount and the reference only rearrange the rows already in the cursor. The invoice number
// reads the list again, which brings back the order adjustment_open_items delivers. Without a
// customer there is nothing to sort.
void ar4frm::sortList(int by) {
    if (lcfilter.empty()) return;
    if (by == 2) {
        refreshlist();
        return;
    }
    db::Cursor& current = session()->cursor(kCurrent);
    std::vector<db::FieldValues> rows;
    for (current.goTop(); !current.eof(); current.skip()) {
        // Every field is copied, the hidden keys too; a row put back without ar101 and ar102 could
        // no longer be traced to its document.
        db::FieldValues row;
        for (const db::FieldDecl& f : current.structure().fields)
            row.emplace_back(f.name, current.value(f.name));
        rows.push_back(std::move(row));
    }
    const char* key = by == 0 ? "amount" : "transmemo";
    const auto field = [key](const db::FieldValues& row) {
        for (const auto& [n, v] : row)
            if (n == key) return v.asString();
        return std::string();
    };
    // The sort is stable, so equal keys keep their former order: by reference first and then by
    // amount leaves rows of the same amount in reference order. Both keys are texts and are
    // compared character by character.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return field(a) < field(b); });
    // The rows are written back in sorted order and not merely shown so, because rowBalance goes
    // to a record by its row number in the grid. Record 3 must remain the third row on the screen.
    current.zap();
    for (const db::FieldValues& row : rows) current.append(row);
    current.goTop();
    lstResults->requery();
}

// Moves the cursor to the row and asks for the balance of its whole document, not the amount of
// the line. Past the end it returns zero and leaves both strings untouched; callers pass them in
// empty and take an empty invoice as "no such row".
Decimal ar4frm::rowBalance(int row, std::string* customer, std::string* invoice) {
    db::Cursor& current = session()->cursor(kCurrent);
    current.go(row);
    if (current.eof()) return Decimal();
    const std::string account = utf8::trimmed(current.text("ar101"));
    const std::string document = utf8::trimmed(current.text("ar102"));
    if (customer) *customer = account;
    if (invoice) *invoice = document;
    return document_balance(*session(), company_, account, document);
}

// Offers the row's balance as the amount to transfer. With "Fixed?" ticked the typed amount
// stands: a fixed 100.00 is kept when a row with a balance of 250.00 is clicked, otherwise the box
// would show 250.00.
void ar4frm::clickRow(int row) {
    if (entryOpen() || chkTransferAmt->isChecked() || lcfilter.empty()) return;
    txtTransferAmt->setValue(Value::numeric(rowBalance(row)));
}

// The target number decides what the double-click means: with one filled in the invoice is
// transferred, without one the entry opens. Nothing happens while an entry is already open.
void ar4frm::doubleClickRow(int row) {
    if (entryOpen() || lcfilter.empty()) return;
    if (!utf8::trimmed(toStd(txtCustNoTXFR->text())).empty())
        transferRow(row);
    else
        openEntry(row);
}

// Both checks come before any control changes, so a row without a document leaves the screen as it
// was. Type, currency, date and account come from the document's first line, while the balance
// covers the document. The transfer is switched off as long as the entry is open.
void ar4frm::openEntry(int row) {
    std::string customer, invoice;
    const Decimal balance = rowBalance(row, &customer, &invoice);
    if (invoice.empty()) return;
    const auto lines = document_lines(*session(), company_, customer, invoice);
    if (lines.empty()) return;
    setTransferEnabled(false);
    const ReceivableLine& first = lines.front();
    txtRecAccount->setText(toQt(first.receivableAccount));
    openEntryOn({first.document, first.type, first.currency, first.date, balance});
    txtDate->setFocus();
}

void ar4frm::cmdSaveClick() {
    // A refused date or amount holds the Save back.
    if (!entryOpen() || !ledger::ui::adjustmentEntryAccepted(entryBoxes())) return;
    // The customer is the one chosen, from lcfilter, and not the text shown in the box. The
    // future-year choice belongs to the journal panel and is read at the moment of the Save.
    AdjustmentEntry e = enteredAdjustment<AdjustmentEntry>();
    e.customer = lcfilter;
    e.interCompany = lcfilterx;
    e.receivableAccount = utf8::trimmed(toStd(txtRecAccount->text()));
    e.futureYear = panel_->futureYear();
    // The entry must be with the host first, as savedThroughPanel is given none. lastSave is read
    // only after it reports success.
    host_->prepare(e);
    if (savedThroughPanel<ReceivableError>()) showSaved(host_->lastSave(), host_->lastSave().line);
}

// --- the transfer ----------------------------------------------------------------------------

void ar4frm::cmdTransferClick() {
    if (lcfilter.empty()) return;
    // Which customer table is searched depends on where the current customer belongs and on
    // "Other?". The same answer must go to adjustment_customer below, or the number would be
    // looked up in the wrong table.
    const bool other = transferTargetInOther(lcfilterx, chkOther->isChecked());
    const std::string picked =
        other ? pickParty("misc/cu_srch2", "ADJUSTMENTxIC") : pickParty("cu_srch", "AR-ADJUSTMENT");
    if (picked.empty() || picked == lcfilter) return;
    AdjustmentCompany c;
    c.code = company_;
    c.interCompanyPrefix = interCompanyPrefix();
    const auto found = adjustment_customer(*session(), c, picked, other);
    if (!found) return;
    txtCustNoTXFR->setText(toQt(found->number));
    for (size_t i = 0; i < 5; ++i) txtCustInfoTXFR[i]->setText(toQt(found->info[i]));
}

// A typed 75.00 ticks "Fixed?", and clickRow then leaves it alone. A zero clears the tick, so the
// next click on a line fills in that line's balance again.
void ar4frm::leaveTransferAmount() {
    chkTransferAmt->setChecked(!ledger::ui::boxDecimal(txtTransferAmt).isZero());
}

void ar4frm::transferRow(int row) {
    std::string customer, invoice;
    // Called for the customer and the invoice only. The balance is dropped because the amount to
    // move is the one in txtTransferAmt, filled by a click or typed.
    rowBalance(row, &customer, &invoice);
    if (invoice.empty() || document_lines(*session(), company_, customer, invoice).empty()) return;
    // Asked after the document is known to exist, so nobody confirms a transfer of nothing.
    if (!transferConfirmed()) return;
    AdjustmentCompany c;
    c.code = company_;
    c.interCompanyPrefix = interCompanyPrefix();
    TransferRequest r;
    r.customer = customer;
    r.customerInOther = lcfilterx;
    r.invoice = invoice;
    r.target = utf8::trimmed(toStd(txtCustNoTXFR->text()));
    r.otherTicked = chkOther->isChecked();
    r.amount = ledger::ui::boxDecimal(txtTransferAmt);
    r.today = Date::today();
    const TransferResult result = transfer_invoice(*session(), c, r);
    // The messages are shown whatever the outcome, and the fields are then cleared and the list
    // read again in either case. clear_fields leaves the target customer standing; only clearform
    // empties it.
    for (const ledger::LedgerMessage& m : result.messages) showMessage(m);
    clear_fields();
    refreshlist();
}

// --- the receivable account ------------------------------------------------------------------

void ar4frm::rightClickRow(int row) {
    if (!app() || !framework::isSupervisor(app()->globals().gcid)) return;
    if (entryOpen() || chkTransferAmt->isChecked() || cmdSave->isEnabled() || lcfilter.empty())
        return;
    std::string customer, invoice;
    rowBalance(row, &customer, &invoice);
    const auto lines = document_lines(*session(), company_, customer, invoice);
    if (lines.empty()) return;
    // Must come before the lines below: it sets nrecno to 0, narrows the screen, hides the panel
    // and enables the list, which would undo each of them.
    clear_fields();
    nrecno = lines.front().recno;
    setFixedWidth(kWideWidth);
    fraReceivable->setVisible(true);
    // The list stays locked while the panel is open, so the record in nrecno and the row the user
    // sees cannot drift apart. clear_fields unlocks it.
    lstResults->setEnabled(false);
    buildReceivableBox();
    // buildReceivableBox has just asked for the remembered account; the account the line carries
    // now takes its place, so accepting at once proposes no change.
    ledger::ui::selectComboCode(cmbReceivable, lines.front().receivableAccount);
    cmbReceivable->setFocus();
}

// Needs the application object for the dealer type. rightClickRow checks for it before the panel
// opens, and the two check boxes that also call this stand on that panel. A tick rebuilds the list
// and selects the remembered account again, so an earlier choice is not kept.
void ar4frm::buildReceivableBox() {
    const QSignalBlocker quiet(cmbReceivable);
    cmbReceivable->clear();
    for (const AccountChoice& a : adjustment_receivable_choices(
             *session(), company_, toStd(app()->globals().gcdealertype),
             chkPlusExpenseAccounts->isChecked(), chkPlusIncomeAccounts->isChecked()))
        cmbReceivable->addItem(toQt(a.account + "  " + a.description), toQt(a.account));
    ledger::ui::selectComboCode(cmbReceivable,
                                remembered_account(*session(), company_, kRememberedReceivableKey));
}

void ar4frm::cmdAcceptClick() {
    // Zero means that no line is waiting for an account. clear_fields sets it back to zero after
    // the change, so a second press does nothing until another line is right-clicked.
    if (nrecno <= 0) return;
    AdjustmentCompany c;
    c.code = company_;
    c.userId = utf8::trimmed(toStd(app()->globals().gcid));
    change_receivable_account(*session(), c, nrecno, ledger::ui::comboCode(cmbReceivable));
    clear_fields();
    refreshlist();
}

// --- the states ------------------------------------------------------------------------------

void ar4frm::setTransferEnabled(bool enabled) {
    // The list type is spelled out because the three pointers have different classes and need a
    // common one. The target boxes and "Other?" are not touched.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdTransfer, txtTransferAmt, chkTransferAmt})
        w->setEnabled(enabled);
}

// Ends the work on one line and keeps the customer: lcfilter, the customer boxes and the transfer
// target stay, and the state is "Exit". It also closes the account panel, whether or not it was
// open.
void ar4frm::clear_fields() {
    // The watch on edits ends before the boxes are emptied, since emptying them changes them as
    // well.
    stopWatchingEdits();
    ledger::ui::clearAdjustmentEntry(entryBoxes());
    txtRecAccount->clear();
    txtTransferAmt->setValue(Value::numeric(Decimal()));
    chkTransferAmt->setChecked(false);
    setTransferEnabled(false);
    exitState_ = "Exit";
    nrecno = 0;
    fraReceivable->setVisible(false);
    setFixedWidth(kNormalWidth);
    lstResults->setEnabled(true);
}

// Empties what belongs to the customer: its boxes, the transfer target, the open lines and the
// ageing. The entry boxes are left to clear_fields, and lcfilter is not changed here. The pick
// list is read again, because the work just done may have changed who has open items.
void ar4frm::clearform() {
    for (ctextbox* b : {txtCustNo, txtName, txtRes, txtBus, txtCustNoTXFR}) b->clear();
    txtVIN->setValue(Value::character(""));
    for (ctextbox* b : txtCustInfoTXFR) b->clear();
    session()->cursor(kCurrent).zap();
    lstResults->requery();
    for (ctextbox* b : txtAgeing) b->setValue(Value::numeric(Decimal()));
    refreshcustomers();
}

void registerAr4Form(FormRegistry& registry) {
    // The name must stay the one callers open the form by; Init passes the same text to
    // openPanels.
    registry.add<ar4frm>("misc/ar4_frm");
}

}  // namespace torq::receivables::ui
