// The receipt entry screen: its layout, the account routes, the open-item
// grid with its cells, the receipt boxes and their enabling, and the Save.
#include "receivables/ui/ar5_frm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QPalette>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <stdexcept>

#include "customers/lookup_rows.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "ledger/gl_update_panel.h"
#include "ledger/integration_record.h"
#include "ledger/journal_hosts.h"
#include "ledger/status_words.h"
#include "ledger/ui/list_read_when_wanted.h"
#include "ledger/ui/open_item_screen.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "receivables/receipt_entry_host.h"
#include "receivables/receipt_entry_list.h"
#include "receivables/receivable_error.h"
#include "receivables/ui/ar5_receipt.h"
#include "receivables/ui/ar_journal_screens.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::receivables::ui {

using namespace framework::ui;
namespace mb = framework::mb;
using F = db::FieldDecl;

namespace {

// Names the session cursor that holds the open-item rows. Init creates it and the methods below
// look it up again by this name, so a change here reaches them all.
constexpr const char* kGrid = "oGrid";
// Read in step with kPaymentCaptions and chkPayment: one index picks the caption, the tick box and
// the word written into the check number box. Ticking index 3, captioned "M/C", writes "M/C". An
// entry added to one list needs its partner in the other, and the loops that count to 7 changed.
constexpr const char* kPaymentWords[] = {"CASH", "DEBIT", "VISA", "M/C", "AMEX", "E-MAIL", "OTHER"};
constexpr const char* kPaymentCaptions[] = {"Cash", "Debit",  "Visa", "M/C",
                                            "AMEX", "E-Mail", "Other"};

using utf8::trimmed;

}  // namespace

// Defaulted here rather than in the header because the types behind host_, panelUi_ and panel_ are
// complete at this point, as unique_ptr needs when it deletes them.
frmAR_Adjustment::~frmAR_Adjustment() = default;

