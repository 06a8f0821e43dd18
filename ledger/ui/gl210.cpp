// The reconcile screen: its three windowed lists over the reconciliation's
// rows, the figures, the timer, the sorts, the resets and the two writes.
#include "ledger/ui/gl210.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/message_service.h"
#include "framework/ui/control_makers.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/column_fit.h"
#include "framework/ui/grid_cells.h"
#include "framework/ui/form_context.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/list_sort.h"
#include "framework/ui/row_source.h"
#include "ledger/status_words.h"
#include "ledger/ui/bank_screen_parts.h"
#include "ledger/ui/box_values.h"
#include "ledger/ui/reconcile_previews.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/qt_text.h"
#include "platform/value/utf8.h"

namespace torq::ledger::ui {

using namespace framework::ui;
using F = db::FieldDecl;
namespace mb = framework::mb;

namespace {

// The fields of a list row, in the order of its values.
enum Field { kTick, kDate, kReference, kDescription, kCheque, kAmount, kKind, kRecnum };

// Declared in the order of Field and of the values rowOf() fills in. A field added, dropped or
// moved here has to change in all three places, because write(), showBatch() and the sorts reach a
// value by its Field number.
std::vector<F> rowFields() {
    return {F::logical("chk"),         F::date("gl602"),          F::character("gl603", 6),
            F::character("gl604", 50), F::character("gl606", 8),  F::numeric("gl605", 13, 2),
            F::character("gl601", 30), F::numeric("recnum", 10, 0)};
}

// `place` is the item's index in its list at this moment and becomes the row's key. The id is the
// record number, which stays with the item when a sort moves it, so ReconcileRows finds rows again
// by id and not by the key.
ListRow rowOf(const ReconcileItem& item, long long place) {
    ListRow r;
    r.id = item.recno;
    // The amount is the one the item gives for showing, through shownAmount(). The record number,
    // the last value, has no column in rowColumns() and so stays out of sight.
    r.values = {Value::logical(item.ticked),        Value::date(item.date),
                Value::character(item.reference),   Value::character(item.description),
                Value::character(item.cheque),      Value::numeric(item.shownAmount()),
                Value::character(item.kind),        Value::numeric(Decimal::fromInt(item.recno))};
    r.key = {Value::numeric(Decimal::fromInt(place))};
    return r;
}

// One list of the reconciliation, a window at a time in its current order;
// the ticks live in the reconciliation, by record number.
class ReconcileRows : public RowSource {
  public:
    // Keeps a reference to the reconciliation and copies nothing, so a tick or a new order is seen
    // at the next read. The reconciliation has to outlive each grid and sort that holds such a
    // source; Destroy() detaches the grids for that reason.
    ReconcileRows(Reconciliation& state, ReconcileList list)
        : state_(state), list_(list), fields_(rowFields()) {}
    const std::vector<F>& fields() const override { return fields_; }
    // Without a row the reading starts at the top. In a list of five with `row` at place 2 and n =
    // 10, places 3 and 4 come back: the end of the list cuts the window short.
    std::vector<ListRow> after(const ListRow* row, int n) override {
        std::vector<ListRow> out;
        const auto& rows = state_.rows(list_);
        for (long long i = row ? placeOf(*row) + 1 : 0; i < static_cast<long long>(rows.size()) && n > 0;
             ++i, --n)
            out.push_back(rowOf(rows[size_t(i)], i));
        return out;
    }
    // Walks upward, so the rows come nearest first and not in list order. Without a row it starts
    // at the end: five rows and n = 2 give place 4, then place 3.
    std::vector<ListRow> before(const ListRow* row, int n) override {
        std::vector<ListRow> out;
        const auto& rows = state_.rows(list_);
        for (long long i = row ? placeOf(*row) - 1 : static_cast<long long>(rows.size()) - 1; i >= 0 && n > 0;
             --i, --n)
            out.push_back(rowOf(rows[size_t(i)], i));
        return out;
    }
    std::optional<long long> count() override { return static_cast<long long>(state_.rows(list_).size()); }
    std::optional<long long> position(const ListRow& row) override { return placeOf(row); }
    // A negative start is raised to 0 and `n` stays as asked: first = -2 with n = 3 gives places
    // 0, 1 and 2. A start beyond the end gives an empty window.
    std::optional<std::vector<ListRow>> at(long long first, int n) override {
        std::vector<ListRow> out;
        const auto& rows = state_.rows(list_);
        for (long long i = std::max(0LL, first); i < static_cast<long long>(rows.size()) && n > 0; ++i, --n)
            out.push_back(rowOf(rows[size_t(i)], i));
        return out;
    }
    // The reconciliation looks an item up by record number alone, so its list is checked before
    // its place is worked out: the pointer difference means an index only within this list's own
    // vector.
    std::optional<ListRow> find(long long id) override {
        const ReconcileItem* item = state_.item(id);
        if (!item || item->list != list_) return std::nullopt;
        return rowOf(*item, item - state_.rows(list_).data());
    }
    // The reconciliation is asked first, and the row takes the new value only when it agrees. A
    // refused tick therefore leaves the row as it was, in step with the state the figures are
    // worked out from.
    bool write(ListRow& row, int field, const Value& value) override {
        if (field != kTick || value.type() != Type::Logical) return false;
        if (!state_.setTick(row.id, value.asBool())) return false;
        row.values[kTick] = value;
        return true;
    }

