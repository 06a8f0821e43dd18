// The commission adjustment screen: its layout, the people and the list, the
// entry with its total and sign test, Save, Delete and Recall, and the three
// states of Exit.
#include "payables/ui/pa6_frm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "customers/commission_adjustments.h"
#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/rows_when_opened.h"
#include "ledger/adjustment_entry.h"
#include "ledger/ui/adjustment_boxes.h"
#include "ledger/ui/open_item_screen.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/screen_registry.h"

namespace torq::payables::ui {

using namespace framework::ui;
using F = db::FieldDecl;
using customers::CommissionListRow;
using customers::CommissionListScope;

namespace {

constexpr const char* kCaption = "Commission Adjustment Entry";
// Position of gcaccessoptions that lets a user see the commission history.
constexpr int kHistoryRight = 48;
// Asked before an entry not yet saved is dropped while the screen stays open.
const QString kDropEntry = QStringLiteral("Discard the commission entry not yet saved?");

// Positions in ListRow::values, and the order must match currentFields and rowsOf. Up to
// kCommission they are also the grid's column numbers, because listColumns shows the first fifteen
// fields in the same order; kSeq and kRecno are carried but not shown.
enum Field {
    kVoid,
    kInvoice,
    kType,
    kDate,
    kCustomer,
    kStock,
    kVehicle,
    kAmount,
    kDiscount,
    kFreight,
    kGst,
    kPst,
    kTotal,
    kCurrency,
    kCommission,
    kSeq,
    kRecno
};

std::vector<F> currentFields() {
    return {F::character("void", 1),          F::character("invoice", 7),
            F::character("transtype", 3),     F::date("transdate"),
            F::character("xcustname", 45),    F::character("xstockno", 15),
            F::character("xvehicle", 60),     F::numeric("invamount", 10, 2),
            F::numeric("discount", 10, 2),    F::numeric("freight", 10, 2),
            F::numeric("gst", 10, 2),         F::numeric("pst", 10, 2),
            F::numeric("totalamount", 10, 2), F::character("currencycd", 4),
            F::numeric("commission", 10, 2),  F::character("seq", 3),
            F::numeric("xrecno", 10, 0)};
}

// The chosen people's rows, a window at a time.
class CommissionRows : public RowSource {
  public:
    // The session is held by reference and must outlive the source. The scope is the source's own
    // copy, so a later choice of person or history needs a new source.
    CommissionRows(db::Session& session, CommissionListScope scope)
        : session_(session), scope_(std::move(scope)), fields_(currentFields()) {}
    const std::vector<F>& fields() const override { return fields_; }
    // With no row to start from, id 0 is passed on in its place.
    std::vector<ListRow> after(const ListRow* row, int n) override {
        return rowsOf(customers::commission_rows_after(session_, scope_, row ? row->id : 0, n));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        return rowsOf(customers::commission_rows_before(session_, scope_, row ? row->id : 0, n));
    }
    // A count would walk every row of both people: the list grows as it is read.
    std::optional<long long> count() override { return std::nullopt; }

