// The bank reconciliation screen: its boxes, the windowed list of the
// outstanding items, the figures and the statement's two outputs.
#include "ledger/ui/gl200.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/program_folders.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/grid_cells.h"
#include "framework/ui/row_source.h"
#include "framework/utility.h"
#include "ledger/adjustment_entry.h"
#include "ledger/integration_record.h"
#include "ledger/reconciliation_statement.h"
#include "ledger/status_words.h"
#include "ledger/ui/adjustment_boxes.h"
#include "ledger/ui/bank_screen_parts.h"
#include "ledger/ui/gl100_print.h"
#include "ledger/ui/windowed_rows.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/report/layout_file.h"
#include "platform/report/output.h"
#include "platform/report/report_output.h"
#include "platform/report/session_data.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"
#include "shell/ui/messageboxhalvex.h"

namespace torq::ledger::ui {

using namespace framework::ui;
using F = db::FieldDecl;
namespace mb = framework::mb;

namespace {

// Reads a box's text as UTF-8 without its outer blanks. A padded code therefore compares equal to
// a bare one, and a box holding just blanks counts as empty in the checks for a chosen bank, batch
// number or account.
std::string s(const QString& t) {
    return std::string(utf8::trim(t.toStdString()));
}

constexpr const char* kTitle = "BANK RECONCILIATION";

// The order here is a contract: rowsOf fills its values in the same order, listedItem and
// listDoubleClick pick them by position, and showList names its columns after these fields. Moving
// a field means changing all of them.
std::vector<F> listFields() {
    return {F::date("gl602"),           F::character("gl601", 30), F::character("gl603", 6),
            F::character("gl604", 50),  F::character("gl606", 8),  F::numeric("gl605", 13, 2),
            F::numeric("recnum", 10, 0)};
}

// The outstanding items of a list, a window at a time.
class BankItemRows : public RowSource {
  public:
    // The list description is taken over, but the session is held by reference, so it must outlive
    // the grid's use of this source.
    BankItemRows(db::Session& session, BankItemList list)
        : session_(session), list_(std::move(list)), fields_(listFields()) {}
    const std::vector<F>& fields() const override { return fields_; }
    // A null row asks for the first window. It is passed on as a null place rather than as an
    // empty one, so that "from the start" stays distinct from a row whose key is blank.
    std::vector<ListRow> after(const ListRow* row, int n) override {
        const BankItemRow from = placeOf(row);
        return rowsOf(bankItemsAfter(session_, list_, row ? &from : nullptr, n));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        const BankItemRow from = placeOf(row);
        return rowsOf(bankItemsBefore(session_, list_, row ? &from : nullptr, n));
    }
    std::optional<long long> count() override { return bankItemCount(session_, list_); }
    bool countsAfterShowing() const override { return true; }