  private:
    // The place is the item's distance from the start of the vector, so it is right after a
    // reorder with no index to keep up. An unknown record number gives -1.
    long long placeOf(const ListRow& row) const {
        const ReconcileItem* item = state_.item(row.id);
        return item ? item - state_.rows(list_).data() : -1;
    }
    Reconciliation& state_;
    ReconcileList list_;
    std::vector<F> fields_;
};

// Only the tick can be changed.
QList<cgridcolumn> rowColumns() {
    return {gridColumn("chk", "", 3, false),
            gridColumn("gl602", "Date", 10, true, Qt::AlignHCenter | Qt::AlignVCenter),
            gridColumn("gl603", "Ref. No.", 7, true),
            gridColumn("gl604", "Description", 14, true),
            gridColumn("gl606", "Check No.", 8, true),
            gridColumn("gl605", "Amount ", 11, true, Qt::AlignRight | Qt::AlignVCenter),
            gridColumn("gl601", "Type", 14, true)};
}

// The sort boxes' captions, in the order of their fields.
constexpr std::array<const char*, 5> kSortCaptions = {"BY AMOUNT", "BY CHECK NO.", "BY DATE",
                                                      "BY DESCRIPTION", "BY REF NO."};
// Runs parallel to kSortCaptions and to the object names in the constructor: box 1 is "BY CHECK
// NO.", chkByCheckNo and kCheque. clickSort() indexes it with the box number, so all three must
// keep one order.
constexpr std::array<Field, 5> kSortFields = {kAmount, kCheque, kDate, kDescription, kReference};

// The ordering the sorts use. Numbers compare by value and dates as dates; the rest compares as
// text, cheque and reference numbers included, so "1000" comes before "999". Equal values are not
// before each other either way round, as std::stable_sort requires.
bool before(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return a.asDecimal() < b.asDecimal();
    if (a.type() == Type::Date && b.type() == Type::Date) return a.asDate() < b.asDate();
    return a.asString() < b.asString();
}

// The index into sorts_, which has room for the two sortable lists only. The history list would
// fall on the credit list's slot, so clickSort() turns it away before asking.
int slot(ReconcileList list) {
    return list == ReconcileList::Debit ? 0 : 1;
}

}  // namespace

// Held for the length of an action, and released on every way out of it, early returns included.
// It counts instead of setting a flag because actions nest: a refused Update holds one in
// cmdUpdateClick() and a second in calc_display(), and the timer must wait until both are gone.
struct frm_gl210::Busy {
    explicit Busy(frm_gl210& form) : form_(form) { ++form_.busy_; }
    ~Busy() { --form_.busy_; }
    frm_gl210& form_;
};

frm_gl210::frm_gl210(const FormContext& context, QVariant* argument) : cbaseform(context) {
    setModalForm(true);
    lAutoCenter = true;
    setObjectName("frm_gl210");
    setWindowTitle("Bank Reconciliation");
    // The call also gets the address of bankBalance_, since the statement balance travels in the
    // same argument as the choice. Init() builds the reconciliation from the two together.
    choice_ = reconcileChoiceOf(argument, &bankBalance_);

    const auto list = [&](const char* name, const char* caption, const char* tint) {
        auto* g = new cgrid(this);
        g->setObjectName(name);
        g->setAccessibleName(caption);
        g->lcentury = true;
        g->setMinimumSize(440, 120);
        g->setStyleSheet(QString("QTableView { background-color: %1; }").arg(tint));
        return g;
    };
    Grid1 = list("Grid1", "CHECKS FOR RECONCILIATION (DEBITS)", "#ffe4e4");
    Grid2 = list("Grid2", "DEPOSITS FOR RECONCILIATION (CREDITS)", "#e4ffe4");
    Grid3 = list("Grid3", "(HISTORY) BANK RECONCILIATION", "#ffffff");
    Grid3->setMinimumSize(440, 100);

    // Assigns only the FigureBoxes part of the form, which sets txtBankBalance to txtDifference in
    // one go. It has to come before the layout below, which places those boxes.
    static_cast<FigureBoxes&>(*this) = figureBoxes(this, false);

    cmdReCalculate =
        pictureButton(this, "cmdReCalculate", "refresh", "RE-CALCULATE [ +/- DIFFERENCE ]");
    cmdUpdate =
        pictureButton(this, "cmdUpdate", "save", "UPDATE (SAVE) BANK RECONCILIATION RECORD(s)");
    cmdClose =
        pictureButton(this, "cmdClose", "save", "UPDATE (CLOSE) BANK RECONCILIATION RECORD(s)");
    cmdPrint1A = screenButton(this, "cmdPrint1A", "Preview");
    cmdPrint1B = screenButton(this, "cmdPrint1B", "Preview");
    cmdPrint1A->setAccessibleName("Preview Reconciled Items");
    cmdPrint1B->setAccessibleName("Preview Non-Reconciled Items");
    cmdPrint1 = screenButton(this, "cmdPrint1", "History");
    txtASOFdate = new ctextbox(this);
    txtASOFdate->setObjectName("txtASOFdate");
    txtASOFdate->setValueType(Type::Date);
    txtASOFdate->setCentury(true);
    // Lets eventFilter() see the focus come and go, which slows the timer while a date is being
    // typed. The filter can run before Timer1 is made further down, so it checks the pointer.
    txtASOFdate->installEventFilter(this);
    notAnEdit(txtASOFdate);

    chkReSetDebits = new ccheckbox("RE-SET CHECKS (DEBITS)", this);
    chkReSetDebits->setObjectName("chkReSetDebits");
    chkReSetCredits = new ccheckbox("RE-SET DEPOSITS (CREDITS)", this);
    chkReSetCredits->setObjectName("chkReSetCredits");
    for (ccheckbox* b : {chkReSetDebits, chkReSetCredits}) notAnEdit(b);
    // Under each list: "SORT:" and its five boxes in two rows, the reset
    // box last. The boxes of the two lists share captions; their names
    // tell which list each sorts.
    const auto sortRows = [&](std::array<ccheckbox*, 5>& boxes, const char* suffix,
                              const char* listName, ReconcileList which, ccheckbox* reset) {
        auto* rows = new QGridLayout;
        rows->addWidget(new clabel("SORT:", this), 0, 0);
        static const char* const names[] = {"chkByAmount", "chkByCheckNo", "chkByDate",
                                            "chkByDescription", "chkByRefNo"};
        // Three boxes go in the first row and two in the second, starting at column 1 beside the
        // "SORT:" label: box 3 lands in row 1, column 1 and box 4 in row 1, column 2. That leaves
        // row 1, column 3 for the reset box.
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i] = new ccheckbox(kSortCaptions[i], this);
            boxes[i]->setObjectName(QString(names[i]) + suffix);
            boxes[i]->setAccessibleName(QString("%1 %2").arg(kSortCaptions[i], listName));
            notAnEdit(boxes[i]);
            rows->addWidget(boxes[i], int(i) / 3, 1 + int(i) % 3);
            // Uses clicked and not toggled: clicked comes from the user's action, while
            // setChecked() does not send it. clickSort(), calc_display() and the cancelled handler
            // can therefore clear boxes without starting or ending another sort.
            connect(boxes[i], &QAbstractButton::clicked, this,
                    [this, which, i] { clickSort(which, int(i)); });
        }
        rows->addWidget(reset, 1, 3);
        rows->setColumnStretch(4, 1);
        return rows;
    };

    // The layout: the heading and the notice; the debit and the credit list
    // side by side with their sorts and resets; the history list beside the
    // figures; the buttons along the foot.
    auto* root = new QVBoxLayout(this);
    auto* heading = new clabel("FINANCIAL (BANK) INTEREST and SERVICE CHARGES", this);
    heading->setObjectName("lblHeading");
    root->addWidget(heading);
    auto* notice =
        new clabel("BANK TRANSACTIONS ARE REQUIRED TO BE ENTERED VIA DATA ENTRY BOX {MAIN PAGE}", this);
    notice->setObjectName("lblNotice");
    root->addWidget(notice);
    // The caption is the grid's accessible name, so screen readers and the label show one text.
    // The history list passes no sorts and gets only caption and grid.
    const auto listBlock = [&](cgrid* g, QLayout* sorts) {
        auto* block = new QVBoxLayout;
        auto* caption = new clabel(g->accessibleName(), this);
        caption->setBuddy(g);
        block->addWidget(caption);
        block->addWidget(g, 1);
        if (sorts) block->addLayout(sorts);
        return block;
    };
    auto* lists = new QHBoxLayout;
    lists->addLayout(listBlock(Grid1, sortRows(sortDebits, "DB", "(DEBITS)", ReconcileList::Debit,
                                               chkReSetDebits)));
    lists->addLayout(listBlock(Grid2, sortRows(sortCredits, "CR", "(CREDITS)",
                                               ReconcileList::Credit, chkReSetCredits)));
    root->addLayout(lists, 3);

    auto* lower = new QHBoxLayout;
    lower->addLayout(listBlock(Grid3, nullptr), 1);
    auto* figures = new QGridLayout;
    int r = 0;
    // Each call takes the next row through the shared counter `r`, so the order of the calls is
    // the order on screen: the bank balance in row 0, the difference in row 5, the as-of date with
    // its History button in row 6.
    const auto labelled = [&](const char* caption, QWidget* w, QWidget* extra = nullptr) {
        auto* l = new clabel(caption, this);
        l->setBuddy(w);
        figures->addWidget(l, r, 0);
        figures->addWidget(w, r, 1);
        if (extra) figures->addWidget(extra, r, 2);
        ++r;
    };
    labelled("Balance per Bank Statement", txtBankBalance);
    labelled("Balance per General Ledger", txtBookBalance);
    labelled("Outstanding Checks", txtOutstandingChecks);
    labelled("Deposits Received by Bank", txtDepositsInTransit);
    labelled("Added and Deducted by Bank", txtAddedDeducted);
    labelled("+/- Difference", txtDifference);
    labelled("Reconciliation AsOf:", txtASOFdate, cmdPrint1);
    lower->addLayout(figures);
    root->addLayout(lower, 2);

    auto* buttons = new QGridLayout;
    const auto withLabel = [&](int row, int column, QWidget* b, const char* caption) {
        auto* l = new clabel(caption, this);
        l->setBuddy(b);
        buttons->addWidget(b, row, column);
        buttons->addWidget(l, row, column + 1);
    };
    withLabel(0, 0, cmdReCalculate, "RE-CALCULATE [ +/- DIFFERENCE ]");
    withLabel(1, 0, cmdUpdate, "UPDATE (SAVE) BANK RECONCILIATION RECORD(s)");
    withLabel(2, 0, cmdClose, "UPDATE (CLOSE) BANK RECONCILIATION RECORD(s)");
    withLabel(0, 2, cmdPrint1A, "Reconciled Items");
    withLabel(1, 2, cmdPrint1B, "Non-Reconciled Items");
    buttons->setColumnStretch(1, 1);
    buttons->setColumnStretch(3, 1);
    root->addLayout(buttons);
    resize(1000, 700);

    connect(cmdReCalculate, &QPushButton::clicked, this, [this] { cmdReCalculateClick(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdateClick(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdCloseClick(); });
    connect(cmdPrint1, &QPushButton::clicked, this, [this] { cmdPrint1Click(); });
    connect(cmdPrint1A, &QPushButton::clicked, this,
            [this] { previewItems(ItemPreview::Reconciled); });
    connect(cmdPrint1B, &QPushButton::clicked, this,
            [this] { previewItems(ItemPreview::NonReconciled); });
    connect(chkReSetDebits, &QAbstractButton::clicked, this,
            [this] { resetClick(ReconcileList::Debit); });
    connect(chkReSetCredits, &QAbstractButton::clicked, this,
            [this] { resetClick(ReconcileList::Credit); });
    // The double-clicked index gives a row as the grid shows it now; showBatch() turns it into an
    // item through the grid, so this holds in a sorted list too.
    for (ReconcileList which :
         {ReconcileList::Debit, ReconcileList::Credit, ReconcileList::History})
        connect(grid(which), &QAbstractItemView::doubleClicked, this,
                [this, which](const QModelIndex& index) { showBatch(which, index.row()); });

    // Made here but not started. Its action uses the reconciliation, which exists only once Init()
    // has built it, so Init() starts the timer as its last step.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        // Between the user's actions only: a question or a sort under way
        // waits for its action to end.
        if (busy_ == 0 && !sorting() && !isReleased()) cmdReCalculateClick();
    });
}

