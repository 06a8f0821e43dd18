// The supplier look-up screen.
#include "payables/ui/su_srch.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/column_fit.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/lookup_count.h"
#include "framework/ui/row_source.h"
#include "platform/value/qt_text.h"

namespace torq::payables::ui {

using namespace framework::ui;

namespace {

// The captions stand in the order of SupplierSearchBy: searchrecords casts the chosen button's
// number straight to it, and Init sets the starting option by the same number. A caption moved
// here alone would search by another field than it names.
const char* const kOptions[] = {"Supplier Code", "Supplier Name", "Check Printing Name",
                                "Supplier's Acct No."};
// The list's columns; those from "Company Name" on sort (Alt+1 to Alt+6),
// the province's heading is empty.
const char* const kHeadings[] = {"Code", "Company Name", "Address", "City",
                                 "",     "Postal",       "Tel#",    "Fax#"};
// What each column wants to show, in characters; the list fits them to its
// width, none narrower than its heading.
const int kWidths[] = {5, 30, 30, 15, 3, 7, 12, 12};
// Turns a clicked column into the sort that its Alt key gives. Postal is column 5, found at index
// 3, so it gives SupplierSort 4, the same as Alt+4. For columns 0 and 4 `sorts` comes back false
// and the returned Name has no meaning; the caller must test `sorts` first.
SupplierSort sortOfColumn(int column, bool& sorts) {
    static const int columns[] = {1, 2, 3, 5, 6, 7};
    for (int i = 0; i < 6; ++i)
        if (columns[i] == column) {
            sorts = true;
            return static_cast<SupplierSort>(i + 1);
        }
    sorts = false;
    return SupplierSort::Name;
}

// The list's fields, one per column.
const std::vector<db::FieldDecl>& listFields() {
    // Names of the list's own, so that no dictionary caption replaces the
    // headings.
    static const std::vector<db::FieldDecl> fields = {
        db::FieldDecl::character("code", 5),      db::FieldDecl::character("name", 40),
        db::FieldDecl::character("address", 81),  db::FieldDecl::character("city", 30),
        db::FieldDecl::character("province", 20), db::FieldDecl::character("postal", 10),
        db::FieldDecl::character("phone", 20),    db::FieldDecl::character("fax", 20)};
    return fields;
}

ListRow listRowOf(const SupplierHit& h, long long id) {
    ListRow r;
    r.id = id;
    // The cells follow the order of listFields and kHeadings. The code must stay first, since
    // hitOf and codeAt read it from values[0].
    for (const std::string* cell : {&h.supplier, &h.companyname, &h.address, &h.city, &h.province,
                                    &h.postal, &h.telephone, &h.fax})
        r.values.push_back(Value::character(*cell));
    return r;
}

// "DISPLAY ALL" and the card accounts, a window at a time straight from
// the code order; ids are record numbers.
class CodeOrderRows : public RowSource {
  public:
    // The session is held by reference, so this source must be dropped before the session goes;
    // the form's Destroy and destructor do so.
    CodeOrderRows(db::Session& session, std::string company, bool cards)
        : session_(session), company_(std::move(company)), cards_(cards) {}
    const std::vector<db::FieldDecl>& fields() const override { return listFields(); }
    std::vector<ListRow> after(const ListRow* row, int n) override {
        // Without a row the query gets a null pointer, not the empty hit that hitOf returns, so
        // "no starting point" stays distinct from a supplier with a blank code.
        const SupplierHit from = hitOf(row);
        return rowsOf(suppliersAfter(session_, company_, cards_, row ? &from : nullptr, size_t(n)));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        const SupplierHit from = hitOf(row);
        return rowsOf(
            suppliersBefore(session_, company_, cards_, row ? &from : nullptr, size_t(n)));
    }
    std::optional<long long> count() override { return supplierCount(session_, company_, cards_); }