  private:
    // Turns a grid row back into the place the ledger's window reads continue from. Just the row
    // number and the sort key are filled; the other values stay at their defaults.
    static BankItemRow placeOf(const ListRow* row) {
        BankItemRow r;
        if (!row) return r;
        r.recno = row->id;
        r.key = row->key.empty() ? std::string() : row->key.front().asString();
        return r;
    }
    // Each item becomes a grid row whose id is its record number and whose single key value is the
    // sort key, the two things placeOf needs to find the place again.
    static std::vector<ListRow> rowsOf(const std::vector<BankItemRow>& items) {
        std::vector<ListRow> rows;
        rows.reserve(items.size());
        for (const BankItemRow& i : items) {
            ListRow r;
            r.id = i.recno;
            // Seven values in the order of listFields: the kind stands at 1, the reference at 2,
            // the cheque number at 4 and the record number at 6.
            r.values = {Value::date(i.date),
                        Value::character(i.kind),
                        Value::character(i.reference),
                        Value::character(i.description),
                        Value::character(i.cheque),
                        Value::numeric(i.amount),
                        Value::numeric(Decimal::fromInt(i.recno))};
            r.key = {Value::character(i.key)};
            rows.push_back(std::move(r));
        }
        return rows;
    }
    db::Session& session_;
    BankItemList list_;
    std::vector<F> fields_;
};

}  // namespace

// Builds and wires the controls without reading any data; Init does the reading once a session and
// a company are known. The argument is ignored, since the screen opens on its remembered choices.
gl_frm3::gl_frm3(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("gl_frm3");
    setWindowTitle("Bank Reconciliation");

    cmbBank = new ccombobox(this);
    cmbBank->setObjectName("cmbBank");
    cmbBank->setColumnCount(2);
    spn_period = new cspinner(this);
    spn_period->setObjectName("spn_period");
    spn_period->setDecimals(0);
    spn_period->setRange(1, 12);
    chkPreviousYear = new ccheckbox("PREVIOUS FISCAL YEAR", this);
    chkPreviousYear->setObjectName("chkPreviousYear");
    chkFutureYear = new ccheckbox("FUTURE FISCAL YEAR", this);
    chkFutureYear->setObjectName("chkFutureYear");
    txtAsOfDate = new ctextbox(this);
    txtAsOfDate->setObjectName("txtAsOfDate");
    txtAsOfDate->setValueType(Type::Date);
    txtAsOfDate->setCentury(true);
    // The form is itself a FigureBoxes, so this assignment fills its figure members in one go. It
    // has to come before the loop below, which already uses txtBankBalance.
    static_cast<FigureBoxes&>(*this) = figureBoxes(this, true);
    // Choosing what to see and what to compare is no edit.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbBank, spn_period, chkPreviousYear,
                                                      chkFutureYear, txtAsOfDate, txtBankBalance})
        notAnEdit(w);

    lstResults = new cgrid(this);
    lstResults->setObjectName("lstResults");
    lstResults->setAccessibleName(" Transaction Listing ");
    // The list takes what height the screen has left: at its least a few
    // rows, so that the entry box and the buttons stand in view on a
    // 1024 x 768 screen without scrolling.
    lstResults->setMinimumSize(900, 96);
    Optiongroup1 = new coptiongroup(this);
    Optiongroup1->setObjectName("Optiongroup1");
    // The order of the captions gives the button numbers used elsewhere: 1 is deposits, 2 cheques,
    // 3 other and 4 all, as filterClick and setFilterQuietly expect.
    for (const char* caption : {"DEPOSITS RECEIVED", "OUTSTANDING CHECKS", "OTHER", "ALL"})
        Optiongroup1->addButton(caption);
    notAnEdit(Optiongroup1);

    cmdPrint = screenButton(this, "cmdPrint", "Preview");
    cmdExport = screenButton(this, "cmdExport", "");
    cmdExport->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdExport->setToolTip("Export the statement to a spreadsheet file");
    cmdExport->setAccessibleName("Export");
    cmdReconcile = screenButton(this, "cmdReconcile", "Reconcile");
    cmdAnalysis = screenButton(this, "cmdAnalysis", "Analysis");
    Command1 = screenButton(this, "Command1", "A/R Sub-Ledger {Delete}");
    Command2 = screenButton(this, "Command2", "A/P Sub-Ledger {Delete}");
    cmdModify = screenButton(this, "cmdModify", "Modify");
    cmdDelete = screenButton(this, "cmdDelete", "Delete");
    cmbBankX = new ccombobox(this);
    cmbBankX->setObjectName("cmbBankX");
    cmbBankX->setColumnCount(2);
    notAnEdit(cmbBankX);
    // Must run before the layout and the connections below, because both use entryBox and the
    // buttons it creates.
    buildEntryBox();

    // The layout: choices and figures on the left, the list and its
    // buttons on the right, the entry box below.
    // The layout: the choices beside the figures, the list across the
    // screen under them, then the entry box and the buttons.
    auto* choices = new QGridLayout;
    auto* figures = new QGridLayout;
    int r = 0;
    const auto labelled = [&](QGridLayout* grid, int row, const char* caption, QWidget* w) {
        auto* l = new clabel(caption, this);
        l->setBuddy(w);
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row, 1);
    };
    labelled(choices, r++, "Bank", cmbBank);
    labelled(choices, r++, "Period", spn_period);
    choices->addWidget(chkPreviousYear, r, 0);
    choices->addWidget(chkFutureYear, r++, 1);
    labelled(choices, r++, "AsOf Date", txtAsOfDate);
    labelled(choices, r++, "Balance per Bank Statement", txtBankBalance);
    // The two year boxes share row 2, so the five rows used are 0 to 4 and r is 5 here. The empty
    // row 5 takes the spare height and keeps the choices together at the top.
    choices->setRowStretch(r, 1);
    r = 0;
    labelled(figures, r++, "Balance per General Ledger", txtBookBalance);
    labelled(figures, r++, "Outstanding Checks", txtOutstandingChecks);
    labelled(figures, r++, "Deposits Received by Bank", txtDepositsInTransit);
    labelled(figures, r++, "Added and Deducted by Bank", txtAddedDeducted);
    labelled(figures, r++, "+/- Difference", txtDifference);

    auto* listing = new QGroupBox(" Transaction Listing ", this);
    auto* listLayout = new QVBoxLayout(listing);
    listLayout->addWidget(lstResults);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(Optiongroup1);
    filterRow->addStretch();
    filterRow->addWidget(new clabel("Bank", this));
    filterRow->addWidget(cmbBankX);
    filterRow->addWidget(cmdModify);
    filterRow->addWidget(cmdDelete);
    listLayout->addLayout(filterRow);

    auto* top = new QHBoxLayout;
    top->addLayout(choices);
    top->addSpacing(16);
    top->addLayout(figures);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : std::initializer_list<QWidget*>{cmdPrint, cmdExport, cmdReconcile,
                                                      cmdAnalysis, Command1, Command2})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(listing, 1);
    whole->addWidget(entryBox);
    whole->addLayout(buttons);

    // The activated signal comes from a user's choice and not from setting the value in code, so
    // restoring the remembered bank in Init does not run bankChanged.
    connect(cmbBank, QOverload<int>::of(&QComboBox::activated), this, [this] { bankChanged(); });
    // Unlike activated, valueChanged also fires when code sets the value. Without the filling_
    // test, restoring the period in Init would recompute the figures and store the period again
    // while the screen is still being filled.
    connect(spn_period, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] {
        if (!filling_) periodChanged();
    });
    // The clicked signal is not raised by setChecked, so yearClicked can clear the other box
    // without being called a second time.
    connect(chkPreviousYear, &QCheckBox::clicked, this, [this] { yearClicked(false); });
    connect(chkFutureYear, &QCheckBox::clicked, this, [this] { yearClicked(true); });
    txtAsOfDate->valid = [this](ctextbox&) { return asOfValid(); };
    txtBankBalance->valid = [this](ctextbox&) { return bankBalanceValid(); };
    for (int b = 1; b <= 4; ++b)
        connect(Optiongroup1->button(b), &QRadioButton::clicked, this,
                [this, b] { filterClick(b); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrintClick(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExportClick(); });
    connect(cmdReconcile, &QPushButton::clicked, this, [this] { cmdReconcileClick(); });
    connect(cmdAnalysis, &QPushButton::clicked, this, [this] { cmdAnalysisClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { openAside("misc/GL201ar"); });
    connect(Command2, &QPushButton::clicked, this, [this] { openAside("misc/GL201ap"); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNewClick(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAcceptClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModifyClick(); });
    connect(lstResults, &QAbstractItemView::doubleClicked, this, [this] { listDoubleClick(); });
}

// Creates the entry controls as children of entryBox and lays them out in three pairs of caption
// and control. They are opened by cmdNewClick and shut again by closeEntryBox.
void gl_frm3::buildEntryBox() {
    entryBox = new QGroupBox(" Data Entry Box ", this);
    entryBox->setObjectName("entryBox");
    txt100 = new ctextbox(entryBox);
    txt100->setObjectName("txt100");
    txt100->setValueType(Type::Date);
    txt100->setCentury(true);
    txt100->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txt100, &QWidget::customContextMenuRequested, this,
            [this] { pickEntryDate(context(), kTitle, txt100); });
    cmb101 = new ccombobox(entryBox);
    cmb101->setObjectName("cmb101");
    QList<QStringList> kinds;
    for (const BankItemKind& k : bankItemKinds()) kinds << QStringList{k.kind};
    cmb101->setRows(kinds);
    txt102 = new ctextbox(entryBox);
    txt102->setObjectName("txt102");
    txt102->setValueType(Type::Character, 50);
    txt103 = new ctextbox(entryBox);
    txt103->setObjectName("txt103");
    txt103->setValueType(Type::Character, 6);
    txt104 = new ctextbox(entryBox);
    txt104->setObjectName("txt104");
    txt104->setValueType(Type::Character, 8);
    // The amount box is bound to a field later, in Init, because the work cursor behind it needs
    // the session.
    txt105 = amountBox(entryBox, "txt105", false);
    cmbGLaccount = new ccombobox(entryBox);
    cmbGLaccount->setObjectName("cmbGLaccount");
    cmbGLaccount->setColumnCount(2);
    cmdNew = screenButton(entryBox, "cmdNew", "New");
    cmdAccept = screenButton(entryBox, "cmdAccept", "Accept");
    cmdCancel = screenButton(entryBox, "cmdCancel", "Cancel");

    auto* g = new QGridLayout(entryBox);
    // A caption takes the given column and its control starts in the next one. For example,
    // Description at column 0 with a span of 3 fills columns 1 to 3, which leaves column 4 free
    // for the next caption.
    const auto at = [&](int row, int column, const char* caption, QWidget* w, int span = 1) {
        auto* l = new clabel(caption, entryBox);
        l->setBuddy(w);
        g->addWidget(l, row, column);
        g->addWidget(w, row, column + 1, 1, span);
    };
    at(0, 0, "Date", txt100);
    at(0, 2, "Type", cmb101);
    at(0, 4, "Ref #", txt103);
    at(1, 0, "Description", txt102, 3);
    at(1, 4, "Check Number, if any", txt104);
    at(2, 0, "Amount", txt105);
    at(2, 2, "G/L Account", cmbGLaccount, 3);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdNew);
    row->addWidget(cmdAccept);
    row->addWidget(cmdCancel);
    g->addLayout(row, 3, 0, 1, 6);
    // These two are the boxes that eventFilter refills on Enter from the last accepted entry.
    cmb101->installEventFilter(this);
    txt102->installEventFilter(this);
    // Picking a kind opens or closes the cheque-number box.
    connect(cmb101, QOverload<int>::of(&QComboBox::activated), this, [this] {
        const bool cheque = s(cmb101->value()) == kChequeKind;
        // Any kind but a cheque also empties the number, so that one typed for a cheque is not
        // carried into an entry of another kind.
        txt104->setEnabled(cheque);
        txt104->setReadOnly(!cheque);
        if (!cheque) txt104->setValue(Value::character(""));
    });
}

