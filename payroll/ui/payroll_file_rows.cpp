// The payroll file pick list's windowed rows.
#include "payroll/ui/payroll_file_rows.h"

#include "framework/ui/ccontrls.h"
#include "payroll/payroll_tables.h"
#include "payroll/ui/register_choice_rows.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payroll::ui {

using framework::ui::ListRow;

namespace {

// Turns payroll file records into list rows, feeds them to a grid a window at a time and shows the
// picked one in an information panel. The order of the values set here is a contract: fields()
// declares the same order, and numberOf and PayrollFileInfo::show read by position, so a change in
// one place must be made in all. showPayrollFiles attaches a PayrollFileRows to the grid, which
// then pages through after and before. The payroll number serves as the paging key, the record
// number as the row's id.
ListRow listRowOf(const PayrollFileRow& f) {
    ListRow r;
    r.id = f.recno;
    r.values = {Value::character(f.number),        Value::date(f.payEnding),
                Value::character(f.status),        Value::character(f.internalNumber),
                Value::numeric(f.total),           Value::character(f.count),
                Value::date(f.fileCreation),       Value::date(f.deposit),
                Value::character(f.registerNumber)};
    return r;
}

std::vector<ListRow> listRowsOf(const std::vector<PayrollFileRow>& files) {
    std::vector<ListRow> out;
    out.reserve(files.size());
    for (const PayrollFileRow& f : files) out.push_back(listRowOf(f));
    return out;
}

}  // namespace

// The session is kept by reference and must outlive this object, which the grid may hold through a
// shared pointer. The list is moved in and fixes the company and selection for every later read.
PayrollFileRows::PayrollFileRows(db::Session& session, PayrollFileList list)
    : session_(session), list_(std::move(list)) {}

const std::vector<db::FieldDecl>& PayrollFileRows::fields() const {
    using F = db::FieldDecl;
    // Built once and shared by all instances, so the returned reference stays valid. Positions 0
    // to 8 match the values of listRowOf.
    static const std::vector<F> fields = {F::character("py301", kPayrollNumberWidth),
                                          F::date("py305"),
                                          F::character("py303", 1),
                                          F::character("py308", 10),
                                          F::numeric("total", kMoneyWidth, 2),
                                          F::character("count", 5),
                                          F::date("py304"),
                                          F::date("py306"),
                                          F::character("py307", kPayrollNumberWidth)};
    return fields;
}

// Position 0 is py301. at() throws on a row without values rather than reading past the end.
std::string PayrollFileRows::numberOf(const ListRow& row) {
    return row.values.at(0).asString();
}

// Only the number of the given row is used, so paging needs no open position in the table. A null
// row passes an empty number, meaning no starting row.
std::vector<ListRow> PayrollFileRows::after(const ListRow* row, int n) {
    return listRowsOf(payrollFilesAfter(session_, list_, row ? numberOf(*row) : "", n));
}

std::vector<ListRow> PayrollFileRows::before(const ListRow* row, int n) {
    return listRowsOf(payrollFilesBefore(session_, list_, row ? numberOf(*row) : "", n));
}

// Looks the record up within list_ rather than by id alone; no match gives nullopt.
std::optional<ListRow> PayrollFileRows::find(long long id) {
    const std::optional<PayrollFileRow> f = payrollFileRow(session_, list_, id);
    if (!f) return std::nullopt;
    return listRowOf(*f);
}

QList<framework::ui::cgridcolumn> payrollFileColumns() {
    QList<framework::ui::cgridcolumn> columns;
    // The names must be among those of fields(). The remaining three, py304, py306 and py307, get
    // no column but travel in each row for the information panel.
    const char* const shown[][2] = {{"py301", "Payroll #"}, {"py305", "Pay Ending"},
                                    {"py303", "Status"},    {"py308", "Internal No."},
                                    {"total", "Net Pay"},   {"count", "Lines"}};
    for (const auto& s : shown) {
        framework::ui::cgridcolumn c;
        c.field = s[0];
        c.header = s[1];
        c.readOnly = true;
        columns << c;
    }
    return columns;
}

