// The payment entry screen: its layout, the pick list, the supplier panel,
// the open-item grid with its cells, the payment boxes and their enabling,
// the apply modes, the Save, and the print, memory and other buttons.
#include "payables/ui/pa5_frm.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "cheques/cheque_print.h"
#include "cheques/cheque_records.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/grid_columns.h"
#include "framework/ui/row_source.h"
#include "ledger/integration_record.h"
#include "ledger/status_words.h"
#include "ledger/ui/open_item_screen.h"
#include "payables/payable_error.h"
#include "payables/payable_lines.h"
#include "payables/payment_records.h"
#include "payables/supplier_lookup.h"
#include "payables/ui/cc_srch.h"
#include "payables/ui/entry_cheque_print.h"
#include "payables/ui/gl210pa.h"
#include "payables/ui/pa5b_frm.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "receivables/invoice_entry.h"
#include "shell/grid_cells.h"
#include "shell/screen_registry.h"
#include "shell/ui/calc_dt.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::payables::ui {

using namespace framework::ui;
namespace mb = framework::mb;
using F = db::FieldDecl;

namespace {

// Runs payment entry as a screen with two states. In the add state lcfilter is empty, cmdSave
// reads "Add" and the payment boxes are disabled; picking a supplier sets lcfilter, fills the
// oGrid cursor with the open items and turns the captions to Save and Cancel. The cursor is the
// working copy of the payment: updateamount works the amount out from its rows and two of the
// boxes. Saving gathers boxes and rows into one PaymentEntryValues, lets save_payment decide and
// then reloads the same supplier. Init has to create the cursor before the clearing and loading
// methods run, since they empty or fill it.
constexpr const char* kGrid = "oGrid";
constexpr const char* kPrintedNotRecorded =
    " [WARNING] \nTHE CHECK HAS BEEN PRINTED BUT THE PAYMENT WAS NOT RECORDED\nSAVE THE PAYMENT "
    "OR VOID THE PRINTED CHECK";

std::string trimmed(const QString& t) {
    return t.trimmed().toStdString();
}

// The order matters: codeOf and pickListed take the supplier code from values[1], and rowsOf fills
// the values in this same order.
std::vector<F> supplierFields() {
    return {F::character("cname", 45), F::character("ccode", 5)};
}

// The pick list through the windowed form of its rule.
class PaymentSupplierSource : public RowSource {
  public:
    // Keeps the session by reference, so the session must outlive the source; Destroy takes the
    // source off the list for that reason.
    PaymentSupplierSource(db::Session& session, std::string company)
        : session_(session), company_(std::move(company)), fields_(supplierFields()) {}
    const std::vector<F>& fields() const override { return fields_; }
    // A null row is passed on as no code at all, which is how the grid asks for a window without a
    // row to start from.
    std::vector<ListRow> after(const ListRow* row, int n) override {
        return rowsOf(payment_suppliers_after(session_, company_, codeOf(row), n));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        return rowsOf(payment_suppliers_before(session_, company_, codeOf(row), n));
    }
    // No total is offered, so showing the list never costs a count over the suppliers.
    std::optional<long long> count() override { return std::nullopt; }

  private:
    // A null row, or one with fewer than two values, has no code. Trailing blanks are cut, so a
    // code held as "AB   " goes to the query as "AB".
    static std::optional<std::string> codeOf(const ListRow* row) {
        if (!row || row->values.size() < 2) return std::nullopt;
        return std::string(utf8::trimRight(row->values[1].asString()));
    }
    std::vector<ListRow> rowsOf(const std::vector<PaymentSupplierRow>& rows) {
        std::vector<ListRow> out;
        for (const PaymentSupplierRow& r : rows) {
            // Gives a supplier the same row id however often its window is read. The size is taken
            // before the insert, so the first code gets 1 and the second 2; when the first code
            // comes round again emplace finds it and hands back 1.
            const auto [it, added] = ids_.emplace(r.ccode, static_cast<long long>(ids_.size()) + 1);
            (void)added;
            ListRow row;
            row.id = it->second;
            row.values = {Value::character(r.cname), Value::character(r.ccode)};
            out.push_back(std::move(row));
        }
        return out;
    }
    db::Session& session_;
    std::string company_;
    std::vector<F> fields_;
    std::map<std::string, long long> ids_;
};

}  // namespace

frmPA_Payment::~frmPA_Payment() = default;