// Fails before anything is filled when there is no application, session or company code, so
// filling_ is never left set by an early return. After that the lists come first, then the
// remembered values that are looked up in them, then the amount's cursor, and last the listing and
// its figures, which read all of these.
bool gl_frm3::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    company_ = s(application->globals().gcdealercode);
    if (company_.empty()) return false;

    // The controls first: the entry date, the lists, the remembered values.
    filling_ = true;
    txt100->setValue(Value::date(Date::today()));
    QList<QStringList> banks;
    for (const AccountChoice& c : bankAccountChoices(*data, company_))
        banks << QStringList{toQt(c.account), toQt(c.description)};
    cmbBank->setRows(banks);
    cmbBankX->setRows(banks);
    // The target bank of Modify starts without a choice, and cmdModifyClick does nothing until one
    // is picked.
    cmbBankX->setCurrentIndex(-1);
    // The chart is read when the account list is first wanted; until then
    // a chosen account is found by its code alone.
    ccombobox::RowReader accounts;
    // The readers run long after Init returns, so they keep their own copy of the company code.
    // The session is kept as a pointer and must still be alive whenever the list is opened or a
    // code is looked up.
    accounts.all = [data, company = company_] {
        QList<QStringList> rows;
        for (const AccountChoice& c : adjustment_gl_codes(*data, company))
            rows << QStringList{toQt(c.account), toQt(c.description)};
        return rows;
    };
    accounts.one = [data, company = company_](const QString& code) -> std::optional<QStringList> {
        const std::optional<AccountChoice> c = adjustment_gl_code(*data, company, s(code));
        // An unknown code gives no row rather than a blank one, so the box can tell that the
        // account does not exist.
        if (!c) return std::nullopt;
        return QStringList{toQt(c->account), toQt(c->description)};
    };
    cmbGLaccount->setRowReader(accounts);
    if (banks.isEmpty()) setStatusHint(kEmptyBankListHint);

    data->setCentury(true);
    data->setDeleted(true);
    if (const auto record = readIntegrationRecord(*data, company_))
        currentPeriod_ = record->currentPeriod;
    const RememberedChoices remembered = readRememberedChoices(*data, company_, currentPeriod_);
    // A remembered bank that is no longer in the list leaves the box without a choice. The buttons
    // that need a bank then stop in bankChosen.
    if (!cmbBank->setValue(toQt(remembered.bank))) cmbBank->setCurrentIndex(-1);
    txtBankBalance->setValue(Value::numeric(remembered.bankBalance));
    // Kept at two decimals because bankBalanceValid compares it with a balance rounded the same
    // way; an unrounded value could look like a change when nothing was typed.
    storedBalance_ = remembered.bankBalance.rounded(2);
    txtAsOfDate->setValue(Value::date(remembered.asOf));
    spn_period->setValue(remembered.period);
    // The entry's amount lives in its one-row work cursor.
    db::Cursor& amount =
        data->createCursor("TMP2", db::TableDecl("TMP2", {F::numeric("tmp100", 13, 2)}));
    // The cursor needs its one row before the box is bound to it, since cmdNewClick and
    // cmdCancelClick later reset the amount by replacing the field in that row.
    amount.append({{"tmp100", Value::numeric(Decimal())}});
    txt105->setControlSource(&amount, "TMP2.tmp100");
    txt105->refresh();
    accepted = {};
    // Together with the emptied accepted values this makes the first New of each opening start
    // from today's date and no account.
    newCount = 0;
    filling_ = false;
    closeEntryBox();
    Optiongroup1->setValue(4);
    recalc_transactions();
    return true;
}

