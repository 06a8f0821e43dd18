// The bank entry screens' shared boxes: their making, the line editor and
// its totals, the vehicle boxes, the picker and the questions.
#include "ledger/ui/bank_entry_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/box_values.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/form_registry.h"
#include "ledger/ui/list_read_when_wanted.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"
#include "shell/fiscal_calendar.h"
#include "shell/lookup_lists.h"

namespace torq::ledger::ui {

using namespace framework::ui;
namespace mb = framework::mb;

namespace {

// Short names for the two text conversions used throughout: s turns Qt text into std text, q turns
// std text into Qt text.
constexpr auto* s = &toStd;
constexpr auto* q = &toQt;
// Returns its own string, so a caller may pass a temporary such as the result of s(...).
std::string trimmed(const std::string& text) {
    return std::string(utf8::trim(text));
}

}  // namespace

// An entry with data gives that data, even when it is empty, so a row can show words and still
// count as no code. With nothing chosen currentData() is invalid and the text decides. The callers
// treat an empty result as "not filled in".
std::string codeOf(const QComboBox* box) {
    const QVariant data = box->currentData();
    return trimmed(s(data.isValid() ? data.toString() : box->currentText()));
}

// findData() gives -1 for a code that is not in the list, so an unknown code leaves nothing
// chosen, just as an empty one does.
void chooseCode(QComboBox* box, const std::string& code) {
    box->setCurrentIndex(code.empty() ? -1 : box->findData(q(code)));
}

// 1234.5 becomes "1234.50", seven characters, and gets six spaces in front. Text already 13
// characters or longer is left whole, never cut.
std::string listedAmount(const Decimal& amount) {
    std::string text = amount.rounded(2).toString(2);
    if (text.size() < 13) text.insert(0, 13 - text.size(), ' ');
    return text;
}

BankEntryForm::BankEntryForm(const FormContext& context, const BankEntryRules& rules)
    : cbaseform(context), rules_(rules) {
    setModalForm(true);
    setObjectName("gl700_frm");
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(name);
        return widget;
    };
    // The tip doubles as the accessible name, because the payee boxes that get one are told apart
    // by it rather than by a caption made here.
    const auto text = [&](QWidget* parent, const char* name, int width, const char* tip = nullptr) {
        auto* box = named(new ctextbox(parent), name);
        box->setValueType(Type::Character, width);
        if (tip) {
            box->setToolTip(tip);
            box->setAccessibleName(tip);
        }
        return box;
    };
    // Starts the box at a numeric zero, so the totals and the free-line test read 0.00 before
    // anything is typed.
    const auto amount = [&](QWidget* parent, const char* name, int width = 13) {
        auto* box = named(new ctextbox(parent), name);
        box->setValueType(Type::Numeric, width, 2);
        box->setValue(Value::numeric(Decimal()));
        return box;
    };
    const auto button = makeButton;

    payerBox = new QGroupBox(this);
    txtDate = named(new ctextbox(payerBox), "txtDate");
    txtDate->setValueType(Type::Date);
    txtDate->setCentury(true);
    txtName = text(payerBox, "txtName", 60, "Name");
    txtAddr1 = text(payerBox, "txtAddr1", 40, "Address");
    txtAddr2 = text(payerBox, "txtAddr2", 40, "Address");
    txtCity = text(payerBox, "txtCity", 30, "City");
    cmbProv = named(new ListReadWhenWanted(payerBox), "cmbProv");
    cmbCountry = named(new QComboBox(payerBox), "cmbCountry");
    // The two lists stand beside the city with no caption of their own:
    // each names itself while nothing is chosen.
    for (auto [box, name] :
         {std::pair{cmbProv, "Province/State"}, std::pair{cmbCountry, "Country"}}) {
        box->setToolTip(name);
        box->setAccessibleName(name);
        box->setPlaceholderText(name);
    }
    txtPostal = text(payerBox, "txtPostal", 10, "Postal Code/ZIP");
    cmdSearch = button(payerBox, "...", "cmdSearch");
    cmdSearch->setToolTip("Search");
    cmdSearch->setMaximumWidth(32);
    cmbBank = named(new QComboBox(payerBox), "cmbBank");
    // The bank shown highlighted over the box is the one taken, however the
    // list is left.
    takeHighlightedRowOnClickAway(cmbBank);
    txtCheque = text(payerBox, "txtCheque", 8);
    txtTotalAmt = amount(payerBox, "txtTotalAmt");
    cmbCurrency = named(new QComboBox(payerBox), "cmbCurrency");
    // As wide as their codes and the start of a name: the whole name is
    // read in the opened list.
    for (QComboBox* box : {cmbProv, cmbCountry, cmbCurrency}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(6);
    }
    spn_period = named(new QSpinBox(payerBox), "spn_period");
    // The new range moves the spinner from its initial 0 to 1. This happens before valueChanged is
    // connected further down, so calc_gl_period() and its virtual yearCode() do not run during
    // construction.
    spn_period->setRange(1, 12);
    lbl_period = named(new clabel("", payerBox), "lbl_period");
    // Only the empty grid is made here. The payee and bank boxes already have payerBox as parent,
    // but stay without a place until the screen adds them to this grid.
    payerGrid = new QGridLayout(payerBox);

