// The list and sort boxes of the payable invoice pick lists.
#include "payables/ui/payable_pick_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <map>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "framework/ui/list_sort.h"
#include "framework/ui/row_source.h"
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

// The list in the register's order (newest first), read through the rule's
// windowed form; the ticks are kept here by register row.
class PickWindowSource : public RowSource {
  public:
    PickWindowSource(db::Session& session, std::string company, InvoicePickList list)
        : session_(session),
          company_(std::move(company)),
          list_(list),
          fields_(pickFields(list == InvoicePickList::Selector)) {}

    const std::vector<F>& fields() const override { return fields_; }
    std::vector<ListRow> after(const ListRow* row, int n) override {
        return rowsOf(invoicePickRowsAfter(session_, company_, list_, row ? row->id : 0, n));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        return rowsOf(invoicePickRowsBefore(session_, company_, list_, row ? row->id : 0, n));
    }
    std::optional<long long> count() override { return std::nullopt; }
    std::optional<ListRow> find(long long id) override {
        std::vector<ListRow> rows =
            rowsOf(invoicePickRowsAfter(session_, company_, list_, id + 1, 1));
        if (rows.empty() || rows[0].id != id) return std::nullopt;
        return rows[0];
    }
    // Only the tick is written.
    bool write(ListRow& row, int field, const Value& value) override {
        if (field != 0 || value.type() != Type::Logical) return false;
        row.values[0] = value;
        if (value.asBool())
            ticked_[row.id] = toPickRow(row);
        else
            ticked_.erase(row.id);
        return true;
    }

    // The ticked rows, newest first.
    std::vector<InvoicePickRow> ticked() const {
        std::vector<InvoicePickRow> out;
        for (auto it = ticked_.rbegin(); it != ticked_.rend(); ++it) out.push_back(it->second);
        return out;
    }

  private:
    std::vector<ListRow> rowsOf(std::vector<InvoicePickRow> rows) const {
        std::vector<ListRow> out;
        out.reserve(rows.size());
        for (InvoicePickRow& r : rows) {
            r.ticked = ticked_.count(r.registerRecno) > 0;
            out.push_back(toListRow(r));
        }
        return out;
    }

    db::Session& session_;
    std::string company_;
    InvoicePickList list_;
    std::vector<F> fields_;
    std::map<long long, InvoicePickRow> ticked_;
};

}  // namespace

PayablePickForm::PayablePickForm(const FormContext& context, InvoicePickList list)
    : cbaseform(context), list_(list) {
    setModalForm(true);
    lAutoCenter = true;
    grdList = new cgrid(this);
    grdList->setObjectName("oGrid");
    auto* sorts = new QHBoxLayout;
    sorts->addWidget(new clabel("SORT:", this));
    static const char* const kNames[] = {"chkByAmount", "chkByInvoiceNo", "chkByDate",
                                         "chkBySupplierName", "chkByRefNo"};
    for (size_t i = 0; i < kSorts.size(); ++i) {
        sortBoxes[i] = new ccheckbox(kSorts[i].first, this);
        sortBoxes[i]->setObjectName(kNames[i]);
        sorts->addWidget(sortBoxes[i]);
        connect(sortBoxes[i], &QAbstractButton::clicked, this, [this, i] { clickSort(int(i)); });
    }
    sorts->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdList, 1);
    layout->addLayout(sorts);
    resize(900, 480);
}

bool PayablePickForm::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    company_ = application->globals().gcdealercode.toStdString();
    data->setDeleted(true);
    data->setCentury(true);
    showList(std::make_shared<PickWindowSource>(*data, company_, list_));
    return true;
}

void PayablePickForm::showList(std::shared_ptr<RowSource> source) {
    const bool selector = list_ == InvoicePickList::Selector;
    QList<cgridcolumn> columns;
    const auto add = [&](const char* field, const char* header, bool readOnly,
                         Qt::Alignment alignment = {}) {
        cgridcolumn c;
        c.field = field;
        c.header = header;
        c.readOnly = readOnly;
        c.alignment = alignment;
        columns << c;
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
    shown_ = source;
    grdList->setRowSource(std::move(source), columns);
    if (grdList->model()->rowCount() > 0) grdList->setCurrentIndex(grdList->model()->index(0, 0));
}

void PayablePickForm::detachList() {
    if (sort_) {
        sort_->cancel();
        sort_->deleteLater();
        sort_ = nullptr;
    }
    shown_.reset();
    grdList->setRowSource(nullptr, {});
}

std::vector<InvoicePickRow> PayablePickForm::rows() {
    std::vector<InvoicePickRow> out;
    RowSource* source = grdList->rowSource();
    if (!source) return out;
    std::optional<ListRow> last;
    while (true) {
        const std::vector<ListRow> page = source->after(last ? &*last : nullptr, 4096);
        for (const ListRow& r : page) out.push_back(toPickRow(r));
        if (page.size() < 4096) break;
        last = page.back();
    }
    return out;
}

std::vector<InvoicePickRow> PayablePickForm::tickedRows() {
    if (auto* window = dynamic_cast<PickWindowSource*>(grdList->rowSource()))
        return window->ticked();
    std::vector<InvoicePickRow> out;
    for (InvoicePickRow& r : rows())
        if (r.ticked) out.push_back(std::move(r));
    return out;
}

std::optional<InvoicePickRow> PayablePickForm::currentRow() const {
    const ListRow* row = grdList->currentListRow();
    if (!row) return std::nullopt;
    return toPickRow(*row);
}

void PayablePickForm::clickSort(int box) {
    for (int i = 0; i < int(sortBoxes.size()); ++i)
        if (i != box) sortBoxes[size_t(i)]->setChecked(false);
    if (sort_) {
        sort_->cancel();
        sort_->deleteLater();
        sort_ = nullptr;
    }
    if (!sortBoxes[size_t(box)]->isChecked() || !shown_) return;
    const InvoicePickSort order = kSorts[size_t(box)].second;
    sort_ = new ListSort(
        shown_,
        [order](std::vector<ListRow>& rows) {
            std::vector<InvoicePickRow> picks;
            picks.reserve(rows.size());
            for (const ListRow& r : rows) picks.push_back(toPickRow(r));
            sortInvoicePickRows(picks, order);
            rows.clear();
            for (const InvoicePickRow& r : picks) rows.push_back(toListRow(r));
        },
        this);
    ListSort* sort = sort_;
    connect(sort, &ListSort::finished, this, [this, sort] {
        if (sort != sort_) return;
        sort_ = nullptr;
        showList(std::make_shared<VectorRowSource>(pickFields(list_ == InvoicePickList::Selector),
                                                   sort->takeRows()));
        sort->deleteLater();
        emit sorted();
    });
    connect(sort, &ListSort::cancelled, this, [this, sort, box] {
        if (sort != sort_) return;
        sort_ = nullptr;
        sortBoxes[size_t(box)]->setChecked(false);
        sort->deleteLater();
    });
    sort->start();
}

void PayablePickForm::Destroy() {
    detachList();
    cbaseform::Destroy();
}

bool PayablePickForm::sorting() const {
    return sort_ && sort_->running();
}

}  // namespace torq::payables::ui
