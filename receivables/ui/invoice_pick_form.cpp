// The list and sort boxes of the invoice pick lists.
#include "receivables/ui/invoice_pick_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/app_globals.h"
#include "framework/application.h"
#include "framework/ui/ccontrls.h"
#include "framework/ui/cgrid.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::receivables::ui {

using namespace framework::ui;
using F = db::FieldDecl;

namespace {

constexpr const char* kGrid = "oGrid";

const std::array<std::pair<const char*, PickSort>, 5> kSorts = {{
    {"BY AMOUNT", PickSort::Amount},
    {"BY INVOICE NO.", PickSort::Document},
    {"BY DATE", PickSort::Date},
    {"BY CUSTOMER NAME", PickSort::Name},
    {"BY REF NO.", PickSort::Reference},
}};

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
    fill(pickRows(*data, company_, list_));
    return true;
}

void InvoicePickForm::fill(const std::vector<PickRow>& rows) {
    db::Session& data = *session();
    detachList();
    if (data.isOpen(kGrid)) data.close(kGrid);
    const bool selector = list_ == PickList::Selector;
    std::vector<F> fields = {F::logical("chk"),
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
    db::Cursor& grid = data.createCursor(kGrid, db::TableDecl(kGrid, fields));
    for (const PickRow& r : rows)
        grid.append({{"chk", Value::logical(r.ticked)},
                     {"vin", Value::character(r.vin)},
                     {"custname", Value::character(r.name)},
                     {"ar302", Value::character(r.document)},
                     {"ar303", Value::date(r.date)},
                     {"ar309", Value::numeric(r.total)},
                     {"ar310", Value::character(r.currency)},
                     {"ar109", Value::character(r.reference)},
                     {"recnum_ar3", Value::numeric(Decimal::fromInt(r.registerRecno))},
                     {"recnum_ar2", Value::numeric(Decimal::fromInt(r.historyRecno))},
                     {"recnum_ar1", Value::numeric(Decimal::fromInt(r.openRecno))},
                     {"ar324", Value::character(r.salesperson)},
                     {"custno", Value::character(r.customer)},
                     {"ar322", Value::character(r.posted)}});
    grid.goTop();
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
    grdList->setRecordSource(&grid, columns);
    if (grdList->model()->rowCount() > 0) grdList->setCurrentIndex(grdList->model()->index(0, 0));
}

void InvoicePickForm::detachList() {
    grdList->setRecordSource(nullptr, {});
}

std::vector<PickRow> InvoicePickForm::rows() {
    std::vector<PickRow> out;
    db::Cursor& grid = session()->cursor(kGrid);
    grid.scan([&](db::Cursor& g) {
        PickRow r;
        r.ticked = g.logical("chk");
        r.vin = g.text("vin");
        r.name = g.text("custname");
        r.document = g.text("ar302");
        r.date = g.date("ar303");
        r.total = g.decimal("ar309");
        r.currency = g.text("ar310");
        r.reference = g.text("ar109");
        r.registerRecno = g.integer("recnum_ar3");
        r.historyRecno = g.integer("recnum_ar2");
        r.openRecno = g.integer("recnum_ar1");
        r.salesperson = g.text("ar324");
        r.customer = g.text("custno");
        r.posted = g.text("ar322");
        out.push_back(std::move(r));
    });
    return out;
}

void InvoicePickForm::clickSort(int box) {
    for (int i = 0; i < int(sortBoxes.size()); ++i)
        if (i != box) sortBoxes[i]->setChecked(false);
    if (!sortBoxes[box]->isChecked()) return;
    std::vector<PickRow> current = rows();
    sortPickRows(current, kSorts[box].second);
    fill(current);
}

}  // namespace torq::receivables::ui