    entryBox = new QGroupBox(" G/L Data Entry Box ", this);
    cmb103 = named(new QComboBox(entryBox), "cmb103");
    txt102 = text(entryBox, "txt102", 100);
    txt110 = text(entryBox, "txt110", 15);
    txt104 = amount(entryBox, "txt104");
    {
        auto* l = new QGridLayout(entryBox);
        l->addWidget(new clabel("G/L Account", entryBox), 0, 0);
        l->addWidget(cmb103, 0, 1, 1, 3);
        l->addWidget(new clabel("Description", entryBox), 1, 0);
        l->addWidget(txt102, 1, 1, 1, 3);
        l->addWidget(new clabel("Control No.", entryBox), 2, 0);
        l->addWidget(txt110, 2, 1);
        l->addWidget(new clabel("Amount", entryBox), 2, 2);
        l->addWidget(txt104, 2, 3);
        if (rules_.amountCaption) l->addWidget(new clabel(rules_.amountCaption, entryBox), 3, 3);
    }
    listingBox = new QGroupBox(" G/L Transaction Listing ", this);
    lstResults = named(new QTreeWidget(listingBox), "lstResults");
    lstResults->setColumnCount(3);
    lstResults->setHeaderLabels({"Account", "Description", "Amount"});
    lstResults->setRootIsDecorated(false);
    lstResults->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the description column takes up spare width.
    lstResults->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    txtAmt1 = named(new ctextbox(listingBox), "txtAmt1");
    txtAmt1->setReadOnly(true);
    {
        auto* l = new QVBoxLayout(listingBox);
        l->addWidget(lstResults);
        l->addWidget(txtAmt1, 0, Qt::AlignRight);
    }

    vehicleBox = new QGroupBox(" Application to Vehicle Cost ", this);
    chkCost = named(new ccheckbox("Application to Vehicle (ACV)", vehicleBox), "chkCost");
    {
        auto* l = new QGridLayout(vehicleBox);
        l->addWidget(chkCost, 0, 0, 1, 3);
        l->addWidget(new clabel("VIN# or STOCK No.", vehicleBox), 1, 0);
        l->addWidget(new clabel("Amount", vehicleBox), 1, 2);
        // Array index 0 to 6 becomes names numbered 1 to 7, so txtVIN[0] is "txtVIN1". Grid rows 0
        // and 1 hold the tick box and the captions, which puts line i in row i + 2.
        for (size_t i = 0; i < 7; ++i) {
            const std::string n = std::to_string(i + 1);
            txtVIN[i] = text(vehicleBox, ("txtVIN" + n).c_str(), 17);
            Command[i] = button(vehicleBox, "...", ("Command" + n).c_str());
            txtAMOUNT[i] = amount(vehicleBox, ("txtAMOUNT" + n).c_str(), 10);
            l->addWidget(txtVIN[i], int(i) + 2, 0);
            l->addWidget(Command[i], int(i) + 2, 1);
            l->addWidget(txtAMOUNT[i], int(i) + 2, 2);
            Command[i]->setMaximumWidth(32);
        }
        // The seven lines end in row 8, so the empty row 9 takes the spare height and keeps them
        // packed at the top.
        l->setRowStretch(9, 1);
    }

