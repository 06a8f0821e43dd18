// The list and sort boxes of the invoice pick lists.
#include "receivables/ui/invoice_pick_form.h"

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
    const auto text = [&](size_t i) { return std::string(utf8::trimRight(row.values[i].asString())); };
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

// The list in the register's order (newest first), read through the rule's
// windowed form; the ticks are kept here by register row.
class PickWindowSource : public RowSource {
  public:
    PickWindowSource(db::Session& session, std::string company, PickList list)
        : session_(session), company_(std::move(company)), list_(list),
          fields_(pickFields(list == PickList::Selector)) {}

    const std::vector<F>& fields() const override { return fields_; }
    std::vector<ListRow> after(const ListRow* row, int n) override {
        return rowsOf(pickRowsAfter(session_, company_, list_, row ? row->id : 0, n));
    }
    std::vector<ListRow> before(const ListRow* row, int n) override {
        return rowsOf(pickRowsBefore(session_, company_, list_, row ? row->id : 0, n));
    }
    std::optional<long long> count() override { return pickRowCount(session_, company_, list_); }
    std::optional<ListRow> find(long long id) override {
        std::vector<ListRow> rows = rowsOf(pickRowsAfter(session_, company_, list_, id + 1, 1));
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
    std::vector<PickRow> ticked() const {
        std::vector<PickRow> out;
        for (auto it = ticked_.rbegin(); it != ticked_.rend(); ++it) out.push_back(it->second);
        return out;
    }

  private:
    std::vector<ListRow> rowsOf(std::vector<PickRow> rows) const {
        std::vector<ListRow> out;
        out.reserve(rows.size());
        for (PickRow& r : rows) {
            r.ticked = ticked_.count(r.registerRecno) > 0;
            out.push_back(toListRow(r));
        }
        return out;
    }

    db::Session& session_;
    std::string company_;
    PickList list_;
    std::vector<F> fields_;
    std::map<long long, PickRow> ticked_;
};

}  // namespace

InvoicePickForm::InvoicePickForm(const FormContext& context, PickList list)
    : cbaseform(context), list_(list) {
    setModalForm(true);
    lAutoCenter = true;
    grdList = new cgrid(this);
    grdList->setObjectName("grdList");
    auto* sorts = new QHBoxLayout;
    sorts->addWidget(new clabel("SORT:", this));
    for (size_t i = 0; i < kSorts.size(); ++i) {
        sortBoxes[i] = new ccheckbox(kSorts[i].first, this);
        sortBoxes[i]->setObjectName(QString("chkSort%1").arg(i + 1));
        sorts->addWidget(sortBoxes[i]);
        connect(sortBoxes[i], &QAbstractButton::clicked, this, [this, i] { clickSort(int(i)); });
    }
    sorts->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdList, 1);
    layout->addLayout(sorts);
    resize(900, 480);
}

bool InvoicePickForm::Init() {
    framework::capplication* application = app();
    db::Session* data = session();
    if (!application || !data) return false;
    if (!cbaseform::Init()) return false;
    company_ = application->globals().gcdealercode.toStdString();
    data->setDeleted(true);
    showList(std::make_shared<PickWindowSource>(*data, company_, list_));
    return true;
}

void InvoicePickForm::showList(std::shared_ptr<RowSource> source) {
    const bool selector = list_ == PickList::Selector;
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
    add("vin", "VIN", true);
    add("custname", "Name", true);
    add("ar302", "Invoice No.", true);
    add("ar303", "Date", true);
    add("ar309", " Amount ", true, Qt::AlignRight | Qt::AlignVCenter);
    add("ar310", "", true);
    add("ar109", "Reference", true);
    if (selector) add("ar322", "", true);
    shown_ = source;
    grdList->setRowSource(std::move(source), columns);
    if (grdList->model()->rowCount() > 0) grdList->setCurrentIndex(grdList->model()->index(0, 0));
}

void InvoicePickForm::detachList() {
    if (sort_) {
        sort_->cancel();
        sort_->deleteLater();
        sort_ = nullptr;
    }
    shown_.reset();
    grdList->setRowSource(nullptr, {});
}

std::vector<PickRow> InvoicePickForm::rows() {
    std::vector<PickRow> out;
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

std::vector<PickRow> InvoicePickForm::tickedRows() {
    if (auto* window = dynamic_cast<PickWindowSource*>(grdList->rowSource()))
        return window->ticked();
    std::vector<PickRow> out;
    for (PickRow& r : rows())
        if (r.ticked) out.push_back(std::move(r));
    return out;
}

std::optional<PickRow> InvoicePickForm::currentRow() const {
    const ListRow* row = grdList->currentListRow();
    if (!row) return std::nullopt;
    return toPickRow(*row);
}

void InvoicePickForm::clickSort(int box) {
    for (int i = 0; i < int(sortBoxes.size()); ++i)
        if (i != box) sortBoxes[i]->setChecked(false);
    if (sort_) {
        sort_->cancel();
        sort_->deleteLater();
        sort_ = nullptr;
    }
    if (!sortBoxes[box]->isChecked() || !shown_) return;
    // No index gives these orders: the whole list is read and sorted between
    // the screen's events, the list shown as it was until then.
    const PickSort order = kSorts[box].second;
    sort_ = new ListSort(
        shown_,
        [order](std::vector<ListRow>& rows) {
            std::vector<PickRow> picks;
            picks.reserve(rows.size());
            for (const ListRow& r : rows) picks.push_back(toPickRow(r));
            sortPickRows(picks, order);
            rows.clear();
            for (const PickRow& r : picks) rows.push_back(toListRow(r));
        },
        this);
    ListSort* sort = sort_;
    connect(sort, &ListSort::finished, this, [this, sort] {
        if (sort != sort_) return;
        sort_ = nullptr;
        showList(std::make_shared<VectorRowSource>(pickFields(list_ == PickList::Selector),
                                                   sort->takeRows()));
        sort->deleteLater();
        emit sorted();
    });
    connect(sort, &ListSort::cancelled, this, [this, sort, box] {
        if (sort != sort_) return;
        // The list stays in the order it had: so does the box.
        sort_ = nullptr;
        sortBoxes[box]->setChecked(false);
        sort->deleteLater();
    });
    sort->start();
}

void InvoicePickForm::Destroy() {
    detachList();
    cbaseform::Destroy();
}

bool InvoicePickForm::sorting() const {
    return sort_ && sort_->running();
}

}  // namespace torq::receivables::ui