// On Enter, an empty type or description takes the last accepted entry's value. The event is still
// handed to the base class afterwards, so the key keeps its usual effect and acts on the refilled
// box.
bool gl_frm3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The recall does not open the cheque-number box.
            if (watched == cmb101 && cmb101->currentIndex() < 0 && !accepted.kind.empty())
                cmb101->setValue(toQt(accepted.kind));
            if (watched == txt102 && txt102->text().trimmed().isEmpty() &&
                !accepted.description.empty())
                txt102->setValue(Value::character(accepted.description));
        }
    }
    return cbaseform::eventFilter(watched, event);
}

// Leaving is decided by the edit watch that cmdNewClick starts and closeEntryBox ends.
bool gl_frm3::QueryUnload() {
    return mayDropEdits();
}

// Takes a snapshot of the choices as they stand now. An as-of box without a readable date gives an
// empty Date, so callers have to cope with one.
ReconciliationChoice gl_frm3::choice() const {
    ReconciliationChoice c;
    c.bank = s(cmbBank->value());
    c.period = int(spn_period->value());
    const std::optional<Value> asOf = txtAsOfDate->value();
    c.asOf = asOf ? asOf->asDate() : Date();
    c.previousYear = chkPreviousYear->isChecked();
    c.futureYear = chkFutureYear->isChecked();
    return c;
}

// A box holding no number counts as zero, so the figures can be worked out before a statement
// balance is entered.
Decimal gl_frm3::bankBalance() const {
    const std::optional<Value> v = txtBankBalance->value();
    return v && v->isNumber() ? v->asDecimal() : Decimal();
}

// Each call gives the grid a new row source with the bank chosen at that moment. A later change of
// bank does not reach a source already shown, which is why bankChanged calls this again.
void gl_frm3::showList(BankItemFilter filter, BankItemOrder order) {
    QList<cgridcolumn> columns = {
        readOnlyColumn("gl602", "Date", 10),   readOnlyColumn("gl601", "Type", 24),
        readOnlyColumn("gl603", "Ref #", 6),   readOnlyColumn("gl604", "Description", 28),
        readOnlyColumn("gl606", "Check #", 8), readOnlyColumn("gl605", "Amount", 12),
        readOnlyColumn("recnum", "", 7)};
    // Relies on recnum being the last column; a column added after it would receive this tip
    // instead.
    columns.back().headerTip = "The item's row number";
    lstResults->lcentury = true;
    lstResults->setRowSource(
        std::make_shared<BankItemRows>(*session(),
                                       BankItemList{company_, s(cmbBank->value()), filter, order}),
        columns);
}

// Zero also stands for a grid that has no model yet, so Delete stays off in that case.
int gl_frm3::listed() const {
    return lstResults->model() ? lstResults->model()->rowCount() : 0;
}

// Brings the whole screen back in step with the ledger: all items by date, the Delete button by
// whether there are any, the figures, and the filter set to ALL to match the list. The handlers
// that change items call it after their write.
void gl_frm3::recalc_transactions() {
    cmdDelete->setEnabled(false);
    cmdPrint->setEnabled(true);
    cmdReconcile->setEnabled(true);
    showList(BankItemFilter::All, BankItemOrder::ByDate);
    cmdDelete->setEnabled(listed() > 0);
    get_reconciliation();
    setFilterQuietly(4);
}

void gl_frm3::get_reconciliation() {
    // The ledger function shares its name with this method, so the namespace is needed; the bare
    // name would find the method.
    showFigures(*this,
                ledger::get_reconciliation(*session(), company_, choice(), bankBalance()));
}

// Moves the button to match a list already shown, without filterClick building it again. The
// earlier flag is put back rather than cleared, so a call made while the screen is being filled
// does not end that state too soon.
void gl_frm3::setFilterQuietly(int button) {
    const bool was = filling_;
    filling_ = true;
    Optiongroup1->setValue(button);
    filling_ = was;
}