    cmdNew = button(this, "New", "cmdNew");
    cmdAccept = button(this, "Accept", "cmdAccept");
    cmdCancel = button(this, "Cancel", "cmdCancel");
    cmdModify = button(this, "Modify", "cmdModify");
    cmdDelete = button(this, "Delete", "cmdDelete");
    auto* buttons = new QHBoxLayout;
    for (ccommandbutton* b : {cmdNew, cmdAccept, cmdCancel, cmdModify, cmdDelete})
        buttons->addWidget(b);
    // This layout belongs to no widget yet. placeBoxes() hands it to the form's main layout, so a
    // screen has to call that to get the buttons placed.
    lineButtons = buttons;

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNewClick(); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { cmdAcceptClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancelClick(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModifyClick(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDeleteClick(); });
    connect(chkCost, &QCheckBox::clicked, this, [this] { chkCostClick(); });
    connect(spn_period, &QSpinBox::valueChanged, this, [this] { calc_gl_period(); });
    connect(txt102, &QLineEdit::returnPressed, this, [this] { descriptionEnter(); });
    // activated is raised by the user's choice only, not by setCurrentIndex(). Filling the boxes
    // from code, as cmdModifyClick() and clearEntry() do, therefore does not zero the amount
    // through this handler.
    connect(cmb103, &QComboBox::activated, this, [this] {
        if (codeOf(cmb103).empty()) txt104->setValue(Value::numeric(Decimal()));
    });
    txt110->valid = [this](ctextbox&) { return controlNumberLeft(); };
    // Leaving the total box recomputes the balance and gives true in every case, so this check
    // does not hold the focus.
    txtTotalAmt->valid = [this](ctextbox&) {
        recall_totals();
        return true;
    };
    for (int i = 0; i < 7; ++i) {
        // The index is captured by value, since the handler runs long after the loop has ended.
        txtVIN[size_t(i)]->valid = [this, i](ctextbox&) { return vinLeft(i); };
        connect(Command[size_t(i)], &QPushButton::clicked, this, [this, i] { pickVehicle(i); });
    }
}

ccommandbutton* BankEntryForm::makeButton(QWidget* parent, const char* caption, const char* name) {
    auto* b = new ccommandbutton(caption, parent);
    b->setObjectName(name);
    // In a dialog an auto-default button can be pressed by Enter in a text box. Enter in txt102 is
    // meant for descriptionEnter().
    b->setAutoDefault(false);
    return b;
}

// Two columns: the payee box on the left, everything about the lines on the right, and the
// screen's own bottom layout across both. It sets the form's top-level layout, so it is to be
// called once.
void BankEntryForm::placeBoxes(QLayout* bottom) {
    auto* main = new QGridLayout(this);
    main->addWidget(payerBox, 0, 0);
    auto* middle = new QVBoxLayout;
    middle->addWidget(entryBox);
    middle->addLayout(lineButtons);
    middle->addWidget(listingBox);
    // The vehicle block stands under the lines, so that the screen keeps
    // to the width of a small screen.
    middle->addWidget(vehicleBox);
    main->addLayout(middle, 0, 1);
    main->addLayout(bottom, 1, 0, 1, 2);
}

bool BankEntryForm::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    // Checked before anything is read, because the globals and the province reader below need
    // both. On a false return the members filled further down keep their initial values.
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    const framework::AppGlobals& g = application->globals();
    company_ = trimmed(s(g.gcdealercode));
    supervisor_ = framework::isSupervisor(g.gcid);
    costOn_ = g.companyHas(rules_.costOption);
    // A company's province list can be long, and most entries never open it.
    const std::string company = company_;
    // The reader runs later, when the list is first wanted, so it keeps its own copy of the
    // company and the session pointer, which must still be valid then. The cast holds because the
    // constructor makes cmbProv a ListReadWhenWanted.
    static_cast<ListReadWhenWanted*>(cmbProv)->read = [this, data, company] {
        // Adding the first row to an empty combo box makes that row current. The blocker keeps
        // this from being signalled as a choice, and the index is set back to -1 afterwards so the
        // placeholder shows again.
        const QSignalBlocker quiet(cmbProv);
        for (const QStringList& row :
             shell::fillLookupList(*data, shell::LookupList::Province, company))
            cmbProv->addItem(row.value(1), row.value(0));
        cmbProv->setCurrentIndex(-1);
    };
    setEntering(false);
    // There is no line to change yet. Accepting a line, or New with opening lines, turns these on.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdModify, cmdDelete}) w->setEnabled(false);
    return true;
}

void BankEntryForm::readProvinces() {
    static_cast<ListReadWhenWanted*>(cmbProv)->readNow();
}

// --- lines ----------------------------------------------------------------------------------

