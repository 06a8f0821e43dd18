// The fields, columns, rows and orders of the invoice pick lists.
#include "receivables/ui/invoice_pick_form.h"

#include "framework/ui/cgrid.h"
#include "ledger/ui/invoice_pick_rows.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::receivables::ui {

using namespace framework::ui;
using F = db::FieldDecl;

namespace {

// Supplies an invoice pick list with its fields, columns, row readers and sort orders. The
// register's order and the orders its index gives are read in windows through TickedWindowSource;
// for another order sortedSource returns null and sortList sorts the rows it is given. toListRow
// and toPickRow carry a row between the rule's form and the grid's, so the field list, the values
// written and the positions read must change together. The number of a sort box is its index in
// this table.
const std::array<std::pair<const char*, PickSort>, 5> kSorts = {{
    {"BY AMOUNT", PickSort::Amount},
    {"BY INVOICE NO.", PickSort::Document},
    {"BY DATE", PickSort::Date},
    {"BY CUSTOMER NAME", PickSort::Name},
    {"BY REF NO.", PickSort::Reference},
}};

// The grid's fields, in the order of a row's values.
std::vector<F> pickFields(bool selector) {
    // The selector gives the customer name 60 characters, the other list 40.
    std::vector<F> fields =
        ledger::ui::pickHeadFields("ar", "vin", 17, "custname", selector ? 60 : 40);
    fields.insert(fields.end(),
                  {F::character("ar324", 5), F::character("custno", 17), F::character("ar322", 1)});
    return fields;
}

using Head = ledger::ui::PickRowHead<PickRow, &PickRow::vin, &PickRow::document>;

ListRow toListRow(const PickRow& r) {
    return Head::listRow(r, {Value::character(r.salesperson), Value::character(r.customer),
                             Value::character(r.posted)});
}

PickRow toPickRow(const ListRow& row) {
    PickRow r = Head::row(row);
    // The shared head fills positions 0 to 10, so the three fields added here sit at 11, 12 and
    // 13, in the order toListRow writes them. A field added to the head would move all three.
    r.salesperson = ledger::ui::pickText(row, 11);
    r.customer = ledger::ui::pickText(row, 12);
    r.posted = ledger::ui::pickText(row, 13);
    return r;
}

}  // namespace

// The captions are taken from kSorts in its own order because a box's number is later used as an
// index into it: box 2 shows "BY DATE" and sorts by PickSort::Date.
InvoicePickForm::InvoicePickForm(const FormContext& context, PickList list)
    : RecordPickListForm(context, {{kSorts[0].first, kSorts[1].first, kSorts[2].first,
                                    kSorts[3].first, kSorts[4].first},
                                   {"chkSort1", "chkSort2", "chkSort3", "chkSort4", "chkSort5"},
                                   "grdList"}),
      list_(list) {}

std::vector<F> InvoicePickForm::listFields() const {
    return pickFields(list_ == PickList::Selector);
}

QList<cgridcolumn> InvoicePickForm::listColumns() const {
    const bool selector = list_ == PickList::Selector;
    QList<cgridcolumn> columns;
    const auto add = [&](const char* field, const char* header, bool readOnly,
                         Qt::Alignment alignment = {}) {
        addColumn(columns, field, header, readOnly, alignment);
    };
    ledger::ui::addPickHeadColumns(add, "ar", !selector, "vin", "VIN", "custname", "");
    // The selector alone has this last column, though listFields() declares ar322 for both lists.
    if (selector) add("ar322", "", true);
    return columns;
}

// The list in the register's order (newest first); the selector's count
// follows once its first screenful shows.
std::shared_ptr<TickedWindowSource> InvoicePickForm::windowSource(db::Session& session) {
    const auto rowsOf = [](const std::vector<PickRow>& rows) {
        return listRowsOf(rows, toListRow);
    };
    // The readers below outlive this call, so they capture a pointer to the session and copies of
    // the company and list instead of the form's members. The session itself must outlive the
    // source.
    db::Session* data = &session;
    const std::string company = company_;
    const PickList list = list_;
    return std::make_shared<TickedWindowSource>(
        listFields(),
        [=](long long id, int n) { return rowsOf(pickRowsAfter(*data, company, list, id, n)); },
        [=](long long id, int n) { return rowsOf(pickRowsBefore(*data, company, list, id, n)); },
        [=]() -> std::optional<long long> { return pickRowCount(*data, company, list); });
}

void InvoicePickForm::sortList(std::vector<ListRow>& rows, int box) const {
    const auto order = kSorts[size_t(box)].second;
    // The rows are turned into PickRows, sorted by the rule's own comparison and turned back, so
    // the grid has no second version of the orders.
    sortAs(rows, toPickRow, toListRow,
           [order](std::vector<PickRow>& picks) { sortPickRows(picks, order); });
}

// By date and by invoice number the register's index gives the order: the
// sorted list is read a window at a time from a row's place in it.
std::shared_ptr<TickedWindowSource> InvoicePickForm::sortedSource(db::Session& session, int box) {
    const PickSort order = kSorts[size_t(box)].second;
    // Null says that this order has no windowed form; nothing has been read by then.
    if (!pickSortIndexed(order)) return nullptr;
    const auto rowsOf = [](const std::vector<PickRow>& rows) {
        return listRowsOf(rows, toListRow);
    };
    db::Session* data = &session;
    const std::string company = company_;
    const PickList list = list_;
    const auto from = [](const ListRow* row) -> std::optional<PickRow> {
        if (!row) return std::nullopt;
        return toPickRow(*row);
    };
    return std::make_shared<TickedWindowSource>(
        listFields(),
        [=](const ListRow* row, int n) {
            // The converted row is held in a local so that the pointer passed on stays valid
            // during the call. With no row to start from the pointer is null.
            const std::optional<PickRow> place = from(row);
            return rowsOf(
                pickRowsSortedAfter(*data, company, list, order, place ? &*place : nullptr, n));
        },
        [=](const ListRow* row, int n) {
            const std::optional<PickRow> place = from(row);
            return rowsOf(
                pickRowsSortedBefore(*data, company, list, order, place ? &*place : nullptr, n));
        },
        [=](long long id) -> std::optional<ListRow> {
            // Finds one row by its id. The list runs from high record numbers to low, so the first
            // row after id + 1 is the row id itself if it is still listed. For id 120 one row
            // after 121 is asked for; if 118 comes back, 120 is gone and the answer is empty.
            const std::vector<PickRow> rows = pickRowsAfter(*data, company, list, id + 1, 1);
            if (rows.empty() || rows[0].registerRecno != id) return std::nullopt;
            return toListRow(rows[0]);
        },
        [=]() -> std::optional<long long> { return pickRowCount(*data, company, list); });
}

PickRow pickRowOf(const ListRow& row) {
    return toPickRow(row);
}

}  // namespace torq::receivables::ui
