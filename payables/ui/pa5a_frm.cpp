// The automatic payment selection screen: the list, the bank, the two
// buttons and "Execute".
#include "payables/ui/pa5a_frm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <algorithm>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/grid_cells.h"
#include "ledger/integration_record.h"
#include "payables/payable_error.h"
#include "payables/payment_entry.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

using namespace framework::ui;
namespace mb = framework::mb;
using F = db::FieldDecl;

namespace {

// Each method looks the cursor up in the session under this name instead of keeping a pointer, so
// the name passed to createCursor in Init and the lookups elsewhere must stay the same.
constexpr const char* kGrid = "oGrid";

}  // namespace

// Builds and wires the controls without touching the session. The bank list and the grid's rows
// are filled later, in Init.
frmPA_AutoPayment::frmPA_AutoPayment(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frmPA_AutoPayment");
    setWindowTitle("Payment Entry");
    lddate = Date::today();
    // The type must match exactly: a QVariant holding text or a QDate is not converted, and the
    // list then runs to today's date.
    if (argument && argument->metaType() == QMetaType::fromType<Date>())
        lddate = argument->value<Date>();
    lblHeading = new clabel("Auto Payment Update Procedure", this);
    lblHeading->setObjectName("lblHeading");
    cmbBank = new QComboBox(this);
    cmbBank->setObjectName("cmbBank");
    Grid1 = new cgrid(this);
    Grid1->setObjectName("Grid1");
    Grid1->setMinimumSize(900, 360);
    Command1 = new ccommandbutton("Enable ALL", this);
    Command1->setObjectName("Command1");
    Command2 = new ccommandbutton("Disable ALL", this);
    Command2->setObjectName("Command2");
    cmdSave = new ccommandbutton("Execute", this);
    cmdSave->setObjectName("cmdSave");
    cmdExit = new ccommandbutton("Cancel", this);
    cmdExit->setObjectName("cmdExit");
    // In a dialog, Enter can press an auto-default button, so Enter meant for a grid cell could
    // otherwise start Execute or Cancel.
    for (ccommandbutton* b : {Command1, Command2, cmdSave, cmdExit}) b->setAutoDefault(false);
    auto* l = new QGridLayout(this);
    l->addWidget(lblHeading, 0, 0, 1, 4);
    l->addWidget(new clabel("Bank", this), 1, 0);
    l->addWidget(cmbBank, 1, 1, 1, 2);
    l->addWidget(Grid1, 2, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    l->addLayout(buttons, 3, 0, 1, 4);
    // Qt emits activated only for a choice made by the user, so the setCurrentIndex in Init does
    // not write the bank back.
    connect(cmbBank, &QComboBox::activated, this, [this] { bankChosen(); });
    connect(Command1, &QPushButton::clicked, this, [this] { enableAll(); });
    connect(Command2, &QPushButton::clicked, this, [this] { disableAll(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSaveClick(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (mayDropEdits()) release();
    });
}

bool frmPA_AutoPayment::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    // The other methods use session() and app() without a check and rely on Init having refused to
    // open the form when either is null.
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    company_ = std::string(utf8::trim(toStd(application->globals().gcdealercode)));
    // c6 and c9 both start as the document's balance: c6 is the one displayed, c9 the one passed
    // to the tick rule and read back for the run. The columns c5, c9, dirty, invoice and c13 are
    // held here but get no grid column.
    data->createCursor(
        kGrid,
        db::TableDecl(
            kGrid, {F::logical("c1"), F::character("c2", 7), F::character("c3", 3), F::date("c4"),
                    F::character("c5", 15), F::numeric("c6", 10, 2), F::character("c7", 5),
                    F::numeric("c8", 10, 2), F::numeric("c9", 10, 2), F::character("c10", 2),
                    F::numeric("c11", 10, 2), F::logical("dirty"), F::character("invoice", 15),
                    F::character("c12", 45), F::character("c13", 5)}));
    for (const PaymentChoice& c : payment_bank_choices(*data, company_))
        cmbBank->addItem(toQt(c.code + "  " + c.name), toQt(c.code));
    if (cmbBank->count() == 0) setStatusHint(ledger::kEmptyBankListHint);
    // findData gives -1 when the remembered bank is not in the list. The box then shows no choice
    // and its currentData is empty.
    cmbBank->setCurrentIndex(cmbBank->findData(toQt(payment_bank(*data, company_))));
    QList<cgridcolumn> columns;
    // Widths in characters: the ten columns fit the grid side by side.
    const auto add = [&](const char* field, const char* header, int width, bool readOnly,
                         Qt::Alignment align = {}) {
        columns << gridColumn(field, header, width, readOnly, align);
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The order of these calls fixes the 1-based column numbers used elsewhere: c1 is column 1, c8
    // is column 9 and c11 is column 10. Moving or inserting a column means changing cellEntered
    // and the cell controls created further down in Init.
    add("c1", "", 2, false);
    add("c2", "Control No.", 8, true);
    add("c12", "Supplier", 30, true);
    add("c3", "Type", 4, true);
    add("c4", "Date", 10, true);
    add("c6", "Balance ", 11, true, right);
    add("c10", "", 2, true);
    add("c7", "Currency", 6, true);
    add("c8", "Amount ", 11, false, right);
    add("c11", "Discount ", 11, false, right);
    Grid1->lcentury = true;
    Grid1->setRecordSource(&data->cursor(kGrid), columns);
    // The widths follow the grid's font: the grid is made wide enough for
    // all ten, with the room a vertical scroll bar takes once the list is
    // long.
    Grid1->setMinimumWidth(
        std::max(Grid1->minimumWidth(),
                 Grid1->horizontalHeader()->length() + 2 * Grid1->frameWidth() +
                     Grid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid1)));
    // In Qt a view given a new model also gets a new selection model, so this connection has to
    // follow setRecordSource. Qt counts columns from 0 and cellEntered from 1, hence the + 1.
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) cellEntered(current.column() + 1);
            });
    tickCell = shell::ui::pa5a_checkbox(Grid1, 1);
    amountCell = shell::ui::pa5a_textbox(Grid1, 9);
    // The rows are loaded before watchEdits, so the initial fill comes before any watching for
    // edits begins.
    refreshlist();
    notAnEdit(cmbBank);  // remembered at once, whatever the run does
    watchEdits();
    return true;
}