void BankEntryForm::setEntering(bool on) {
    // New is enabled exactly when the line boxes are not, so two lines cannot be opened at once.
    // keyPressEvent() reads the state of cmdCancel as the sign that a line is open.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmb103, txt102, txt110, txt104, cmdAccept, cmdCancel})
        w->setEnabled(on);
    cmdNew->setEnabled(!on);
}

void BankEntryForm::clearEntry() {
    // Picks the row whose data is empty, or no row if the list has none. Without this rule the
    // account stays for the next line, and New then puts the focus on the description.
    if (rules_.blankAccountOnClear) cmb103->setCurrentIndex(cmb103->findData(QString()));
    txt102->setText({});
    txt110->setText({});
    txt104->setValue(Value::numeric(Decimal()));
}

// Call this after each change of tmp_listing or of the amount, since nothing else here compares
// the two. Both sides are rounded to cents before the comparison: lines of 60.00 and 40.00 balance
// 100.00 but not 99.99. postingAllowed() has the last word, so a screen can be looser or stricter.
void BankEntryForm::recall_totals() {
    const Decimal amount = boxDecimal(txtTotalAmt).rounded(2);
    if (tmp_listing.empty() && !rules_.emptyListBalances) {
        txtAmt1->setText({});
        showBalance(Decimal(), amount);
        // Counts as unbalanced even when the amount is 0.00 too, so that an entry without lines is
        // not taken for a balanced one.
        setPostingEnabled(postingAllowed(false));
        return;
    }
    Decimal sum;
    for (const Line& l : tmp_listing) sum += l.t104;
    sum = sum.rounded(2);
    txtAmt1->setText(q(sum.toString(2)));
    showBalance(sum, amount);
    setPostingEnabled(postingAllowed(sum == amount));
}

void BankEntryForm::calc_gl_period() {
    // The calendar is fetched on every call. Without a session or a calendar the label is emptied,
    // so it does not keep the text of an earlier period.
    const std::optional<shell::FiscalCalendar> calendar =
        session() ? shell::FiscalCalendar::ofCompany(*session()) : std::nullopt;
    lbl_period->setText(calendar ? calendar->label(yearCode(), spn_period->value()) : QString());
}

// The row number is used directly as an index into tmp_listing. That holds because
// refreshListing() adds the rows in vector order and the list is not sorted; sorting it would make
// Modify and Delete hit the wrong line.
int BankEntryForm::selectedLine() const {
    const QTreeWidgetItem* item = lstResults->currentItem();
    // An item can be current, through the keyboard focus, without being selected. Such an item
    // does not count.
    if (!item || !item->isSelected()) return -1;
    return lstResults->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
}

// Rebuilds every row, which also drops the selection: after an accept or a delete the user has to
// select a line again before the next Modify or Delete.
void BankEntryForm::refreshListing() {
    lstResults->clear();
    for (const Line& l : tmp_listing) {
        auto* item = new QTreeWidgetItem({q(l.t103), q(l.t102), q(l.t104x)});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        lstResults->addTopLevelItem(item);
    }
}

void BankEntryForm::appendLine(Line line) {
    line.tid = ++lnseqno;
    line.t104 = line.t104.rounded(2);
    line.t104x = listedAmount(line.t104);
    tmp_listing.push_back(std::move(line));
    noteEdit();
}

void BankEntryForm::cmdNewClick() {
    // When the screen has added lines itself, they are shown and totalled and no blank line is
    // opened, so the editor stays idle.
    if (openingLines()) {
        refreshListing();
        recall_totals();
        for (QWidget* w : std::initializer_list<QWidget*>{cmdDelete, cmdModify})
            w->setEnabled(true);
        return;
    }
    clearEntry();
    setEntering(true);
    if (codeOf(cmb103).empty())
        cmb103->setFocus();
    else
        txt102->setFocus();
}

