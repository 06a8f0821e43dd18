// The list, its ticks and the sort boxes of a pick list screen.
#include "framework/ui/pick_list_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/grid_cells.h"
#include "framework/ui/list_sort.h"
#include "platform/db/session.h"

namespace torq::framework::ui {

// Feeds a pick list to its grid in windows of rows, keeps the user's ticks and reorders the list
// when a sort box is clicked. TickedWindowSource reads rows through the functions it is given and
// sets each row's first value from its own store of ticks, so ticks outlive the windows.
// PickListForm shows one source at a time through showList. A sort click replaces it either with
// an indexed source that takes over the ticks, or with rows sorted in the background by a
// ListSort, which endSort must stop before the list is changed or dropped.
TickedWindowSource::TickedWindowSource(std::vector<db::FieldDecl> fields, Read after, Read before,
                                       std::function<std::optional<long long>()> count)
    : fields_(std::move(fields)),
      after_([after](const ListRow* row, int n) { return after(row ? row->id : 0, n); }),
      before_([before](const ListRow* row, int n) { return before(row ? row->id : 0, n); }),
      find_([after](long long id) -> std::optional<ListRow> {
          // Relies on ids running downwards: to find 42 it asks for one row after 43. If 42 is
          // gone, the next row, say 40, comes back and the id test turns it into no result.
          std::vector<ListRow> rows = after(id + 1, 1);
          if (rows.empty() || rows[0].id != id) return std::nullopt;
          return rows[0];
      }),
      count_(std::move(count)) {}

// For orders in which an id alone does not place a row: the readers get the whole row, and the
// caller supplies find, since the id + 1 step works only in id order.
TickedWindowSource::TickedWindowSource(std::vector<db::FieldDecl> fields, ReadFrom after,
                                       ReadFrom before,
                                       std::function<std::optional<ListRow>(long long id)> find,
                                       std::function<std::optional<long long>()> count)
    : fields_(std::move(fields)),
      after_(std::move(after)),
      before_(std::move(before)),
      find_(std::move(find)),
      count_(std::move(count)) {}

std::vector<ListRow> TickedWindowSource::after(const ListRow* row, int n) {
    return marked(after_(row, n));
}

std::vector<ListRow> TickedWindowSource::before(const ListRow* row, int n) {
    return marked(before_(row, n));
}

std::optional<ListRow> TickedWindowSource::find(long long id) {
    std::optional<ListRow> row = find_(id);
    if (!row) return std::nullopt;
    row->values[0] = Value::logical(ticked_.count(id) > 0);
    return row;
}

void TickedWindowSource::tick(const std::vector<ListRow>& rows) {
    // Works on copies, so the caller's rows keep their own first value. Ticks already held stay,
    // and a row with the same id is replaced.
    for (ListRow r : rows) {
        r.values[0] = Value::logical(true);
        ticked_[r.id] = std::move(r);
    }
}

bool TickedWindowSource::write(ListRow& row, int field, const Value& value) {
    // Only the tick column can be written; anything else is refused with false and the row left
    // unchanged.
    if (field != 0 || value.type() != Type::Logical) return false;
    row.values[0] = value;
    if (value.asBool())
        ticked_[row.id] = row;
    else
        ticked_.erase(row.id);
    return true;
}

std::vector<ListRow> TickedWindowSource::ticked() const {
    std::vector<ListRow> out;
    // Walks the map backwards, so the rows come out by id, whatever order they were ticked or
    // shown in.
    for (auto it = ticked_.rbegin(); it != ticked_.rend(); ++it) out.push_back(it->second);
    return out;
}

std::vector<ListRow> TickedWindowSource::marked(std::vector<ListRow> rows) const {
    for (ListRow& r : rows) r.values[0] = Value::logical(ticked_.count(r.id) > 0);
    return rows;
}

PickListForm::PickListForm(const FormContext& context, const Looks& looks)
    : cbaseform(context), century_(looks.century) {
    setModalForm(true);
    lAutoCenter = true;
    grdList = new cgrid(this);
    grdList->setObjectName(looks.gridName);
    auto* sorts = new QHBoxLayout;
    sorts->addWidget(new clabel("SORT:", this));
    for (size_t i = 0; i < sortBoxes.size(); ++i) {
        sortBoxes[i] = new ccheckbox(looks.sortCaptions[i], this);
        sortBoxes[i]->setObjectName(looks.sortNames[i]);
        sorts->addWidget(sortBoxes[i]);
        // Uses clicked rather than toggled because setChecked does not emit clicked: the boxes can
        // be unticked from code without starting another sort.
        connect(sortBoxes[i], &QAbstractButton::clicked, this, [this, i] { clickSort(int(i)); });
    }
    sorts->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdList, 1);
    layout->addLayout(sorts);
    resize(900, 480);
}

