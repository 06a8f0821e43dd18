// The payroll file editor's windowed line list.
#include "payroll/ui/payroll_line_rows.h"

#include "payroll/payroll_file_edit.h"
#include "payroll/payroll_tables.h"

namespace torq::payroll::ui {

using framework::ui::ListRow;

namespace {

ListRow listRowOf(const PayrollListingRow& l) {
    ListRow r;
    r.id = l.recno;
    r.values = {Value::character(l.employee),  Value::character(l.name),
                Value::numeric(l.hours),       Value::numeric(l.salary),
                Value::numeric(l.commission),  Value::numeric(l.benefit),
                Value::numeric(l.bonus),       Value::numeric(l.vacation),
                Value::numeric(l.advancePaid), Value::numeric(l.other),
                Value::numeric(l.net),         Value::numeric(l.rate),
                Value::character(l.payCode),   Value::numeric(l.advanceRepaid),
                Value::character(l.severance)};
    return r;
}

std::vector<ListRow> listRowsOf(const std::vector<PayrollListingRow>& lines) {
    std::vector<ListRow> out;
    out.reserve(lines.size());
    for (const PayrollListingRow& l : lines) out.push_back(listRowOf(l));
    return out;
}

}  // namespace

PayrollLineRows::PayrollLineRows(db::Session& session, std::string company, std::string number)
    : session_(session), company_(std::move(company)), number_(std::move(number)) {}

const std::vector<db::FieldDecl>& PayrollLineRows::fields() const {
    using F = db::FieldDecl;
    static const std::vector<F> fields = {F::character("t100", kEmployeeWidth),
                                          F::character("t101", 23),
                                          F::numeric("t102", 6, 2),
                                          F::numeric("t103", kMoneyWidth, 2),
                                          F::numeric("t104", kMoneyWidth, 2),
                                          F::numeric("t105", kMoneyWidth, 2),
                                          F::numeric("t106", kMoneyWidth, 2),
                                          F::numeric("t112", kMoneyWidth, 2),
                                          F::numeric("t113", kMoneyWidth, 2),
                                          F::numeric("t107", kMoneyWidth, 2),
                                          F::numeric("ttotal", kMoneyWidth, 2),
                                          F::numeric("t108", kMoneyWidth, 2),
                                          F::character("t109", 1),
                                          F::numeric("t110", kMoneyWidth, 2),
                                          F::character("tseverancepay", 1)};
    return fields;
}

std::string PayrollLineRows::employeeOf(const ListRow& row) {
    return row.values.at(0).asString();
}

std::string PayrollLineRows::nameOf(const ListRow& row) {
    return row.values.at(1).asString();
}

std::vector<ListRow> PayrollLineRows::after(const ListRow* row, int n) {
    return listRowsOf(
        payrollLinesAfter(session_, company_, number_, row ? employeeOf(*row) : "", n));
}

std::vector<ListRow> PayrollLineRows::before(const ListRow* row, int n) {
    return listRowsOf(
        payrollLinesBefore(session_, company_, number_, row ? employeeOf(*row) : "", n));
}

std::optional<ListRow> PayrollLineRows::find(long long id) {
    const std::optional<PayrollListingRow> l = payrollLineRow(session_, company_, number_, id);
    if (!l) return std::nullopt;
    return listRowOf(*l);
}

QList<framework::ui::cgridcolumn> payrollLineColumns() {
    QList<framework::ui::cgridcolumn> columns;
    const char* const shown[][2] = {{"t100", ""},           {"t101", "Employee Number & Name"},
                                    {"t102", "Hours"},      {"t103", "Salary"},
                                    {"t104", "Commission"}, {"t105", "Benefit"},
                                    {"t106", "Bonus"},      {"t112", "Vacation"},
                                    {"t113", "Advance"},    {"t107", "Other"},
                                    {"ttotal", "Total"}};
    for (const auto& s : shown) {
        framework::ui::cgridcolumn c;
        c.field = s[0];
        c.header = s[1];
        c.readOnly = true;
        // The number and the name whole, the amounts to seven digits, so
        // that every column shows on a 1024 px screen.
        c.width = c.field == "t100" ? 6 : c.field == "t101" ? 22 : 7;
        columns << c;
    }
    return columns;
}

}  // namespace torq::payroll::ui