// Builds the controls, lays them out and connects them; no data is read here, because the session
// and company are first checked in Init. The lambdas ask for app() and session() when they run,
// not now.
frmPA_Payment::frmPA_Payment(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setObjectName("frmPA_Payment");
    setWindowTitle("Payment Entry");
    const auto text = characterBox;
    const auto amount = [](QWidget* parent, const char* name) { return amountBox(parent, name); };
    const auto date = dateBox;

    // The pick list.
    auto* pick = new QGroupBox(this);
    lstSuppliers = named(new cgrid(pick), "lstSuppliers");
    {
        auto* l = new QVBoxLayout(pick);
        l->addWidget(new clabel("Payments Pending to Suppliers", pick));
        l->addWidget(lstSuppliers);
    }

    // The supplier panel and the ageing.
    auto* panel = new QGroupBox(" Supplier", this);
    // Parallel lists: index i picks the name and width here and the supplier text in
    // getsupplierinfo, so a box added or moved has to change in the same place in these lists and
    // in the layout's indexes below.
    const char* panelNames[] = {"txtName",     "txtAddress1", "txtAddress2", "txtCity",
                                "txtProvince", "txtPostal",   "txtTel",      "txtFax"};
    const int panelWidths[] = {45, 45, 45, 20, 3, 11, 17, 17};
    for (size_t i = 0; i < txtPanel.size(); ++i) {
        txtPanel[i] = text(panel, panelNames[i], panelWidths[i]);
        txtPanel[i]->setReadOnly(true);
    }
    // The address's second line and the boxes after City on its row have no
    // label of their own.
    txtPanel[2]->setAccessibleName("Address, second line");
    txtPanel[4]->setAccessibleName("Province");
    txtPanel[5]->setAccessibleName("Postal Code");
    {
        auto* l = new QGridLayout(panel);
        l->addWidget(new clabel("Name", panel), 0, 0);
        l->addWidget(txtPanel[0], 0, 1, 1, 3);
        l->addWidget(new clabel("Address", panel), 1, 0);
        l->addWidget(txtPanel[1], 1, 1, 1, 3);
        l->addWidget(txtPanel[2], 2, 1, 1, 3);
        l->addWidget(new clabel("City", panel), 3, 0);
        l->addWidget(txtPanel[3], 3, 1);
        l->addWidget(txtPanel[4], 3, 2);
        l->addWidget(txtPanel[5], 3, 3);
        l->addWidget(new clabel("Tel", panel), 4, 0);
        l->addWidget(txtPanel[6], 4, 1);
        l->addWidget(new clabel("Fax", panel), 4, 2);
        l->addWidget(txtPanel[7], 4, 3);
    }
    auto* summary = new QGroupBox("...... Summary ......", this);
    // The order owing, current, 30, 60, 90 is the one refreshlist writes the ageing in; the boxes
    // are matched by index.
    ledger::ui::addAgeingBoxes(summary, {"txtOwing", "txtCurrent", "txt30", "txt60", "txt90"},
                               {"Owing", "Current", "30 Days", "60 Days", "90+ Days"}, txtAgeing);

    Grid1 = named(new cgrid(this), "Grid1");

    // The payment boxes.
    auto* payment = new QGroupBox(" Payment ", this);
    txtDate = date(payment, "txtDate");
    // A box without a value is refused before the date rule is asked. Today and the user id are
    // read when the check runs, so a screen left open past midnight is measured against the new
    // day.
    txtDate->valid = [this](ctextbox& box) {
        const std::optional<Value> v = box.value();
        return v && paymentDateAccepted(v->asDate(), Date::today(),
                                        app() ? toStd(app()->globals().gcid) : "");
    };
    spnDate = ledger::ui::dateSpinner(
        payment, txtDate, [this] { pickDate(); }, [this](int v) { spinDate(v); });
    txtAmount = amount(payment, "txtAmount");
    // The amount is a result, not an entry: setTxtamount writes it from the ticked rows, the
    // discount and the on-account amount.
    txtAmount->setReadOnly(true);
    cmbCurrency = named(new QComboBox(payment), "cmbCurrency");
    txtCheque = text(payment, "txtCheque", 10);
    txtCheque->valid = [this](ctextbox&) { return chequeLeft(); };
    txtMemo = text(payment, "txtMemo", 60);
    txtMemo->setToolTip("Printable Message and/or Note on the Check");
    cmbBank = named(new QComboBox(payment), "cmbBank");
    // Qt sends activated for a choice by the user and not for setCurrentIndex, so when bankChosen
    // puts the old bank back it does not call itself again.
    connect(cmbBank, &QComboBox::activated, this, [this] { bankChosen(); });
    cmbCard = named(new QComboBox(payment), "cmbCard");
    txtCardNumber = text(payment, "txtCardNumber", 20);
    txtDiscount = amount(payment, "txtDiscount");
    // The check is used as a leaving hook: it refuses nothing and brings the amount up to date
    // with the new discount.
    txtDiscount->valid = [this](ctextbox&) {
        discountLeft();
        return true;
    };
    txtOnAccount = amount(payment, "txtOnAccount");
    for (ctextbox* box : {txtAmount, txtDiscount, txtOnAccount}) fitToMask(box);
    txtOnAccount->valid = [this](ctextbox&) {
        onAccountLeft();
        return true;
    };
    chkOnAccount = named(new ccheckbox("O/A", payment), "chkOnAccount");
    // Qt's clicked is not sent by setChecked. The handlers of the tick boxes therefore run for the
    // user alone, and code that changes a box has to do the follow-up work itself, as
    // onAccountLeft and clickApply do.
    connect(chkOnAccount, &QCheckBox::clicked, this, [this] { clickOnAccount(); });
    cmdPrint = named(new ccommandbutton("PRINT\nCHECK", payment), "cmdPrint");
    cmbCopies = named(new QComboBox(payment), "cmbCopies");
    // The data, not the caption, is what printCheque reads: "*" means several copies.
    cmbCopies->addItem("ONE COPY", "1");
    cmbCopies->addItem("MULTIPLE COPIES", "*");
    chkApplyCreditNote =
        named(new ccheckbox("Apply CREDIT NOTE to INVOICE", payment), "chkApplyCreditNote");
    chkApplyOnAccount =
        named(new ccheckbox("Apply ON ACCOUNT to INVOICE", payment), "chkApplyOnAccount");
    chkApplyPaymentCustomer =
        named(new ccheckbox("Apply PAYMENT to CUSTOMER ACCOUNT\nin RECEIVABLES", payment),
              "chkApplyPaymentCustomer");
    lblCustomer = named(new clabel("", payment), "lblCustomer");
    lblBanner = named(new clabel("NON-PAYMENT", this), "lblBanner");
    lblBanner->setVisible(false);
    for (ccheckbox* b : {chkApplyCreditNote, chkApplyOnAccount})
        connect(b, &QCheckBox::clicked, this, [this, b] { clickApply(b); });
    connect(chkApplyPaymentCustomer, &QCheckBox::clicked, this, [this] { clickApplyCustomer(); });
    {
        auto* l = new QGridLayout(payment);
        // Seventeen rows: set close, so that the column keeps to the
        // height of a screen 768 high.
        l->setVerticalSpacing(3);
        int r = 0;
        // Puts the caption in column 0 and the control beside it, then moves r to the next row.
        const auto row = [&](const char* caption, QWidget* w, int span = 3) {
            l->addWidget(new clabel(caption, payment), r, 0);
            l->addWidget(w, r++, 1, 1, span);
        };
        row("Date", txtDate, 2);
        // row() has already moved r on. Here r is 1, so the spinner lands in row 0, column 3, next
        // to the date box that spans columns 1 and 2.
        l->addWidget(spnDate, r - 1, 3);
        row("Amount", txtAmount);
        row("Currency", cmbCurrency);
        row("Check Number", txtCheque);
        row("Memo", txtMemo);
        row("Bank", cmbBank);
        l->addWidget(new clabel("Credit Card Payments", payment), r++, 0, 1, 4);
        row("Payment by\nCredit Card:", cmbCard);
        row("", txtCardNumber);
        row("Discount:", txtDiscount);
        l->addWidget(new clabel("Amount to be\nApplied", payment), r, 0);
        l->addWidget(txtOnAccount, r, 1, 1, 2);
        l->addWidget(chkOnAccount, r++, 3);
        l->addWidget(cmdPrint, r, 0);
        l->addWidget(cmbCopies, r++, 1, 1, 3);
        l->addWidget(chkApplyCreditNote, r++, 0, 1, 4);
        l->addWidget(chkApplyOnAccount, r++, 0, 1, 4);
        l->addWidget(chkApplyPaymentCustomer, r++, 0, 1, 4);
        l->addWidget(lblCustomer, r++, 0, 1, 4);
    }

    // "Auto Payment?" and the buttons.
    auto* automatic = new QGroupBox(this);
    chkAutoPayment = named(new ccheckbox("Auto Payment?", automatic), "chkAutoPayment");
    connect(chkAutoPayment, &QCheckBox::clicked, this, [this] { clickAutoPayment(); });
    txtDueDate = date(automatic, "txtDueDate");
    txtDueDate->valid = [this](ctextbox& box) {
        const std::optional<Value> v = box.value();
        return v && dueDateAccepted(v->asDate(), Date::today(),
                                    app() ? toStd(app()->globals().gcid) : "");
    };
    spnDueDate = named(new QSpinBox(automatic), "spnDueDate");
    // A Qt spin box starts with the range 0 to 99 and could not step below zero. The number itself
    // means nothing; spinDueDate looks at whether it went up or down.
    spnDueDate->setRange(-100000, 100000);
    txtDueDate->setAccessibleName("Due Date");
    spnDueDate->setAccessibleName("Due Date, a day earlier or later");
    // valueChanged is also sent when code sets the value, which is why clear_fields blocks the
    // signals while it resets the spinner.
    connect(spnDueDate, &QSpinBox::valueChanged, this, [this](int v) { spinDueDate(v); });
    {
        auto* l = new QGridLayout(automatic);
        l->addWidget(new clabel("Option for System to Select", automatic), 0, 0, 1, 3);
        l->addWidget(new clabel("Invoices Currently Due and", automatic), 1, 0, 1, 3);
        l->addWidget(new clabel("Create Payments Automatically", automatic), 2, 0, 1, 3);
        l->addWidget(chkAutoPayment, 3, 0);
        l->addWidget(txtDueDate, 3, 1);
        l->addWidget(spnDueDate, 3, 2);
    }
    cmdSave = named(new ccommandbutton("Add", this), "cmdSave");
    cmdExit = named(new ccommandbutton("Exit", this), "cmdExit");
    cmdMemory = named(new ccommandbutton("Memory", this), "cmdMemory");
    cmdEnable = named(new ccommandbutton("Enable", this), "cmdEnable");
    cmdDisable = named(new ccommandbutton("Disable", this), "cmdDisable");
    cmdHistory = named(new ccommandbutton("History", this), "cmdHistory");
    cmdReverseCurrent = named(new ccommandbutton("Current Payments", this), "cmdReverseCurrent");
    cmdReverseHistory = named(new ccommandbutton("History Payments", this), "cmdReverseHistory");
    cmdReverseCard = named(new ccommandbutton("History Payments", this), "cmdReverseCard");
    cmdModify = named(new ccommandbutton("Current Payments", this), "cmdModify");
    for (ccommandbutton* b : {cmdReverseCurrent, cmdReverseHistory, cmdReverseCard})
        b->setToolTip("REVERSE/CANCEL FUNCTION");
    // Replaces, for the card button, the general text the loop has just given it.
    cmdReverseCard->setToolTip("REVERSE/CANCEL FUNCTION (CREDIT CARD)");
    cmdModify->setToolTip("MODIFY PAYMENT FUNCTION");
    // Two pairs share a caption: each is known by what it does, as the
    // screen it opens is titled.
    cmdReverseCurrent->setAccessibleName("Reverse/Cancel Current Payments");
    cmdReverseHistory->setAccessibleName("Reverse/Cancel History Payments");
    cmdReverseCard->setAccessibleName("Reverse/Cancel Credit Card Payments");
    cmdModify->setAccessibleName("Modify Current Payments");
    cmdCardUpdate = named(new ccommandbutton("B/F", this), "cmdCardUpdate");
    cmdCardUpdate->setToolTip("B/F Update");
    cmdCardReconcile =
        named(new ccommandbutton("CREDIT CARD\nRECONCILIATION", this), "cmdCardReconcile");

    // The side columns stay narrow, but never narrower than their captions:
    // the longer captions of the payment take two lines, so that the grid
    // beside it has the room for its ten columns on a screen 1024 wide.
    pick->setMaximumWidth(std::max(240, pick->minimumSizeHint().width()));
    payment->setMaximumWidth(std::max(300, payment->minimumSizeHint().width()));
    auto* top = new QHBoxLayout;
    top->addWidget(pick);
    auto* supplier = new QVBoxLayout;
    supplier->addWidget(panel);
    supplier->addWidget(summary);
    top->addLayout(supplier, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(Grid1, 1);
    left->addWidget(lblBanner);
    // "Auto Payment?" stands under the grid, beside the payment's boxes, so
    // that the buttons' rows below have the whole width of a screen 1024
    // wide and the screen its whole height.
    left->addWidget(automatic, 0, Qt::AlignLeft);
    auto* main = new QGridLayout(this);
    main->addLayout(left, 0, 0);
    main->addWidget(payment, 0, 1);
    auto* bottom = new QHBoxLayout;
    auto* buttons = new QGridLayout;
    int at = 0;
    // The order of this list is the layout: the first six buttons fill row 0 and the rest row 2.
    // cmdReverseCurrent is the seventh, so at is 6 and it goes to row 2, column 0, under the first
    // label; the three after it take the columns of the other labels. Inserting a button before
    // them would shift them away from their labels.
    for (ccommandbutton* b :
         {cmdEnable, cmdDisable, cmdMemory, cmdHistory, cmdCardUpdate, cmdCardReconcile,
          cmdReverseCurrent, cmdReverseHistory, cmdReverseCard, cmdModify, cmdSave, cmdExit}) {
        // In a Qt dialog an autoDefault button can be pressed by Return from another control; with
        // this off, Return in a box or in the supplier list does not set off one of these buttons.
        b->setAutoDefault(false);
        // The second row sits under the labels that say what its take-back
        // and modify buttons do.
        buttons->addWidget(b, at < 6 ? 0 : 2, at % 6);
        ++at;
    }
    {
        int column = 0;
        for (const char* words : {"REVERSE/CANCEL\nFUNCTION", "REVERSE/CANCEL\nFUNCTION",
                                  "REVERSE/CANCEL\nCREDIT CARD", "MODIFY PAYMENT\nFUNCTION"}) {
            auto* label = new clabel(words, this);
            label->setAlignment(Qt::AlignCenter);
            buttons->addWidget(label, 1, column++);
        }
    }
    bottom->addLayout(buttons, 1);
    main->addLayout(bottom, 1, 0, 1, 2);

    // A double click on a supplier, or Return on the one selected, loads it.
    connect(lstSuppliers, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { pickListed(index.row() + 1); });
    lstSuppliers->setToolTip("Double-click a supplier, or press Enter on it, to pay it");
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSaveClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExitClick(); });
    connect(cmdEnable, &QPushButton::clicked, this, [this] { enableAll(); });
    connect(cmdDisable, &QPushButton::clicked, this, [this] { disableAll(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { printCheque(); });
    connect(cmdMemory, &QPushButton::clicked, this, [this] { cmdMemoryClick(); });
    connect(cmdHistory, &QPushButton::clicked, this, [this] { openAside("misc/gl720"); });
    connect(cmdReverseCurrent, &QPushButton::clicked, this,
            [this] { openAside("misc/pa5b_frm", "CURRENT"); });
    connect(cmdReverseHistory, &QPushButton::clicked, this,
            [this] { openAside("misc/pa5b_frm", "HISTORY"); });
    connect(cmdReverseCard, &QPushButton::clicked, this,
            [this] { openAside("misc/pa5b_frm", "CREDIT CARD"); });
    connect(cmdModify, &QPushButton::clicked, this,
            [this] { openAside("misc/pa5b_frm", "MODIFY"); });
    connect(cmdCardUpdate, &QPushButton::clicked, this, [this] { cardUpdate(); });
    connect(cmdCardReconcile, &QPushButton::clicked, this, [this] { cardReconcile(); });
    // Combo boxes have no valid hook like the text boxes, so eventFilter catches their loss of
    // focus and runs bankLeft or cardLeft.
    cmbBank->installEventFilter(this);
    cmbCard->installEventFilter(this);
}

// Returns false, before anything is built, when the application, the session, the base class or
// the company code is missing. After that the order counts: cursor, grid, the lists of currencies,
// banks and cards, and last the clearing methods, which use them.
bool frmPA_Payment::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    data->setDeleted(true);
    data->setCentury(true);
    const framework::AppGlobals& g = application->globals();
    company_ = trimmed(g.gcdealercode);
    if (company_.empty()) return false;

    std::vector<F> gridFields = ledger::ui::openItemGridFields();
    // These fields go beyond the shared open-item ones: the edit flag, the invoice, the offered
    // discount as percent and amount, and the remark. Of them the remark alone gets a column here;
    // the others travel with the row for enableAll, items and the save.
    gridFields.insert(gridFields.end(),
                      {F::logical("dirty"), F::character("invoice", 15), F::numeric("c13", 6, 2),
                       F::numeric("c14", 10, 2), F::character("c15", 60)});
    data->createCursor(kGrid, db::TableDecl(kGrid, std::move(gridFields)));
    QList<cgridcolumn> columns = ledger::ui::openItemGridColumns();
    cgridcolumn remarks;
    remarks.field = "c15";
    remarks.header = "Remarks";
    remarks.readOnly = true;
    columns << remarks;
    Grid1->lcentury = true;
    Grid1->setRecordSource(&data->cursor(kGrid), columns);
    Grid1->setreadonly(true);
    {
        // Every column in view: the grid scrolls down only. A column is as
        // wide as its widest value or its heading, whichever is wider.
        const char* widest[] = {"00", "000000000000000", "C/N",        "00/00/0000", "9999999.99",
                                "CR", "CAN$0",           "9999999.99", "9999999.99", ""};
        for (int i = 0; i < 10; ++i)
            Grid1->setColumnWidth(
                i, framework::ui::columnWidthFor(*Grid1, columns[i].header, widest[i]));
        Grid1->horizontalHeader()->setStretchLastSection(true);
        Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // Connected after the record source is set, because giving a Qt view a model replaces its
    // selection model, and a connection to the former one would no longer report the cells
    // entered.
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) cellEntered(current.column() + 1);
            });
    // The two cells receive this form as their host, so that they can ask for the apply modes and
    // have the amount worked out again. Columns count from 1, as in cellEntered.
    tickCell = shell::ui::pa5_checkbox(Grid1, 1, *this);
    amountCell = shell::ui::pa5_textbox(Grid1, 8, *this);

    // The box shows code and name and holds the code; it starts on the
    // company's country code.
    for (const PaymentChoice& c : payment_currency_choices(*data, company_))
        cmbCurrency->addItem(toQt(c.code + "  " + c.name), toQt(c.code));
    const QString country = g.gccountry.trimmed();
    // The company's own currency is added when the choices lack it. Otherwise findData would
    // return -1 here and in clear_fields, and the box would start with nothing chosen.
    if (cmbCurrency->findData(country) < 0) cmbCurrency->addItem(country, country);
    cmbCurrency->setCurrentIndex(cmbCurrency->findData(country));
    for (const PaymentChoice& c : payment_bank_choices(*data, company_)) {
        // The bank's code is the item's text and its name just a tooltip, so the bank is read with
        // currentText; currency and card are read with currentData.
        cmbBank->addItem(toQt(c.code));
        cmbBank->setItemData(cmbBank->count() - 1, toQt(c.name), Qt::ToolTipRole);
    }
    // A new company's list stays empty until its bank accounts are named.
    if (cmbBank->count() == 0) setStatusHint(ledger::kEmptyBankListHint);
    // Has to be known before clear_fields, which selects the starting bank.
    defaultBank_ = payment_bank(*data, company_);
    // A choice without a code shows its name and holds an empty text, which cardLeft and
    // printCheque read as no card.
    for (const PaymentChoice& c : payment_card_choices(*data, company_))
        cmbCard->addItem(toQt(c.code.empty() ? c.name : c.code + "  " + c.name), toQt(c.code));
    refreshsuppliers();
    // Qt makes the first item added to an empty combo box the current one; clear_fields now puts
    // bank and card on their proper starting entries.
    clear_fields();
    clearform();
    addState();
    return true;
}