PayrollFileInfo payrollFileInfo(QWidget* parent) {
    using framework::ui::clabel;
    PayrollFileInfo info;
    info.layout = new QGridLayout;
    int row = 0;
    // Adds one caption and value pair. The label pointer is taken by reference, so the new label
    // lands in the info member passed, and row moves on only after both cells of the line are
    // placed.
    const auto add = [&](const char* caption, clabel*& value, const char* objectName) {
        info.layout->addWidget(new clabel(caption, parent), row, 0);
        value = new clabel("", parent);
        value->setObjectName(objectName);
        // Room for a date with its century before any file is picked.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance("00/00/00000"));
        info.layout->addWidget(value, row++, 1);
    };
    add("Payroll No. :", info.number, "lblNumber");
    add("Creation :", info.creation, "lblCreation");
    add("Deposit :", info.deposit, "lblDeposit");
    add("Pay Ending :", info.payEnding, "lblPayEnding");
    add("Payroll Register No. :", info.registerNumber, "lblRegister");
    // After five pairs row is 5, an empty line below the last one. It takes the spare height,
    // which keeps the pairs together at the top.
    info.layout->setRowStretch(row, 1);
    return info;
}

void PayrollFileInfo::show(const ListRow* row, ValueSettings dates) const {
    // The settings came by value, so turning the century on does not affect the caller's.
    dates.century = true;
    const auto date = [&](size_t field) {
        return row ? QString::fromStdString(dtoc(row->values.at(field).asDate(), dates))
                   : QString();
    };
    number->setCaption(row ? QString::fromStdString(PayrollFileRows::numberOf(*row)) : QString());
    // Positions follow listRowOf: 6 is the file creation, 7 the deposit and 1 the pay ending date.
    creation->setCaption(date(6));
    deposit->setCaption(date(7));
    payEnding->setCaption(date(1));
    registerNumber->setCaption(row ? QString::fromStdString(row->values.at(8).asString())
                                   : QString());
}

// Fills the same labels from a row with another value order, so positions come from the
// RegisterChoiceRows constants. A PayrollFileRows row passed here would put wrong values under the
// captions. Texts are trimmed, which show does not do.
void PayrollFileInfo::showRegister(const ListRow* row, ValueSettings dates) const {
    dates.century = true;
    const auto date = [&](size_t field) {
        return row ? QString::fromStdString(dtoc(row->values.at(field).asDate(), dates))
                   : QString();
    };
    const auto text = [&](size_t field) {
        return row ? QString::fromStdString(utf8::trimmed(row->values.at(field).asString()))
                   : QString();
    };
    number->setCaption(text(RegisterChoiceRows::kPayroll));
    creation->setCaption(date(RegisterChoiceRows::kCreation));
    deposit->setCaption(date(RegisterChoiceRows::kDeposit));
    payEnding->setCaption(date(RegisterChoiceRows::kPayEnding));
    registerNumber->setCaption(text(RegisterChoiceRows::kRegister));
}

framework::ui::cgrid* payrollFileGrid(QWidget* parent, const QString& accessibleName) {
    auto* grid = new framework::ui::cgrid(parent);
    grid->setObjectName("grdFiles");
    grid->setAccessibleName(accessibleName);
    grid->lmovable = false;
    return grid;
}

std::shared_ptr<PayrollFileRows> showPayrollFiles(framework::ui::cgrid& grid,
                                                  db::Session& session, PayrollFileList list) {
    auto files = std::make_shared<PayrollFileRows>(session, std::move(list));
    grid.lcentury = true;
    grid.setRowSource(files, payrollFileColumns());
    // Leaves no row current, so OK on an untouched list finds no pick instead of acting on a file
    // the user did not choose.
    grid.setCurrentIndex(QModelIndex());
    return files;
}

// Both an invalid index and a null row give an empty string, which cmdOkClick takes as nothing
// picked.
std::string pickedPayrollNumber(const framework::ui::cgrid& grid) {
    if (!grid.currentIndex().isValid()) return {};
    const ListRow* row = grid.currentListRow();
    return row ? PayrollFileRows::numberOf(*row) : std::string();
}

}  // namespace torq::payroll::ui
