// A pick list screen: the list `grdList` of rows the user ticks (field 0, a
// logical) or picks one of, read a window at a time as the user scrolls,
// and five sort boxes under "SORT:", of which one at most is ticked; a sort
// orders the whole list between the screen's events under a progress the
// user can cancel, the list shown as it was until the sorted one is ready.
// Each pick list gives its fields, columns, windowed rows and orders.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/row_source.h"

namespace torq::db {
class Session;
}

namespace torq::framework::ui {

class ccheckbox;
class ListSort;

// A rule's windowed list with the user's ticks kept by row id: the rows
// come from the rule in its order, and field 0 shows whether a row is
// ticked. Only the tick is written.
class TickedWindowSource : public RowSource {
  public:
    // Up to `n` rows after (or before) the row whose id is `id`; from the
    // first (or last) row when `id` is 0.
    using Read = std::function<std::vector<ListRow>(long long id, int n)>;
    TickedWindowSource(std::vector<db::FieldDecl> fields, Read after, Read before,
                       std::function<std::optional<long long>()> count);
    // A list whose rule reads on from a row's place in its order (a sort
    // through an index: the row's column value and id): up to `n` rows
    // after (or before) `row`, from the first (or last) row when it is
    // null; `find` reads the row whose id is `id` again.
    using ReadFrom = std::function<std::vector<ListRow>(const ListRow* row, int n)>;
    TickedWindowSource(std::vector<db::FieldDecl> fields, ReadFrom after, ReadFrom before,
                       std::function<std::optional<ListRow>(long long id)> find,
                       std::function<std::optional<long long>()> count);

    const std::vector<db::FieldDecl>& fields() const override { return fields_; }
    std::vector<ListRow> after(const ListRow* row, int n) override;
    std::vector<ListRow> before(const ListRow* row, int n) override;
    // Counted after the first rows show: the count reads the whole list.
    std::optional<long long> count() override { return count_(); }
    bool countsAfterShowing() const override { return true; }
    std::optional<ListRow> find(long long id) override;
    bool write(ListRow& row, int field, const Value& value) override;

    // The ticked rows, highest id first.
    std::vector<ListRow> ticked() const;
    // Ticks `rows` (the ticks of the list this one replaces).
    void tick(const std::vector<ListRow>& rows);

  private:
    std::vector<ListRow> marked(std::vector<ListRow> rows) const;

    std::vector<db::FieldDecl> fields_;
    ReadFrom after_;
    ReadFrom before_;
    std::function<std::optional<ListRow>(long long id)> find_;
    std::function<std::optional<long long>()> count_;
    std::map<long long, ListRow> ticked_;
};

class PickListForm : public cbaseform {
    Q_OBJECT

  public:
    bool Init() override;

    cgrid* grdList = nullptr;
    std::array<ccheckbox*, 5> sortBoxes{};

    // A click on sort box `box` (0 to 4), its state already changed: a
    // ticked box sorts the list (sorted() follows once the sorted list
    // shows), an unticked one keeps the order. A click during a sort ends
    // that sort.
    void clickSort(int box);
    bool sorting() const;

  signals:
    void sorted();

  protected:
    struct Looks {
        // The sort boxes' captions, and their object names.
        std::array<const char*, 5> sortCaptions{};
        std::array<QString, 5> sortNames;
        QString gridName;
        // Whether the session shows dates with their century.
        bool century = false;
    };
    PickListForm(const FormContext& context, const Looks& looks);

    // The list's fields, in the order of a row's values.
    virtual std::vector<db::FieldDecl> listFields() const = 0;
    virtual QList<cgridcolumn> listColumns() const = 0;
    // The list in the rule's order, read through its windowed form.
    virtual std::shared_ptr<TickedWindowSource> windowSource(db::Session& session) = 0;
    // Puts `rows` in the order of sort box `box`.
    virtual void sortList(std::vector<ListRow>& rows, int box) const = 0;
    // The list in the order of sort box `box` read a window at a time
    // through an index, when one gives that order; null when none does (the
    // whole list is then sorted by sortList).
    virtual std::shared_ptr<TickedWindowSource> sortedSource(db::Session& session, int box);

    // Adds a column over `field` to `columns`.
    static void addColumn(QList<cgridcolumn>& columns, const char* field, const char* header,
                          bool readOnly, Qt::Alignment alignment = {});
    // A rule's rows as list rows.
    template <class Row, class ToListRow>
    static std::vector<ListRow> listRowsOf(const std::vector<Row>& rows, ToListRow toListRow) {
        std::vector<ListRow> out;
        out.reserve(rows.size());
        for (const Row& r : rows) out.push_back(toListRow(r));
        return out;
    }
    // List rows as a rule's rows.
    template <class ToRow>
    static auto rowsAs(const std::vector<ListRow>& rows, ToRow toRow) {
        std::vector<decltype(toRow(rows.front()))> out;
        out.reserve(rows.size());
        for (const ListRow& r : rows) out.push_back(toRow(r));
        return out;
    }
    // Puts list rows in the order `sort` gives the rule's rows.
    template <class ToRow, class ToListRow, class Sort>
    static void sortAs(std::vector<ListRow>& rows, ToRow toRow, ToListRow toListRow, Sort sort) {
        auto picks = rowsAs(rows, toRow);
        sort(picks);
        rows = listRowsOf(picks, toListRow);
    }

    // The rows as the list shows them now, with the user's ticks (the whole
    // list, read to its end).
    std::vector<ListRow> listRows();
    // The rows the user ticked, in the list's order.
    std::vector<ListRow> tickedListRows();

    void Destroy() override;
    // Takes the list off the grid before its cursor goes (a release closes
    // the session's cursors while the window may still take events).
    void detachList();
    std::string company_;

  private:
    void showList(std::shared_ptr<RowSource> source);
    // Ends the running sort, if any: its box is unticked and the sort let go.
    void endSort();
    bool century_ = false;
    std::shared_ptr<RowSource> shown_;
    ListSort* sort_ = nullptr;
};

// A pick list whose rows are a rule's records `Row`, each made of its list
// row by `toRow`.
template <class Row, Row (*toRow)(const ListRow&)>
class RecordPickListForm : public PickListForm {
  public:
    // The rows as the list shows them now, with the user's ticks (the whole
    // list, read to its end).
    std::vector<Row> rows() { return rowsAs(listRows(), toRow); }
    // The rows the user ticked, in the list's order.
    std::vector<Row> tickedRows() { return rowsAs(tickedListRows(), toRow); }
    // The current row of the list, if any.
    std::optional<Row> currentRow() const {
        const ListRow* row = grdList->currentListRow();
        if (!row) return std::nullopt;
        return toRow(*row);
    }

  protected:
    using PickListForm::PickListForm;
};

}  // namespace torq::framework::ui