// The list's source refers to the session, so it is let go before the base class does its own part
// of the closing.
void frmPA_Payment::Destroy() {
    lstSuppliers->setRowSource(nullptr, {});
    cbaseform::Destroy();
}

void frmPA_Payment::tell(const ledger::LedgerMessage& m) {
    messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
}

// --- the pick list and the supplier ------------------------------------------------------

void frmPA_Payment::refreshsuppliers() {
    QList<cgridcolumn> columns;
    for (const auto& [field, header] : {std::pair{"cname", "Name"}, {"ccode", "Code"}}) {
        cgridcolumn c;
        c.field = field;
        c.header = header;
        c.readOnly = true;
        columns << c;
    }
    // Builds a new source instead of rereading the old one, so suppliers are read again from the
    // database and the row ids start over from 1.
    lstSuppliers->setRowSource(std::make_shared<PaymentSupplierSource>(*session(), company_),
                               columns);
    lstSuppliers->setreadonly(true);
}

// Takes a row counted from 1 and does nothing unless the screen is in the add state, so a double
// click cannot replace a payment already begun. A row that is not there, or has no code, changes
// nothing either.
void frmPA_Payment::pickListed(int row) {
    if (cmdSave->text() != "Add") return;
    const ListRow* r = lstSuppliers->listRow(row - 1);
    if (!r || r->values.size() < 2) return;
    // The code is copied out first, so what follows does not depend on the row the list still
    // owns.
    const std::string code(utf8::trimRight(r->values[1].asString()));
    cmdSave->setText("Save");
    chkAutoPayment->setChecked(false);
    setAddButtonsEnabled(false);
    getsupplierinfo(code);
}