void BankEntryForm::cmdAcceptClick() {
    const auto warn = [this](const char* text) {
        messages().messageBox(text, mb::kOk + mb::kExclamation, "Warning");
    };
    // The checks stop at the first failure and leave the boxes as they are, so the user can
    // correct the entry and accept again.
    if (codeOf(cmb103).empty()) {
        warn("G/L Account field must be filled out before proceeding");
        return;
    }
    if (rules_.acceptNeedsPayee) {
        if (trimmed(s(txtName->text())).empty()) {
            warn("Supplier Name field must be filled out before proceeding");
            return;
        }
        if (trimmed(s(txtCheque->text())).empty()) {
            warn("Check Number field must be filled out before proceeding");
            return;
        }
    }
    // Asked for at every line, whatever the rules say, although the bank is not stored in the
    // line.
    if (codeOf(cmbBank).empty()) {
        warn("Bank field must be filled out before proceeding");
        return;
    }
    Line line;
    line.t103 = codeOf(cmb103);
    line.t102 = s(txt102->text());
    line.t110 = trimmed(s(txt110->text()));
    line.t104 = boxDecimal(txt104).rounded(2);
    line.t104x = listedAmount(line.t104);
    if (llmodify) {
        // The line is found by its id and not by the selected row, because the selection may have
        // moved while the line was being edited. The old id is kept, so the line keeps its
        // identity and its place in the list.
        for (Line& l : tmp_listing)
            if (l.tid == lnitem) {
                line.tid = l.tid;
                l = line;
            }
        noteEdit();
    } else {
        // Only a new line sets the description that Enter recalls; modifying an older line leaves
        // it alone. appendLine() gets a copy, so line can still be read below.
        lcrecall1 = line.t102;
        appendLine(line);
    }
    refreshListing();
    recall_totals();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdNew, cmdDelete, cmdModify})
        w->setEnabled(true);
    // The question comes only while chkCost is unticked and the line has a control number on an
    // account the screen picks. After a No it is asked again at the next such line.
    if (costOn_ && !chkCost->isChecked() && !line.t110.empty() && asksAcv(line.t103) &&
        ask("APPLICATION TO VEHICLE (ACV) IS CURRENTLY SET TO [OFF]\nDO YOU WISH TO APPLY  C O S "
            "T  TO VEHICLE IN STOCK?"))
        chkCost->setChecked(true);
    // Serves as the common way back to idle: it ends the modify state and empties the boxes. It
    // has to come after the branch above, which still reads llmodify.
    cmdCancelClick();
    cmdNew->setFocus();
}

void BankEntryForm::cmdCancelClick() {
    llmodify = false;
    clearEntry();
    setEntering(false);
}

void BankEntryForm::keyPressEvent(QKeyEvent* event) {
    // Esc while a line is in the boxes drops that line, as Cancel does;
    // only with no line open does it offer to close the screen.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        cmdCancel->isEnabled()) {
        cmdCancelClick();
        cmdNew->setFocus();
        event->accept();
        return;
    }
    cbaseform::keyPressEvent(event);
}

void BankEntryForm::cmdModifyClick() {
    const int row = selectedLine();
    if (row < 0) {
        messages().messageBox("Please select an item before modifying", mb::kOk + mb::kExclamation,
                              "Warning");
        return;
    }
    const Line& l = tmp_listing[size_t(row)];
    llmodify = true;
    // The id, not the row, ties the open boxes to their line until Accept.
    lnitem = l.tid;
    chooseCode(cmb103, l.t103);
    txt102->setText(q(l.t102));
    txt110->setText(q(l.t110));
    txt104->setValue(Value::numeric(l.t104));
    for (QWidget* w : std::initializer_list<QWidget*>{cmdModify, cmdDelete}) w->setEnabled(false);
    setPostingEnabled(false);
    setEntering(true);
    if (codeOf(cmb103).empty())
        cmb103->setFocus();
    else
        txt102->setFocus();
}

void BankEntryForm::cmdDeleteClick() {
    const int row = selectedLine();
    if (row < 0) {
        messages().messageBox("Please select an item before deleting", mb::kOk + mb::kExclamation,
                              "Warning");
        return;
    }
    // The row just checked is a valid index, as selectedLine() requires list and vector to match.
    // The list is rebuilt next to restore that match.
    tmp_listing.erase(tmp_listing.begin() + row);
    noteEdit();
    refreshListing();
    recall_totals();
    if (tmp_listing.empty() && !rules_.keepEditButtons)
        for (QWidget* w : std::initializer_list<QWidget*>{cmdModify, cmdDelete})
            w->setEnabled(false);
}

// A description of blanks only is replaced by that of the last new line, which saves retyping it
// over several lines. Typed text is kept, and before the first accepted line the recalled text is
// empty.
void BankEntryForm::descriptionEnter() {
    if (trimmed(s(txt102->text())).empty()) txt102->setText(q(lcrecall1));
}