// Cancel and a completed run both call release first, so a form closed that way is not asked about
// its edits a second time.
bool frmPA_AutoPayment::QueryUnload() {
    return isReleased() || mayDropEdits();
}

// Rebuilds the cursor from the open documents up to lddate. Every row starts ticked, with dirty
// set and no discount, so running Execute at once submits the whole list as ticked.
void frmPA_AutoPayment::refreshlist() {
    db::Cursor& grid = session()->cursor(kGrid);
    grid.zap();
    for (const AutoPaymentRow& r : auto_payment_list(*session(), company_, lddate))
        grid.append({{"c1", Value::logical(true)},
                     {"c2", Value::character(r.document)},
                     {"c3", Value::character(r.type)},
                     {"c4", Value::date(r.date)},
                     {"c5", Value::character(r.invoice)},
                     {"c6", Value::numeric(r.balance)},
                     {"c7", Value::character(r.currencyText)},
                     {"c8", Value::numeric(r.amount)},
                     {"c9", Value::numeric(r.balance)},
                     {"c10", Value::character(r.creditMark)},
                     {"c11", Value::numeric(Decimal())},
                     {"dirty", Value::logical(true)},
                     {"invoice", Value::character(r.invoice)},
                     {"c12", Value::character(r.supplierName)},
                     {"c13", Value::character(r.supplier)}});
    grid.goTop();
    Grid1->requery();
    // An empty list leaves no row to write to, so the whole grid is locked.
    Grid1->setreadonly(grid.recordCount() == 0);
    Grid1->setFocus();
}

void frmPA_AutoPayment::cellEntered(int column) {
    if (column != 9 && column != 10) return;
    db::Cursor& grid = session()->cursor(kGrid);
    // Amount and discount can be typed only while the row is ticked. The eof test comes first, so
    // the tick is not read when there is no current row.
    Grid1->setcolumnreadonly(column, grid.eof() || !grid.logical("c1"));
}

// Runs every row, including those already ticked, through pa5aSelectChanged and stores the amount,
// discount and dirty flag it leaves in r. The balance in c9 is passed in but not written back.
void frmPA_AutoPayment::enableAll() {
    db::Cursor& grid = session()->cursor(kGrid);
    for (grid.goTop(); !grid.eof(); grid.skip()) {
        // Only a tick that really changes counts as an edit. With three rows of which two are
        // ticked, noteEdit is called once; with all three ticked, not at all.
        if (grid.logical("c1") != true) noteEdit();
        shell::PaymentRow r{
            true,      grid.decimal("c8"),   grid.decimal("c9"), grid.decimal("c11"),
            Decimal(), grid.logical("dirty")};
        shell::pa5aSelectChanged(r);
        grid.replace({{"c1", Value::logical(true)},
                      {"c8", Value::numeric(r.c8)},
                      {"c11", Value::numeric(r.c11)},
                      {"dirty", Value::logical(r.dirty)}});
    }
    // The loop ends past the last row, where cellEntered would find eof and lock the amount, so
    // the cursor goes back to the first row.
    grid.goTop();
    Grid1->requery();
}