  private:
    static std::vector<ListRow> rowsOf(const std::vector<CommissionListRow>& list) {
        std::vector<ListRow> rows;
        rows.reserve(list.size());
        for (const CommissionListRow& r : list) {
            ListRow row;
            // The record number is the row's identity: paging continues from it, and selectRow
            // keeps it as the key for saving and voiding.
            row.id = r.xrecno;
            row.values = {Value::character(r.voided),
                          Value::character(r.invoice),
                          Value::character(r.transtype),
                          Value::date(r.transdate),
                          Value::character(r.xcustname),
                          Value::character(r.xstockno),
                          Value::character(r.xvehicle),
                          Value::numeric(r.invamount),
                          Value::numeric(r.discount),
                          Value::numeric(r.freight),
                          Value::numeric(r.gst),
                          Value::numeric(r.pst),
                          Value::numeric(r.totalamount),
                          Value::character(r.currencycd),
                          Value::numeric(r.commission),
                          Value::character(r.seq),
                          Value::numeric(Decimal::fromInt(r.xrecno))};
            rows.push_back(std::move(row));
        }
        return rows;
    }
    db::Session& session_;
    CommissionListScope scope_;
    std::vector<F> fields_;
};

QList<cgridcolumn> listColumns() {
    QList<cgridcolumn> columns;
    // Widths in characters; a heading wider than its figures widens its column.
    for (const auto& [field, header, width] : {std::tuple{"void", "", 1},
                                               {"invoice", "Control#", 1},
                                               {"transtype", "Type", 3},
                                               {"transdate", "Date", 8},
                                               {"xcustname", "Customer Name", 1},
                                               {"xstockno", "Stock No.", 1},
                                               {"xvehicle", "Vehicle Description", 1},
                                               {"invamount", "Amount", 10},
                                               {"discount", "Discount", 9},
                                               {"freight", "Freight", 9},
                                               {"gst", "GST", 8},
                                               {"pst", "PST", 8},
                                               {"totalamount", "Total", 10},
                                               {"currencycd", "", 4},
                                               {"commission", "Commission", 1}}) {
        cgridcolumn c;
        c.field = field;
        c.header = header;
        c.width = width;
        c.readOnly = true;
        columns << c;
    }
    // These two columns have an empty heading, so a tip names them. The numbers are kVoid and
    // kCurrency and move if a column is put in before them.
    columns[0].headerTip = "Voided";
    columns[13].headerTip = "Currency";
    return columns;
}

}  // namespace

frmComm_Adj::frmComm_Adj(const FormContext& context, QVariant*) : cbaseform(context) {
    setModalForm(true);
    setObjectName("frmComm_Adj");
    setWindowTitle(kCaption);

    // Builds one person group and hands its list and name box back through the reference
    // parameters. The member pointer is set before the event filter goes on, because eventFilter
    // tells the two lists apart by comparing with those members.
    const auto personBox = [this](const char* caption, const char* code, const char* name,
                                  const char* who, ccombobox*& list, ctextbox*& nameBox) {
        auto* group = new QGroupBox(caption, this);
        list = named(new ccombobox(group), code);
        list->setColumnCount(2);
        list->setAccessibleName(QString(who) + " code");
        list->installEventFilter(this);
        nameBox = named(characterBox(group, name, 45), name);
        nameBox->setReadOnly(true);
        nameBox->setAccessibleName(QString(who) + " name");
        // Choosing a person is kept out of the unsaved edits; otherwise the choice itself could
        // raise the discard question that choosePerson asks.
        notAnEdit(list);
        auto* l = new QHBoxLayout(group);
        auto* label = new clabel("Code", group);
        label->setBuddy(list);
        l->addWidget(label);
        l->addWidget(list);
        l->addWidget(nameBox, 1);
        return group;
    };
    QGroupBox* managers = personBox(" Sales Manager ", "cboManager", "txtManagerName",
                                    "Sales manager", cboManager, txtManagerName);
    QGroupBox* salespeople = personBox(" Salesperson ", "cboSalesperson", "txtSalespersonName",
                                       "Salesperson", cboSalesperson, txtSalespersonName);
    // The flag is set while eventFilter passes an arrow key on to the list. The list then signals
    // an activation, though the user is only looking through the entries, so it is ignored here.
    connect(cboManager, &QComboBox::activated, this, [this] {
        if (!keyMoving_) choosePerson(true);
    });
    connect(cboSalesperson, &QComboBox::activated, this, [this] {
        if (!keyMoving_) choosePerson(false);
    });

    chkHistory = named(new ccheckbox("Display History Commission Records {Updated}+{Posted}", this),
                       "chkHistory");
    notAnEdit(chkHistory);
    // Only the list is read again. A row in the entry boxes stays there, even if the new list no
    // longer shows it.
    connect(chkHistory, &QCheckBox::clicked, this, [this] { refreshlist(); });

    lstResults = named(new cgrid(this), "lstResults");
    lstResults->setAccessibleName("Commission rows");
    lstResults->setMinimumHeight(200);
    notAnEdit(lstResults);
    // A double click or Enter may raise both this and the activated signal. The second call does
    // nothing, since selectRow returns when the row is already the kept one.
    connect(lstResults, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { selectRow(i.row()); });
    connect(lstResults, &QAbstractItemView::activated, this,
            [this](const QModelIndex& i) { selectRow(i.row()); });

    auto* entry = new QGroupBox(" Commission ", this);
    txtInvoice = named(characterBox(entry, "txtInvoice", 7), "txtInvoice");
    txtInvoice->setInputMaskText("X999999");
    txtType = named(characterBox(entry, "txtType", 3), "txtType");
    txtType->setReadOnly(true);
    txtType->setAccessibleName("Type");
    cboType = named(new ccombobox(entry), "cboType");
    cboType->setColumnCount(2);
    cboType->setRows({{"INV", "Invoice"}, {"C/N", "Credit Note"}});
    cboType->setAccessibleName("Type");
    txtDate = dateBox(entry, "txtDate");
    spnDate = ledger::ui::dateSpinner(
        entry, txtDate,
        [this] { ledger::ui::pickEntryDate(this->context(), windowTitle(), txtDate); },
        [this](int v) { spinDate(v); });
    txtCurrency = named(characterBox(entry, "txtCurrency", 4), "txtCurrency");
    txtCurrency->setReadOnly(true);
    txtCurrency->setAccessibleName("Currency");
    cboCurrency = named(new QComboBox(entry), "cboCurrency");
    cboCurrency->setAccessibleName("Currency");
    txtAmount = amountBox(entry, "txtAmount");
    txtDiscount = amountBox(entry, "txtDiscount");
    txtFreight = amountBox(entry, "txtFreight");
    txtGst = amountBox(entry, "txtGst");
    txtPst = amountBox(entry, "txtPst");
    txtTotal = amountBox(entry, "txtTotal");
    txtTotal->setReadOnly(true);
    txtCommission = amountBox(entry, "txtCommission");
    // Leaving any of the five figures recalculates the total and the sign test. The answer is true
    // in every case, so a wrong figure does not hold the user in the box; it is Save that refuses.
    for (ctextbox* b : {txtAmount, txtDiscount, txtFreight, txtGst, txtPst})
        b->valid = [this](ctextbox&) {
            adj_recalc();
            return true;
        };
    // A commission of the wrong sign is let through here with a beep only.
    txtCommission->valid = [this](ctextbox&) {
        leaveCommission();
        return true;
    };
    {
        auto* l = new QGridLayout(entry);
        // A caption takes the given column and its box the next one, so callers use columns 0, 2,
        // 4 and 6.
        const auto at = [&](const char* caption, QWidget* w, int row, int column, int span = 1) {
            auto* label = new clabel(caption, entry);
            label->setBuddy(w);
            l->addWidget(label, row, column);
            l->addWidget(w, row, column + 1, 1, span);
        };
        at("Control #", txtInvoice, 0, 0);
        // A read-only text for a listed row beside its list for a new one.
        const auto pair = [&](const char* caption, QWidget* first, QWidget* second, QWidget* buddy,
                              int column) {
            auto* both = new QHBoxLayout;
            both->addWidget(first);
            both->addWidget(second, 1);
            auto* label = new clabel(caption, entry);
            label->setBuddy(buddy);
            l->addWidget(label, 0, column);
            l->addLayout(both, 0, column + 1);
        };
        // The text and the list share one place, and setAdding shows one of them at a time. The
        // caption's buddy is the list, the only one of the two that can be changed.
        pair("Type", txtType, cboType, cboType, 2);
        pair("Date", txtDate, spnDate, txtDate, 4);
        pair("Currency", txtCurrency, cboCurrency, cboCurrency, 6);
        at("Amount", txtAmount, 1, 0);
        at("Discount", txtDiscount, 1, 2);
        at("Freight", txtFreight, 1, 4);
        at("GST", txtGst, 1, 6);
        at("PST", txtPst, 2, 0);
        at("Total Amount", txtTotal, 2, 2);
        at("Commission$", txtCommission, 2, 4);
    }

    cmdAdd = named(new ccommandbutton("Add", this), "cmdAdd");
    cmdSave = named(new ccommandbutton("Save", this), "cmdSave");
    cmdDelete = named(new ccommandbutton("Delete", this), "cmdDelete");
    cmdExit = named(new ccommandbutton("Exit", this), "cmdExit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (ccommandbutton* b : {cmdAdd, cmdSave, cmdDelete, cmdExit}) {
        // Keeps Enter in an entry box from pressing one of these buttons where the form acts as a
        // dialog.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAddClick(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSaveClick(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExitClick(); });

    auto* people = new QHBoxLayout;
    people->addWidget(managers, 1);
    people->addWidget(salespeople, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(people);
    main->addWidget(chkHistory);
    main->addWidget(lstResults, 1);
    main->addWidget(entry);
    main->addLayout(buttons);
    resize(1010, 700);
}

bool frmComm_Adj::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    // This is a setting of the session itself, not of the form.
    data->setCentury(true);
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    // Needed before any list is read: the people, the currencies and the commission rows are all
    // asked for by company.
    company_ = utf8::trimmed(toStd(g.gcdealercode));
    // The people are read when a list is first opened, or when an entry
    // shown names one.
    for (const bool manager : {true, false}) {
        personList(manager)->setRowReader(framework::ui::rowsWhenOpened(
            [this, manager] {
                QList<QStringList> rows;
                for (const customers::CommissionPerson& p : customers::commission_people(
                         *session(), company_,
                         manager ? customers::PersonTable::Managers
                                 : customers::PersonTable::Salespeople))
                    rows << QStringList{toQt(p.code), toQt(p.name)};
                // The blank line at the end lets the user leave a person unchosen; choosePerson
                // handles the empty code.
                rows << QStringList{QString(), QString()};
                return rows;
            },
            2));
        personList(manager)->setValue(QString());
    }
    for (const ledger::AccountChoice& c : ledger::adjustment_currencies(*data, company_))
        cboCurrency->addItem(toQt(c.account + "  " + c.description), toQt(c.account));
    cboCurrency->addItem(QString(), QString());
    // The currency offered first follows the country: " USA " gives "USA", and anything else, an
    // empty country included, gives "CAN".
    defaultCurrency_ = g.gccountry.trimmed() == "USA" ? "USA" : "CAN";
    ledger::ui::selectComboCode(cboCurrency, defaultCurrency_);
    cboType->setValue("INV");
    chkHistory->setChecked(false);
    // History starts off for everyone. Only a supervisor or a user with the right may switch it
    // on.
    chkHistory->setEnabled(framework::isSupervisor(g.gcid) || g.userMay(kHistoryRight));
    // Leaves the entry boxes and the Add, Save and Delete buttons disabled, so the way into the
    // screen is to choose a person.
    clear_fields();
    exitState_ = ExitState::Idle;
    return true;
}

// A form already released closes without asking again; any other close has to pass the discard
// question.
bool frmComm_Adj::QueryUnload() {
    return isReleased() || mayDropEdits();
}

int frmComm_Adj::listed() const {
    return lstResults->model() ? lstResults->model()->rowCount() : 0;
}

ccombobox* frmComm_Adj::personList(bool manager) const {
    return manager ? cboManager : cboSalesperson;
}

// The stored choice, not what the list shows. The two differ while the user moves through the list
// with the arrow keys and has not yet pressed Enter or Tab.
std::string frmComm_Adj::chosen(bool manager) const {
    return manager ? chosenManager_ : chosenSalesperson_;
}

// A box without a value counts as zero, so the total can be worked out from a half-filled entry.
Decimal frmComm_Adj::box(const ctextbox* b) const {
    const std::optional<Value> v = b->value();
    return v ? v->asDecimal() : Decimal();
}

// Separates looking through the closed person lists from choosing in them. Enter and Tab choose,
// the movement keys only change what is shown, and everything else goes on to the base class.
bool frmComm_Adj::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == cboManager || watched == cboSalesperson) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool manager = watched == cboManager;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                choosePerson(manager);
                return true;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                // The list is disabled once chosen, and the focus moves on.
                choosePerson(manager);
                // When the choice went through, the list is disabled and Qt has already moved the
                // focus, so the key is swallowed to avoid a second step. When the user kept the
                // unsaved entry the list is still enabled, and Tab does its ordinary work.
                if (!static_cast<QWidget*>(watched)->isEnabled()) return true;
                return false;
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                // Moving through a closed list only shows the entry; Enter or
                // Tab chooses it.
                if (!keyMoving_) {
                    // The key is sent to the list again from inside the filter. That second pass
                    // finds the flag set and returns false below, so the list handles the key
                    // itself; the activation it raises is ignored by the handlers. sendEvent
                    // returns only when this is done, so the flag covers exactly this one key.
                    keyMoving_ = true;
                    QCoreApplication::sendEvent(watched, event);
                    keyMoving_ = false;
                    return true;
                }
                return false;
            default:
                break;
        }
    }
    return cbaseform::eventFilter(watched, event);
}