// Builds and wires the controls without reading company data. The grid's cursor, the account lists
// and the ledger panel come in Init, so a handler connected here that can run earlier has to cope
// with panel_ still being null.
frmAR_Adjustment::frmAR_Adjustment(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    setObjectName("frmAR_Adjustment");
    setWindowTitle("Receipt Entry");
    // Kept for Init, which treats a non-blank string in it as the account to start a receipt for
    // at once.
    if (argument) argument_ = *argument;
    const auto text = characterBox;
    const auto amount = [](QWidget* parent, const char* name) { return amountBox(parent, name); };

    // The customer part.
    auto* search = new QGroupBox("Search Customer By:", this);
    lstCustomers = named(new cgrid(search), "lstCustomers");
    txtRONumber = text(search, "txtRONumber", 7);
    txtMultipleName = text(search, "txtMultipleName", 60);
    chkMultipleName = named(new ccheckbox("", search), "chkMultipleName");
    chkMultipleName->setAccessibleName("Multiple Customer Name");
    // In the order of kPseudoAccounts: the loop below takes the caption from there by the same
    // index, and refreshlist sends the same entry to the query when the box is ticked.
    const char* includeNames[] = {"chkCIA", "chkCOD", "chkInternal", "chkOther"};
    for (size_t i = 0; i < 4; ++i) {
        chkInclude[i] = named(new ccheckbox(kPseudoAccounts[i], search), includeNames[i]);
        notAnEdit(chkInclude[i]);  // what the list shows, not the receipt
    }
    {
        auto* l = new QGridLayout(search);
        l->addWidget(new clabel("OPEN Customer Receivables", search), 0, 0, 1, 4);
        l->addWidget(lstCustomers, 1, 0, 1, 4);
        // Each heading on the row it heads, to leave the height to the
        // open invoices.
        l->addWidget(new clabel("{ SEARCH }", search), 2, 0);
        auto* ro = new QHBoxLayout;
        ro->addWidget(new clabel("R.O.", search));
        ro->addWidget(txtRONumber);
        ro->addStretch();
        l->addLayout(ro, 2, 1, 1, 3);
        l->addWidget(new clabel("Multiple Customer {Name}", search), 3, 0);
        l->addWidget(txtMultipleName, 3, 1, 1, 2);
        l->addWidget(chkMultipleName, 3, 3);
        auto* include = new QHBoxLayout;
        include->addWidget(new clabel("{ INCLUDE }", search));
        for (ccheckbox* b : chkInclude) include->addWidget(b);
        l->addLayout(include, 4, 0, 1, 4);
    }
    txtCustomer = text(this, "txtCustomer", 17);
    txtName = text(this, "txtName", 60);
    // Shown, not typed: shaded and passed over by Tab and clicks, with the
    // ways to a customer told on the number.
    for (ctextbox* b : {txtCustomer, txtName}) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        QPalette shaded = b->palette();
        shaded.setColor(QPalette::Base, shaded.color(QPalette::Window));
        b->setPalette(shaded);
    }
    txtCustomer->setToolTip(
        "The customer the receipt is for: press Add to find one by R.O., by Multiple Customer "
        "{Name} or in the Customer Look-Up, or double-click one under OPEN Customer "
        "Receivables.");
    lblInterCompany = named(new clabel("INTER-COMPANY*", this), "lblInterCompany");
    // Turned on by chooseAccount for a customer picked as inter-company, and off again by
    // clearform.
    lblInterCompany->setVisible(false);

    Grid1 = named(new cgrid(this), "Grid1");
    const char* sortCaptions[] = {"Sort By Date", "Sort By RO Number", "Sort By Amount"};
    for (size_t i = 0; i < 3; ++i) {
        // The object names count from 1 but sortGrid counts from 0: chkSORTFunction2, "Sort By RO
        // Number", calls sortGrid(1).
        chkSORTFunction[i] =
            named(new ccheckbox(sortCaptions[i], this),
                  (std::string("chkSORTFunction") + std::to_string(i + 1)).c_str());
        connect(chkSORTFunction[i], &QCheckBox::clicked, this, [this, i] { sortGrid(int(i)); });
    }
    auto* summary = new QGroupBox(" Summary  ", this);
    // The order of these names fixes the order of txtAgeing. refreshlist writes the five ageing
    // figures by position, and cmdReCalcClick reads element 0 as the total due.
    ledger::ui::addAgeingBoxes(summary, {"txtTotalDue", "txtCurrent", "txt30", "txt60", "txt90"},
                               {"Total Due", "Current", "30 Days", "60 Days", "90+ Days"},
                               txtAgeing);

    // The receipt part.
    auto* receipt = new QGroupBox(this);
    txtDate = named(new ctextbox(receipt), "txtDate");
    txtDate->setValueType(Type::Date);
    txtDate->setCentury(true);
    // A box that holds no readable value is refused before the date rule is asked. The rule gets
    // today's date and the user, so the same date may pass for one user and not for another.
    txtDate->valid = [this](ctextbox& box) {
        const std::optional<Value> v = box.value();
        return v && receiptDateAccepted(v->asDate(), Date::today(), toStd(userId()));
    };
    spnDate = ledger::ui::dateSpinner(
        receipt, txtDate, [this] { pickDate(); }, [this](int v) { spinDate(v); });
    txtAmount = amount(receipt, "txtAmount");
    // Used as a hook rather than a test: it accepts whatever was typed, and on the way
    // recalculates what is left to apply and whether Save may be pressed.
    txtAmount->valid = [this](ctextbox&) {
        amountLeft();
        return true;
    };
    txtApplied = amount(receipt, "txtApplied");
    // Holds a result, not an entry: amountLeft fills it with the receipt's amount less what the
    // ticked items take, and clickOnAccount reads it back.
    txtApplied->setReadOnly(true);
    cmbCurrency = named(new QComboBox(receipt), "cmbCurrency");
    txtCheque = text(receipt, "txtCheque", 10);
    // A blank check number is refused. The payment tick boxes satisfy this too, since clickPayment
    // writes their word into the box.
    txtCheque->valid = [](ctextbox& box) { return !trimmed(toStd(box.text())).empty(); };
    for (size_t i = 0; i < 7; ++i) {
        chkPayment[i] = named(new ccheckbox(kPaymentCaptions[i], receipt),
                              (std::string("chkPayment") + std::to_string(i + 1)).c_str());
        connect(chkPayment[i], &QCheckBox::clicked, this, [this, i] { clickPayment(int(i)); });
    }
    cmbBank = named(new QComboBox(receipt), "cmbBank");
    // Must be made as this class although the member is used as a plain combo box elsewhere:
    // buildReceivableBox casts it back with static_cast, which checks nothing at run time.
    cmbReceivable = named(new ledger::ui::ListReadWhenWanted(receipt), "cmbReceivable");
    chkPlusExpenseAccounts =
        named(new ccheckbox("PLUS, EXPENSE ACCOUNTS", receipt), "chkPlusExpenseAccounts");
    chkPlusIncomeAccounts =
        named(new ccheckbox("PLUS, INCOME ACCOUNTS", receipt), "chkPlusIncomeAccounts");
    // Either tick changes which accounts belong in the list, so the box is built again with both
    // ticks as they now stand.
    for (ccheckbox* b : {chkPlusExpenseAccounts, chkPlusIncomeAccounts})
        connect(b, &QCheckBox::clicked, this, [this] { buildReceivableBox(); });
    txtNotesRemarks = text(receipt, "txtNotesRemarks", 15);
    txtAuthorizationCode = text(receipt, "txtAuthorizationCode", 10);
    chkFunding = named(new ccheckbox("FUNDING RECEIVED FROM BANK?", receipt), "chkFunding");
    chkOnAccount = named(new ccheckbox("O/A", receipt), "chkOnAccount");
    chkApplyCreditNote =
        named(new ccheckbox("Apply CREDIT NOTE to INVOICE", receipt), "chkApplyCreditNote");
    chkApplyOnAccount =
        named(new ccheckbox("Apply ON ACCOUNT to INVOICE", receipt), "chkApplyOnAccount");
    // Its first text is a placeholder: clickApply rewrites it before showing it, according to
    // which credit is being applied.
    lblBanner = named(new clabel("NON-PAYMENT", receipt), "lblBanner");
    lblBanner->setVisible(false);
    chkApplyPaymentSupplier =
        named(new ccheckbox("Apply RECEIPT to SUPPLIER ACCOUNT in PAYABLES", receipt),
              "chkApplyPaymentSupplier");
    txtSupplier = text(receipt, "txtSupplier", 17);
    for (QWidget* w : std::initializer_list<QWidget*>{chkApplyPaymentSupplier, txtSupplier})
        w->setEnabled(false);
    {
        auto* l = new QGridLayout(receipt);
        // The next free grid row, shared by reference with both helpers below. Each places its
        // controls on r and then moves it on, so the order of the calls is the order on the
        // screen.
        int r = 0;
        const auto row = [&](const char* caption, QWidget* w) {
            l->addWidget(new clabel(caption, receipt), r, 0);
            l->addWidget(w, r++, 1, 1, 3);
        };
        // Two boxes to a row where they are short, and the tick boxes two
        // to a row, so that the whole screen fits a small screen.
        const auto pair = [&](const char* caption, QWidget* w, const char* caption2, QWidget* w2) {
            l->addWidget(new clabel(caption, receipt), r, 0);
            l->addWidget(w, r, 1);
            l->addWidget(new clabel(caption2, receipt), r, 2);
            l->addWidget(w2, r++, 3, 1, 2);
        };
        row("Date", txtDate);
        // row has already moved r on, so r - 1 is the date's own row. row gives its control
        // columns 1 to 3, which leaves column 4 free for the spinner.
        l->addWidget(spnDate, r - 1, 4);
        pair("Amount", txtAmount, "Amount to be Applied", txtApplied);
        pair("Currency", cmbCurrency, "Check Number", txtCheque);
        auto* kinds = new QHBoxLayout;
        for (ccheckbox* p : chkPayment) kinds->addWidget(p);
        l->addLayout(kinds, r++, 0, 1, 5);
        row("Bank", cmbBank);
        row("Receivable Account", cmbReceivable);
        l->addWidget(chkPlusExpenseAccounts, r, 0, 1, 2);
        // The first box of a shared line is placed with r and the second with r++, so both land on
        // one row before the count moves.
        l->addWidget(chkPlusIncomeAccounts, r++, 2, 1, 3);
        row("Notes and/or Remarks", txtNotesRemarks);
        row("Authorization Code", txtAuthorizationCode);
        l->addWidget(chkFunding, r, 0, 1, 2);
        l->addWidget(chkOnAccount, r++, 2, 1, 3);
        l->addWidget(chkApplyCreditNote, r, 0, 1, 2);
        l->addWidget(chkApplyOnAccount, r++, 2, 1, 3);
        l->addWidget(lblBanner, r++, 0, 1, 4);
        l->addWidget(chkApplyPaymentSupplier, r++, 0, 1, 5);
        l->addWidget(txtSupplier, r++, 1, 1, 3);
    }

    auto* ledgerBox = new QGroupBox("Option to Directly Update", this);
    chkUpdateLedger = named(new ccheckbox("Update Ledger", ledgerBox), "chkUpdateLedger");
    spn_period = named(new QSpinBox(ledgerBox), "spn_period");
    // Limits the box to periods 1 to 12, so a fiscal year other than the current one has to be
    // told by the two tick boxes below and not by the number.
    spn_period->setRange(1, 12);
    lbl_period = named(new clabel("", ledgerBox), "lbl_period");
    chkPreviousYear = named(new ccheckbox("PREVIOUS FISCAL YEAR", ledgerBox), "chkPreviousYear");
    chkFutureYear = named(new ccheckbox("FUTURE FISCAL YEAR", ledgerBox), "chkFutureYear");
    {
        auto* l = new QGridLayout(ledgerBox);
        l->addWidget(new clabel("Receipt to Bank Account", ledgerBox), 0, 0, 1, 3);
        l->addWidget(chkUpdateLedger, 1, 0);
        l->addWidget(new clabel("Period:", ledgerBox), 1, 1);
        l->addWidget(spn_period, 1, 2);
        l->addWidget(lbl_period, 1, 3);
        l->addWidget(chkPreviousYear, 2, 0, 1, 2);
        l->addWidget(chkFutureYear, 2, 2, 1, 2);
    }

    cmdAdd = named(new ccommandbutton("Add", this), "cmdAdd");
    cmdModify = named(new ccommandbutton("Modify", this), "cmdModify");
    cmdDelete = named(new ccommandbutton("Delete", this), "cmdDelete");
    cmdDeleteHist = named(new ccommandbutton("History", this), "cmdDeleteHist");
    cmdDeleteHist->setToolTip("History");
    cmdDeleteHist->setAccessibleName("History (Receipt Copies)");
    // Three buttons read "Add": each is known by the receipt it starts, the
    // other two by the captions they stand beside, and each by its tip.
    cmdAdd->setAccessibleName("Add Receipt");
    cmdAdd->setToolTip(
        "Starts a receipt: for the R.O. number or the multiple customer name typed under "
        "{ SEARCH }, else for the customer looked up");
    cmdOther1 = named(new ccommandbutton("Add", this), "cmdOther1");
    cmdOther1->setToolTip("Opens Other Non-Customer Receipts; this screen closes with it");
    cmdOther1->setAccessibleName("Add Other Non-Customer Receipts");
    cmdOther2 = named(new ccommandbutton("Add", this), "cmdOther2");
    cmdOther2->setToolTip("Opens Multiple Receipts via Transfers; this screen closes with it");
    cmdOther2->setAccessibleName("Add Multiple Receipts via Transfers");
    cmdReCalc = named(new ccommandbutton("B/F", this), "cmdReCalc");
    cmdReCalc->setToolTip("B/F Update");
    cmdSave = named(new ccommandbutton("Save", this), "cmdSave");
    cmdExit = named(new ccommandbutton("Exit", this), "cmdExit");
    // Made before the layouts, because the closing row further down takes its two buttons and its
    // copies box.
    receiptPart = new ReceiptPrintPart(*this);

    // Two columns, to fit a small screen: the customer, the open invoices
    // and the search below them; the receipt and the ledger beside them.
    auto* main = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    auto* customer = new QHBoxLayout;
    customer->addWidget(new clabel("Customer Number", this));
    customer->addWidget(txtCustomer);
    customer->addWidget(new clabel("Name", this));
    customer->addWidget(txtName);
    customer->addWidget(lblInterCompany);
    left->addLayout(customer);
    left->addWidget(new clabel("{OPEN INVOICES}", this));
    auto* sorts = new QHBoxLayout;
    for (ccheckbox* b : chkSORTFunction) sorts->addWidget(b);
    left->addLayout(sorts);
    // The stretch factor gives the open invoices the spare height of the column; the controls
    // around them keep their own.
    left->addWidget(Grid1, 1);
    left->addWidget(summary);
    left->addWidget(search);
    right->addWidget(receipt);
    right->addWidget(ledgerBox);
    right->addStretch();
    // Each column as tall as its own controls: the receipt's boxes do not
    // stretch the rows of the open invoices beside them.
    main->addLayout(left, 0, 0);
    main->addLayout(right, 0, 1);
    // The commands in two rows: the receipt's own, then its printing, Save
    // and Exit.
    auto* buttons = new QHBoxLayout;
    for (ccommandbutton* b :
         {cmdAdd, cmdModify, cmdDelete, cmdDeleteHist, cmdOther1, cmdOther2, cmdReCalc}) {
        // In a dialog Qt lets Enter press an auto-default button. Turned off so that Enter in a
        // text box does not start, change or delete a receipt.
        b->setAutoDefault(false);
        // The other kinds of receipt: each "Add" after its caption.
        if (b == cmdOther1) buttons->addWidget(new clabel("Other Non-Customer Receipts", this));
        if (b == cmdOther2)
            buttons->addWidget(new clabel("Multiple Receipts via Transfers", this));
        buttons->addWidget(b);
    }
    auto* closing = new QHBoxLayout;
    closing->addWidget(receiptPart->cmdMemory);
    closing->addWidget(receiptPart->cmbReceiptCopies);
    closing->addWidget(receiptPart->cmdReceipt);
    for (ccommandbutton* b : {cmdSave, cmdExit}) {
        b->setAutoDefault(false);
        closing->addWidget(b);
    }
    main->addLayout(buttons, 1, 0, 1, 2);
    main->addLayout(closing, 2, 0, 1, 2);

    // Model rows count from 0 and pickListed counts from 1, so a double click on the top row
    // arrives as 1.
    connect(lstCustomers, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { pickListed(index.row() + 1); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAddClick(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSaveClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExitClick(); });
    connect(cmdReCalc, &QPushButton::clicked, this, [this] { cmdReCalcClick(); });
    // The number is the permission openOther tests before it opens the form. The two other kinds
    // of receipt pass 0, which skips the test and closes this screen after them.
    connect(cmdModify, &QPushButton::clicked, this, [this] { openOther("misc/ar5x_frm", 116); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { openOther("misc/ar5a_frm", 117); });
    connect(cmdDeleteHist, &QPushButton::clicked, this,
            [this] { openOther("misc/ar5c_frm", 117); });
    connect(cmdOther1, &QPushButton::clicked, this, [this] { openOther("misc/ar5b_frm", 0); });
    connect(cmdOther2, &QPushButton::clicked, this, [this] { openOther("misc/ar5d_frm", 0); });
    // Connected to clicked, not toggled: setChecked does not send clicked, so the code can tick
    // and untick these boxes without running their handlers again.
    connect(chkOnAccount, &QCheckBox::clicked, this, [this] { clickOnAccount(); });
    connect(chkApplyCreditNote, &QCheckBox::clicked, this,
            [this] { clickApply(chkApplyCreditNote); });
    connect(chkApplyOnAccount, &QCheckBox::clicked, this,
            [this] { clickApply(chkApplyOnAccount); });
    // Connected to toggled, so the panel also follows when the code changes the tick, as
    // cmdSaveClick does after a save. The panel is made in Init, hence the test.
    connect(chkUpdateLedger, &QCheckBox::toggled, this, [this](bool on) {
        if (panel_) panel_->setUpdateJournal(on);
    });
    // The panel is handed over as a function, not a pointer, because it does not exist until Init
    // and has to be looked up at the time of use.
    connectPeriodBoxes(this, {spn_period, chkPreviousYear, chkFutureYear, lbl_period},
                       [this] { return panel_.get(); });
}

// Fills the built screen in a fixed order: cursor, grid and cells, account lists, posting host and
// panel, then the empty state, and last the customer given by the caller, if any. Returns false
// when there is no application or session to work with, or when the base form fails.
bool frmAR_Adjustment::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    data->setDeleted(true);
    const framework::AppGlobals& g = application->globals();
    company_ = toStd(g.gcdealercode);

    // The shared open-item fields, plus the item's customer account in c13 and its receivable
    // account in c14. items() reads both back, so a save knows where each row came from even when
    // the list mixes accounts.
    std::vector<F> gridFields = ledger::ui::openItemGridFields();
    gridFields.insert(gridFields.end(),
                      {F::character("c13", 17), F::character("c14", 8), F::logical("dirty")});
    // The cursor has to exist before setRecordSource refers to it, and the grid has to have its
    // columns before the tick and amount cells are put on them.
    data->createCursor(kGrid, db::TableDecl(kGrid, std::move(gridFields)));
    const QList<cgridcolumn> columns = ledger::ui::openItemGridColumns();
    Grid1->lcentury = true;
    Grid1->setRecordSource(&data->cursor(kGrid), columns);
    // Shut until there is something to apply: a positive amount opens it in amountLeft, a credit
    // application in clickApply.
    Grid1->setreadonly(true);
    // Four open invoices in view at the least, under the headings.
    Grid1->setMinimumHeight(Grid1->horizontalHeader()->sizeHint().height() +
                            4 * Grid1->verticalHeader()->defaultSectionSize() +
                            2 * Grid1->frameWidth() +
                            Grid1->horizontalScrollBar()->sizeHint().height());
    // Qt counts columns from 0 and cellEntered from 1, so model column 7 arrives as 8, the column
    // given to amountCell below.
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) cellEntered(current.column() + 1);
            });
    tickCell = shell::ui::ar5_checkbox(Grid1, 1, *this);
    amountCell = shell::ui::ar5_textbox(Grid1, 8, *this);

    cmbCurrency->addItem(g.gccountry);
    for (const AccountChoice& a : receipt_bank_choices(*data, company_))
        addAccountRow(*cmbBank, a.account, a.description);
    // A new company's list stays empty until its bank accounts are named.
    if (cmbBank->count() == 0) setStatusHint(ledger::kEmptyBankListHint);
    const std::string bank = remembered_account(*data, company_, kRememberedBankKey);
    // No remembered bank leaves the box without a choice, and so does one no longer in the list,
    // since findData then gives -1. chooseAccount later fills an empty choice with the common cash
    // account.
    cmbBank->setCurrentIndex(bank.empty() ? -1 : cmbBank->findData(toQt(bank)));
    // True lets the list wait until it is opened, where the dealer type allows that, instead of
    // reading it while the screen starts.
    buildReceivableBox(true);
    // activated is sent for a choice made by the user, not for setCurrentIndex, so an account the
    // code puts in the box is not stored as the remembered one.
    connect(cmbBank, &QComboBox::activated, this, [this] {
        remember_account(*session(), company_, kRememberedBankKey, shownAccount(*cmbBank));
    });
    connect(cmbReceivable, &QComboBox::activated, this, [this] {
        remember_account(*session(), company_, kRememberedReceivableKey,
                         shownAccount(*cmbReceivable));
    });
    ReceiptPostingCompany posting;
    posting.company = company_;
    posting.userId = toStd(g.gcid);
    posting.dealerType = toStd(g.gcdealertype);
    posting.country = toStd(g.gccountry);
    posting.vehicleInventory = toStd(g.gcvehicleinventory);
    // Made before the panel, which is given the host and panelUi_ by dereferencing these pointers.
    // Neither may be replaced while the panel is in use.
    host_ = std::make_unique<ReceiptEntryHost>(posting);
    panelUi_ = std::make_unique<FormPanelUi>(*this);
    panel_ = std::make_unique<ledger::GlUpdatePanel>(*data, ledger::journalHost("misc/ar5_frm"),
                                                     *host_, *panelUi_, panelCompany(context()));
    {
        // The number comes from the panel itself, so it is shown without the spinner's signals
        // sending it back as if the user had changed it.
        const QSignalBlocker quiet(spn_period);
        spn_period->setValue(panel_->period());
    }
    calc_gl_period();
    refreshcustomers();
    // Run while lcfilter is still empty and after the panel is made: it ends in setSaveEnabled and
    // setLedgerEnabled, which look at the one and the other.
    clear_fields();
    clearform();
    // An argument that is not a string counts as none, and so does a string of blanks.
    const std::string given =
        argument_.typeId() == QMetaType::QString ? trimmed(toStd(argument_.toString())) : "";
    if (!given.empty()) {
        // Marks a screen opened for one customer: after a save or a cancel it closes instead of
        // going back to wait for the next receipt.
        lcfiltery = true;
        chooseAccount(given);
    }
    return true;
}