void BankEntryForm::applyToAccount(
    ccheckbox* box, ctextbox* account, clabel* label, const QString& lookUp, const QString& mode,
    const std::function<std::optional<std::string>(const std::string&)>& nameOf) {
    const auto clear = [&] {
        box->setChecked(false);
        account->setText({});
        label->setText({});
    };
    // Handles both directions of the tick: on unticking it only clears and opens no look-up.
    if (!box->isChecked()) {
        clear();
        return;
    }
    std::string picked;
    stepAside([&] {
        QVariant given = mode;
        const QVariant back = DoForm(context(), lookUp, given);
        // A look-up that gives back something other than text leaves picked empty, which counts as
        // no choice.
        if (back.typeId() == QMetaType::QString) picked = trimmed(s(back.toString()));
    });
    // nameOf is asked only about a real pick. The text "EXIT" is the look-up's way of saying it
    // was left, so it must not be taken for an account.
    const std::optional<std::string> name =
        picked.empty() || picked == "EXIT" ? std::nullopt : nameOf(picked);
    if (!name) {
        clear();
        return;
    }
    account->setText(q(picked));
    label->setText(q("-  " + *name));
}

// --- vehicles -------------------------------------------------------------------------------

bool BankEntryForm::ask(const std::string& text) {
    // Only the Yes answer gives true, so any other way of ending the message counts as No.
    return messages().messageBox(q(text), mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                                 "Warning") == mb::kAnswerYes;
}

bool BankEntryForm::vehicleAnswer(char status, ctextbox* box) {
    // Every other status passes without a question. With a No the box is emptied, and the false
    // result lets the box's leave check hold the focus there.
    if (status != 'B' && status != 'X') return true;
    const std::string first = status == 'B'
                                  ? "VEHICLE HAS BEEN SOLD AND REMOVED FROM CURRENT INVENTORY"
                                  : "VEHICLE DOES NOT EXIST IN CURRENT INVENTORY";
    if (ask(first + "\nARE YOU SURE YOU WANT TO ACCEPT AND CONTINUE?")) return true;
    box->setText({});
    return false;
}

void BankEntryForm::fillFreeVehicleLine(const std::string& number, const Decimal& amount) {
    for (size_t i = 0; i < 7; ++i) {
        // A line is taken if either its number or its amount is filled. With a number in the first
        // line and only an amount in the second, the third is used.
        if (!trimmed(s(txtVIN[i]->text())).empty() || !boxDecimal(txtAMOUNT[i]).isZero()) continue;
        txtVIN[i]->setText(q(number));
        txtAMOUNT[i]->setValue(Value::numeric(amount.rounded(2)));
        return;
    }
}

bool BankEntryForm::controlNumberLeft() {
    // Without the cost option control numbers are free text and no stock is looked up.
    if (!costOn_) return true;
    const std::string text = trimmed(s(txt110->text()));
    const char status = stockStatus(text);
    if (status == 'A') {
        // The vehicle lines are filled only while chkCost is unticked, the state in which
        // chkCostClick() leaves them open for entry.
        if (!chkCost->isChecked() && fillsVehicleLine(codeOf(cmb103)))
            fillFreeVehicleLine(text, boxDecimal(txt104));
        return true;
    }
    return vehicleAnswer(status, txt110);
}

void BankEntryForm::pickVehicle(int i) {
    const std::string type = trimmed(s(app()->globals().gcdealertype));
    // Dealers of type "RV" or "MA" get their own vehicle picker; all other types share one.
    const QString picker = type == "RV" || type == "MA" ? "misc/ve300rv" : "misc/ve300";
    std::string picked;
    stepAside([&] {
        QVariant mode = QString("SEARCH");
        const QVariant back = DoForm(context(), picker, mode);
        if (back.typeId() == QMetaType::QString) picked = s(back.toString());
    });
    // What the picker returns differs by screen, so the raw text goes to the hook. An empty result
    // leaves the VIN box as it was.
    const std::string stock = pickedStockNumber(picked);
    if (!stock.empty()) txtVIN[size_t(i)]->setText(q(stock));
}

void BankEntryForm::chkCostClick() {
    if (!costOn_) return;
    // Ticking locks all seven vehicle lines with their pickers, and unticking opens them again.
    // Their contents are not cleared.
    const bool on = !chkCost->isChecked();
    for (size_t i = 0; i < 7; ++i)
        for (QWidget* w : std::initializer_list<QWidget*>{txtVIN[i], txtAMOUNT[i], Command[i]})
            w->setEnabled(on);
}

}  // namespace torq::ledger::ui