// --- the people and the list ------------------------------------------------------------------

void frmComm_Adj::choosePerson(bool manager) {
    ccombobox* list = personList(manager);
    // A disabled list has had its choice made. Exit enables it again when it clears the people.
    if (!list->isEnabled()) return;
    // Another person drops an entry not yet saved only when the user agrees.
    if (!mayDropEdits(kDropEntry)) {
        // Puts the stored code back, with signals blocked so that this is not taken for another
        // choice. As a list is disabled once its code is stored, the stored code is blank at this
        // point, and the list returns to blank.
        const QSignalBlocker quiet(list);
        list->setValue(toQt(chosen(manager)));
        return;
    }
    const std::string code = utf8::trimmed(toStd(list->value()));
    // Also disables Add, which is why Add is set again at the end.
    clear_fields();
    (manager ? chosenManager_ : chosenSalesperson_) = code;
    ctextbox* name = manager ? txtManagerName : txtSalespersonName;
    // A blank choice leaves the scope as it was, so the rows are not read again. The list is
    // disabled all the same.
    if (code.empty()) {
        name->clear();
    } else {
        name->setText(list->getcolumnvalue(2).trimmed());
        refreshlist();
    }
    list->setEnabled(false);
    // With either person chosen the rows can be added to.
    const bool anyone = !chosenManager_.empty() || !chosenSalesperson_.empty();
    if (anyone) exitState_ = ExitState::PersonChosen;
    cmdAdd->setEnabled(anyone);
}