// --- the customer part ------------------------------------------------------------------

void frmAR_Adjustment::refreshcustomers() {
    // Reads the list of customers with open receivables afresh. Called at the start, and again
    // after a save or a B/F update, which can change who belongs in it.
    showOpenCustomers(*session(), *lstCustomers, company_, interCompanyPrefix(), "Name",
                      "Customer");
}

void frmAR_Adjustment::pickListed(int row) {
    // With a receipt begun lcfilter is not empty and the double click is ignored, so the customer
    // cannot change under items already ticked.
    if (!lcfilter.empty()) return;
    const std::optional<ReceiptCustomerRow> listed = listedCustomer(*lstCustomers, row);
    if (!listed) return;
    // A row counts as inter-company when two things hold: the company has an inter-company prefix
    // and the row is marked "X". Without a prefix the mark is ignored.
    chooseAccount(listed->ccode, !interCompanyPrefix().empty() && listed->ccompany == "X");
}

// Gives an empty string both without an application and with a blank setting, so callers need one
// test for "no inter-company".
std::string frmAR_Adjustment::interCompanyPrefix() const {
    return app() ? trimmed(toStd(app()->globals().gcintercompanyap)) : std::string();
}

void frmAR_Adjustment::pickDate() {
    const Date chosen = shell::ui::calc_dt::pick(context(), txtName->text());
    // An empty date means nothing was chosen, and the date already in the box stays. The focus
    // returns to the box either way.
    if (!chosen.isEmpty()) txtDate->setValue(Value::date(chosen));
    txtDate->setFocus();
}