void frmPA_Payment::custsearch() {
    QVariant chosen;
    stepAside([&] {
        QVariant mode = QString("AP-PAYMENT-ENTRY");
        chosen = DoForm(context(), "su_srch", mode);
    });
    // A look-up closed without a choice may leave the variant unset; anything that is not a text
    // counts as no supplier.
    const std::string code =
        chosen.typeId() == QMetaType::QString ? trimmed(chosen.toString()) : std::string();
    // cmdSaveClick has already switched to "Save" and disabled the pick list, so giving up the
    // look-up must restore the add state here.
    if (code.empty() || code == kLookupExit) {
        addState();
        return;
    }
    getsupplierinfo(code);
}

void frmPA_Payment::getsupplierinfo(const std::string& code) {
    const std::optional<Supplier> supplier = find_supplier(*session(), company_, code);
    // Set before refreshlist, which reads the open items by it. A non-empty lcfilter is also what
    // tells cmdExitClick, QueryUnload and cmdMemoryClick that a payment is open.
    lcfilter = code;
    if (supplier) {
        const PaymentPanel p = paymentPanel(*supplier);
        const std::string texts[] = {p.name,     p.address1, p.address2,  p.city,
                                     p.province, p.postal,   p.telephone, p.fax};
        // The texts stand in the order of txtPanel and are matched by index.
        for (size_t i = 0; i < txtPanel.size(); ++i) txtPanel[i]->setText(toQt(texts[i]));
        payee = paymentPayee(*supplier);
    } else {
        payee = {};
    }
    cmdExit->setText("Cancel");
    refreshlist();
    // What the user types or ticks from here on is the payment.
    watchEdits();
    txtDate->setFocus();
}

// The tests run left to right: a form already released, or one with no supplier, closes without a
// question, and mayDropEdits is asked just for an open payment.
bool frmPA_Payment::QueryUnload() {
    return isReleased() || lcfilter.empty() || mayDropEdits();
}