  private:
    // Fills just the code and the record number, the place a window continues from; the other
    // members of the hit stay empty.
    static SupplierHit hitOf(const ListRow* row) {
        SupplierHit h;
        if (!row) return h;
        h.supplier = row->values[0].asString();
        h.recno = row->id;
        return h;
    }
    static std::vector<ListRow> rowsOf(const std::vector<SupplierHit>& hits) {
        std::vector<ListRow> out;
        out.reserve(hits.size());
        for (const SupplierHit& h : hits) out.push_back(listRowOf(h, h.recno));
        return out;
    }
    db::Session& session_;
    std::string company_;
    bool cards_;
};

// A key search, run once and read a window at a time; ids are positions in
// the result, from 1.
class SearchRows : public RowSource {
  public:
    explicit SearchRows(std::unique_ptr<SupplierSearchRows> found) : found_(std::move(found)) {}
    const std::vector<db::FieldDecl>& fields() const override { return listFields(); }
    std::vector<ListRow> after(const ListRow* row, int n) override {
        // Ids count from 1 and the result from 0, so a row's id is already the index of the row
        // after it: after id 3, reading starts at index 3, which is the row with id 4.
        return rowsFrom(row ? size_t(row->id) : 0, size_t(n), false);
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        // `end` is the index just past the window. For id 10 and n 4, end is 9 and first is 5,
        // which gives ids 6 to 9; for id 3, end is 2 and first is 0, so two rows come back instead
        // of the subtraction wrapping below zero. Without a row the window is the tail of the
        // result.
        const size_t end = row ? size_t(row->id - 1) : found_->size();
        const size_t first = end > size_t(n) ? end - size_t(n) : 0;
        return rowsFrom(first, end - first, true);
    }
    std::optional<long long> count() override { return (long long)found_->size(); }
    // Positions count from 0, so the row with id 1 is at position 0.
    std::optional<long long> position(const ListRow& row) override { return row.id - 1; }
    // An id below 1 is answered without a read, as id - 1 would turn into a huge index. An id past
    // the end gives nothing once the read comes back empty.
    std::optional<ListRow> find(long long id) override {
        std::vector<ListRow> rows =
            id > 0 ? rowsFrom(size_t(id - 1), 1, false) : std::vector<ListRow>();
        if (rows.empty()) return std::nullopt;
        return rows.front();
    }