void frmAR_Adjustment::cellEntered(int column) {
    // Other columns keep the state they have. These two take typing only on a row whose tick, c1,
    // is set; past the end of the rows they are read-only.
    if (column != 8 && column != 9) return;
    db::Cursor& grid = session()->cursor(kGrid);
    Grid1->setcolumnreadonly(column, grid.eof() || !grid.value("c1").asBool());
}

// Finds the customer in a fixed order of preference: the R.O. number, then the multiple customer
// name, then the look-up form. The ways to start are shut first; chooseAccount keeps them shut for
// the receipt, and idle opens them again when no customer was found.
void frmAR_Adjustment::cmdAddClick() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdAdd, cmdModify, cmdDelete, cmdDeleteHist, cmdOther1,
                                         cmdOther2, txtRONumber, txtMultipleName, chkMultipleName})
        w->setEnabled(false);
    setSaveEnabled(false);
    setLedgerEnabled(false);
    const std::string ro = trimmed(toStd(txtRONumber->text()));
    const std::string name = trimmed(toStd(txtMultipleName->text()));
    // The tick qualifies a name, so without one it is dropped before the choices below are tested.
    if (name.empty()) chkMultipleName->setChecked(false);
    if (!ro.empty()) {
        // Pads the number to seven digits: "123" becomes "0000123", and seven or more characters
        // stay as typed. The test comes before the subtraction because size() is unsigned and 7 -
        // 9 would wrap to a huge count.
        std::string number = std::string(ro.size() < 7 ? 7 - ro.size() : 0, '0') + ro;
        txtMultipleName->clear();
        chkMultipleName->setChecked(false);
        const std::string found = open_document_account(*session(), company_, number);
        if (found.empty()) {
            // No account holds this document. idle puts the starting buttons back and also clears
            // the number that was typed.
            idle();
            return;
        }
        chooseAccount(found);
        return;
    }
    if (!name.empty() || chkMultipleName->isChecked()) {
        // Stands in for an account number. The name and its tick are not passed here: refreshlist
        // takes them from their boxes when it builds the query.
        chooseAccount("[OTHER]");
        return;
    }
    // Declared outside the lambda, which fills it by reference while the look-up runs, so the
    // answer can be tested after stepAside returns.
    std::string picked;
    stepAside([&] {
        QVariant mode = QString("AR-RECEIPT");
        picked = trimmed(toStd(DoForm(context(), "cu_srch", mode).toString()));
    });
    // Both a blank answer and the word "EXIT" mean that no customer was picked.
    if (picked.empty() || picked == "EXIT") {
        idle();
        return;
    }
    chooseAccount(picked);
}

// The one way into a receipt, whether from the list, the Add button or the caller's argument. A
// non-empty lcfilter is what marks a receipt as begun: Exit, closing, Save and the list's double
// click all test it. It is set first because refreshlist and setSaveEnabled read it.
void frmAR_Adjustment::chooseAccount(const std::string& account, bool interCompany) {
    lcfilter = account;
    lcfilterx = interCompany;
    // Repeated from cmdAddClick because a double click in the list and the caller's argument come
    // here without passing through it.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdAdd, cmdModify, cmdDelete, cmdDeleteHist, cmdOther1,
                                         cmdOther2, txtRONumber, txtMultipleName, chkMultipleName})
        w->setEnabled(false);
    txtCustomer->setText(toQt(account));
    txtName->setText(toQt(receipt_customer_name(*session(), company_, account,
                                                interCompany ? interCompanyPrefix() : "")));
    lblInterCompany->setVisible(interCompany);
    // While a receipt is begun the button drops it rather than the screen. clear_fields sets the
    // caption back to "Exit".
    cmdExit->setText("Cancel");
    // Fills an empty bank only, so an account remembered or already chosen is kept. showAccount
    // adds the cash account when the list does not hold it.
    if (shownAccount(*cmbBank).empty()) {
        const std::string cash = common_cash_account(*session(), company_);
        if (!cash.empty()) showAccount(*cmbBank, cash);
    }
    // Comes before watchEdits so that the values it puts into the boxes do not count as the user's
    // edits.
    refreshlist();
    // What the user types or ticks from here on is the receipt.
    watchEdits();
    txtDate->setFocus();
}

// Lets the window close without a question when it has already been released, as after Exit, or
// when no receipt is begun. Otherwise the answer to the question decides.
bool frmAR_Adjustment::QueryUnload() {
    // Closed by its box or Esc with a receipt begun: asked as its Cancel asks.
    return isReleased() || lcfilter.empty() ||
           mayDropEdits("ARE YOU SURE YOU WANT TO [CANCEL] RECEIPT?");
}