// Reads the supplier's open items, replaces the cursor's rows with them and resets the payment
// boxes. items() is the way back from these fields to PaymentItem, so a field changed here has to
// change there too.
void frmPA_Payment::refreshlist() {
    db::Cursor& grid = session()->cursor(kGrid);
    const PaymentOpenItems list =
        payment_open_items(*session(), company_, lcfilter, Date::today(), true);
    grid.zap();
    for (const PaymentItem& r : list.rows)
        grid.append({{"c1", Value::logical(r.selected)},
                     {"c2", Value::character(r.document)},
                     {"c3", Value::character(r.type)},
                     {"c4", Value::date(r.date)},
                     {"c5", Value::character(r.shown)},
                     {"c6", Value::numeric(r.shownBalance)},
                     {"c7", Value::character(shownCurrency(r.currency))},
                     {"c8", Value::numeric(r.amount)},
                     {"c9", Value::numeric(r.balance)},
                     {"c10", Value::character(r.credit ? "CR" : "  ")},
                     {"c11", Value::numeric(r.discount)},
                     {"c12", Value::character(r.cheque)},
                     {"dirty", Value::logical(r.dirty)},
                     {"invoice", Value::character(r.invoice)},
                     {"c13", Value::numeric(r.offeredPercent)},
                     {"c14", Value::numeric(r.offered)},
                     {"c15", Value::character(r.remark)}});
    // Appending leaves the cursor on the last row; the grid is to start on the first.
    grid.goTop();
    Grid1->requery();
    Grid1->setreadonly(list.rows.empty());
    const Decimal ageing[] = {list.ageing.owing, list.ageing.current, list.ageing.days30,
                              list.ageing.days60, list.ageing.days90};
    for (size_t i = 0; i < txtAgeing.size(); ++i) txtAgeing[i]->setValue(Value::numeric(ageing[i]));
    // Also gives back the discount and on-account boxes, which clickApply leaves disabled when an
    // apply mode is unticked.
    setPaymentEnabled(true);
    for (ctextbox* b : {txtAmount, txtDiscount, txtOnAccount})
        b->setValue(Value::numeric(Decimal()));
    chkApplyCreditNote->setChecked(false);
    chkApplyOnAccount->setChecked(false);
    cmdSave->setEnabled(true);
    // Rows can arrive already selected with an amount, so the total is worked out and not assumed
    // to be zero. It comes after the boxes are zeroed because updateamount reads the discount and
    // on-account amount from them.
    setTxtamount(updateamount(true));
}

void frmPA_Payment::cellEntered(int column) {
    // Columns 8 and 9 can be typed in just while their row is ticked. With no current row eof is
    // tested first, and the column is locked without reading c1.
    if (column != 8 && column != 9) return;
    db::Cursor& grid = session()->cursor(kGrid);
    Grid1->setcolumnreadonly(column, grid.eof() || !grid.value("c1").asBool());
}

// --- the selection ----------------------------------------------------------------------

void frmPA_Payment::enableAll() {
    // Ticking everything is refused in an apply mode, whatever the state of the button.
    if (chkapplycreditnote() || chkapplyonaccount()) return;
    db::Cursor& grid = session()->cursor(kGrid);
    for (grid.goTop(); !grid.eof(); grid.skip()) {
        // Rows already ticked are passed over, so amounts the user has typed in them stay.
        if (grid.value("c1").asBool()) continue;
        noteEdit();  // a row ticked is the user's edit of the payment
        // The row is described as already ticked, and pa5SelectChanged works out what that does to
        // it. It changes this local copy; the tick, amount, discount and edit flag are then
        // written back, while the balance and the offered discount stay as they were.
        shell::PaymentRow r{true,
                            grid.decimal("c8"),
                            grid.decimal("c9"),
                            grid.decimal("c11"),
                            grid.decimal("c14"),
                            grid.value("dirty").asBool()};
        shell::pa5SelectChanged(r);
        grid.replace({{"c1", Value::logical(true)},
                      {"c8", Value::numeric(r.c8)},
                      {"c11", Value::numeric(r.c11)},
                      {"dirty", Value::logical(r.dirty)}});
    }
    // The loop ends at eof, where there is no current row and cellEntered would lock the amount
    // columns; going to the top gives the grid a row again.
    grid.goTop();
    Grid1->requery();
    setTxtamount(updateamount(true));
}

void frmPA_Payment::disableAll() {
    if (chkapplycreditnote() || chkapplyonaccount()) return;
    db::Cursor& grid = session()->cursor(kGrid);
    for (grid.goTop(); !grid.eof(); grid.skip())
        if (grid.value("c1").asBool()) {
            noteEdit();
            grid.replace({{"c1", Value::logical(false)},
                          {"c8", Value::numeric(Decimal())},
                          {"c11", Value::numeric(Decimal())},
                          {"dirty", Value::logical(false)}});
        }
    grid.goTop();
    Grid1->requery();
    setTxtamount(updateamount(true));
}

// --- the payment boxes ------------------------------------------------------------------

void frmPA_Payment::pickDate() {
    const Date chosen = shell::ui::calc_dt::pick(context(), txtPanel[0]->text());
    // An empty date leaves the box as it was.
    if (!chosen.isEmpty()) txtDate->setValue(Value::date(chosen));
    txtDate->setFocus();
}

void frmPA_Payment::spinDate(int value) {
    const Date d = boxDate(txtDate);
    // The spinner gives a direction, not a distance: from 0 to 1 adds a day, from 1 back to 0
    // takes one away, and a jump from 1 to 6 still adds one day.
    if (!d.isEmpty()) txtDate->setValue(Value::date(d.addDays(value < olddatevalue_ ? -1 : 1)));
    // Kept even when the date box is blank, so that the next step is compared with the spinner's
    // real last value.
    olddatevalue_ = value;
}

void frmPA_Payment::spinDueDate(int value) {
    // Works as spinDate does, with a last value of its own, so that using one spinner does not
    // upset the direction of the other.
    const Date d = boxDate(txtDueDate);
    if (!d.isEmpty()) txtDueDate->setValue(Value::date(d.addDays(value < olddatevalue2_ ? -1 : 1)));
    olddatevalue2_ = value;
}

// Checks the number when its box is left; false refuses it. A blank number passes here.
bool frmPA_Payment::chequeLeft() {
    const std::string typed = trimmed(txtCheque->text());
    if (typed.empty()) return true;
    // Tested before the duplicates: a card word may stand on many payments of a supplier and must
    // not be taken for a repeated check number. It is put in capitals, and after the notice it is
    // accepted.
    if (cheques::isCardWord(typed)) {
        txtCheque->setText(txtCheque->text().trimmed().toUpper());
        shell::ui::MESSAGEBOXHALVEX::show(context(), kCardWordMessage, 64, "Warning");
        return true;
    }
    if (!lcfilter.empty() && cheque_number_used(*session(), company_, lcfilter, typed)) {
        shell::ui::MESSAGEBOXHALVEX::show(context(), kDuplicateChequeMessage, 16, "Warning");
        return false;
    }
    return true;
}

// The stored payment bank; a company that stored none starts with no bank
// chosen, and the save asks for one.
std::string frmPA_Payment::startingBank() const {
    return defaultBank_;
}