// The first three filters swap the list alone and leave the figures as they are, since those cover
// the bank and not the filter. ALL goes through the full refresh.
void gl_frm3::filterClick(int button) {
    if (filling_) return;
    switch (button) {
        case 1:
            showList(BankItemFilter::Deposits, BankItemOrder::ByDate);
            break;
        case 2:
            showList(BankItemFilter::Cheques, BankItemOrder::ByDate);
            break;
        case 3:
            showList(BankItemFilter::Other, BankItemOrder::ByDate);
            break;
        default:
            recalc_transactions();
            break;
    }
}

// Lists the new bank's items in cheque order, while the refreshes elsewhere list by date. The
// filter goes back to ALL because the list just shown is unfiltered, and the bank is stored for
// the next opening.
void gl_frm3::bankChanged() {
    showList(BankItemFilter::All, BankItemOrder::ByCheque);
    cmdReconcile->setEnabled(true);
    cmdPrint->setEnabled(true);
    cmdDelete->setEnabled(listed() > 0);
    get_reconciliation();
    setFilterQuietly(4);
    rememberBank(*session(), company_, s(cmbBank->value()));
    // A bank chosen: what the bar said of a button that wanted one goes,
    // unless something was said since.
    const auto* bar = dynamic_cast<const framework::StatusText*>(context().host);
    // The text is compared first so that a message set by something else since then is not wiped.
    // Without a host the cast gives null and nothing is touched.
    if (bar && !saidNoBank_.isEmpty() && bar->text() == saidNoBank_)
        context().host->setStatusText(windowTitle());
    saidNoBank_.clear();
}

// Runs for each change of the spinner, so stepping from 3 to 5 recomputes the figures and stores
// the period twice.
void gl_frm3::periodChanged() {
    get_reconciliation();
    rememberPeriod(*session(), company_, int(spn_period->value()));
}

// Keeps the two year boxes from being ticked together: ticking one clears the other, while
// clearing one leaves the other alone, so both may be clear. The clearing comes before the
// figures, which read both boxes.
void gl_frm3::yearClicked(bool future) {
    if (future && chkFutureYear->isChecked()) chkPreviousYear->setChecked(false);
    if (!future && chkPreviousYear->isChecked()) chkFutureYear->setChecked(false);
    get_reconciliation();
}

// A date that cannot be read is refused before the figures are recomputed or the date is stored,
// so the last good date stays the remembered one.
bool gl_frm3::asOfValid() {
    const std::optional<Value> v = txtAsOfDate->value();
    if (!v) return false;
    get_reconciliation();
    rememberAsOf(*session(), company_, v->asDate());
    return true;
}

bool gl_frm3::bankBalanceValid() {
    const std::optional<Value> v = txtBankBalance->value();
    if (!v || !v->isNumber()) return false;
    get_reconciliation();
    const Decimal balance = v->asDecimal().rounded(2);
    // The balance stays for the next reconciliation: the closing says so.
    if (rememberBankBalance(*session(), company_, balance) && balance != storedBalance_) {
        // Reached when the store succeeded and the amount differs. Moving storedBalance_ along
        // keeps the note from being repeated each time the box is left.
        storedBalance_ = balance;
        keepNote(toQt(keptBankBalanceText(balance)));
    }
    return true;
}

// The common guard of the buttons that need a bank. It puts the reason in the status bar and
// remembers the exact text, so that bankChanged can recognise and remove it later.
bool gl_frm3::bankChosen(const char* button) {
    if (!s(cmbBank->value()).empty()) return true;
    const bool listEmpty = cmbBank->count() == 0;
    saidNoBank_ = toQt(noBankChosenText(button, listEmpty));
    if (context().host) context().host->setStatusText(saidNoBank_);
    // Focus moves to the bank box when it has something to choose; with an empty list the user
    // stays where they are.
    if (!listEmpty) cmbBank->setFocus();
    return false;
}

// The resting state of the entry box: fields shut, New available, Accept and Cancel off. It also
// ends the watch for edits, so it must run after an accept or a cancel; otherwise a finished entry
// would still count as an open edit.
void gl_frm3::closeEntryBox() {
    for (QWidget* w : std::initializer_list<QWidget*>{txt100, cmb101, txt102, txt103, txt104,
                                                      txt105, cmbGLaccount})
        w->setEnabled(false);
    cmdNew->setEnabled(true);
    cmdAccept->setEnabled(false);
    cmdCancel->setEnabled(false);
    stopWatchingEdits();
}

// Opens the entry box with its starting values. New is switched off until the entry is accepted or
// cancelled, so one entry is open at a time.
void gl_frm3::cmdNewClick() {
    if (!bankChosen("New")) return;
    ++newCount;
    for (QWidget* w : std::initializer_list<QWidget*>{txt100, cmb101, txt102, txt105, cmbGLaccount})
        w->setEnabled(true);
    // The number box is enabled but read-only because no kind is chosen yet; choosing the cheque
    // kind makes it writable.
    txt104->setEnabled(true);
    txt104->setReadOnly(true);
    // The reference is not typed here: its box stays shut and is emptied below, so entry() reads
    // an empty one.
    txt103->setEnabled(false);
    // The first New of an opening proposes today. After an entry dated 3 March is accepted, the
    // next New proposes 3 March, which suits a run of items from one statement.
    txt100->setValue(Value::date(newCount == 1 ? Date::today() : accepted.date));
    cmb101->setCurrentIndex(-1);
    txt102->setValue(Value::character(""));
    txt103->setValue(Value::character(""));
    txt104->setValue(Value::character(""));
    // The box shows the field of the work cursor, so the amount is cleared there and the box is
    // then told to read it again.
    session()->cursor("TMP2").replace("tmp100", Decimal());
    txt105->refresh();
    // The last account is proposed from the second New on. When it is empty or cannot be found,
    // setValue fails and the box is left without a choice.
    if (newCount == 1 || !cmbGLaccount->setValue(toQt(accepted.account)))
        cmbGLaccount->setCurrentIndex(-1);
    cmdAccept->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdNew->setEnabled(false);
    txt100->setFocus();
    // Comes last, so the starting values above are in place before the watch begins.
    watchEdits();
}

