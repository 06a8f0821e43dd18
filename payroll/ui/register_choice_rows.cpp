// The register look-up's rows and columns.
#include "payroll/ui/register_choice_rows.h"

#include <QHeaderView>

namespace torq::payroll::ui {

using framework::ui::cgridcolumn;
using framework::ui::ListRow;

namespace {

ListRow rowOf(const PayrollFileRow& f) {
    ListRow r;
    r.id = f.recno;
    r.values = {Value::character(f.registerNumber), Value::date(f.payEnding),
                Value::character(f.status),         Value::character(f.internalNumber),
                Value::numeric(f.total),            Value::character(f.count),
                Value::date(f.fileCreation),        Value::date(f.deposit),
                Value::character(f.number)};
    return r;
}

std::vector<ListRow> rowsOf(const std::vector<PayrollFileRow>& files) {
    std::vector<ListRow> out;
    out.reserve(files.size());
    for (const PayrollFileRow& f : files) out.push_back(rowOf(f));
    return out;
}

}  // namespace

const std::vector<db::FieldDecl>& RegisterChoiceRows::fields() const {
    using F = db::FieldDecl;
    static const std::vector<F> fields = {
        F::character("tmp100", 6),   F::date("tmp101"),               F::character("tmp102", 1),
        F::character("tmp102x", 10), F::numeric("tmpamount", 10, 2), F::character("tmpqty", 5),
        F::date("tmp103"),           F::date("tmp104"),               F::character("tmp105", 6)};
    return fields;
}

std::vector<ListRow> RegisterChoiceRows::after(const ListRow* row, int n) {
    return rowsOf(
        payrollFilesAfter(session_, list_, row ? row->values[kPayroll].asString() : "", n));
}

std::vector<ListRow> RegisterChoiceRows::before(const ListRow* row, int n) {
    return rowsOf(
        payrollFilesBefore(session_, list_, row ? row->values[kPayroll].asString() : "", n));
}

std::optional<ListRow> RegisterChoiceRows::find(long long id) {
    const std::optional<PayrollFileRow> f = payrollFileRow(session_, list_, id);
    if (!f) return std::nullopt;
    return rowOf(*f);
}

framework::ui::cgrid* registerChoiceGrid(QWidget* parent, const QString& accessibleName,
                                         QSize minimum) {
    auto* grid = new framework::ui::cgrid(parent);
    grid->setObjectName("cboLookup");
    grid->setAccessibleName(accessibleName);
    grid->lmovable = false;
    grid->lresizable = false;
    grid->setMinimumSize(minimum);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return grid;
}

QList<cgridcolumn> registerChoiceColumns(bool withTotals) {
    QList<cgridcolumn> columns;
    const auto add = [&](const char* field, const char* header, int width) {
        cgridcolumn c;
        c.field = field;
        c.header = header;
        c.width = width;
        c.readOnly = true;
        columns << c;
    };
    add("tmp100", "Register No.", 12);
    add("tmp101", "Pay Ending", 11);
    add("tmp102", " *", 3);
    add("tmp102x", "Internal No.", 12);
    if (withTotals) {
        add("tmpamount", "Net Total", 12);
        add("tmpqty", "Lines", 6);
    }
    return columns;
}

}  // namespace torq::payroll::ui