bool frm_gl210::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    company_ = std::string(utf8::trim(application->globals().gcdealercode.toStdString()));
    data->setCentury(true);
    data->setDeleted(true);
    // The answer for a screen that is closed without a write; finishWrite() replaces it when
    // something was saved.
    setRetVal(false);
    // Has to exist before calc_display(), which loads it, and before the timer starts. It is made
    // once and reloaded in place afterwards, so the references held by the row sources stay good.
    state_ = std::make_unique<Reconciliation>(company_, choice_, bankBalance_);
    txtBankBalance->setValue(Value::numeric(bankBalance_));
    calc_display();
    watchEdits();
    Timer1->start();
    return true;
}

// With no reconciliation, as when Init() stopped early, or with no changed tick, the screen closes
// without a question. Otherwise the ticks, which live outside the form's edit boxes, are reported
// as an edit first, and mayDropEdits() then decides.
bool frm_gl210::QueryUnload() {
    if (!state_ || !state_->ticksChanged()) return true;
    noteEdit();
    return mayDropEdits();
}

// The order matters: the timer stops first so that no recalculation starts, then the sorts end,
// then the grids let go of sources that refer to state_. Only after that does the base class take
// the form down.
void frm_gl210::Destroy() {
    if (Timer1) Timer1->stop();
    for (ReconcileList which : {ReconcileList::Debit, ReconcileList::Credit}) endSort(which);
    for (cgrid* g : {Grid1, Grid2, Grid3}) g->setRowSource(nullptr, {});
    cbaseform::Destroy();
}