void frmAR_Adjustment::refreshlist() {
    // Rebuilds the open items for lcfilter and starts the receipt part over: rows, ageing, amount
    // and credit ticks. Anything ticked or typed in the grid before is lost with zap.
    db::Cursor& grid = session()->cursor(kGrid);
    OpenItemQuery query;
    query.company = company_;
    query.account = lcfilter;
    for (size_t i = 0; i < 4; ++i)
        if (chkInclude[i]->isChecked()) query.include.push_back(kPseudoAccounts[i]);
    const framework::AppGlobals& g = app()->globals();
    // Read from the boxes at this moment. They are disabled during a receipt but keep their text,
    // and are not cleared until clear_fields.
    query.name = trimmed(toStd(txtMultipleName->text()));
    query.everyName = chkMultipleName->isChecked();
    query.option94 = g.companyHas(94);
    query.option196 = g.companyHas(196);
    query.today = Date::today();
    const OpenItemList list = receipt_open_items(*session(), query);
    // Emptied after the query has returned, so the old rows stay if the query throws.
    grid.zap();
    for (const OpenItemRow& r : list.rows) {
        const std::string code = trimmed(r.item.currency);
        // Builds a four-character cell: the code right-aligned in three places, then "$". "CAD"
        // gives "CAD$", "US" gives " US$", and a blank code gives four spaces. items() relies on
        // the code being in the first three places.
        std::string shownCurrency = "    ";
        if (!code.empty())
            shownCurrency = std::string(code.size() < 3 ? 3 - code.size() : 0, ' ') + code + "$";
        // c1 starts unticked, and c8 and c11, which items() reads as the applied amount and the
        // discount, are not set here. c6 is the figure shown and sorted by, c9 the balance.
        grid.append({{"c1", Value::logical(false)},
                     {"c2", Value::character(r.item.document)},
                     {"c3", Value::character(r.item.type)},
                     {"c4", Value::date(r.item.date)},
                     {"c5", Value::character(r.item.reference)},
                     {"c6", Value::numeric(r.shown)},
                     {"c7", Value::character(shownCurrency)},
                     {"c9", Value::numeric(r.balance)},
                     {"c10", Value::character(r.credit ? "CR" : "")},
                     {"c12", Value::character(r.item.payment)},
                     {"c13", Value::character(r.item.account)},
                     {"c14", Value::character(r.item.receivableAccount)}});
        // Called inside the loop, right after each append, so that it deals with one new row at a
        // time.
        receiptPart->takeBack(grid);
    }
    grid.goTop();
    Grid1->requery();
    const Decimal ageing[] = {list.ageing.totaldue, list.ageing.current, list.ageing.over30days,
                              list.ageing.over60days, list.ageing.over90days};
    // The ageing array above has the order of txtAgeing, with the total due first.
    for (size_t i = 0; i < 5; ++i) txtAgeing[i]->setValue(Value::numeric(ageing[i]));
    setReceiptEnabled(true);
    // Starts at zero, so the user has to type an amount or tick a credit application before
    // anything can be saved.
    txtAmount->setValue(Value::numeric(Decimal()));
    chkApplyCreditNote->setChecked(false);
    chkApplyOnAccount->setChecked(false);
    receiptPart->listBuilt();
    // Comes last because it works from the new rows and the cleared amount. With zero it shuts
    // Save and the ledger boxes, then lets receipt_ready_rule settle the final state.
    amountLeft();
}

// --- the receipt part -------------------------------------------------------------------

void frmAR_Adjustment::amountLeft() {
    // Runs after each validated amount. A positive amount opens the grid for ticking, a negative
    // one brings the deposit warning, and zero shuts Save and the ledger boxes. All three then
    // show what is left to apply and go through receipt_ready_rule, which has the last word on
    // Save.
    const Decimal amount = txtamount();
    if (amount.sign() > 0) {
        Grid1->setreadonly(false);
    } else if (amount.sign() < 0) {
        messages().messageBox(
            "NEGATIVE represents a CANCELATION of DEPOSIT\n:VERIFY: Original DEPOSIT RECEIVED "
            "into system",
            mb::kOk + mb::kStop, "Warning");
    } else {
        setSaveEnabled(false);
        setLedgerEnabled(false);
    }
    setTxtapplied(updateamount(false));
    receipt_ready_rule(true);
}

// Decides whether the receipt may be saved. A negative amount, when the caller asks for that case,
// is handled here; otherwise shell::receiptControls decides from the figures, the two credit ticks
// and the user's rights.
void frmAR_Adjustment::receipt_ready_rule(bool withNegative) {
    if (withNegative && txtamount().sign() < 0) {
        // A negative amount goes on account as a whole: O/A is ticked, Save opens, and the grid
        // and both credit applications are shut, so no invoice can be ticked against it.
        chkOnAccount->setChecked(true);
        setSaveEnabled(true);
        setLedgerEnabled(true);
        Grid1->setreadonly(true);
        for (ccheckbox* b : {chkApplyCreditNote, chkApplyOnAccount}) {
            b->setChecked(false);
            b->setEnabled(false);
        }
        return;
    }
    shell::ReceiptState state;
    state.receiptAmount = txtamount();
    // True asks for the applied total alone, as a positive figure, not for what remains of the
    // amount.
    state.applied = updateamount(true);
    state.applyCreditNote = chkapplycreditnote();
    state.applyOnAccount = chkapplyonaccount();
    state.userId = toStd(userId());
    state.position43 = position43();
    const shell::ReceiptControls c = shell::receiptControls(state);
    setSaveEnabled(c.saveAndReceipt);
    // The answer for the ledger boxes is optional: when none is given they stay as they are.
    if (c.ledger) setLedgerEnabled(*c.ledger);
}

// O/A means leaving the rest on account, so it needs a rest. With 40.00 in the applied box the
// tick stays and opens Save, and unticking shuts it again. With nothing left the tick is taken
// back and Save is not touched.
void frmAR_Adjustment::clickOnAccount() {
    if (boxDecimal(txtApplied).sign() <= 0) {
        chkOnAccount->setChecked(false);
        return;
    }
    setSaveEnabled(chkOnAccount->isChecked());
    setLedgerEnabled(chkOnAccount->isChecked());
}

// Switches the screen between a receipt and the application of an existing credit. Applying shuts
// the date, amount, bank and payment boxes, shows the banner and opens the grid and Save;
// unticking reverses the boxes and shuts Save.
void frmAR_Adjustment::clickApply(ccheckbox* box) {
    ccheckbox* other = box == chkApplyCreditNote ? chkApplyOnAccount : chkApplyCreditNote;
    // A credit is applied with a zero amount and one kind at a time, so the new tick is taken back
    // when the other box is ticked or an amount has been typed.
    if (box->isChecked() && (other->isChecked() || !txtamount().isZero())) {
        box->setChecked(false);
        return;
    }
    const bool applying = box->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDate, spnDate, txtAmount, cmbCurrency, txtCheque,
                                         cmbBank, chkOnAccount, chkFunding, txtAuthorizationCode})
        w->setEnabled(!applying);
    for (ccheckbox* p : chkPayment) p->setEnabled(!applying);
    lblBanner->setVisible(applying);
    if (applying) {
        lblBanner->setText(box == chkApplyCreditNote ? "APPLY CREDIT NOTE TO INVOICE"
                                                     : "APPLY ON ACCOUNT TO INVOICE");
        Grid1->setreadonly(false);
    }
    // The tick alone opens Save here, because there is no amount whose remainder could be tested.
    setSaveEnabled(applying);
    setLedgerEnabled(applying);
    receiptPart->applyChosen(applying);
}

// Keeps at most one payment kind ticked; clicking the ticked one again leaves none. setChecked
// does not send clicked, so clearing the others does not come back here.
void frmAR_Adjustment::clickPayment(int index) {
    for (size_t i = 0; i < 7; ++i)
        if (int(i) != index) chkPayment[i]->setChecked(false);
    if (chkPayment[size_t(index)]->isChecked()) {
        // The word goes where a check number would stand, since cmdSaveClick sends that text as
        // the payment. The box is shut so that the word cannot be changed while its tick stands;
        // unticking clears and reopens it.
        txtCheque->setText(kPaymentWords[index]);
        txtCheque->setEnabled(false);
    } else {
        txtCheque->clear();
        txtCheque->setEnabled(true);
    }
}