// Gathers the boxes and the bank, period and year choices into one value, so the checks and the
// write in cmdAcceptClick work on the same data. An unreadable date becomes an empty Date and a
// missing amount becomes zero.
BankItemEntry gl_frm3::entry() const {
    BankItemEntry e;
    const std::optional<Value> date = txt100->value();
    e.date = date && date->type() == Type::Date ? date->asDate() : Date();
    e.kind = s(cmb101->value());
    e.description = txt102->text().trimmed().toStdString();
    e.reference = txt103->text().toStdString();
    e.cheque = txt104->text().trimmed().toStdString();
    const std::optional<Value> amount = txt105->value();
    e.amount = amount && amount->isNumber() ? amount->asDecimal() : Decimal();
    // An account counts when a row of the list is chosen; without one it is passed as empty for
    // the checks to judge.
    e.account = cmbGLaccount->currentIndex() < 0 ? std::string() : s(cmbGLaccount->value());
    e.bank = s(cmbBank->value());
    e.period = int(spn_period->value());
    e.previousYear = chkPreviousYear->isChecked();
    e.futureYear = chkFutureYear->isChecked();
    return e;
}

// The message itself says which of the two message boxes shows it. Both return after the user has
// answered, so several messages can be shown one after another.
void gl_frm3::showMessage(const LedgerMessage& message) {
    if (message.halvex) {
        shell::ui::MESSAGEBOXHALVEX::show(context(), toQt(message.text), message.icon,
                                          toQt(message.title));
        return;
    }
    messages().messageBox(toQt(message.text), mb::kOk + message.icon, toQt(message.title));
}

// Checks run from cheap to final: a readable amount, completeness, the question when integration
// is off, then the ledger's refusals. Every early return leaves the entry box open with its
// contents, so the user can correct them and accept again.
void gl_frm3::cmdAcceptClick() {
    // An amount the box refused (beyond 13.2) is no amount: the box says so.
    const std::optional<Value> typed = txt105->value();
    if (!typed || !typed->isNumber()) return;
    db::Session& data = *session();
    const BankItemEntry e = entry();
    const bool integrationOn = bankIntegrationOn(data, company_);
    // An incomplete entry ends the click here without a message.
    if (bankEntryIncomplete(e, integrationOn)) return;
    // No is the default button, so pressing Enter on the question does not write the item.
    if (!integrationOn && messages().messageBox(toQt(integrationOffEntryQuestion()),
                                                mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                                "Warning") != mb::kAnswerYes)
        return;
    const std::vector<LedgerMessage> refusals = bankEntryRefusals(data, company_, e, integrationOn);
    if (!refusals.empty()) {
        // All refusals are shown, not just the first, so the user can put everything right in one
        // go.
        for (const LedgerMessage& m : refusals) showMessage(m);
        return;
    }
    // Kept as the defaults for the next entry once the checks have passed. This comes before the
    // write, so the values are also kept when the write below fails.
    accepted = {e.date, e.kind, e.description, e.reference, e.account};

    const framework::AppGlobals& g = app()->globals();
    PostingContext posting;
    posting.company = company_;
    posting.userId = s(g.gcid);
    posting.dealerType = s(g.gcdealertype);
    posting.vehicleInventory = s(g.gcvehicleinventory);
    const AcceptedBankItem written = accept_bank_item(data, posting, e);
    // The refresh and the closing of the box are skipped when nothing was written; the messages
    // tell why.
    if (!written.written) {
        for (const LedgerMessage& m : written.messages) showMessage(m);
        return;
    }
    recalc_transactions();
    closeEntryBox();
    // The text is made from the copy in e, so it does not matter that the list and the box have
    // changed by now. The amount is given with two decimals: 12.5 reads as 12.50.
    note(toQt(acceptedBankItemText(e.kind, e.amount.rounded(2).toString(2), e.bank,
                                   written.batchNumber, written.posted, written.journalLines)));
}

// Empties the boxes and shuts them. The accepted values and the count of New are left alone, so
// the next New still proposes the date and account of the last accepted entry.
void gl_frm3::cmdCancelClick() {
    filling_ = true;
    txt100->setValue(Value::date(Date::today()));
    cmb101->setCurrentIndex(-1);
    txt102->setValue(Value::character(""));
    txt103->setValue(Value::character(" "));
    txt104->setValue(Value::character(""));
    session()->cursor("TMP2").replace("tmp100", Decimal());
    txt105->refresh();
    cmbGLaccount->setCurrentIndex(-1);
    filling_ = false;
    closeEntryBox();
}

// Yes must be chosen on purpose: No is the default, and any other answer counts as No.
bool gl_frm3::ask(const std::string& question) {
    return messages().messageBox(toQt(question), mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                 "Warning") == mb::kAnswerYes;
}