cgrid* frm_gl210::grid(ReconcileList list) const {
    return list == ReconcileList::Debit ? Grid1 : list == ReconcileList::Credit ? Grid2 : Grid3;
}

// Meant for the two sortable lists; whatever is not the debit list gets the credit boxes.
std::array<ccheckbox*, 5>& frm_gl210::sortBoxes(ReconcileList list) {
    return list == ReconcileList::Debit ? sortDebits : sortCredits;
}

int frm_gl210::listed(ReconcileList list) const {
    return heldRows(*grid(list));
}

// Sets a fresh source over the same reconciliation. It is called after a load, a sort or a reset,
// when the order or the ticks have changed underneath the rows the grid was showing.
void frm_gl210::showList(ReconcileList list) {
    cgrid* g = grid(list);
    g->setRowSource(std::make_shared<ReconcileRows>(*state_, list), rowColumns());
    // The columns share the list's width: the tick, date, numbers and
    // amount stay whole (a number cut short reads as another), the
    // description and the kind give the room up.
    ColumnFit*& fit = fits_[g];
    // operator[] leaves a null entry the first time a grid is met, so the fit is built once for
    // each list and reused when it is shown again. The samples follow rowColumns(), each measured
    // in the grid's font with 12 pixels added, and keepWhole() counts columns the same way.
    if (!fit) {
        const QFontMetrics metrics(g->font());
        const auto width = [&](const char* sample) {
            return metrics.horizontalAdvance(QString::fromLatin1(sample)) + 12;
        };
        fit = new ColumnFit(g, {width("WW"), width("00/00/0000"), width("0000000"),
                                width("CHEQUE TO A SUPPLIER"), width("0000000000"),
                                width("-9999999.99"), width("DEPOSIT RECEIVED BY BANK")});
        fit->keepWhole({0, 1, 2, 4, 5});  // owned by the list
    }
    fit->fit();
    // Starts on the first row, so the keyboard has a current row at once. An empty list has no
    // index to make current.
    if (g->model() && g->model()->rowCount() > 0) g->setCurrentIndex(g->model()->index(0, 0));
}