  private:
    std::vector<ListRow> rowsFrom(size_t first, size_t count, bool reversed) const {
        std::vector<ListRow> out;
        long long id = (long long)first;
        // The id is raised before use, so a window starting at index 5 numbers its first row 6.
        // The numbering is done before the reversal, which lets a backward window run 9, 8, 7, 6
        // with each row keeping its own id.
        for (const SupplierHit& h : found_->rows(first, count)) out.push_back(listRowOf(h, ++id));
        if (reversed) std::reverse(out.begin(), out.end());
        return out;
    }
    std::unique_ptr<SupplierSearchRows> found_;
};

// A list put in order by a column sort, held whole; ids are positions from 1.
std::shared_ptr<RowSource> sortedRows(const std::vector<SupplierHit>& hits) {
    std::vector<ListRow> rows;
    rows.reserve(hits.size());
    long long id = 0;
    // The ids are places in the sorted order, so the same supplier can have another id after each
    // sort. An id must not be kept from one row source to the next; the code in the row is what
    // identifies a supplier.
    for (const SupplierHit& h : hits) rows.push_back(listRowOf(h, ++id));
    return std::make_shared<VectorRowSource>(listFields(), std::move(rows));
}

}  // namespace

SupplierList::SupplierList(QWidget* parent) : cgrid(parent) {
    setreadonly(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    lsearchgrid = false;
}

void SupplierList::focusInEvent(QFocusEvent* event) {
    cgrid::focusInEvent(event);
    // A row chosen earlier is kept when the focus comes back; the first row is taken just when
    // nothing is selected. displayAll relies on this to have its first row chosen.
    if (rowCount() > 0 && !selectionModel()->hasSelection()) selectRow(0);
}

int SupplierList::rowCount() const {
    return model()->rowCount();
}

std::optional<SupplierList::Cell> SupplierList::item(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= model()->columnCount())
        return std::nullopt;
    return Cell{model()->index(row, column).data().toString()};
}

// A row that is not there gives an empty code, the same as a supplier whose code is blank, so
// callers check the row through selectedRow first.
std::string SupplierList::codeAt(int row) const {
    const ListRow* r = listRow(row);
    return r && !r->values.empty() ? r->values[0].asString() : std::string();
}

frm_Supplier_srch::frm_Supplier_srch(const FormContext& context, QVariant* argument)
    : cbaseform(context) {
    setModalForm(true);
    setWindowTitle("Supplier Look-Up");
    setObjectName("frm_Supplier_srch");
    lAutoCenter = true;
    lSavePosition = false;
    // The caller's mode is taken just from a string argument. With no argument or another type it
    // is empty, and choose() passes that empty mode on to choiceForMode.
    lccaller =
        argument && argument->typeId() == QMetaType::QString ? argument->toString() : QString();

    auto* layout = new QVBoxLayout(this);
    auto* key = new QHBoxLayout;
    key->addWidget(new clabel("Search Key", this));
    txtSearchKey = new ctextbox(this);
    txtSearchKey->setObjectName("txtSearchKey");
    key->addWidget(txtSearchKey);
    cmdDisplayAll = new ccommandbutton("DISPLAY ALL", this);
    cmdDisplayAll->setObjectName("cmdDisplayAll");
    cmdDisplayAll->setAutoDefault(false);
    key->addWidget(cmdDisplayAll);
    chkCards = new ccheckbox("Credit Card Accounts", this);
    chkCards->setObjectName("chkCards");
    key->addWidget(chkCards);
    layout->addLayout(key);

    optSearch = new coptiongroup(this);
    optSearch->setObjectName("optSearch");
    for (const char* caption : kOptions) optSearch->addButton(caption);
    layout->addWidget(optSearch);

    lstSuppliers = new SupplierList(this);
    lstSuppliers->setObjectName("lstSuppliers");
    fit_ = new ColumnFit(lstSuppliers);
    // A code or a number cut short reads as another one: the code, postal
    // code, telephone and fax columns stay whole, the names give the room up.
    fit_->keepWhole({0, 5, 6, 7});
    // Gives the empty list its headings before the first search. The list and fit_ must both exist
    // by now, since showRows uses them.
    showRows(nullptr);
    layout->addWidget(lstSuppliers);
    lblCount = new clabel(QString(), this);
    lblCount->setObjectName("lblCount");
    layout->addWidget(lblCount);

    auto* details = new QGridLayout;
    for (size_t i = 0; i < panel_.size(); ++i) {
        // The panel runs down eleven rows and then starts a new pair of columns: entry 12 has its
        // caption in row 1, column 2 and its value in column 3. The value labels are kept in the
        // order of panel_, which showDetails relies on.
        const int row = int(i % 11), column = int(i / 11) * 2;
        details->addWidget(new clabel(QString::fromStdString(panel_[i].first), this), row, column);
        auto* value = new clabel("-", this);
        value->setObjectName(QString("lblDetail%1").arg(i + 1));
        details->addWidget(value, row, column + 1);
        lblDetails.push_back(value);
    }
    layout->addLayout(details);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSelect = new ccommandbutton("Select", this);
    cmdSelect->setObjectName("cmdSelect");
    cmdSelect->setToolTip("Choose the selected supplier");
    cmdSelect->setAutoDefault(false);
    buttons->addWidget(cmdSelect);
    cmdCancel = new ccommandbutton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setToolTip("Close without choosing a supplier");
    cmdCancel->setAutoDefault(false);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // The list opens wide enough for what its columns want to show, within
    // the screen.
    int characters = 0;
    // The widths add up to 114 and the eight allowances of 2 bring that to 130 characters. At 7
    // pixels a character the list asks for 910; at 8 it would be 1040 and is held at 960.
    for (const int w : kWidths) characters += w + 2;
    lstSuppliers->setMinimumWidth(
        std::min(fontMetrics().averageCharWidth() * characters, 960));
    resize(layout->sizeHint().expandedTo(layout->minimumSize()));

    // The list is the key's next control, by Tab as by Enter: the buttons
    // and the options between them in the window come after it.
    setTabOrder(txtSearchKey, lstSuppliers);

    // Emptying the box leaves the last list standing; DISPLAY ALL is the way to the whole list.
    connect(txtSearchKey, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) searchrecords();
    });
    connect(txtSearchKey, &QLineEdit::returnPressed, this, [this] {
        if (txtSearchKey->text().isEmpty()) return;
        // Searching again puts the rows back in the search's order if a column sort had changed
        // it, and brings listed_ up to date for the test below.
        searchrecords();
        if (listed_ == 0) {
            // The empty list is passed over.
            cmdDisplayAll->setFocus();
            return;
        }
        // The next control is the list: its first row is chosen, its
        // details shown, and a second Enter picks it.
        lstSuppliers->setFocus();
        lstSuppliers->selectRow(0);
    });
    // The group's buttons count from 1. `clicked` comes from the user and not from setValue, so
    // the option Init sets does not start a search.
    for (int n = 1; n <= optSearch->buttonCount(); ++n)
        connect(optSearch->button(n), &QRadioButton::clicked, this, [this] {
            searchrecords();
            txtSearchKey->setFocus();
        });
    connect(chkCards, &QCheckBox::clicked, this, [this] { searchrecords(); });
    connect(cmdDisplayAll, &QPushButton::clicked, this, [this] { displayAll(); });
    connect(lstSuppliers->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) {
                bool sorts = false;
                const SupplierSort sort = sortOfColumn(column, sorts);
                if (sorts) sortBy(sort);
            });
    for (int n = 1; n <= 6; ++n) {
        // The digit is the sort's number, so Alt+3 sorts by City, as a click on column 3 does.
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + n)), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, n] { sortBy(static_cast<SupplierSort>(n)); });
    }
    connect(lstSuppliers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showDetails(); });
    connect(lstSuppliers, &QAbstractItemView::doubleClicked, this, [this] { choose(); });
    // The selection is tested here although choose() tests it as well, because choose() returns
    // silently and the user would not learn why nothing happened.
    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        if (selectedRow() < 0) {
            note(listed_ == 0 ? "No supplier listed yet: type a search key or choose DISPLAY ALL."
                              : "Select a supplier in the list first.");
            return;
        }
        choose();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
}

