// The register screens' windowed file list.
#include "payroll/ui/register_file_rows.h"

#include <QHeaderView>

#include "framework/app_globals.h"
#include "payroll/employees.h"
#include "payroll/payroll_tables.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using framework::ui::ListRow;

RegisterFileRows::RegisterFileRows(db::Session& session, PayrollFileList list)
    : session_(session), list_(std::move(list)) {}

const std::vector<db::FieldDecl>& RegisterFileRows::fields() const {
    using F = db::FieldDecl;
    static const std::vector<F> fields = {
        F::logical("chk"),         F::character("py307", kPayrollNumberWidth),
        F::character("py301", kPayrollNumberWidth),
        F::date("py304"),          F::date("py306"),
        F::date("py305"),          F::character("py303", 1)};
    return fields;
}

ListRow RegisterFileRows::rowOf(const PayrollFileRow& f) const {
    ListRow r;
    r.id = f.recno;
    r.values = {Value::logical(ticked_.count(f.recno) > 0),
                Value::character(f.registerNumber),
                Value::character(f.number),
                Value::date(f.fileCreation),
                Value::date(f.deposit),
                Value::date(f.payEnding),
                Value::character(f.status)};
    return r;
}

std::vector<ListRow> RegisterFileRows::rowsOf(const std::vector<PayrollFileRow>& files) const {
    std::vector<ListRow> out;
    out.reserve(files.size());
    for (const PayrollFileRow& f : files) out.push_back(rowOf(f));
    return out;
}

// The pick list's own order is newest first: this list reads it the other way.
std::vector<ListRow> RegisterFileRows::after(const ListRow* row, int n) {
    return rowsOf(payrollFilesBefore(session_, list_, row ? row->values[kNumber].asString() : "",
                                     n));
}

std::vector<ListRow> RegisterFileRows::before(const ListRow* row, int n) {
    return rowsOf(payrollFilesAfter(session_, list_, row ? row->values[kNumber].asString() : "",
                                    n));
}

std::optional<ListRow> RegisterFileRows::find(long long id) {
    const std::optional<PayrollFileRow> f = payrollFileRow(session_, list_, id);
    if (!f) return std::nullopt;
    return rowOf(*f);
}

bool RegisterFileRows::write(ListRow& row, int field, const Value& value) {
    if (field != kTick) return false;
    if (value.asBool())
        ticked_.insert(row.id);
    else
        ticked_.erase(row.id);
    row.values[kTick] = Value::logical(value.asBool());
    return true;
}

QList<framework::ui::cgridcolumn> registerFileColumns(bool withTick, bool withRegister) {
    QList<framework::ui::cgridcolumn> columns;
    const auto add = [&](const char* field, const char* header, int width, bool readOnly) {
        framework::ui::cgridcolumn c;
        c.field = field;
        c.header = header;
        c.width = width;
        c.readOnly = readOnly;
        columns << c;
    };
    if (withTick) add("chk", "", 3, false);
    if (withRegister) add("py307", "Register No.", 12, true);
    add("py301", "Payroll No.", 12, true);
    add("py304", "Creation", 11, true);
    add("py306", "Deposit", 11, true);
    add("py305", "Pay Ending", 11, true);
    add("py303", " *", 3, true);
    return columns;
}

framework::ui::cgrid* registerFileGrid(QWidget* parent, const QString& accessibleName) {
    auto* grid = new framework::ui::cgrid(parent);
    grid->setObjectName("Grid1");
    grid->setAccessibleName(accessibleName);
    grid->lmovable = false;
    grid->lresizable = false;
    grid->setMinimumSize(620, 300);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return grid;
}

void tickRow(framework::ui::cgrid& grid, int row, bool on) {
    const QModelIndex cell = grid.model()->index(row, RegisterFileRows::kTick);
    if (!cell.isValid()) return;
    grid.model()->setData(cell, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

std::shared_ptr<RegisterFileRows> showRegisterFiles(framework::ui::cgrid& grid,
                                                    db::Session& session,
                                                    const framework::AppGlobals& globals,
                                                    FileSelection selection, bool tick) {
    const bool unregistered = selection == FileSelection::Unregistered;
    auto rows = std::make_shared<RegisterFileRows>(
        session, PayrollFileList{std::string(utf8::trim(globals.gcdealercode.toStdString())),
                                 isPayrollManager(globals.gcaccessoptions.toStdString()),
                                 selection});
    grid.lcentury = true;
    grid.setRowSource(rows, registerFileColumns(unregistered || tick, !unregistered));
    return rows;
}

}  // namespace torq::payroll::ui