void frmAR_Adjustment::calc_gl_period() {
    showPeriod({spn_period, chkPreviousYear, chkFutureYear, lbl_period}, panel_.get());
}

// Fills the receivable accounts at once, or leaves the reading for when the list is first wanted.
// In both cases the remembered account is the one selected, if the list has it.
void frmAR_Adjustment::buildReceivableBox(bool whenWanted) {
    db::Session& data = *session();
    auto* box = static_cast<ledger::ui::ListReadWhenWanted*>(cmbReceivable);
    // Drops a read left waiting by an earlier call. Otherwise it could run later with that call's
    // ticks and replace the list built now.
    box->read = {};
    const std::string dealerType = toStd(app()->globals().gcdealertype);
    const bool plusExpense = chkPlusExpenseAccounts->isChecked();
    const bool plusIncome = chkPlusIncomeAccounts->isChecked();
    const auto show = [this](const AccountChoice& a) {
        addAccountRow(*cmbReceivable, a.account, a.description);
    };
    // Captures copies, not references: box->read keeps this function after the method has returned
    // and its local variables are gone.
    const auto fill = [this, show, dealerType, plusExpense, plusIncome](const std::string& chosen) {
        const QSignalBlocker quiet(cmbReceivable);
        cmbReceivable->clear();
        for (const AccountChoice& a : receipt_receivable_choices(*session(), company_, dealerType,
                                                                 plusExpense, plusIncome))
            show(a);
        // An empty choice takes row 0, and so does one the list lacks, where findData gives -1.
        // The box is therefore not left without a row as long as the list has one.
        const int at = chosen.empty() ? 0 : cmbReceivable->findData(toQt(chosen));
        cmbReceivable->setCurrentIndex(at < 0 ? 0 : at);
    };
    const std::string remembered = remembered_account(data, company_, kRememberedReceivableKey);
    // The read waits only when the caller allows it, the dealer type is "NV" and neither extra
    // group is ticked. One failed condition reads the list now.
    if (!whenWanted || trimmed(dealerType) != "NV" || plusExpense || plusIncome) {
        fill(remembered);
        return;
    }
    // The chart's list waits until the user wants it: until then the box
    // holds its blank row and the remembered account, when the list has it.
    const QSignalBlocker quiet(cmbReceivable);
    cmbReceivable->clear();
    show({"", ""});
    if (const std::optional<AccountChoice> a = receipt_receivable_choice(
            data, company_, dealerType, plusExpense, plusIncome, remembered))
        show(*a);
    // Selects the last of one or two rows: index 1, the remembered account, when it was found,
    // else index 0, the blank row.
    cmbReceivable->setCurrentIndex(cmbReceivable->count() - 1);
    // Takes the account shown when the read runs, not the one remembered now, so a choice made in
    // between is kept.
    box->read = [this, fill] { fill(shownAccount(*cmbReceivable)); };
}

// Copies the rows out of the cursor, sorts the copies and writes them back. Whole rows travel,
// field by field from the cursor's own structure, so ticks and applied amounts stay with their
// items.
void frmAR_Adjustment::sortGrid(int by) {
    // The sort boxes act as buttons: the tick is taken off at once, and the same sort can be asked
    // for again.
    chkSORTFunction[size_t(by)]->setChecked(false);
    db::Cursor& grid = session()->cursor(kGrid);
    std::vector<db::FieldValues> rows;
    for (grid.goTop(); !grid.eof(); grid.skip()) {
        db::FieldValues row;
        for (const db::FieldDecl& f : grid.structure().fields)
            row.emplace_back(f.name, grid.value(f.name));
        rows.push_back(std::move(row));
    }
    const auto field = [](const db::FieldValues& row, const char* name) -> const Value& {
        for (const auto& [n, v] : row)
            if (n == name) return v;
        // Reached only if a sort names a field the rows do not have; the exception carries that
        // name.
        throw std::logic_error(name);
    };
    // A stable sort keeps the present order of equal rows: sorting by amount and then by date
    // leaves the items of one day in order of amount.
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        switch (by) {
            case 0:
                return field(a, "c4").asDate() < field(b, "c4").asDate();
            case 1:
                // References are compared as text, so "10" comes before "9". Rows with the same
                // reference are ordered by date.
                if (field(a, "c5").asString() != field(b, "c5").asString())
                    return field(a, "c5").asString() < field(b, "c5").asString();
                return field(a, "c4").asDate() < field(b, "c4").asDate();
            default:
                return field(a, "c6").asDecimal() < field(b, "c6").asDecimal();
        }
    });
    // Safe to empty the cursor from here on, since rows now holds the full copy. The grid is then
    // read again from the top.
    grid.zap();
    for (const db::FieldValues& row : rows) grid.append(row);
    grid.goTop();
    Grid1->requery();
    Grid1->setFocus();
}

// The spinner's number has no meaning of its own; only its direction against the last value
// counts. Going from 0 to 1 moves the date one day on, and from 1 to 0 one day back.
void frmAR_Adjustment::spinDate(int value) {
    const std::optional<Value> date = txtDate->value();
    if (date && !date->asDate().isEmpty())
        txtDate->setValue(Value::date(date->asDate().addDays(value < olddatevalue_ ? -1 : 1)));
    // Remembered even when the date box is empty and no day was moved, so that the next step is
    // still compared with the right value.
    olddatevalue_ = value;
}

// The single reading of the grid into items. Both the running total in updateamount and the save
// use it, so what the user sees as left and what is saved come from the same rows.
std::vector<ReceiptItem> frmAR_Adjustment::items() {
    return ledger::ui::readGridRows<ReceiptItem>(session()->cursor(kGrid), [](db::Cursor& grid) {
        ReceiptItem i;
        i.ticked = grid.value("c1").asBool();
        i.document = grid.text("c2");
        i.type = grid.text("c3");
        i.date = grid.value("c4").asDate();
        i.reference = grid.text("c5");
        // Undoes the display form made in refreshlist: the first three characters without the "$",
        // then trimmed, so " US$" becomes "US".
        i.currency = trimmed(grid.text("c7").substr(0, 3));
        i.applied = grid.decimal("c8");
        i.discount = grid.decimal("c11");
        i.payment = grid.text("c12");
        i.account = grid.text("c13");
        i.receivableAccount = grid.text("c14");
        return i;
    });
}

void frmAR_Adjustment::showMessage(const ledger::LedgerMessage& m) {
    messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
}