// The row source may hold a reference to the session, so it is let go here too, in case Destroy
// was not called. The list is a child widget and still exists while this body runs.
frm_Supplier_srch::~frm_Supplier_srch() {
    lstSuppliers->setRowSource(nullptr, {});
}

void frm_Supplier_srch::Destroy() {
    lstSuppliers->setRowSource(nullptr, {});
    cbaseform::Destroy();
}

bool frm_Supplier_srch::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    // Set at the start so that Cancel or the close box gives back this value; finish() replaces it
    // once a supplier is chosen.
    setRetVal(QString(kLookupExit));
    company_ = toStd(application->globals().gcdealercode);
    // Must come before the first search, which reads the option from the group. Nothing is listed
    // on opening: the count line is shown without a number of listed rows until a search has run.
    optSearch->setValue(int(startingSearchOption(*data)));
    onFile_ = supplierRecordCount(*data);
    showCount();
    setStatusHint(QString::fromLatin1(kBeforeSearchHint));
    txtSearchKey->setFocus();
    return true;
}

void frm_Supplier_srch::searchrecords() {
    // The search is kept in by_, key_ and cards_ because sortBy runs it again later, when the
    // controls may say something else: after the key box is emptied, the list and its sorts still
    // belong to the old key.
    by_ = static_cast<SupplierSearchBy>(optSearch->value());
    key_ = toStd(txtSearchKey->text());
    cards_ = chkCards->isChecked();
    db::Session& data = *session();
    // Every row of the company but the cards, or every card: read straight
    // from the code order, a window at a time; a key search runs once.
    const bool whole = cards_ || key_.find_first_not_of(' ') == std::string::npos;
    if (whole)
        showRows(std::make_shared<CodeOrderRows>(data, company_, cards_));
    else
        showRows(std::make_shared<SearchRows>(
            std::make_unique<SupplierSearchRows>(data, company_, by_, key_, cards_)));
    // Must be set before showCount, which leaves out the listed number until then; showRows above
    // has already set listed_.
    searched_ = true;
    showCount();
    setStatusHint(QString());
}

// The card box still counts: when it is ticked, this lists the card accounts alone. The signals
// are held while the key is cleared, so the list is built once, by the call below.
void frm_Supplier_srch::displayAll() {
    {
        const QSignalBlocker quiet(txtSearchKey);
        txtSearchKey->clear();
    }
    searchrecords();
    if (listed_ > 0) {
        lstSuppliers->clearSelection();
        lstSuppliers->setFocus();
    }
}

// With nothing listed there is no search to repeat, which also covers a shortcut pressed before
// the first one. The rows are read again in full because the list on screen may hold just a window
// of them. The count line stays as the search left it.
void frm_Supplier_srch::sortBy(SupplierSort sort) {
    if (listed_ == 0) return;
    // A sort reads the whole list the search gives.
    std::vector<SupplierHit> hits = search_suppliers(*session(), company_, by_, key_, cards_);
    sortHits(hits, sort);
    showRows(sortedRows(hits));
}