void frmComm_Adj::refreshlist() {
    // With nobody chosen the grid is emptied. Exit relies on this: it clears both codes and then
    // calls here.
    if (chosenManager_.empty() && chosenSalesperson_.empty()) {
        lstResults->setRowSource(nullptr, {});
        return;
    }
    // Either code may be empty. The scope records both people and the history box as they stand
    // now, and the new source reads by it until the next refresh.
    CommissionListScope scope{company_, chosenManager_, chosenSalesperson_,
                              chkHistory->isChecked()};
    lstResults->lcentury = true;
    lstResults->setreadonly(true);
    // The source comes before the resize modes below, because a header section has to exist before
    // its mode can be set.
    lstResults->setRowSource(std::make_shared<CommissionRows>(*session(), std::move(scope)),
                             listColumns());
    // The customer and the vehicle share what the figures leave of the width.
    for (const int c : {int(kCustomer), int(kVehicle)})
        lstResults->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
}

// Loads a listed row into the entry boxes. It may only change the commission or be voided, so
// every other box is filled and then locked.
void frmComm_Adj::selectRow(int row) {
    const ListRow* r = row >= 0 ? lstResults->listRow(row) : nullptr;
    // A click on the row already loaded leaves a commission being typed as it is. While a new row
    // is being added any listed row counts as another one.
    if (!r || (r->id == kept_ && !adding_)) return;
    // Another row drops the new row or the change not yet saved only when
    // the user agrees.
    if (!mayDropEdits(kDropEntry)) return;
    // Filling the boxes must not count as the user's edits, so watching stops here and starts
    // again once the row is in place.
    stopWatchingEdits();
    // A new row being typed is dropped with its state.
    setAdding(false);
    exitState_ = ExitState::PersonChosen;
    cmdAdd->setEnabled(true);
    // From here on a value other than 0 means that Save and Delete work on this existing row.
    kept_ = r->id;
    keptType_ = utf8::trimmed(r->values[kType].asString());
    keptControl_ = utf8::trimmed(r->values[kInvoice].asString());
    // A row is void when its mark is "*". The flag decides below whether the button voids or
    // recalls, and whether the commission can be typed.
    keptVoided_ = utf8::trimmed(r->values[kVoid].asString()) == "*";
    txtInvoice->setText(toQt(keptControl_));
    txtType->setText(toQt(keptType_));
    txtDate->setValue(r->values[kDate]);
    txtCurrency->setText(toQt(utf8::trimmed(r->values[kCurrency].asString())));
    // The figures, the total among them, are shown as stored. The total is worked out again only
    // when adj_recalc runs, at the latest on Save.
    const std::pair<ctextbox*, Field> figures[] = {
        {txtAmount, kAmount}, {txtDiscount, kDiscount}, {txtFreight, kFreight},      {txtGst, kGst},
        {txtPst, kPst},       {txtTotal, kTotal},       {txtCommission, kCommission}};
    for (const auto& [b, f] : figures) b->setValue(r->values[size_t(f)]);
    for (QWidget* w : std::initializer_list<QWidget*>{txtInvoice, txtDate, txtAmount, txtDiscount,
                                                      txtFreight, txtGst, txtPst})
        w->setEnabled(false);
    cmdDelete->setText(keptVoided_ ? "Recall" : "Delete");
    txtCommission->setEnabled(!keptVoided_);
    cmdDelete->setEnabled(true);
    cmdSave->setEnabled(true);
    // A starting value only: Save runs the sign test again before it looks at the flag.
    saveAllowed_ = true;
    watchEdits();
}