// Gathers the boxes into one set of values, saves it through the panel and host, then acts on the
// outcome. Refused saves return with the receipt still on the screen; a stored receipt or applied
// credit is reported and the screen is cleared or closed.
void frmAR_Adjustment::cmdSaveClick() {
    const framework::AppGlobals& g = app()->globals();
    ReceiptEntryValues v;
    v.company = company_;
    v.userId = toStd(g.gcid);
    v.account = lcfilter;
    v.interCompany = lcfilterx;
    const std::optional<Value> date = txtDate->value();
    // An empty or unreadable date box is passed on as an empty date.
    v.date = date ? date->asDate() : Date();
    v.amount = txtamount();
    // What remains of the amount after the ticked items, not the sum applied to them.
    v.toApply = updateamount(false);
    v.currency = toStd(cmbCurrency->currentText());
    v.payment = trimmed(toStd(txtCheque->text()));
    v.bankAccount = shownAccount(*cmbBank);
    v.receivableAccount = shownAccount(*cmbReceivable);
    v.notes = toStd(txtNotesRemarks->text());
    v.authorisation = toStd(txtAuthorizationCode->text());
    v.multipleName = toStd(txtMultipleName->text());
    v.funding = chkFunding->isChecked();
    v.onAccount = chkOnAccount->isChecked();
    // The two ticks exclude each other in clickApply; here the credit note is simply tested first.
    v.credit = chkApplyCreditNote->isChecked()  ? CreditApplication::CreditNote
               : chkApplyOnAccount->isChecked() ? CreditApplication::OnAccount
                                                : CreditApplication::None;
    // A tick alone is not enough: the user's right to update the ledger is tested again at the
    // moment of saving.
    v.updateLedger = chkUpdateLedger->isChecked() && ledgerAllowed();
    v.period = spn_period->value();
    v.previousYear = chkPreviousYear->isChecked();
    v.futureYear = chkFutureYear->isChecked();
    v.notesRequired = g.companyHas(102);
    v.items = items();
    receiptPart->beforeSave(v);
    // Takes off the red left by an earlier save that was refused for missing notes.
    txtNotesRemarks->setStyleSheet({});
    // Handed to the host for its questions. The second button, No, is the default, so a hasty
    // Enter does not agree, and anything but Yes counts as no.
    const auto ask = [this](const ledger::LedgerMessage& m) {
        return messages().messageBox(toQt(m.text), mb::kYesNo + m.icon + mb::kDefaultSecond,
                                     toQt(m.title)) == mb::kAnswerYes;
    };
    // The panel saves through the host, then tests the period and posts the
    // stored receipt when its box is ticked.
    host_->prepare(v, ask);
    // The panel is told the ledger choice and the period before saveEntry, which works from them.
    // The choice includes the user's right, so it can be off although the box is ticked.
    panel_->setUpdateJournal(v.updateLedger);
    panel_->setPeriod(v.period);
    try {
        panel_->saveEntry();
    } catch (const ReceivableError& e) {
        // A ReceivableError leaves the boxes as they were, so the user can correct the receipt and
        // save again. The printing part is told that nothing was saved; exceptions of other types
        // pass through.
        receiptPart->saveEnded(false);
        messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
        return;
    }
    const ReceiptSaveResult& result = host_->lastSave();
    receiptPart->saveEnded(result.outcome == ReceiptSaveOutcome::Stored ||
                           result.outcome == ReceiptSaveOutcome::CreditApplied);
    // Shown before the outcome is sorted out, so that a refused save gives its reasons too.
    for (const ledger::LedgerMessage& m : result.messages) showMessage(m);
    switch (result.outcome) {
        case ReceiptSaveOutcome::NotesMissing:
            txtNotesRemarks->setStyleSheet("background-color: rgb(255, 128, 128);");
            txtNotesRemarks->setFocus();
            return;
        // Nothing was saved in these cases. Returning before idle keeps the customer, the ticks
        // and the amounts for another try.
        case ReceiptSaveOutcome::Declined:
        case ReceiptSaveOutcome::LedgerLocked:
        case ReceiptSaveOutcome::NothingToStore:
        case ReceiptSaveOutcome::PaymentMissing:
        case ReceiptSaveOutcome::ItemNotOpen:
            return;
        case ReceiptSaveOutcome::CreditApplied:
        case ReceiptSaveOutcome::Stored:
            break;
    }
    // Collects the facts for the one-line note on what was saved. This has to happen before idle,
    // which clears the customer boxes and lcfilter that it reads.
    ledger::SavedDocument said;
    said.what =
        result.outcome == ReceiptSaveOutcome::CreditApplied ? "Credit application" : "Receipt";
    said.number = v.receiptNumber;
    const std::string name = trimmed(toStd(txtName->text()));
    said.party = "customer " + trimmed(lcfilter) + (name.empty() ? "" : " " + name);
    // A credit application gets neither an amount nor a later posting in the note; both belong to
    // a stored receipt.
    if (result.outcome == ReceiptSaveOutcome::Stored) {
        said.amount = v.amount.toString(2);
        // A stored receipt waits in the receipts a deposit takes: the first
        // of the two screens that post them to be run posts it.
        said.postedBy = "Receipt Journal or Bank Deposits";
    }
    // Counts as run when the host says so or when the user asked for it, so a posting that was
    // asked for but wrote nothing can still be told in the note.
    said.postingRan = result.postingRan || v.updateLedger;
    said.posted = !result.posting.posted.empty();
    said.batchNumber = result.posting.batchNumber;
    said.journalLines = result.posting.journalLines;
    said.closed = result.closed.size();
    note(toQt(ledger::savedDocumentText(said)));
    // The next receipt starts without a ledger update. The toggled connection passes the change on
    // to the panel.
    chkUpdateLedger->setChecked(false);
    Grid1->setreadonly(true);
    refreshcustomers();
    // Opened for one customer, the screen has done its work and closes instead of waiting for
    // another receipt.
    if (lcfiltery) {
        release();
        return;
    }
    idle();
}

// One button, two meanings: without a receipt it closes the screen; with one it cancels the
// receipt and goes back to waiting, or closes a screen opened for one customer.
void frmAR_Adjustment::cmdExitClick() {
    if (lcfilter.empty()) {
        release();
        return;
    }
    // Asks only when Save is open, that is when the receipt was ready to be stored. A receipt not
    // yet that far is dropped without a question.
    if (saveEnabled_ && messages().messageBox("ARE YOU SURE YOU WANT TO [CANCEL] RECEIPT?",
                                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                              "Warning") != mb::kAnswerYes)
        return;
    if (lcfiltery) {
        release();
        return;
    }
    idle();
}

void frmAR_Adjustment::cmdReCalcClick() {
    const framework::AppGlobals& g = app()->globals();
    // Without company option 95 the button does nothing.
    if (!g.companyHas(95)) return;
    // Without a receipt the update covers the whole company and asks first, with No as the
    // default.
    if (lcfilter.empty()) {
        if (messages().messageBox(
                " [WARNING] \nCUSTOMERS WITH $0.00 BALANCES WILL CLEAR and TRANSFER TO HISTORY\n"
                "ARE YOU SURE YOU WANT TO CONTINUE WITH UPDATE?",
                mb::kYesNo + mb::kExclamation + mb::kDefaultSecond, "Warning") != mb::kAnswerYes)
            return;
        clear_zero_balance_customers(*session(), company_);
        refreshcustomers();
        return;
    }
    // With a customer on the screen the update covers that account alone, and only when its total
    // due is zero. No question is asked, and the receipt ends with it.
    if (!boxDecimal(txtAgeing[0]).isZero()) return;
    clear_zero_balance_customers(*session(), company_, lcfilter);
    refreshcustomers();
    idle();
}

void frmAR_Adjustment::openOther(const char* form, int permission) {
    const framework::AppGlobals& g = app()->globals();
    // Supervisors pass without the permission being looked up, and 0 means that there is nothing
    // to test. A refusal opens nothing and leaves this screen as it was.
    if (permission > 0 && !framework::isSupervisor(g.gcid) && !g.userMay(permission)) {
        messages().messageBox(
            "[ ACCESS DENIED ]\nPLEASE CONTACT SYSTEM ADMINISTRATOR AS CURRENT USER-ID DOESN'T "
            "HAVE ACCESS TO PERFORM THIS FUNCTION.",
            mb::kOk + 64, "Warning");
        return;
    }
    stepAside([&] {
        if (std::string(form) == "misc/ar5a_frm") {
            QVariant kind = QString(" ");
            DoForm(context(), form, kind);
        } else {
            DoForm(context(), form);
        }
    });
    // The two other kinds of receipt end the receipt entry with them.
    if (permission == 0) release();
}

// --- states -------------------------------------------------------------------------------

void frmAR_Adjustment::idle() {
    // The order matters: the watch stops before the boxes are cleared, so clearing is not taken
    // for an edit, and lcfilter is emptied before clear_fields, so its call to setSaveEnabled
    // drops the "Save waits" hint.
    stopWatchingEdits();
    lcfilter.clear();
    lcfilterx = false;
    clear_fields();
    clearform();
}

