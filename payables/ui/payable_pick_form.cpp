// The fields, columns, rows and orders of the payable invoice pick lists.
#include "payables/ui/payable_pick_form.h"

#include "framework/ui/cgrid.h"
#include "ledger/ui/invoice_pick_rows.h"
#include "platform/db/catalogue.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

using namespace framework::ui;
using F = db::FieldDecl;

namespace {

// The place of a pair ties a box to its order: the constructor hands out the captions by index,
// and sortList looks up the order at the box number it gets. Box 2 thus reads "BY DATE" and sorts
// by InvoicePickSort::Date. The object names in the constructor stand apart, so moving a pair here
// means moving its name there too.
const std::array<std::pair<const char*, InvoicePickSort>, 5> kSorts = {{
    {"BY AMOUNT", InvoicePickSort::Amount},
    {"BY INVOICE NO.", InvoicePickSort::Control},
    {"BY DATE", InvoicePickSort::Date},
    {"BY SUPPLIER NAME", InvoicePickSort::Name},
    {"BY REF NO.", InvoicePickSort::Reference},
}};

// The grid's fields, in the order of a row's values.
std::vector<F> pickFields(bool selector) {
    // The two fields added after the head are values 11 and 12 of a row. toListRow writes them
    // last in this order and toPickRow reads them by those numbers, so a field put in before them
    // shifts both.
    std::vector<F> fields = ledger::ui::pickHeadFields("pa", "supplier", selector ? 5 : 17, "sname",
                                                       selector ? 45 : 40);
    fields.insert(fields.end(), {F::character("pa322", 1), F::character("pa301", 5)});
    return fields;
}

using Head =
    ledger::ui::PickRowHead<InvoicePickRow, &InvoicePickRow::supplier, &InvoicePickRow::control>;

ListRow toListRow(const InvoicePickRow& r) {
    return Head::listRow(r, {Value::character(r.posted), Value::character(r.registerSupplier)});
}

// The inverse of toListRow. sortList sends each row through both, so a value left out of either is
// lost on the first sort.
InvoicePickRow toPickRow(const ListRow& row) {
    InvoicePickRow r = Head::row(row);
    r.posted = ledger::ui::pickText(row, 11);
    r.registerSupplier = ledger::ui::pickText(row, 12);
    return r;
}

}  // namespace

// list_ is set after the base is built, so listFields, listColumns and windowSource can be relied
// on only once construction is over.
PayablePickForm::PayablePickForm(const FormContext& context, InvoicePickList list)
    : RecordPickListForm(
          context,
          {{kSorts[0].first, kSorts[1].first, kSorts[2].first, kSorts[3].first, kSorts[4].first},
           {"chkByAmount", "chkByInvoiceNo", "chkByDate", "chkBySupplierName", "chkByRefNo"},
           "oGrid",
           true}),
      list_(list) {}

std::vector<F> PayablePickForm::listFields() const {
    return pickFields(list_ == InvoicePickList::Selector);
}

QList<cgridcolumn> PayablePickForm::listColumns() const {
    const bool selector = list_ == InvoicePickList::Selector;
    QList<cgridcolumn> columns;
    const auto add = [&](const char* field, const char* header, bool readOnly,
                         Qt::Alignment alignment = {}) {
        addColumn(columns, field, header, readOnly, alignment);
    };
    ledger::ui::addPickHeadColumns(add, "pa", !selector, "supplier", "Supplier", "sname", " ");
    if (selector) add("pa322", " ", true);
    return columns;
}

// The list in the register's order (newest first); the count is left to
// the grid.
std::shared_ptr<TickedWindowSource> PayablePickForm::windowSource(db::Session& session) {
    const auto rowsOf = [](const std::vector<InvoicePickRow>& rows) {
        return listRowsOf(rows, toListRow);
    };
    // The readers take copies of the company and the list kind and a plain pointer to the session.
    // They do not reach back into the form, but the session must outlive the source.
    db::Session* data = &session;
    const std::string company = company_;
    const InvoicePickList list = list_;
    return std::make_shared<TickedWindowSource>(
        listFields(),
        [=](long long id, int n) {
            return rowsOf(invoicePickRowsAfter(*data, company, list, id, n));
        },
        [=](long long id, int n) {
            return rowsOf(invoicePickRowsBefore(*data, company, list, id, n));
        },
        []() -> std::optional<long long> { return std::nullopt; });
}

// box must be from 0 to 4, as it indexes kSorts unchecked.
void PayablePickForm::sortList(std::vector<ListRow>& rows, int box) const {
    const auto order = kSorts[size_t(box)].second;
    sortAs(rows, toPickRow, toListRow,
           [order](std::vector<InvoicePickRow>& picks) { sortInvoicePickRows(picks, order); });
}

InvoicePickRow invoicePickRowOf(const ListRow& row) {
    return toPickRow(row);
}

}  // namespace torq::payables::ui