// --- the entry
// ------------------------------------------------------------------------------------

void frmComm_Adj::setAdding(bool adding) {
    adding_ = adding;
    txtType->setVisible(!adding);
    cboType->setVisible(adding);
    txtCurrency->setVisible(!adding);
    cboCurrency->setVisible(adding);
    spnDate->setVisible(adding);
    for (QWidget* w : std::initializer_list<QWidget*>{cboType, cboCurrency, spnDate})
        w->setEnabled(adding);
}

// Empties and locks the whole entry. It leaves the chosen people, the list and exitState_ alone
// and ends with Add disabled and edits unwatched, so a caller that goes on with the same person
// has to enable Add and set the state afterwards.
void frmComm_Adj::clear_fields() {
    stopWatchingEdits();
    setAdding(false);
    kept_ = 0;
    keptType_.clear();
    keptControl_.clear();
    keptVoided_ = false;
    for (ctextbox* b : {txtInvoice, txtType, txtCurrency}) b->clear();
    txtDate->setValue(Value::date(Date()));
    for (ctextbox* b :
         {txtAmount, txtDiscount, txtFreight, txtGst, txtPst, txtTotal, txtCommission})
        b->setValue(Value::numeric(Decimal()));
    {
        // Setting the spinner back would otherwise run spinDate and step the date just emptied.
        // olddatevalue_ goes to 0 with it, since the next step is worked out against that value.
        const QSignalBlocker quiet(spnDate);
        spnDate->setValue(0);
    }
    olddatevalue_ = 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtInvoice, txtDate, txtAmount, txtDiscount, txtFreight,
                                         txtGst, txtPst, txtCommission, cmdSave, cmdDelete, cmdAdd})
        w->setEnabled(false);
    cmdDelete->setText("Delete");
    saveAllowed_ = true;
}

