// The vacation and holiday pay reports' cursors.
#include "payroll/vacation_pay_report.h"

#include <vector>

#include "payroll/employees.h"
#include "payroll/history_report_columns.h"
#include "payroll/payroll_history.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using F = db::FieldDecl;

// Counts the newest year itself: for 2024 the report covers 2017 to 2024.
constexpr int kLedgerYears = 8;

// The column order is matched by position in yearToDateRows: number, name, social insurance
// number, the history columns, then the active flag. Change both together.
db::TableDecl yearToDateDecl() {
    std::vector<F> f = {F::character("py101", 6), F::character("cname", 50),
                        F::character("py112", 11)};
    for (const F& h : historyReportColumns()) f.push_back(h);
    f.push_back(F::character("py123", 1));
    return db::TableDecl("empList", f);
}

// Matched by position in ledgerRows: temp1 is the year, temp2 and temp3 the days accrued and
// taken, temp4 and temp5 the dollars accrued and paid, temp6 the balance.
db::TableDecl ledgerDecl() {
    return db::TableDecl("empList", {F::character("py101", 6), F::character("cname", 50),
                                     F::numeric("temp1", 4), F::numeric("temp2", 6, 1),
                                     F::numeric("temp3", 6, 1), F::numeric("temp4", 10, 2),
                                     F::numeric("temp5", 10, 2), F::numeric("temp6", 10, 2),
                                     F::character("py123", 1), F::character("cflag", 1)});
}

void writeHeader(db::Session& session, const VacationReportRequest& request) {
    // The alias is fixed, so a header left by an earlier report has to be closed before a new one
    // is created.
    if (session.isOpen("header1")) session.close("header1");
    db::Cursor& h = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 100), F::character("rpt103", 120)}));
    h.append({{"rpt100", Value::character(vacationReportTitle(request.report))},
              {"rpt101", Value::character(request.companyName)},
              {"rpt102", Value::character(request.address)},
              {"rpt103", Value::character(vacationSelectionText(request))}});
}

using Row = std::vector<Value>;

void ledgerRows(db::Session& session, const VacationReportRequest& request,
                std::vector<Row>& rows) {
    const int newest = request.today.year();
    forEachEmployeeInRange(
        session, request.company, request.employees, request.includeInactive,
        [&](const db::Cursor& e) {
            const std::string number = e.text("py101");
            const std::vector<VacationYear> years = vacationYears(session, request.company, number);
            bool first = true;
            Decimal balance;
            bool balanceRead = false;
            // Walked from the back to put the newest year first, which relies on vacationYears
            // returning the years in ascending order.
            for (auto y = years.rbegin(); y != years.rend(); ++y) {
                // With 2024 as the newest year, 2025 and 2016 are skipped and 2017 is kept.
                if (y->year > newest || y->year <= newest - kLedgerYears) continue;
                // The four sums are tested one by one, not netted: a year with 100 accrued and 100
                // paid still prints.
                if (y->daysAccrued.isZero() && y->daysTaken.isZero() &&
                    y->dollarsAccrued.isZero() && y->dollarsPaid.isZero())
                    continue;
                // Read once per employee, when the first row is certain, and repeated on the later
                // rows. An employee with no year to print costs no balance lookup.
                if (!balanceRead) balance = vacation_owed(session, request.company, number);
                balanceRead = true;
                // The active flag is turned round here: "Y" prints blank, and anything else, even
                // a blank flag, prints "*". For three printed years cflag is blank, "*", "*".
                rows.push_back({Value::character(number), Value::character(printedName(e)),
                                Value::numeric(Decimal::fromInt(y->year)),
                                Value::numeric(y->daysAccrued), Value::numeric(y->daysTaken),
                                Value::numeric(y->dollarsAccrued), Value::numeric(y->dollarsPaid),
                                Value::numeric(balance),
                                Value::character(utf8::trimmed(e.text("py123")) == "Y" ? "" : "*"),
                                Value::character(first ? "" : "*")});
                // Cleared only after a row has been added, so skipped years do not use up the
                // unmarked first row.
                first = false;
            }
        });
}

// Does not look at request.report: the vacation and holiday reports get the same rows and differ
// in their title.
void yearToDateRows(db::Session& session, const VacationReportRequest& request,
                    std::vector<Row>& rows) {
    HistoryRows which;
    which.depositYear = request.year;
    which.withPrivate = request.payrollManager;
    // One walk serves all employees of the run, so it is made outside the loop.
    HistoryWalk history(session, request.company);
    const std::vector<F>& fields = historyReportColumns();
    forEachEmployeeInRange(session, request.company, request.employees, request.includeInactive,
                           [&](const db::Cursor& e) {
                               // The employee's values are taken once and copied into each of that
                               // employee's history rows.
                               const Value number = Value::character(e.text("py101"));
                               const Value name = Value::character(printedName(e));
                               const Value sin = Value::character(e.text("py112"));
                               const Value active = Value::character(e.text("py123"));
                               history.forEach(e.text("py101"), which, [&](const db::Cursor& h) {
                                   Row r;
                                   // The four extra places are number, name, social insurance
                                   // number and active flag.
                                   r.reserve(fields.size() + 4);
                                   r.push_back(number);
                                   r.push_back(name);
                                   r.push_back(sin);
                                   // Values are fetched by the names that also declare the
                                   // columns, so a column added to historyReportColumns appears in
                                   // both places.
                                   for (const F& f : fields) r.push_back(h.value(f.name));
                                   r.push_back(active);
                                   rows.push_back(std::move(r));
                               });
                           });
}

}  // namespace

std::string vacationReportTitle(VacationReport report) {
    switch (report) {
        case VacationReport::Ledger:
            return "EMPLOYEE VACATION PAY REPORT";
        case VacationReport::YearToDateVacation:
            return "EMPLOYEE VACATION PAY {YEAR-TO-DATE}";
        case VacationReport::YearToDateHoliday:
            return "EMPLOYEE HOLIDAY PAY {YEAR-TO-DATE}";
    }
    // Reached only by a value outside the enumeration. Without a default label, compilers can warn
    // when a new report has no title.
    return {};
}

std::string vacationReportLayout(VacationReport report) {
    return report == VacationReport::Ledger ? "PY300" : "PY300a";
}

std::string vacationSelectionText(const VacationReportRequest& request) {
    if (request.report == VacationReport::Ledger)
        return rangeSelectionText(request.employees, RangeNumbers::AsStored);
    return yearSelectionText(request.employees, request.year);
}

// The rows are collected in memory before any cursor is replaced, so if reading fails with an
// exception, the cursors of the previous report are still open.
long long buildVacationReport(db::Session& session, const VacationReportRequest& request) {
    std::vector<Row> rows;
    if (request.report == VacationReport::Ledger)
        ledgerRows(session, request, rows);
    else
        yearToDateRows(session, request, rows);
    writeHeader(session, request);
    // Closed first because the two kinds of report give empList different columns.
    if (session.isOpen("empList")) session.close("empList");
    db::Cursor& list = session.createCursor(
        "empList", request.report == VacationReport::Ledger ? ledgerDecl() : yearToDateDecl());
    list.appendRows(rows);
    return (long long)rows.size();
}

// Aliases that are not open are skipped, so this may be called twice or before any report was
// built.
void closeVacationReport(db::Session& session) {
    for (const char* alias : {"header1", "empList"})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::payroll
