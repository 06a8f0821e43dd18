// The fields, columns, rows and orders of the payable invoice pick lists.
#include "payables/ui/payable_pick_form.h"

#include "framework/ui/cgrid.h"
#include "platform/db/catalogue.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payables::ui {

using namespace framework::ui;
using F = db::FieldDecl;

namespace {

const std::array<std::pair<const char*, InvoicePickSort>, 5> kSorts = {{
    {"BY AMOUNT", InvoicePickSort::Amount},
    {"BY INVOICE NO.", InvoicePickSort::Control},
    {"BY DATE", InvoicePickSort::Date},
    {"BY SUPPLIER NAME", InvoicePickSort::Name},
    {"BY REF NO.", InvoicePickSort::Reference},
}};

// The grid's fields, in the order of a row's values.
std::vector<F> pickFields(bool selector) {
    return {F::logical("chk"),
            F::character("supplier", selector ? 5 : 17),
            F::character("sname", selector ? 45 : 40),
            F::character("pa302", 7),
            F::date("pa303"),
            F::numeric("pa309", 10, 2),
            F::character("pa310", 3),
            F::character("pa109", 15),
            F::numeric("recnum_pa3", 10, 0),
            F::numeric("recnum_pa2", 10, 0),
            F::numeric("recnum_pa1", 10, 0),
            F::character("pa322", 1),
            F::character("pa301", 5)};
}

ListRow toListRow(const InvoicePickRow& r) {
    ListRow row;
    row.id = r.registerRecno;
    row.values = {Value::logical(r.ticked),
                  Value::character(r.supplier),
                  Value::character(r.name),
                  Value::character(r.control),
                  Value::date(r.date),
                  Value::numeric(r.total),
                  Value::character(r.currency),
                  Value::character(r.reference),
                  Value::numeric(Decimal::fromInt(r.registerRecno)),
                  Value::numeric(Decimal::fromInt(r.historyRecno)),
                  Value::numeric(Decimal::fromInt(r.openRecno)),
                  Value::character(r.posted),
                  Value::character(r.registerSupplier)};
    return row;
}

InvoicePickRow toPickRow(const ListRow& row) {
    const auto text = [&](size_t i) {
        return std::string(utf8::trimRight(row.values[i].asString()));
    };
    const auto number = [&](size_t i) { return row.values[i].asDecimal().scaled(0); };
    InvoicePickRow r;
    r.ticked = row.values[0].asBool();
    r.supplier = text(1);
    r.name = text(2);
    r.control = text(3);
    r.date = row.values[4].asDate();
    r.total = row.values[5].asDecimal();
    r.currency = text(6);
    r.reference = text(7);
    r.registerRecno = number(8);
    r.historyRecno = number(9);
    r.openRecno = number(10);
    r.posted = text(11);
    r.registerSupplier = text(12);
    return r;
}

}  // namespace

PayablePickForm::PayablePickForm(const FormContext& context, InvoicePickList list)
    : PickListForm(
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
    if (!selector) add("chk", "", false);
    add("supplier", "Supplier", true);
    add("sname", "Name", true);
    add("pa302", "Invoice No.", true);
    add("pa303", "Date", true);
    add("pa309", " Amount ", true, Qt::AlignRight | Qt::AlignVCenter);
    add("pa310", " ", true);
    add("pa109", "Reference", true);
    if (selector) add("pa322", " ", true);
    return columns;
}

// The list in the register's order (newest first); the count is left to
// the grid.
std::shared_ptr<TickedWindowSource> PayablePickForm::windowSource(db::Session& session) {
    const auto rowsOf = [](const std::vector<InvoicePickRow>& rows) {
        return listRowsOf(rows, toListRow);
    };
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

void PayablePickForm::sortList(std::vector<ListRow>& rows, int box) const {
    const auto order = kSorts[size_t(box)].second;
    sortAs(rows, toPickRow, toListRow,
           [order](std::vector<InvoicePickRow>& picks) { sortInvoicePickRows(picks, order); });
}

std::vector<InvoicePickRow> PayablePickForm::rows() {
    return rowsAs(listRows(), toPickRow);
}

std::vector<InvoicePickRow> PayablePickForm::tickedRows() {
    return rowsAs(tickedListRows(), toPickRow);
}

std::optional<InvoicePickRow> PayablePickForm::currentRow() const {
    const ListRow* row = grdList->currentListRow();
    if (!row) return std::nullopt;
    return toPickRow(*row);
}

}  // namespace torq::payables::ui