void frmComm_Adj::cmdAddClick() {
    // A new row is saved under a person's code, so one must have been chosen.
    if (chosenManager_.empty() && chosenSalesperson_.empty()) return;
    if (!mayDropEdits(kDropEntry)) return;
    stopWatchingEdits();
    // Marks that no listed row is loaded, so the row shown before can be picked from the list
    // again.
    kept_ = 0;
    setAdding(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtInvoice, txtDate, txtAmount, txtDiscount, txtFreight,
                                         txtGst, txtPst, txtCommission, cmdSave})
        w->setEnabled(true);
    txtInvoice->clear();
    // Date and figures start afresh for each new row. Type and currency are not set here, so they
    // keep what the last new row used.
    txtDate->setValue(Value::date(Date::today()));
    {
        const QSignalBlocker quiet(spnDate);
        spnDate->setValue(0);
    }
    olddatevalue_ = 0;
    for (ctextbox* b :
         {txtAmount, txtDiscount, txtFreight, txtGst, txtPst, txtTotal, txtCommission})
        b->setValue(Value::numeric(Decimal()));
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdDelete->setText("Delete");
    saveAllowed_ = true;
    exitState_ = ExitState::Adding;
    // Watching starts after the defaults are in, so a new row nobody has typed in is dropped
    // without a question.
    watchEdits();
    txtInvoice->setFocus();
}