// Gives the topmost selected row, or the current row when nothing is selected; null is possible
// and callers test for it. The pointer belongs to the grid, so its values have to be copied before
// the list is refreshed.
const ListRow* gl_frm3::selectedItem() const {
    if (lstResults->selectionModel()) {
        QModelIndexList cells = lstResults->selectionModel()->selectedIndexes();
        // Qt returns the selected cells in no promised order. With rows 7 and 3 selected, sorting
        // makes row 3 the one acted on.
        std::sort(cells.begin(), cells.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        if (!cells.isEmpty()) return lstResults->listRow(cells.front().row());
    }
    return lstResults->currentListRow();
}

namespace {
// The listed values of an item row.
struct ListedItem {
    long long recno = 0;
    std::string kind, reference, cheque;
};
// Copies what Delete and Modify need out of the grid row, so they can go on after
// recalc_transactions has replaced the list. The positions follow listFields, and the reference
// and cheque number keep their padding.
ListedItem listedItem(const ListRow& row) {
    ListedItem item;
    item.kind = std::string(utf8::trim(row.values[1].asString()));
    item.reference = row.values[2].asString();
    item.cheque = row.values[4].asString();
    item.recno = row.values[6].asDecimal().scaled(0);
    return item;
}
}  // namespace

// Passes gl110 its four parameters: year code, period, batch number and the year code of the
// posted batch. Both codes are the same here, so a batch 000123 of period 5 in a year coded CY
// goes as CY, 5, 000123, CY and opens for modification in its own period.
void gl_frm3::openBatchEntry(const ItemBatch& batch, const std::string& number) {
    const QString year = toQt(std::string(fiscalYearCode(batch.year)));
    QVariant values = QVariantList{year, batch.period, toQt(number), year};
    stepAside([&] { DoForm(context(), "misc/gl110", values); });
}

// What is asked first depends on the batch. With integration on, a missing number and a locked
// batch each need a Yes, and a closed period ends the click with a message. With integration off
// there is one general question. A No leaves the item in place.
void gl_frm3::cmdDeleteClick() {
    const ListRow* row = selectedItem();
    if (!row) return;
    const ListedItem item = listedItem(*row);
    db::Session& data = *session();
    const std::string number = s(toQt(item.reference));
    if (bankIntegrationOn(data, company_)) {
        if (number.empty()) {
            if (!ask(deleteMissingBatchQuestion())) return;
        } else {
            // A batch that is not found needs no further step, and the item alone is deleted. The
            // closed-period test is made just for a batch that was found, since it needs the
            // batch's period and year.
            const ItemBatch batch = findItemBatch(data, company_, number);
            if (batch.locked && !ask(deleteLockedBatchQuestion())) return;
            if (batch.found) {
                if (itemBatchClosed(data, batch)) {
                    showMessage(deleteClosedPeriodMessage(batch.period, number));
                    return;
                }
                openBatchEntry(batch, number);
            }
        }
    } else if (!ask(deleteIntegrationOffQuestion())) {
        return;
    }
    deleteBankItem(data, item.recno);
    QVariant value;
    if (item.kind == kDepositKind) {
        std::string reference = item.reference;
        // The form receives the reference at a fixed width of six: "12" is passed as "12" and four
        // blanks.
        reference.resize(6, ' ');
        value = toQt(reference);
        stepAside([&] { DoForm(context(), "misc/GL201ar", value); });
    } else if (item.kind == kChequeKind) {
        std::string cheque = s(toQt(item.cheque));
        // The cheque number is trimmed first and then brought to ten places, so "4711" is passed
        // with six blanks after it.
        cheque.resize(10, ' ');
        value = toQt(cheque);
        stepAside([&] { DoForm(context(), "misc/GL201ap", value); });
    }
    // Follows the side screens as well as the deletion, so the list and the figures show the state
    // after both.
    recalc_transactions();
    note(toQt(item.kind + " item deleted" + (number.empty() ? "" : " (Ref # " + number + ")") +
              "."));
}

// Moves the selected item to the bank picked beside the button, then deals with its batch. The
// move comes first and stays in place whatever the batch part finds; the messages after it concern
// the batch alone.
void gl_frm3::cmdModifyClick() {
    const std::string target = cmbBankX->currentIndex() < 0 ? std::string() : s(cmbBankX->value());
    if (target.empty()) return;
    const ListRow* row = selectedItem();
    if (!row) return;
    // The values are copied now because the refresh after the move replaces the rows that the
    // pointer belongs to.
    const ListedItem item = listedItem(*row);
    if (!ask(modifyQuestion(target))) return;
    db::Session& data = *session();
    moveBankItem(data, item.recno, target);
    recalc_transactions();
    note(toQt(item.kind + " item moved to bank " + target + "."));
    const std::string number = s(toQt(item.reference));
    if (!bankIntegrationOn(data, company_)) {
        showMessage(modifyIntegrationOffMessage(item.reference));
        return;
    }
    if (number.empty()) {
        showMessage(modifyMissingBatchMessage());
        return;
    }
    // A number without a batch ends here quietly, the item having been moved already.
    const ItemBatch batch = findItemBatch(data, company_, number);
    if (!batch.found) return;
    // The lock is looked at before the period, so a locked batch in a closed period is reported as
    // locked.
    if (batch.locked) {
        showMessage(modifyLockedBatchMessage(number));
    } else if (itemBatchClosed(data, batch)) {
        showMessage(modifyClosedPeriodMessage(batch.period, number));
    } else {
        openBatchEntry(batch, number);
        // The batch entry can replace the batch, so the list and the figures are read a second
        // time after it closes.
        recalc_transactions();
    }
}

// Shows the batch of the first selected row, from the top, that has a usable number, and then
// stops. When nothing is selected the current cell stands in.
void gl_frm3::listDoubleClick() {
    if (!lstResults->selectionModel()) return;
    QModelIndexList rows = lstResults->selectionModel()->selectedIndexes();
    if (rows.isEmpty() && lstResults->currentIndex().isValid()) rows << lstResults->currentIndex();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows) {
        const ListRow* row = lstResults->listRow(index.row());
        if (!row) continue;
        const std::string number = s(toQt(row->values[2].asString()));
        // Blank references and the word PAY are passed over. With rows reading blank, PAY and
        // 000123 selected, the batch 000123 is shown.
        if (number.empty() || number == "PAY") continue;
        display_glbatch(number);
        return;
    }
}