// Runs when a bank is chosen and again from cmdSaveClick; false stops the save. No bank, the
// stored default, or a bank already agreed to for this payment passes without a question.
bool frmPA_Payment::bankChosen() {
    const std::string chosen = trimmed(cmbBank->currentText());
    if (chosen.empty() || chosen == startingBank() || chosen == confirmedBank_) return true;
    // With no stored default there is no default to change: the first bank
    // chosen becomes it without a question.
    if (startingBank().empty()) {
        // If the default cannot be stored, the bank is still remembered as confirmed for this
        // payment; otherwise the save would come back to the same point.
        if (remember_payment_bank(*session(), company_, chosen))
            defaultBank_ = chosen;
        else
            confirmedBank_ = chosen;
        return true;
    }
    if (messages().messageBox(kBankChangeQuestion,
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes) {
        // On No, which is also the preselected answer, the list returns to the stored bank.
        cmbBank->setCurrentIndex(startingBank().empty() ? -1
                                                        : cmbBank->findText(toQt(startingBank())));
        return false;
    }
    // With default "01" and "02" chosen, Yes makes "02" the default. If storing it fails, the
    // default stays "01" and confirmedBank_ holds "02", so the save does not ask a second time.
    if (remember_payment_bank(*session(), company_, chosen))
        defaultBank_ = chosen;
    else
        confirmedBank_ = chosen;
    return true;
}

// A payment goes by bank or by card: leaving the bank list puts the card list on its last entry
// and empties the card number, and cardLeft takes the bank away in turn.
void frmPA_Payment::bankLeft() {
    cmbCard->setCurrentIndex(cmbCard->count() - 1);
    txtCardNumber->clear();
}

void frmPA_Payment::cardLeft() {
    // With index -1 the current text is empty, so entryValues carries no bank.
    cmbBank->setCurrentIndex(-1);
    const std::string code = trimmed(cmbCard->currentData().toString());
    txtCardNumber->clear();
    if (code.empty()) return;
    // A card account is kept as a supplier, so the card's number is that supplier's account
    // number. The box stays empty when no such supplier is found.
    if (const auto card = find_supplier(*session(), company_, code))
        txtCardNumber->setText(toQt(std::string(utf8::trimRight(card->accountNumber))));
}

void frmPA_Payment::discountLeft() {
    setTxtamount(updateamount(true));
}

void frmPA_Payment::onAccountLeft() {
    // The amount drives the O/A tick: 50.00 ticks it, while zero or a negative amount such as
    // -5.00 is set to zero and unticks it.
    if (boxDecimal(txtOnAccount).sign() > 0) {
        chkOnAccount->setChecked(true);
    } else {
        txtOnAccount->setValue(Value::numeric(Decimal()));
        chkOnAccount->setChecked(false);
    }
    setTxtamount(updateamount(true));
}

void frmPA_Payment::clickOnAccount() {
    // Unticking drops the amount; ticking alone adds none, since the amount has still to be typed.
    if (!chkOnAccount->isChecked()) txtOnAccount->setValue(Value::numeric(Decimal()));
    setTxtamount(updateamount(true));
}

void frmPA_Payment::clickAutoPayment() {
    // The tick works as a button: it opens the automatic payments with the due date typed, and is
    // taken off again when that screen closes.
    if (!chkAutoPayment->isChecked()) return;
    stepAside([&] {
        QVariant due = QVariant::fromValue(boxDate(txtDueDate));
        DoForm(context(), "misc/pa5a_frm", due);
    });
    chkAutoPayment->setChecked(false);
}

void frmPA_Payment::showBanner(const char* text) {
    lblBanner->setText(text);
    lblBanner->setVisible(true);
    nHeight = kBannerHeight;
    // The height is raised to make room for the banner and never cut, so a window the user has
    // made taller keeps its size.
    resize(width(), std::max(height(), nHeight));
}

void frmPA_Payment::hideBanner() {
    lblBanner->setVisible(false);
    nHeight = kNormalHeight;
}

void frmPA_Payment::clickApply(ccheckbox* box) {
    ccheckbox* other = box == chkApplyCreditNote ? chkApplyOnAccount : chkApplyCreditNote;
    // Applying needs a clean start: with the other mode ticked, or an amount of, say, 120.00
    // already showing, the tick is taken back and nothing else changes.
    if (box->isChecked() && (other->isChecked() || !boxDecimal(txtAmount).isZero())) {
        box->setChecked(false);
        return;
    }
    const bool applying = box->isChecked();
    // The list leaves out the amount, discount and on-account boxes, which are disabled below in
    // both directions, and the two apply boxes, so the user can untick the mode again.
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDate, spnDate, cmbCurrency, txtCheque, txtMemo, cmbBank,
                                         cmbCard, txtCardNumber, cmdPrint, cmbCopies, chkOnAccount,
                                         cmdMemory, cmdEnable, cmdDisable, chkApplyPaymentCustomer})
        w->setEnabled(!applying);
    // The discount and on-account amount come back with the supplier only.
    txtAmount->setEnabled(false);
    txtDiscount->setEnabled(false);
    txtOnAccount->setEnabled(false);
    if (applying) {
        // setChecked does not run clickApplyCustomer, so the customer and its label have to be
        // emptied here as well; otherwise entryValues would still carry the customer.
        chkApplyPaymentCustomer->setChecked(false);
        customer.clear();
        lblCustomer->clear();
        Grid1->setreadonly(false);
        cmdSave->setEnabled(true);
        showBanner(box == chkApplyCreditNote ? "APPLY CREDIT NOTE TO INVOICE"
                                             : "APPLY ON ACCOUNT TO INVOICE");
    } else {
        hideBanner();
    }
}

void frmPA_Payment::clickApplyCustomer() {
    // The casts give the braces one element type; without them auto could not deduce a list from
    // the different control classes.
    const auto editable = {
        static_cast<QWidget*>(txtCheque),     static_cast<QWidget*>(txtMemo),
        static_cast<QWidget*>(cmbBank),       static_cast<QWidget*>(cmbCard),
        static_cast<QWidget*>(txtCardNumber), static_cast<QWidget*>(txtDiscount),
        static_cast<QWidget*>(txtOnAccount),  static_cast<QWidget*>(chkOnAccount)};
    if (!chkApplyPaymentCustomer->isChecked()) {
        customer.clear();
        lblCustomer->clear();
        for (QWidget* w : editable) w->setEnabled(true);
        // The apply modes start from a zero amount, so their boxes come back just when nothing is
        // being paid.
        setApplyBoxesEnabled(boxDecimal(txtAmount).isZero());
        hideBanner();
        return;
    }
    QVariant chosen;
    stepAside([&] {
        QVariant mode = QString("AR-RECEIPT");
        chosen = DoForm(context(), "cu_srch", mode);
    });
    const std::string number =
        chosen.typeId() == QMetaType::QString ? trimmed(chosen.toString()) : std::string();
    if (number.empty() || number == "EXIT") {
        chkApplyPaymentCustomer->setChecked(false);
    } else if (const auto found = receivables::findEntryCustomer(*session(), company_, number)) {
        customer = found->number;
        lblCustomer->setText(toQt("-  " + found->captionName));
        for (QWidget* w : editable) w->setEnabled(false);
        // updateamount reads these boxes even while they are disabled, so they are set to zero
        // before the amount is worked out again.
        txtDiscount->setValue(Value::numeric(Decimal()));
        txtOnAccount->setValue(Value::numeric(Decimal()));
        chkOnAccount->setChecked(false);
        setTxtamount(updateamount(true));
        setApplyBoxesEnabled(false);
    }
    showBanner("APPLY PAYMENT TO CUSTOMER ACCOUNT IN RECEIVABLES");
}

// --- the grid's rows and the save --------------------------------------------------------

std::vector<PaymentItem> frmPA_Payment::items() {
    // Reads the cursor's rows back into PaymentItem, the reverse of refreshlist, so that the
    // total, the save, the check and the memory work from what the grid now holds.
    return ledger::ui::readGridRows<PaymentItem>(session()->cursor(kGrid), [](db::Cursor& grid) {
        PaymentItem i;
        i.selected = grid.value("c1").asBool();
        i.document = grid.text("c2");
        i.type = grid.text("c3");
        i.date = grid.value("c4").asDate();
        i.shown = grid.text("c5");
        i.shownBalance = grid.decimal("c6");
        // The cell holds the currency in its shown form; the first three characters are taken back
        // as the code and trimmed.
        i.currency = utf8::trimmed(grid.padded("c7").substr(0, 3));
        i.amount = grid.decimal("c8");
        i.balance = grid.decimal("c9");
        // refreshlist wrote "CR" for a credit and two blanks otherwise; trimming makes the
        // comparison independent of padding.
        i.credit = trimmed(toQt(grid.text("c10"))) == "CR";
        i.discount = grid.decimal("c11");
        i.cheque = grid.text("c12");
        i.dirty = grid.value("dirty").asBool();
        i.invoice = grid.text("invoice");
        i.offeredPercent = grid.decimal("c13");
        i.offered = grid.decimal("c14");
        i.remark = grid.text("c15");
        return i;
    });
}