// The spinner value is no date in itself: the step is taken against olddatevalue_, so the two must
// be reset together.
void frmComm_Adj::spinDate(int value) {
    ledger::ui::stepEntryDate(txtDate, value, olddatevalue_);
}

// Works out the total from the five figures and remembers whether its sign suits the type. A new
// row takes its type from the list, a listed one from keptType_. The commission has no part in
// either.
void frmComm_Adj::adj_recalc() {
    const Decimal total = customers::commission_total(box(txtAmount), box(txtDiscount),
                                                      box(txtFreight), box(txtGst), box(txtPst));
    txtTotal->setValue(Value::numeric(total));
    const std::string type = adding_ ? toStd(cboType->value()) : keptType_;
    saveAllowed_ = customers::commission_sign_fits(type, total);
}

void frmComm_Adj::leaveCommission() {
    const std::string type = adding_ ? toStd(cboType->value()) : keptType_;
    // Only a warning: the flag that Save checks is not touched here.
    if (!customers::commission_sign_fits(type, box(txtCommission))) messages().beep();
    // For a listed row the commission is the only box that can be typed in, so Save comes next.
    // The focus is moved from the event loop, because the change of focus that called this is
    // still under way. With cmdSave as the timer's context, the call is dropped if the button is
    // destroyed first.
    if (!adding_ && cmdSave->isEnabled())
        QTimer::singleShot(0, cmdSave, [save = cmdSave] { save->setFocus(); });
}