// The statement is worked out again from the present choices and put into the session's cursors,
// which the layout then reads. Changes made since the last figures are therefore included.
void gl_frm3::cmdPrintClick() {
    if (!bankChosen("Preview")) return;
    const ReconciliationChoice c = choice();
    db::Session& data = *session();
    fillStatementCursors(data, calc_reconciliation(data, company_, c, bankBalance()));
    previewListing(context(), data, "GL200", "rept");
    note(toQt("Reconciliation statement of " + c.bank + " shown."));
}

void gl_frm3::cmdExportClick() {
    if (!bankChosen("Export")) return;
    const ReconciliationChoice c = choice();
    // The name is asked before any calculation, so leaving the question without one costs nothing
    // and changes nothing.
    const std::string file = report::askReportFileName("XLS");
    if (utf8::trimmed(file).empty()) return;
    db::Session& data = *session();
    fillStatementCursors(data, calc_reconciliation(data, company_, c, bankBalance()));
    {
        // The inner block ends the reader's life before the cursors are closed below; it would
        // otherwise still refer to a closed rept.
        report::SessionData rows(data, "rept");
        report::writeXlsx(rows, file, {"col1", "col2", "col3", "pg"});
    }
    // The export has no further use for the two work cursors. Each is tested first, so one that is
    // not open is simply passed over.
    for (const char* alias : {"header1", "rept"})
        if (data.isOpen(alias)) data.close(alias);
    note(toQt("Reconciliation statement of " + c.bank + " written to " + file + "."));
}

// Hands the current choices and statement balance to gl210 and refreshes when it closes, since
// reconciling can change which items are still outstanding.
void gl_frm3::cmdReconcileClick() {
    if (!bankChosen("Reconcile")) return;
    const ReconciliationChoice c = choice();
    QVariant values = reconcileValues(c, bankBalance());
    stepAside([&] { DoForm(context(), "misc/gl210", values); });
    recalc_transactions();
}

// Passes the same values as Reconcile, but the list is not read again afterwards.
void gl_frm3::cmdAnalysisClick() {
    if (!bankChosen("Analysis")) return;
    const ReconciliationChoice c = choice();
    QVariant values = reconcileValues(c, bankBalance());
    stepAside([&] { DoForm(context(), "misc/GL205", values); });
}

// Opens a sub-ledger screen with an empty text as its argument. The delete path opens the same two
// screens with a reference or cheque number instead.
void gl_frm3::openAside(const char* form) {
    QVariant empty = QString();
    stepAside([&] { DoForm(context(), form, empty); });
}

void gl_frm3::display_glbatch(const std::string& reference) {
    previewBatchView(context(), *session(), company_, reference);
}

namespace {

// What the screen opens with for the company's first bank account, its
// remembered period, as-of date and statement balance: the values its
// Reconcile and Analysis pass. Nothing without a bank account.
std::optional<QVariant> firstBankValues(const FormContext& c) {
    // Runs without a gl200 screen, so it cannot count on the checks made in Init and tests the
    // location and application itself.
    if (!c.location || !c.app) return std::nullopt;
    // A session of its own, which ends with this function; the returned values do not depend on
    // it.
    db::Session data(*c.location);
    const std::string company = s(c.app->globals().gcdealercode);
    const std::vector<AccountChoice> banks = bankAccountChoices(data, company);
    if (banks.empty()) return std::nullopt;
    const auto record = readIntegrationRecord(data, company);
    // Period 1 stands in for the current period when the company has no integration record.
    const RememberedChoices remembered =
        readRememberedChoices(data, company, record ? record->currentPeriod : 1);
    ReconciliationChoice choice;
    choice.bank = banks.front().account;
    // The remembered bank is used if it is still in the list; otherwise the first one stays. With
    // accounts 1010 and 1020 and 1020 remembered, 1020 is passed.
    for (const AccountChoice& bank : banks)
        if (bank.account == remembered.bank) choice.bank = bank.account;
    choice.period = remembered.period;
    choice.asOf = remembered.asOf;
    return reconcileValues(choice, remembered.bankBalance);
}

}  // namespace

void registerGl200Form(FormRegistry& registry) {
    // The path must match the one given in registerGl200Screen, because the menu entry opens the
    // form by this name.
    registry.add<gl_frm3>("misc/gl200");
    // The screens the bank reconciliation opens with values of its own.
    registry.opening("misc/gl210", {"misc/gl200: Reconcile on the first bank", firstBankValues});
    registry.opening("misc/GL205", {"misc/gl200: Analysis on the first bank", firstBankValues});
}

// Adds just the menu entry; the form behind it comes from registerGl200Form, so both registrations
// are needed before the entry can open the screen.
void registerGl200Screen(shell::ScreenRegistry& screens) {
    screens.add({"Accounting", "Bank Reconciliation", 0, "misc/gl200"});
}

}  // namespace torq::ledger::ui