// Every list goes through here, so listed_ follows what the grid holds. A field's index also picks
// its heading and width, so listFields, kHeadings and kWidths must keep the same eight places.
void frm_Supplier_srch::showRows(std::shared_ptr<RowSource> rows) {
    QList<cgridcolumn> columns;
    for (size_t i = 0; i < listFields().size(); ++i) {
        cgridcolumn c;
        c.field = QString::fromStdString(listFields()[i].name);
        c.header = kHeadings[i];
        c.readOnly = true;
        c.width = kWidths[i];
        columns << c;
    }
    {
        // Selection signals are held while the rows are swapped, so showDetails does not run on a
        // half-changed list. The detail panel keeps the last supplier shown until another row is
        // selected.
        const QSignalBlocker quiet(lstSuppliers->selectionModel());
        lstSuppliers->setRowSource(std::move(rows), columns);
        lstSuppliers->clearSelection();
    }
    // Has to follow setRowSource, which brings in the new columns and their widths.
    fit_->takeWidths();
    listed_ = lstSuppliers->rowCount();
}

void frm_Supplier_srch::showCount() {
    lblCount->setText(framework::ui::lookupCount(
        searched_ ? std::optional<long long>(listed_) : std::nullopt, onFile_));
}

int frm_Supplier_srch::selectedRow() const {
    const QList<QModelIndex> selected = lstSuppliers->selectionModel()->selectedRows();
    if (selected.isEmpty()) return -1;
    const int row = selected.front().row();
    return row >= 0 && row < lstSuppliers->rowCount() ? row : -1;
}

void frm_Supplier_srch::showDetails() {
    const int row = selectedRow();
    if (row < 0) return;
    // When the panel cannot be filled, the labels keep what they showed. The loop below needs
    // panel_ to keep the size it had in the constructor, where one label was made for each entry.
    if (!fillDetailPanel(*session(), company_, lstSuppliers->codeAt(row), panel_)) return;
    for (size_t i = 0; i < panel_.size(); ++i) lblDetails[i]->setText(toQt(panel_[i].second));
}

// Each mode ends in finish(), so the caller gets the code whether or not an inquiry was shown
// first. The code is returned from lcpart and not from `argument`, so a change the inquiry makes
// to its argument does not reach the caller.
void frm_Supplier_srch::choose() {
    const int row = selectedRow();
    if (row < 0) return;
    lcpart = toQt(lstSuppliers->codeAt(row));
    QVariant argument(lcpart);
    switch (choiceForMode(toStd(lccaller))) {
        case LookupChoice::ReturnAtOnce:
            break;
        case LookupChoice::InquiryHidingLookup:
            stepAside([&] { DoForm(context(), "misc/pa1_frm", argument); });
            break;
        case LookupChoice::InquiryOverLookup:
            DoForm(context(), "misc/pa1_frm", argument);
            break;
    }
    finish(lcpart);
}

void frm_Supplier_srch::finish(const QString& result) {
    // The result must be in place before release() lets the form go.
    setRetVal(result);
    release();
}

void registerSupplierLookup(FormRegistry& forms) {
    // Both names open the same form; the mode string passed on opening, not the name, decides what
    // choose() does.
    forms.add<frm_Supplier_srch>("su_srch");
    forms.add<frm_Supplier_srch>("misc/su_srch");
    // The look-up as its callers open it, each with the mode it passes.
    forms.opening("su_srch", "misc/gl110: GL-JOURNAL-ENTRY", QVariant("GL-JOURNAL-ENTRY"));
    forms.opening("su_srch", "suform: SUFORM", QVariant("SUFORM"));
    forms.opening("su_srch", "misc/pa3_frm: AP-INVOICE-ENTRY", QVariant("AP-INVOICE-ENTRY"));
    forms.opening("su_srch", "misc/pa5_frm: AP-PAYMENT-ENTRY", QVariant("AP-PAYMENT-ENTRY"));
    forms.opening("su_srch", "misc/pa4_frm: AP-ADJUSTMENT-ENTRY", QVariant("AP-ADJUSTMENT-ENTRY"));
}

}  // namespace torq::payables::ui