// The sorts end before the load because they read the rows that the load is about to change. The
// sort boxes are cleared as well: the lists come back in the order of the load, which a box left
// ticked would contradict.
void frm_gl210::calc_display() {
    Busy busy(*this);
    for (ReconcileList which : {ReconcileList::Debit, ReconcileList::Credit}) {
        endSort(which);
        for (ccheckbox* b : sortBoxes(which)) b->setChecked(false);
    }
    state_->load(*session());
    for (ReconcileList which :
         {ReconcileList::Debit, ReconcileList::Credit, ReconcileList::History})
        showList(which);
    showFigures();
}

void frm_gl210::showFigures() {
    // The qualifier is needed: a plain showFigures would find this member and not the function in
    // the namespace that fills the FigureBoxes.
    ui::showFigures(*this, state_->figures());
}

// Runs from the button and once a second from the timer. Ticking a row does not refresh the boxes
// itself, so this is how they catch up with the ticks.
void frm_gl210::cmdReCalculateClick() {
    Busy busy(*this);
    state_->recalculate(*session());
    showFigures();
}

void frm_gl210::tick(ReconcileList list, int row, bool on) {
    tickCell(*grid(list), row, kTick, on);
}

bool frm_gl210::sorting() const {
    return std::any_of(std::begin(sorts_), std::end(sorts_),
                       [](const ListSort* s) { return s && s->running(); });
}

