// The fields, columns, rows and orders of the invoice pick lists.
#include "receivables/ui/invoice_pick_form.h"

#include "framework/ui/cgrid.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::receivables::ui {

using namespace framework::ui;
using F = db::FieldDecl;

namespace {

const std::array<std::pair<const char*, PickSort>, 5> kSorts = {{
    {"BY AMOUNT", PickSort::Amount},
    {"BY INVOICE NO.", PickSort::Document},
    {"BY DATE", PickSort::Date},
    {"BY CUSTOMER NAME", PickSort::Name},
    {"BY REF NO.", PickSort::Reference},
}};

// The grid's fields, in the order of a row's values.
std::vector<F> pickFields(bool selector) {
    return {F::logical("chk"),
            F::character("vin", 17),
            F::character("custname", selector ? 60 : 40),
            F::character("ar302", 7),
            F::date("ar303"),
            F::numeric("ar309", 10, 2),
            F::character("ar310", 3),
            F::character("ar109", 15),
            F::numeric("recnum_ar3", 10, 0),
            F::numeric("recnum_ar2", 10, 0),
            F::numeric("recnum_ar1", 10, 0),
            F::character("ar324", 5),
            F::character("custno", 17),
            F::character("ar322", 1)};
}

ListRow toListRow(const PickRow& r) {
    ListRow row;
    row.id = r.registerRecno;
    row.values = {Value::logical(r.ticked),
                  Value::character(r.vin),
                  Value::character(r.name),
                  Value::character(r.document),
                  Value::date(r.date),
                  Value::numeric(r.total),
                  Value::character(r.currency),
                  Value::character(r.reference),
                  Value::numeric(Decimal::fromInt(r.registerRecno)),
                  Value::numeric(Decimal::fromInt(r.historyRecno)),
                  Value::numeric(Decimal::fromInt(r.openRecno)),
                  Value::character(r.salesperson),
                  Value::character(r.customer),
                  Value::character(r.posted)};
    return row;
}

PickRow toPickRow(const ListRow& row) {
    const auto text = [&](size_t i) {
        return std::string(utf8::trimRight(row.values[i].asString()));
    };
    const auto number = [&](size_t i) { return row.values[i].asDecimal().scaled(0); };
    PickRow r;
    r.ticked = row.values[0].asBool();
    r.vin = text(1);
    r.name = text(2);
    r.document = text(3);
    r.date = row.values[4].asDate();
    r.total = row.values[5].asDecimal();
    r.currency = text(6);
    r.reference = text(7);
    r.registerRecno = number(8);
    r.historyRecno = number(9);
    r.openRecno = number(10);
    r.salesperson = text(11);
    r.customer = text(12);
    r.posted = text(13);
    return r;
}

}  // namespace

InvoicePickForm::InvoicePickForm(const FormContext& context, PickList list)
    : PickListForm(context, {{kSorts[0].first, kSorts[1].first, kSorts[2].first, kSorts[3].first,
                              kSorts[4].first},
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
    if (!selector) add("chk", "", false);
    add("vin", "VIN", true);
    add("custname", "Name", true);
    add("ar302", "Invoice No.", true);
    add("ar303", "Date", true);
    add("ar309", " Amount ", true, Qt::AlignRight | Qt::AlignVCenter);
    add("ar310", "", true);
    add("ar109", "Reference", true);
    if (selector) add("ar322", "", true);
    return columns;
}

// The list in the register's order (newest first); the selector's count
// follows once its first screenful shows.
std::shared_ptr<TickedWindowSource> InvoicePickForm::windowSource(db::Session& session) {
    const auto rowsOf = [](const std::vector<PickRow>& rows) {
        return listRowsOf(rows, toListRow);
    };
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
    sortAs(rows, toPickRow, toListRow,
           [order](std::vector<PickRow>& picks) { sortPickRows(picks, order); });
}

std::vector<PickRow> InvoicePickForm::rows() {
    return rowsAs(listRows(), toPickRow);
}

std::vector<PickRow> InvoicePickForm::tickedRows() {
    return rowsAs(tickedListRows(), toPickRow);
}

std::optional<PickRow> InvoicePickForm::currentRow() const {
    const ListRow* row = grdList->currentListRow();
    if (!row) return std::nullopt;
    return toPickRow(*row);
}

}  // namespace torq::receivables::ui