void frmAR_Adjustment::setReceiptEnabled(bool enabled) {
    // Opens or shuts the receipt's boxes together. The grid is left out because its state depends
    // on the amount or the credit ticks, and so is cmbReceivable, which stays open between
    // receipts.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtDate, txtAmount, cmbCurrency, txtCheque, cmbBank, chkOnAccount, chkApplyCreditNote,
             chkApplyOnAccount, chkFunding, txtAuthorizationCode, txtNotesRemarks})
        w->setEnabled(enabled);
    for (ccheckbox* p : chkPayment) p->setEnabled(enabled);
    for (ccheckbox* b : chkSORTFunction) b->setEnabled(enabled);
    spnDate->setEnabled(enabled);
}

// Puts the receipt part back to its starting state: today's date, zero amounts, no ticks, its
// boxes shut and the ways to start a receipt open. clearform does the same for the customer and
// the rows.
void frmAR_Adjustment::clear_fields() {
    txtDate->setValue(Value::date(Date::today()));
    {
        // Blocked so that setting the spinner back does not move the date just set: going from 3
        // to 0 would otherwise count as one step down and give yesterday. olddatevalue_ is reset
        // with it to keep the two equal.
        const QSignalBlocker quiet(spnDate);
        spnDate->setValue(0);
    }
    olddatevalue_ = 0;
    txtAmount->setValue(Value::numeric(Decimal()));
    txtApplied->setValue(Value::numeric(Decimal()));
    for (ctextbox* b : {txtCheque, txtAuthorizationCode, txtNotesRemarks}) b->clear();
    txtCheque->setEnabled(true);
    for (ccheckbox* b : {chkOnAccount, chkApplyCreditNote, chkApplyOnAccount, chkFunding})
        b->setChecked(false);
    for (ccheckbox* p : chkPayment) p->setChecked(false);
    lblBanner->setVisible(false);
    setReceiptEnabled(false);
    setSaveEnabled(false);
    setLedgerEnabled(false);
    receiptPart->reset();
    // Reverses what cmdAddClick and chooseAccount shut.
    for (QWidget* w : std::initializer_list<QWidget*>{
             cmdReCalc, cmdAdd, cmdModify, cmdDelete, cmdDeleteHist, cmdOther1, cmdOther2,
             txtRONumber, txtMultipleName, chkMultipleName})
        w->setEnabled(true);
    txtRONumber->clear();
    txtMultipleName->clear();
    chkMultipleName->setChecked(false);
    cmdExit->setText("Exit");
}

// Empties the rows but keeps the cursor, since the grid stays bound to it. requery makes the grid
// show that they are gone.
void frmAR_Adjustment::clearform() {
    db::Cursor& grid = session()->cursor(kGrid);
    grid.zap();
    Grid1->requery();
    Grid1->setreadonly(true);
    txtCustomer->clear();
    txtName->clear();
    for (ctextbox* b : txtAgeing) b->setValue(Value::numeric(Decimal()));
    lblInterCompany->setVisible(false);
}

// --- the cells' host ----------------------------------------------------------------------

Decimal frmAR_Adjustment::updateamount(bool lskipamount) {
    // amountToApply starts from zero, so its result is the items' effect on the amount, a negative
    // figure for invoices paid. If it gives -60 on a receipt of 100, false returns the 40 left and
    // true returns the 60 applied.
    const Decimal applied = amountToApply(Decimal(), items());
    return lskipamount ? -applied : txtamount() + applied;
}

Decimal frmAR_Adjustment::txtamount() const {
    return boxDecimal(txtAmount);
}

bool frmAR_Adjustment::chkapplycreditnote() const {
    return chkApplyCreditNote->isChecked();
}

bool frmAR_Adjustment::chkapplyonaccount() const {
    return chkApplyOnAccount->isChecked();
}

// Without an application the user is an empty string, so callers can pass it on without a test of
// their own.
QString frmAR_Adjustment::userId() const {
    return app() ? app()->globals().gcid : QString();
}

bool frmAR_Adjustment::position43() const {
    return app() && app()->globals().userMay(43);
}

void frmAR_Adjustment::setTxtapplied(const Decimal& amount) {
    txtApplied->setValue(Value::numeric(amount));
}

// The request is granted only while a receipt is begun. The result is kept in saveEnabled_, which
// cmdExitClick uses to decide whether to ask, and is passed to the printing part, so its controls
// open and shut with Save.
void frmAR_Adjustment::setSaveEnabled(bool enabled) {
    saveEnabled_ = enabled && !lcfilter.empty();
    cmdSave->setEnabled(saveEnabled_);
    receiptPart->setReceiptEnabled(saveEnabled_);
    // A greyed Save says what it waits for, beside it and on the status bar.
    QString waits;
    if (!saveEnabled_ && !lcfilter.empty()) {
        // Two cases get a hint: no amount yet, and an amount not fully applied. With 100.00 typed
        // and 60.00 applied, it offers to put the 40.00 left on account. Over-applied or fully
        // applied receipts get none.
        const Decimal left = updateamount(false);
        if (txtamount().isZero())
            waits = "Save waits for the receipt's Amount, or a tick in Apply CREDIT NOTE to "
                    "INVOICE or Apply ON ACCOUNT to INVOICE.";
        else if (left.sign() > 0)
            waits = QString(
                        "Save waits until the whole amount is applied: tick the invoices "
                        "it pays, or tick O/A to put the %1 left on account.")
                        .arg(toQt(left.toString(2)));
    }
    cmdSave->setToolTip(waits);
    // Called often with the same result; returning here keeps an unchanged hint from writing over
    // other text on the status bar.
    if (waits == saveWaits_) return;
    saveWaits_ = waits;
    // When Save has nothing to wait for, the hint about the empty bank list comes back, as long as
    // that list is still empty.
    setStatusHint(waits.isEmpty() && cmbBank->count() == 0 ? QString(ledger::kEmptyBankListHint)
                                                          : waits);
}

bool frmAR_Adjustment::ledgerAllowed() const {
    // Once the panel exists its own rule decides. Before that, supervisors and users with
    // permission 43 are allowed.
    if (panel_) return panel_->entryControlsEnabled();
    return framework::isSupervisor(userId()) || position43();
}

void frmAR_Adjustment::setLedgerEnabled(bool enabled) {
    // Callers say when the receipt is ready for the ledger; the user's right is added here, so no
    // caller can open these boxes for someone without it.
    const bool on = enabled && ledgerAllowed();
    for (QWidget* w : std::initializer_list<QWidget*>{chkUpdateLedger, spn_period, chkPreviousYear,
                                                      chkFutureYear})
        w->setEnabled(on);
}

// Shows the trimmed account, two spaces and the description, but stores the account untrimmed as
// the row's data. An account of "1010 " named "Bank" reads "1010  Bank" and is found by "1010 ". A
// row with a blank account shows nothing, whatever its description.
void addAccountRow(QComboBox& box, const std::string& account, const std::string& description) {
    const std::string shown = trimmed(account);
    const std::string said = trimmed(description);
    box.addItem(toQt(said.empty() || shown.empty() ? shown : shown + "  " + said), toQt(account));
}

// Reads the stored account, not the text shown. No selection and the blank row both give an empty
// string.
std::string shownAccount(const QComboBox& box) {
    return box.currentIndex() < 0 ? std::string() : toStd(box.currentData().toString());
}

// Selects the account and, when the list lacks it, first adds a row with the bare number. The test
// before adding keeps a second call from making a double.
void showAccount(QComboBox& box, const std::string& account) {
    if (box.findData(toQt(account)) < 0) box.addItem(toQt(account), toQt(account));
    box.setCurrentIndex(box.findData(toQt(account)));
}

// The same key that Init passes to ledger::journalHost, so a change to it has to be made in both
// places.
void registerAr5Form(FormRegistry& registry) {
    registry.add<frmAR_Adjustment>("misc/ar5_frm");
}

}  // namespace torq::receivables::ui