void frmComm_Adj::cmdSaveClick() {
    if (!adding_ && kept_ == 0) return;
    // Tests the figures as they are now. This also catches a type changed after the last figure
    // was left, since choosing a type does not run the test itself.
    adj_recalc();
    // Nothing is said here; the entry stays as typed.
    if (!saveAllowed_) return;
    const Decimal commission = box(txtCommission);
    if (adding_) {
        customers::CommissionAdjustment e;
        e.company = company_;
        // The salesperson goes before the manager. With manager "M1" and salesperson "S7" both
        // chosen, the new row is saved for "S7"; the manager gets it only when no salesperson is
        // chosen.
        e.person = !chosenSalesperson_.empty() ? chosenSalesperson_ : chosenManager_;
        e.control = toStd(txtInvoice->text());
        e.type = toStd(cboType->value());
        e.date = ledger::ui::boxDate(txtDate);
        e.currency = ledger::ui::comboCode(cboCurrency);
        e.commission = commission;
        e.amount = box(txtAmount);
        e.discount = box(txtDiscount);
        e.freight = box(txtFreight);
        e.gst = box(txtGst);
        e.pst = box(txtPst);
        // Any result but Saved leaves the entry open with all its values, still as a new row, so
        // the user can correct it and save again.
        if (customers::save_commission_adjustment(*session(), e) !=
            customers::AdjustmentSave::Saved)
            return;
        // The entry is cleared but the person stays, so the next row can be added at once. Add has
        // to be enabled after the clearing, which disables it.
        clear_fields();
        cmdAdd->setEnabled(true);
        exitState_ = ExitState::PersonChosen;
        note(toQt("Adjustment " + utf8::trimmed(e.control) + " saved for " + e.person + "."));
    } else {
        // Only the row's key and the commission are passed; the other boxes are locked and are not
        // sent.
        const customers::AdjustmentSave done =
            customers::save_commission_change(*session(), kept_, commission);
        // The typed commission stays in the box and still counts as an edit.
        if (done == customers::AdjustmentSave::WrongSign) return;
        if (done == customers::AdjustmentSave::Gone) {
            // The text is built before clear_fields empties keptControl_.
            note(toQt("Row " + keptControl_ + " is no longer on file: nothing saved."));
            clear_fields();
            cmdAdd->setEnabled(true);
        } else {
            // Stopping and starting again makes the saved commission the new starting point, so
            // the discard question no longer counts it as a change. The row stays loaded.
            stopWatchingEdits();
            watchEdits();
            note(toQt("Commission of " + keptControl_ + " changed to " + commission.toString(2) +
                      "."));
        }
    }
    // Reached after a save and also when the row was gone, so the list shows either outcome.
    refreshlist();
}

void frmComm_Adj::cmdDeleteClick() {
    if (adding_ || kept_ == 0) return;
    // One button works both ways. On a live row keptVoided_ is false, so voiding is true: the row
    // is voided, the button turns to "Recall" and the commission is locked. The next press recalls
    // it and reverses all three.
    const bool voiding = !keptVoided_;
    // The kept state changes only after the call succeeds. On failure the entry stays as it was
    // and just the list is read again.
    if (!customers::void_commission_row(*session(), kept_, voiding)) {
        note(toQt("Row " + keptControl_ + " is no longer on file: nothing changed."));
        refreshlist();
        return;
    }
    keptVoided_ = voiding;
    cmdDelete->setText(voiding ? "Recall" : "Delete");
    txtCommission->setEnabled(!voiding);
    note(toQt("Row " + keptControl_ + (voiding ? " voided." : " recalled.")));
    refreshlist();
}

void frmComm_Adj::cmdExitClick() {
    // Exit steps back one state; only from the idle screen does it close it.
    if (!mayDropEdits(exitState_ == ExitState::Idle ? QString() : kDropEntry)) return;
    // With a new row open it takes three presses to leave: the first drops the row and keeps the
    // people, the second clears the people and the list, the third closes the form. A loaded
    // existing row has no state of its own and goes with the people.
    if (exitState_ == ExitState::Adding) {
        clear_fields();
        cmdAdd->setEnabled(true);
        exitState_ = ExitState::PersonChosen;
        return;
    }
    if (exitState_ == ExitState::PersonChosen) {
        clear_fields();
        chosenManager_.clear();
        chosenSalesperson_.clear();
        for (const bool manager : {true, false}) {
            // The lists are blanked with signals blocked, so that emptying them is not taken as a
            // choice.
            const QSignalBlocker quiet(personList(manager));
            personList(manager)->setValue(QString());
            personList(manager)->setEnabled(true);
        }
        txtManagerName->clear();
        txtSalespersonName->clear();
        // Must follow the clearing of both codes, which is what makes it empty the grid.
        refreshlist();
        exitState_ = ExitState::Idle;
        return;
    }
    release();
}

void registerCommissionAdjustments(FormRegistry& forms) {
    forms.add<frmComm_Adj>("misc/pa6_frm");
}

void addCommissionAdjustmentsScreen(shell::ScreenRegistry& screens) {
    // The menu entry opens the form by name, so "misc/pa6_frm" must be the name
    // registerCommissionAdjustments uses.
    screens.add(
        {"Sales", kCaption, 0, "misc/pa6_frm", shell::MenuFamily::Both, QString(), QString()});
}

}  // namespace torq::payables::ui