// Takes one picture of the boxes and rows. save and printCheque both start from it, so the same
// rules see the same values whether a check is printed or the payment is stored.
PaymentEntryValues frmPA_Payment::entryValues() {
    PaymentEntryValues v;
    v.company = company_;
    v.supplier = lcfilter;
    v.date = boxDate(txtDate);
    v.currency = trimmed(cmbCurrency->currentData().toString());
    v.cheque = trimmed(txtCheque->text());
    v.memo = trimmed(txtMemo->text());
    v.bank = trimmed(cmbBank->currentText());
    v.card = trimmed(cmbCard->currentData().toString());
    v.discount = boxDecimal(txtDiscount);
    v.onAccount = boxDecimal(txtOnAccount);
    v.onAccountBox = chkOnAccount->isChecked();
    // Should both boxes be ticked, the credit note would win; clickApply keeps them from being
    // ticked together.
    v.apply = chkApplyCreditNote->isChecked()  ? PaymentApply::CreditNote
              : chkApplyOnAccount->isChecked() ? PaymentApply::OnAccount
                                               : PaymentApply::None;
    v.customerBox = chkApplyPaymentCustomer->isChecked();
    v.customer = customer;
    v.payee = payee;
    v.items = items();
    v.settings = ValueSettings{false, true, session()->settings().dateFormat};
    return v;
}

// Returns true just when the payment was stored or a credit applied. On false the boxes and rows
// are left as they are, so the user can correct them and try again.
bool frmPA_Payment::save() {
    const PaymentEntryValues v = entryValues();
    PaymentSaveResult result;
    try {
        result = save_payment(
            *session(), v,
            [this](const ledger::LedgerMessage& m) {
                return messages().messageBox(toQt(m.text), mb::kYesNo + m.icon + mb::kDefaultSecond,
                                             toQt(m.title)) == mb::kAnswerYes;
            },
            [this](const ledger::LedgerMessage& m) { tell(m); });
    } catch (const PayableError& e) {
        messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
        return false;
    }
    // The messages are told before the outcome is looked at, so they appear for a refusal too.
    for (const ledger::LedgerMessage& m : result.messages) tell(m);
    // A refusal with a reason goes through refuse, which can add the hint about banks and move the
    // focus. One without a reason ends at the next test, silently apart from the messages above.
    if (result.outcome == PaymentSaveOutcome::Refused && !result.refusal.empty()) {
        refuse(v, result.refusal);
        return false;
    }
    if (result.outcome != PaymentSaveOutcome::Applied &&
        result.outcome != PaymentSaveOutcome::Stored)
        return false;
    ledger::SavedDocument said;
    said.what = result.outcome == PaymentSaveOutcome::Applied ? "Credit application" : "Payment";
    // Applying a credit carries no check number in the note.
    if (result.outcome == PaymentSaveOutcome::Stored) said.number = v.cheque;
    said.closed = result.settled.size();
    note(toQt(ledger::savedDocumentText(said)));
    Grid1->setreadonly(true);
    const std::string supplier = lcfilter;
    clear_fields();
    refreshsuppliers();
    // refreshlist reads the supplier from lcfilter. The same supplier is loaded again so that what
    // is still open can be paid next; clear_fields has left the panel and the payee in place for
    // that.
    lcfilter = supplier;
    refreshlist();
    // Nothing is left to pay: the panel is emptied and the screen goes back to the add state.
    if (session()->cursor(kGrid).recordCount() == 0) {
        clearform();
        addState();
        return true;
    }
    cmdSave->setText("Save");
    cmdExit->setText("Cancel");
    setAddButtonsEnabled(false);
    // Starts after the reload, so that filling the grid does not count as the user's edit.
    watchEdits();
    txtDate->setFocus();
    return true;
}

void frmPA_Payment::cmdSaveClick() {
    // The caption is the state. The screen is switched over before the look-up opens, and
    // custsearch switches it back when no supplier is chosen.
    if (cmdSave->text() == "Add") {
        cmdSave->setText("Save");
        chkAutoPayment->setChecked(false);
        setAddButtonsEnabled(false);
        custsearch();
        return;
    }
    // A bank changed without its question (the list left open, say) is
    // asked about here, and Yes goes on to save.
    if (!bankChosen()) return;
    save();
}

void frmPA_Payment::cmdExitClick() {
    // Without a supplier the button closes the screen; with one it is Cancel, which asks about
    // edits and returns to the add state.
    if (lcfilter.empty()) {
        release();
        return;
    }
    if (!mayDropEdits(QString::fromLatin1(kCancelQuestion))) return;
    clear_fields();
    clearform();
    // Comes last, since it empties lcfilter and stops the watching of edits.
    addState();
}

// Shows why a payment cannot go ahead, and afterwards puts the focus on the bank list if a bank is
// what it lacks. save and printCheque share it.
void frmPA_Payment::refuse(const PaymentEntryValues& v, const std::string& why) {
    QString text = toQt(why);
    // With no bank to choose from, the message says where the list comes from.
    if (paymentNeedsBank(v) && cmbBank->count() == 0)
        text += QStringLiteral("\n") + QString::fromUtf8(ledger::kEmptyBankListHint);
    messages().messageBox(text, mb::kOk + mb::kExclamation, "Warning");
    if (paymentNeedsBank(v)) cmbBank->setFocus();
}

// --- printing, memory and the other screens ----------------------------------------------

void frmPA_Payment::printCheque() {
    const PaymentEntryValues v = entryValues();
    // A card payment, or one without a check number, has no check to print; the button then does
    // nothing.
    if (!v.card.empty() || v.cheque.empty()) return;
    // The entry is checked before anything is printed, so a payment that would be turned down does
    // not use up a check form.
    if (const std::string why = paymentRefusal(v); !why.empty()) {
        refuse(v, why);
        return;
    }
    EntryCheque cheque;
    cheque.source.date = v.date;
    cheque.source.number = v.cheque;
    // Worked out from the rows with the same function as the amount box, not read from the box.
    cheque.source.amount = paymentAmount(v.items, v.onAccount, v.discount);
    cheque.source.payee = payee.name;
    cheque.source.address1 = payee.address[0];
    cheque.source.address2 = payee.address[1];
    cheque.source.address3 = payee.address[2];
    cheque.source.memo = v.memo;
    cheque.source.stub = paymentStub(v);
    cheque.settings = v.settings;
    cheque.multipleCopies = cmbCopies->currentData().toString() == "*";
    cheque.notRecorded = kPrintedNotRecorded;
    // The save is handed over as a function that the printing can call. It gathers the entry
    // afresh through entryValues, so the values copied into the cheque above are not what is
    // stored.
    const EntryChequePrinted printed =
        printEntryCheque(*this, cheque, destinations, sheetsToPrinter, [this] { return save(); });
    // The layout is kept just when a check stock was used; otherwise the one from an earlier print
    // stays.
    if (printed.stock != cheques::ChequeStock::None) printedLayout = printed.layout;
}

void frmPA_Payment::cmdMemoryClick() {
    if (lcfilter.empty()) return;
    for (const PaymentItem& i : items())
        if (i.selected)
            remember_payment(*session(), company_, lcfilter, i.document, i.amount, i.discount);
    // What was chosen is kept in the memory: nothing is dropped.
    stopWatchingEdits();
    cmdExitClick();
}