void frmPA_AutoPayment::disableAll() {
    db::Cursor& grid = session()->cursor(kGrid);
    for (grid.goTop(); !grid.eof(); grid.skip()) {
        // A freshly loaded list is fully ticked, so here each of its rows counts as an edit; a
        // second press changes no tick and adds none.
        if (grid.logical("c1") != false) noteEdit();
        shell::PaymentRow r{
            false,     grid.decimal("c8"),   grid.decimal("c9"), grid.decimal("c11"),
            Decimal(), grid.logical("dirty")};
        shell::pa5aSelectChanged(r);
        grid.replace({{"c1", Value::logical(false)},
                      {"c8", Value::numeric(r.c8)},
                      {"c11", Value::numeric(r.c11)},
                      {"dirty", Value::logical(r.dirty)}});
    }
    grid.goTop();
    Grid1->requery();
}

// The choice is stored at once and not with Execute, so Cancel does not undo it. An empty box
// stores nothing.
void frmPA_AutoPayment::bankChosen() {
    const std::string chosen = toStd(cmbBank->currentData().toString());
    if (!chosen.empty()) remember_payment_bank(*session(), company_, chosen);
}

// The reverse of refreshlist: it reads the rows back in grid order and leaves the cursor at eof.
// Unticked rows are included with ticked false, so it is left to execute_auto_payment to tell them
// apart.
std::vector<AutoPaymentRow> frmPA_AutoPayment::gridRows() {
    std::vector<AutoPaymentRow> rows;
    db::Cursor& grid = session()->cursor(kGrid);
    for (grid.goTop(); !grid.eof(); grid.skip()) {
        AutoPaymentRow r;
        r.ticked = grid.logical("c1");
        r.document = grid.text("c2");
        r.type = grid.text("c3");
        r.date = grid.date("c4");
        r.invoice = grid.text("invoice");
        r.balance = grid.decimal("c9");
        // c7 is five characters wide, but at most its first four go to the run: a cell holding
        // "ABCDE" would give "ABCD".
        r.currencyText = grid.padded("c7").substr(0, 4);
        r.amount = grid.decimal("c8");
        r.creditMark = grid.text("c10");
        r.discount = grid.decimal("c11");
        r.applied = grid.logical("dirty");
        r.supplierName = grid.text("c12");
        r.supplier = grid.text("c13");
        rows.push_back(std::move(r));
    }
    return rows;
}

void frmPA_AutoPayment::cmdSaveClick() {
    // The second button, No, is the default, and any answer other than Yes returns to the grid
    // before anything is read or written.
    if (messages().messageBox("ARE YOU SURE YOU WANT TO UPDATE?",
                              mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes) {
        Grid1->setFocus();
        return;
    }
    // gridRows reads the cursor, not the cells on screen, so a value still being typed has to be
    // written to the cursor first.
    Grid1->writebuffer();
    const framework::AppGlobals& g = app()->globals();
    AutoPaymentRun run;
    run.company = company_;
    run.country = std::string(utf8::trim(toStd(g.gccountry)));
    // The run uses the bank showing in the box, not a fresh read of the stored one.
    run.bank = toStd(cmbBank->currentData().toString());
    run.today = Date::today();
    run.settings = session()->valueSettings();
    run.rows = gridRows();
    AutoPaymentResult result;
    try {
        result = execute_auto_payment(*session(), run);
    } catch (const PayableError& e) {
        // A refused run leaves the form open with its ticks and amounts, so the clerk can correct
        // them and press Execute again.
        messages().messageBox(toQt(e.what()), mb::kOk + mb::kStop, "Warning");
        return;
    }
    for (const ledger::LedgerMessage& m : result.messages)
        messages().messageBox(toQt(m.text), mb::kOk + m.icon, toQt(m.title));
    // Reached only when the run did not throw. The result's messages have been shown by then, and
    // release comes last because it ends the form.
    note(toQt(autoPaymentNote(result)));
    release();
}

void registerAutoPayment(FormRegistry& registry) {
    registry.add<frmPA_AutoPayment>("misc/pa5a_frm");
    // As payment entry's Auto Payment opens it, on the due date it shows.
    registry.opening("misc/pa5a_frm", {"misc/pa5_frm: the due date", [](const FormContext&) {
                         return std::optional(QVariant::fromValue(Date::today()));
                     }});
}

}  // namespace torq::payables::ui