// Works on a reference to the slot, because cancel() can run the cancelled handler before it
// returns, and that handler empties the slot and releases the sort.
void frm_gl210::endSort(ReconcileList list) {
    ListSort*& running = sorts_[slot(list)];
    ListSort* sort = running;
    if (!sort) return;
    // A running sort's cancelled() unticks its box and lets it go itself.
    sort->cancel();
    // The slot still holds the sort only when no cancelled() arrived during the call. It is then
    // emptied and released here, so either way the sort is let go exactly once.
    if (running != sort) return;
    running = nullptr;
    sort->deleteLater();
}

// At most one box of a list stays ticked. The sort under way is ended before the clicked box is
// looked at, so unticking the box of a running sort stops it. Unticking the box of a finished sort
// changes nothing in the list, which keeps its present order.
void frm_gl210::clickSort(ReconcileList list, int box) {
    if (list == ReconcileList::History || box < 0 || box >= 5) return;
    auto& boxes = sortBoxes(list);
    for (int i = 0; i < 5; ++i)
        if (i != box) boxes[size_t(i)]->setChecked(false);
    endSort(list);
    if (!boxes[size_t(box)]->isChecked()) return;
    // No index gives these orders over the rows as listed: the whole list
    // is read and sorted between the screen's events, under a progress the
    // user can cancel, the list shown as it was until then.
    const Field field = kSortFields[size_t(box)];
    auto* sort = new ListSort(
        std::make_shared<ReconcileRows>(*state_, list),
        [field](std::vector<ListRow>& rows) {
            // Stable, and fed with the list in its current order, so sorts build on each other: by
            // date first and then by amount leaves items of equal amount in date order.
            std::stable_sort(rows.begin(), rows.end(), [field](const ListRow& a, const ListRow& b) {
                return before(a.values[field], b.values[field]);
            });
        },
        this);
    sorts_[slot(list)] = sort;
    connect(sort, &ListSort::finished, this, [this, sort, list] {
        ListSort*& running = sorts_[slot(list)];
        // Another click may have replaced this sort; a late signal from one that is no longer in
        // the slot must not reorder the list.
        if (sort != running) return;
        // Emptied before the list is shown and sorted() is sent, so that sorting() no longer
        // counts this sort for whoever receives the signal.
        running = nullptr;
        std::vector<long long> order;
        // Only the record numbers go back. The sort's rows are copies read earlier, and a tick
        // made while it ran is in the reconciliation and not in them.
        for (const ListRow& r : sort->takeRows()) order.push_back(r.id);
        sort->deleteLater();
        state_->reorder(list, order);
        showList(list);
        emit sorted();
    });
    connect(sort, &ListSort::cancelled, this, [this, sort, list, box] {
        ListSort*& running = sorts_[slot(list)];
        if (sort != running) return;
        // The list keeps the order it had: so does the box.
        running = nullptr;
        sortBoxes(list)[size_t(box)]->setChecked(false);
        sort->deleteLater();
    });
    // Started only after both handlers are connected, so that a short list that finishes at once
    // is still heard.
    sort->start();
}