void frmPA_Payment::openAside(const char* form, const QString& argument) {
    stepAside([&] {
        // An empty argument means none, and the form is opened without one.
        if (argument.isEmpty()) {
            DoForm(context(), form);
        } else {
            QVariant a = argument;
            DoForm(context(), form, a);
        }
    });
    // A payment voided or deleted there opens its invoices again: the
    // suppliers with something to pay are read afresh.
    refreshsuppliers();
}

void frmPA_Payment::cardUpdate() {
    // Does nothing unless the supplier now open is a card account.
    if (!isCardAccount(lcfilter)) return;
    openAside("misc/gl210pa", toQt(lcfilter));
}

void frmPA_Payment::cardReconcile() {
    // Works in the add state alone: an open payment would be lost, because the screen is closed
    // once the reconciliation ends.
    if (!lcfilter.empty()) return;
    QVariant chosen;
    stepAside([&] {
        QVariant mode = QString("AP-PAYMENT_ENTRY");
        chosen = DoForm(context(), "misc/cc_srch", mode);
    });
    const std::string code =
        chosen.typeId() == QMetaType::QString ? trimmed(chosen.toString()) : std::string();
    // The look-up's exit word is ruled out before the account is tested. Anything that is not a
    // card account falls through to a fresh add state.
    if (code != kLookupExit && isCardAccount(code)) {
        openAside("misc/gl210pa", toQt(code));
        release();
        return;
    }
    clear_fields();
    clearform();
    addState();
}

// --- states ------------------------------------------------------------------------------

bool frmPA_Payment::eventFilter(QObject* watched, QEvent* event) {
    // Watches the bank and card lists for loss of focus. The event is then passed to the base
    // class and not swallowed, so the list still handles it itself.
    if (event->type() == QEvent::FocusOut) {
        if (watched == cmbBank) bankLeft();
        if (watched == cmbCard) cardLeft();
    }
    return cbaseform::eventFilter(watched, event);
}

void frmPA_Payment::setPaymentEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtDate, spnDate, cmbCurrency, txtCheque, txtMemo, cmbBank, cmbCard, txtCardNumber,
             cmdPrint, cmbCopies, txtDiscount, txtOnAccount, chkOnAccount, chkApplyCreditNote,
             chkApplyOnAccount, cmdMemory, cmdEnable, cmdDisable, chkApplyPaymentCustomer})
        w->setEnabled(enabled);
    // The amount box stays disabled in both states, since its value is worked out.
    txtAmount->setEnabled(false);
}

// The controls for when no supplier is open; they are turned off as soon as a payment begins, so
// that another supplier or a reversal cannot be started in the middle of it.
void frmPA_Payment::setAddButtonsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{lstSuppliers, chkAutoPayment, txtDueDate,
                                                      spnDueDate, cmdHistory, cmdReverseCurrent,
                                                      cmdReverseHistory, cmdReverseCard, cmdModify})
        w->setEnabled(enabled);
}

// Sets the captions, the enabling and lcfilter but empties no boxes. A caller that has shown a
// supplier runs clear_fields and clearform first.
void frmPA_Payment::addState() {
    stopWatchingEdits();
    lcfilter.clear();
    cmdSave->setText("Add");
    cmdSave->setEnabled(true);
    cmdExit->setText("Exit");
    setPaymentEnabled(false);
    setAddButtonsEnabled(true);
}

void frmPA_Payment::clear_fields() {
    txtDate->setValue(Value::date(Date::today()));
    txtDueDate->setValue(Value::date(Date::today()));
    {
        // Without the blockers the reset would run the spin handlers: with the spinner at 3,
        // setting 0 counts as a step down and would turn today, just set above, into yesterday.
        const QSignalBlocker quiet(spnDate), quiet2(spnDueDate);
        spnDate->setValue(0);
        spnDueDate->setValue(0);
    }
    // Matches the spinners' zero, so that the first step afterwards goes the right way.
    olddatevalue_ = olddatevalue2_ = 0;
    for (ctextbox* b : {txtAmount, txtDiscount, txtOnAccount})
        b->setValue(Value::numeric(Decimal()));
    for (ctextbox* b : {txtCheque, txtMemo, txtCardNumber}) b->clear();
    for (ccheckbox* b : {chkOnAccount, chkApplyCreditNote, chkApplyOnAccount,
                         chkApplyPaymentCustomer, chkAutoPayment})
        b->setChecked(false);
    customer.clear();
    lblCustomer->clear();
    cmbCard->setCurrentIndex(cmbCard->count() - 1);
    // The agreement to another bank holds for one payment; the next one is asked about again.
    confirmedBank_.clear();
    // With no stored bank the list shows none, rather than the first one in it.
    cmbBank->setCurrentIndex(startingBank().empty() ? -1 : cmbBank->findText(toQt(startingBank())));
    cmbCopies->setCurrentIndex(0);
    if (app())
        cmbCurrency->setCurrentIndex(cmbCurrency->findData(app()->globals().gccountry.trimmed()));
    hideBanner();
}

// Empties what belongs to the supplier: the rows, the panel, the ageing and the payee, so that no
// later check carries the former name. clear_fields empties the payment's own boxes, and after a
// save runs without this while items remain open.
void frmPA_Payment::clearform() {
    db::Cursor& grid = session()->cursor(kGrid);
    grid.zap();
    Grid1->requery();
    Grid1->setreadonly(true);
    for (ctextbox* b : txtPanel) b->clear();
    for (ctextbox* b : txtAgeing) b->setValue(Value::numeric(Decimal()));
    payee = {};
}

// --- the cells' host ---------------------------------------------------------------------

Decimal frmPA_Payment::updateamount(bool) {
    // The flag is not used. The total is worked out anew from the rows and the two boxes, so it
    // does not drift however many changes came before; showing it is left to setTxtamount.
    return paymentAmount(items(), boxDecimal(txtOnAccount), boxDecimal(txtDiscount));
}

void frmPA_Payment::setTxtamount(const Decimal& amount) {
    txtAmount->setValue(Value::numeric(amount));
}

bool frmPA_Payment::chkapplycreditnote() const {
    return chkApplyCreditNote->isChecked();
}

bool frmPA_Payment::chkapplyonaccount() const {
    return chkApplyOnAccount->isChecked();
}

bool frmPA_Payment::chkapplypaymentcustomer() const {
    return chkApplyPaymentCustomer->isChecked();
}

void frmPA_Payment::setApplyBoxesEnabled(bool enabled) {
    chkApplyCreditNote->setEnabled(enabled);
    chkApplyOnAccount->setEnabled(enabled);
}

void registerPaymentEntry(FormRegistry& forms) {
    // This name has to equal the formClass of the menu entry below, or the menu would ask for a
    // form that is not registered.
    forms.add<frmPA_Payment>("misc/pa5_frm");
    // The screens the payment entry opens beside it.
    registerReversePaymentForm(forms);
    registerCardAccountLookup(forms);
    registerCardReconciliation(forms);
    // Its refusals are told through the shared message box.
    forms.opening("MESSAGEBOXHALVEX", "misc/pa5_frm: the card payment notice",
                  QVariant(QVariantList{QString::fromLatin1(kCardWordMessage), 64, "Warning"}));
}

void addPaymentEntryScreen(shell::ScreenRegistry& screens) {
    screens.add(
        {.group = "Accounting", .caption = "Pa\\<yment Entry", .formClass = "misc/pa5_frm"});
}

}  // namespace torq::payables::ui