bool PickListForm::Init() {
    capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    // The company and the session settings are in place before windowSource is called, so an
    // override can depend on them.
    company_ = application->globals().gcdealercode.toStdString();
    data->setDeleted(true);
    if (century_) data->setCentury(true);
    showList(windowSource(*data));
    return true;
}

void PickListForm::addColumn(QList<cgridcolumn>& columns, const char* field, const char* header,
                             bool readOnly, Qt::Alignment alignment) {
    columns << gridColumn(field, header, 0, readOnly, alignment);
}

void PickListForm::showList(std::shared_ptr<RowSource> source) {
    // Copied before the move below, so the form shares ownership of the source and clickSort can
    // hand it to a sort.
    shown_ = source;
    grdList->setRowSource(std::move(source), listColumns());
    if (grdList->model()->rowCount() > 0) grdList->setCurrentIndex(grdList->model()->index(0, 0));
}

void PickListForm::endSort() {
    ListSort* sort = sort_;
    if (!sort) return;
    // A running sort's cancelled() unticks its box and lets it go itself.
    sort->cancel();
    // Cancelling may have run the cancelled handler already, which clears sort_ and schedules the
    // deletion. Only a sort still held here is released below, so neither path does it twice.
    if (sort_ != sort) return;
    sort_ = nullptr;
    sort->deleteLater();
}

void PickListForm::detachList() {
    // The sort goes first, as it was given the source that is let go next.
    endSort();
    shown_.reset();
    grdList->setRowSource(nullptr, {});
}

std::vector<ListRow> PickListForm::listRows() {
    std::vector<ListRow> out;
    RowSource* source = grdList->rowSource();
    if (!source) return out;
    std::optional<ListRow> last;
    while (true) {
        const std::vector<ListRow> page = source->after(last ? &*last : nullptr, 4096);
        out.insert(out.end(), page.begin(), page.end());
        // A short page marks the end: 10000 rows come as 4096, 4096 and 1808. An exact multiple
        // costs one more read, which returns nothing.
        if (page.size() < 4096) break;
        last = page.back();
    }
    return out;
}

std::vector<ListRow> PickListForm::tickedListRows() {
    // A window source knows its ticks without a read; with other sources the whole list is read
    // and filtered on the first value.
    if (auto* window = dynamic_cast<TickedWindowSource*>(grdList->rowSource()))
        return window->ticked();
    std::vector<ListRow> out;
    for (ListRow& r : listRows())
        if (r.values[0].asBool()) out.push_back(std::move(r));
    return out;
}

void PickListForm::clickSort(int box) {
    for (int i = 0; i < int(sortBoxes.size()); ++i)
        if (i != box) sortBoxes[size_t(i)]->setChecked(false);
    endSort();
    // Unticking a box stops a running sort but leaves the list in the order it has.
    if (!sortBoxes[size_t(box)]->isChecked() || !shown_) return;
    if (std::shared_ptr<TickedWindowSource> indexed = sortedSource(*session(), box)) {
        // An index gives the order: the sorted list is read a window at a
        // time like the list itself, the ticks going with their rows.
        indexed->tick(tickedListRows());
        // The ticks were collected before this call because tickedListRows reads the grid's
        // present source, which is replaced here.
        showList(std::move(indexed));
        emit sorted();
        return;
    }
    // No index gives these orders: the whole list is read and sorted between
    // the screen's events, the list shown as it was until then.
    sort_ = new ListSort(
        shown_, [this, box](std::vector<ListRow>& rows) { sortList(rows, box); }, this);
    // The handlers compare this pointer with sort_, so a signal from a sort that has since been
    // replaced does nothing.
    ListSort* sort = sort_;
    connect(sort, &ListSort::finished, this, [this, sort] {
        if (sort != sort_) return;
        // Cleared before the list is shown and sorted() is emitted, so a receiver finds sorting()
        // false and may start another sort.
        sort_ = nullptr;
        showList(std::make_shared<VectorRowSource>(listFields(), sort->takeRows()));
        sort->deleteLater();
        emit sorted();
    });
    connect(sort, &ListSort::cancelled, this, [this, sort, box] {
        if (sort != sort_) return;
        // The list stays in the order it had: so does the box.
        sort_ = nullptr;
        sortBoxes[size_t(box)]->setChecked(false);
        sort->deleteLater();
    });
    // Started only after both connections are made, so that even a signal sent during start() is
    // handled.
    sort->start();
}

// Null sends clickSort to the background sort; an override returns a source for the boxes whose
// order an index gives.
std::shared_ptr<TickedWindowSource> PickListForm::sortedSource(db::Session&, int) {
    return nullptr;
}

void PickListForm::Destroy() {
    detachList();
    cbaseform::Destroy();
}

bool PickListForm::sorting() const {
    return sort_ && sort_->running();
}

}  // namespace torq::framework::ui