// The box serves as a button, so it is unticked before the question and looks the same whatever
// the answer. No is the preselected answer, and anything but Yes leaves the ticks alone.
void frm_gl210::resetClick(ReconcileList list) {
    Busy busy(*this);
    ccheckbox* box = list == ReconcileList::Debit ? chkReSetDebits : chkReSetCredits;
    box->setChecked(false);
    const char* question =
        list == ReconcileList::Debit
            ? "ARE YOU SURE YOU WANT TO RE-SET ALL (DEBIT) BANK RECONCILIATION RECORDs?"
            : "ARE YOU SURE YOU WANT TO RE-SET ALL (CREDIT) BANK RECONCILIATION RECORDs?";
    if (messages().messageBox(question, mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    // The list is shown again so that its boxes follow the cleared ticks. The figures follow with
    // the next recalculation.
    state_->untickAll(list);
    showList(list);
}

void frm_gl210::cmdUpdateClick() {
    Busy busy(*this);
    finishWrite(state_->update(*session()), false);
}

// Unlike Update, closing asks first, with a question worded from the current difference, and No is
// preselected. The Busy covers the question too, so the timer does not recalculate behind it.
void frm_gl210::cmdCloseClick() {
    Busy busy(*this);
    const std::string question = closeQuestion(state_->figures().difference);
    if (messages().messageBox(toQt(question), mb::kYesNo + mb::kExclamation + mb::kDefaultSecond,
                              "Warning") != mb::kAnswerYes)
        return;
    finishWrite(state_->close(*session()), true);
}

// Both writes end here. A refused write leaves the screen open: the user is told, and
// calc_display() reads the lists again so that the next try starts from what is now on file. A
// write that went through closes the screen.
void frm_gl210::finishWrite(const ReconcileWrite& written, bool closing) {
    if (!written.written) {
        messages().messageBox(toQt(changedByOthersText(written.changedByOthers)),
                              mb::kOk + mb::kExclamation, "Warning");
        calc_display();
        note(toQt(reconcileRefusedText(choice_.bank, written.changedByOthers)));
        return;
    }
    // A write that went through without touching an item still closes the screen but returns
    // false, so the caller learns that there is nothing to refresh.
    lrefresh = written.items > 0;
    setRetVal(lrefresh);
    const std::string asOf = closing ? dtoc(choice_.asOf, session()->valueSettings()) : "";
    note(toQt(reconcileWrittenText(choice_.bank, written.items, written.closed, asOf)));
    // Last on purpose: it ends the form, and the lines above still use its session and choice.
    release();
}

// The row is looked up through the grid, so `row` counts in the order shown. A row the grid cannot
// give, or a reference of blanks only, ends it quietly before any screen opens.
void frm_gl210::showBatch(ReconcileList list, int row) {
    const ListRow* r = grid(list)->listRow(row);
    if (!r) return;
    const std::string reference(utf8::trim(r->values[kReference].asString()));
    if (reference.empty()) return;
    Busy busy(*this);
    previewBatchView(context(), *session(), company_, reference);
}

// Takes the items of all three lists as the reconciliation holds them, ticks not yet saved
// included, and leaves it to previewBankItems() to use `which`. Before Init() has succeeded there
// is nothing to show.
void frm_gl210::previewItems(ItemPreview which) {
    if (!state_) return;
    Busy busy(*this);
    std::vector<ReconcileItem> items;
    for (ReconcileList list :
         {ReconcileList::Debit, ReconcileList::Credit, ReconcileList::History}) {
        const std::vector<ReconcileItem>& rows = state_->rows(list);
        items.insert(items.end(), rows.begin(), rows.end());
    }
    previewBankItems(context(), *session(), itemPreviewHeader(context(), choice_.bank, choice_.asOf),
                     items, which);
}

void frm_gl210::cmdPrint1Click() {
    const Date asOf = boxDate(txtASOFdate);
    // An empty date is passed over in silence; only a date that was entered and is not on file
    // gets a message.
    if (asOf.isEmpty()) return;
    Busy busy(*this);
    if (!reconciliationOnFile(*session(), company_, choice_.bank, asOf)) {
        messages().messageBox(
            toQt(dtoc(asOf, session()->valueSettings()) +
              " IS NOT RECORDED AS A HISTORY SAVED BANK RECONCILIATION ON FILE - PLEASE VERIFY "
              "DATE BEFORE PROCEEDING"),
            mb::kOk + mb::kStop, "");
        return;
    }
    // A copy, so that the open reconciliation keeps its own as-of date. Bank, period and year
    // flags go along unchanged. The balance is left at its default because gl210hist reads only
    // the first five values and takes its balances from the stored closing.
    ReconciliationChoice history = choice_;
    history.asOf = asOf;
    QVariant values = reconcileValues(history, Decimal());
    stepAside([&] { DoForm(context(), "misc/gl210hist", values); });
}

bool frm_gl210::eventFilter(QObject* watched, QEvent* event) {
    // While the user types a history date the figures stand still.
    if (watched == txtASOFdate && Timer1) {
        // 100 seconds in place of one. Setting the interval of a running timer restarts its wait,
        // so entering the box also puts off the tick that was due. Leaving it brings back the
        // one-second pace.
        if (event->type() == QEvent::FocusIn) Timer1->setInterval(100000);
        if (event->type() == QEvent::FocusOut) Timer1->setInterval(1000);
    }
    // The filter only watches: the event goes on to the base class, so the date box still gets its
    // focus.
    return cbaseform::eventFilter(watched, event);
}

void registerGl210Form(FormRegistry& registry) {
    registry.add<frm_gl210>("misc/gl210");
    // Its history print opens a saved reconciliation: a bank account and
    // the as-of date it was saved on, with the period it is for.
    registry.opening(
        "misc/gl210hist",
        {"misc/gl210: a saved reconciliation", [](const FormContext& c) -> std::optional<QVariant> {
             // Gives an argument to open the history screen with, or nothing when there is no data
             // location, no saved record, or a record without a bank or date.
             if (!c.location) return std::nullopt;
             // A session of its own, open only for this lookup. The result is built from values
             // read into `choice`, so nothing in it depends on the cursor afterwards.
             db::Session data(*c.location);
             db::Cursor& history = data.use("gl006h");
             history.setOrder("GL006A");
             history.goTop();
             if (history.eof()) return std::nullopt;
             ReconciliationChoice choice;
             choice.bank = utf8::trimmed(history.text("gl601"));
             choice.asOf = history.date("gl602");
             // Kept within the twelve periods: a stored 0 becomes 1 and a stored 14 becomes 12.
             choice.period = std::clamp(int(history.integer("gl603")), 1, 12);
             if (choice.bank.empty() || choice.asOf.isEmpty()) return std::nullopt;
             return reconcileValues(choice, Decimal());
         }});
}

}  // namespace torq::ledger::ui
