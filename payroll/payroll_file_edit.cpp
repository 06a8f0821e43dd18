// The payroll file editor's reads and writes over `py001`, `py003`,
// `py004`, `py008` and `py00c`.
#include "payroll/payroll_file_edit.h"

#include "customers/commission_records.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using ledger::items::ScopedTable;

std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

PayrollListingRow listingRow(const db::Cursor& line, db::Cursor& employees) {
    PayrollListingRow row;
    row.recno = line.recno();
    row.employee = line.text("py402");
    std::string name;
    if (seekEmployee(employees, line.text("py400"), row.employee)) name = printedName(employees);
    row.payCode = line.text("py443");
    row.name = listingName(name, row.payCode);
    row.hours = totalHours({line.decimal("py403"), line.decimal("py410"), line.decimal("py411"),
                            line.decimal("py412")});
    row.salary = line.decimal("py405");
    row.commission = line.decimal("py406");
    row.benefit = line.decimal("py437");
    row.bonus = line.decimal("py438");
    row.vacation = line.decimal("py432");
    row.advancePaid = line.decimal("py457");
    row.other = line.decimal("py407");
    row.net = line.decimal("py408");
    row.rate = line.decimal("py404");
    row.advanceRepaid = line.decimal("py445");
    row.severance = line.logical("py454") ? "*" : " ";
    return row;
}

std::vector<PayrollListingRow> readLines(db::Session& session, std::string_view company,
                                         std::string_view number, const std::string& from, int n,
                                         bool backwards) {
    std::vector<PayrollListingRow> rows;
    if (n <= 0) return rows;
    ScopedTable lines(session, "py004", "PY004A", "payroll_editor_lines");
    ScopedTable employees(session, "py001", "PY001A", "payroll_editor_names");
    lines->setOrder("PY004A", backwards);
    const std::string prefix = payrollFileKey(company, number);
    if (from.empty()) {
        if (!lines->seek(prefix)) return rows;
    } else {
        session.setNear(true);
        lines->seek(prefix + key(from, kEmployeeWidth));
        session.setNear(false);
        if (!lines->eof() && lines->found()) lines->skip();
    }
    for (; !lines->eof() && int(rows.size()) < n; lines->skip()) {
        if (lines->padded("py400") + lines->padded("py401") != prefix) break;
        rows.push_back(listingRow(*lines, *employees));
    }
    return rows;
}

// Positions `headers` on the file, read afresh; false when it is not on file.
bool seekFile(db::Cursor& headers, std::string_view company, std::string_view number) {
    return headers.seek(payrollFileKey(company, number));
}

}  // namespace

bool payrollFileLocked(const db::Cursor& header) {
    return !utf8::trimmed(header.text("py307")).empty() ||
           utf8::trimmed(header.text("py303")) == "*";
}

std::optional<PayrollFileHeading> payrollFileHeading(db::Session& session, std::string_view company,
                                                     std::string_view number) {
    ScopedTable headers(session, "py003", "PY003A", "payroll_editor_heading");
    if (!seekFile(*headers, company, number)) return std::nullopt;
    return PayrollFileHeading{
        {headers->date("py304"), headers->date("py306"), headers->date("py305")},
        payrollFileLocked(*headers),
        utf8::trimmed(headers->text("py307")),
        utf8::trimmed(headers->text("py303")) == "*"};
}

std::string lockedFileReason(const PayrollFileHeading& heading, std::string_view number) {
    if (!heading.locked) return {};
    std::string reason = "Payroll file " + utf8::trimmed(number);
    if (heading.posted)
        reason += heading.registerNumber.empty()
                      ? " is posted"
                      : " is posted with payroll register " + heading.registerNumber;
    else
        reason += " is in payroll register " + heading.registerNumber;
    return reason + ": it can only be looked at, not changed.";
}

std::vector<PayrollListingRow> payrollLinesAfter(db::Session& session, std::string_view company,
                                                 std::string_view number, const std::string& after,
                                                 int n) {
    return readLines(session, company, number, after, n, false);
}

std::vector<PayrollListingRow> payrollLinesBefore(db::Session& session, std::string_view company,
                                                  std::string_view number,
                                                  const std::string& before, int n) {
    return readLines(session, company, number, before, n, true);
}

std::optional<PayrollListingRow> payrollLineRow(db::Session& session, std::string_view company,
                                                std::string_view number, long long recno) {
    ScopedTable lines(session, "py004", "PY004A", "payroll_editor_line");
    ScopedTable employees(session, "py001", "PY001A", "payroll_editor_names");
    if (recno <= 0 || recno > lines->recordCount()) return std::nullopt;
    lines->go(recno);
    if (lines->eof() || lines->isDeleted() ||
        lines->padded("py400") + lines->padded("py401") != payrollFileKey(company, number))
        return std::nullopt;
    return listingRow(*lines, *employees);
}

std::optional<PayrollFileTotals> payrollFileTotals(db::Session& session, std::string_view company,
                                                   std::string_view number) {
    db::Session::SettingsGuard keep(session);
    session.setExact(true);
    session.setDeleted(true);
    const char* const summed[] = {"py405", "py406", "py437", "py438",
                                  "py432", "py457", "py407", "py408"};
    db::Query q(session);
    q.from("py004").select(db::Aggregate::Count, "py402", "lines");
    for (const char* field : summed) q.select(db::Aggregate::Sum, field, field);
    q.where("py400", db::CompareOp::Equal, Value::character(key(company, kCompanyWidth)))
        .where("py401", db::CompareOp::Equal, Value::character(key(number, kPayrollNumberWidth)));
    std::optional<PayrollFileTotals> totals;
    q.each([&](const std::vector<Value>& row) {
        if (row.empty() || !row[0].isNumber() || row[0].asDecimal().isZero()) return;
        const auto sum = [&](size_t i) {
            return row[i].isNumber() ? row[i].asDecimal() : Decimal();
        };
        totals = PayrollFileTotals{sum(1), sum(2), sum(3), sum(4), sum(5), sum(6), sum(7), sum(8)};
    });
    return totals;
}

LineRemoval removePayrollLine(db::Session& session, std::string_view company,
                              std::string_view number, std::string_view employee) {
    ScopedTable headers(session, "py003", "PY003A", "payroll_editor_header");
    ScopedTable lines(session, "py004", "PY004A", "payroll_editor_remove");
    ScopedTable entries(session, "py008", "PY008A", "payroll_editor_entries");
    db::Session::Transaction unit(session);
    if (!seekFile(*headers, company, number)) return LineRemoval::noFile;
    if (payrollFileLocked(*headers)) return LineRemoval::fileLocked;
    const std::string lineKey = payrollFileKey(company, number) + key(employee, kEmployeeWidth);
    if (!lines->seek(lineKey)) return LineRemoval::missing;
    if (utf8::trimmed(lines->text("py409")) == "*") return LineRemoval::posted;
    // Each removed entry leaves the key range, so the next is found afresh.
    while (entries->seek(lineKey)) removePayrollRecord(*entries);
    customers::give_back_payroll_commissions(session, company, number, employee);
    removePayrollRecord(*lines);
    unit.commit();
    return LineRemoval::removed;
}

std::optional<std::string> writePayrollFileDates(db::Session& session, std::string_view company,
                                                 std::string_view number, const FileDates& dates) {
    if (emptyDateBox(dates)) return std::string("Every date of the file must be filled.");
    ScopedTable headers(session, "py003", "PY003A", "payroll_editor_dates");
    db::Session::Transaction unit(session);
    if (!seekFile(*headers, company, number)) return std::string(kSelectPayrollMessage);
    if (payrollFileLocked(*headers)) return std::string(kFileLockedMessage);
    headers->replace({{"py304", Value::date(dates.creation)},
                      {"py306", Value::date(dates.deposit)},
                      {"py305", Value::date(dates.payEnding)}});
    unit.commit();
    return std::nullopt;
}

std::optional<PayrollLineDetails> payrollLineDetails(db::Session& session, std::string_view company,
                                                     std::string_view number,
                                                     std::string_view employee) {
    ScopedTable lines(session, "py004", "PY004A", "payroll_editor_details");
    if (!lines->seek(payrollFileKey(company, number) + key(employee, kEmployeeWidth))) return std::nullopt;
    const db::Cursor& l = *lines;
    const auto d = [&](const char* field) { return l.decimal(field); };
    PayrollLineDetails x;
    x.hours = {d("py403"), d("py410"), d("py411"), d("py412")};
    x.salary = d("py405");
    x.commission = d("py406");
    x.benefit = d("py437");
    x.bonus = d("py438");
    x.other = d("py407");
    x.rate = d("py404");
    x.payCode = l.text("py443");
    x.advanceRepaid = d("py445");
    x.advancePaid = d("py457");
    x.severance = l.logical("py454");
    x.vacationDays = d("py413");
    x.holidayDays = d("py414");
    x.vacation = d("py432");
    x.holiday = d("py433");
    x.federalTax = d("py415") + d("py424");
    x.provincialTax = d("py416") + d("py425");
    x.cpp = d("py417");
    x.cpp2 = d("py458");
    x.qpp = d("py418");
    x.qpp2 = d("py459");
    x.ei = d("py419");
    x.parental = d("py444");
    x.health = d("py420");
    x.unionFees = d("py421");
    x.insurance = d("py422") + d("py423");
    x.rrsp = d("py426");
    x.donations = d("py427");
    x.savingsBonds = d("py428");
    x.healthFund = d("py429");
    x.garnisheed = d("py439");
    x.otherDeduction = d("py440");
    x.loan = d("py430");
    x.net = d("py408");
    x.percent = d("py434");
    x.method = l.text("py435");
    const char* const marks[kOverrideCount] = {"py446", "py447", "py448", "py460", "py449",
                                               "py461", "py450", "py451", "py452", "py453"};
    for (size_t i = 0; i < kOverrideCount; ++i) x.marks[i] = l.logical(marks[i]);
    return x;
}

std::optional<LineEmployeeView> lineEmployee(db::Session& session, std::string_view company,
                                             std::string_view employee) {
    ScopedTable employees(session, "py001", "PY001A", "payroll_editor_employee");
    if (!seekEmployee(*employees, company, employee)) return std::nullopt;
    return LineEmployeeView{printedName(*employees), employees->text("py1g1")};
}

AdvanceHistory advanceHistory(db::Session& session, std::string_view company,
                              std::string_view employee) {
    AdvanceHistory history;
    ScopedTable ledger(session, "py00c", "PY00CA", "payroll_editor_advances");
    const std::string k = key(company, kCompanyWidth) + key(employee, kEmployeeWidth);
    if (!ledger->seek(k)) return history;
    ledger->scan(
        {db::Condition(), db::Condition([&](const db::Cursor& row) {
             return row.padded("pyc00") + row.padded("pyc01") == k;
         }),
         true},
        [&](db::Cursor& row) {
            AdvanceRow r{row.date("pyc02"), row.decimal("pyc03"), row.text("pyc04"), row.recno()};
            history.balance += r.amount;
            history.rows.push_back(std::move(r));
        });
    return history;
}

std::vector<OutstandingAdvance> outstandingAdvances(db::Session& session,
                                                    std::string_view company) {
    std::vector<OutstandingAdvance> rows;
    ScopedTable employees(session, "py001", "PY001A", "payroll_outstanding_employees");
    const std::string c = key(company, kCompanyWidth);
    if (!employees->seek(c)) return rows;
    std::vector<std::pair<std::string, OutstandingAdvance>> all;
    employees->scan(
        {db::Condition(),
         db::Condition([&](const db::Cursor& row) { return row.padded("py100") == c; }), true},
        [&](db::Cursor& row) {
            OutstandingAdvance a;
            a.employee = row.text("py101");
            a.name = printedName(row);
            a.py110 = row.text("py110");
            a.py114 = row.date("py114");
            a.py115 = row.date("py115");
            a.py119 = row.text("py119");
            a.py120 = row.text("py120");
            a.py123 = row.text("py123");
            all.emplace_back(a.employee, std::move(a));
        });
    for (auto& [number, a] : all) {
        a.balance = advance_balance(session, company, number);
        if (!a.balance.isZero()) rows.push_back(std::move(a));
    }
    return rows;
}

std::optional<std::string> vacationOwedStop(db::Session& session, std::string_view company,
                                            std::string_view employee, std::string_view method,
                                            const Decimal& vacationOnScreen) {
    if (utf8::trimmed(method) != "A") return std::nullopt;
    const Decimal owed = vacation_owed(session, company, employee);
    if (vacationOnScreen <= owed) return std::nullopt;
    return vacationOwedWarning(owed);
}

std::string payrollManagerNotes(db::Session& session) {
    ScopedTable settings(session, "de002", "", "payroll_manager_notes");
    settings->goTop();
    return settings->eof() ? std::string() : settings->text("de2i4");
}

bool pieceWorkOffered(db::Session& session) {
    ScopedTable settings(session, "de001", "", "payroll_piece_work_switch");
    settings->goTop();
    return !settings->eof() && settings->logical("de1b5");
}

bool fillOutstandingAdvanceCursors(db::Session& session, std::string_view company,
                                   const std::string& dealerName, const std::string& address) {
    using F = db::FieldDecl;
    const std::vector<OutstandingAdvance> rows = outstandingAdvances(session, company);
    session
        .createCursor(
            "header1",
            db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                      F::character("rpt102", 120), F::character("rpt103", 120)}))
        .append({{"rpt100", Value::character("OUTSTANDING ADVANCES PAID {EMPLOYEE}")},
                 {"rpt101", Value::character(dealerName)},
                 {"rpt102", Value::character(address)}});
    db::Cursor& detail = session.createCursor(
        "detail1",
        db::TableDecl("detail1", {F::character("py101", kEmployeeWidth), F::character("cname", 50),
                                  F::numeric("ctotal", kMoneyWidth, 2), F::character("py110", 12),
                                  F::date("py114"), F::date("py115"), F::character("py119", 6),
                                  F::character("py120", 5), F::character("py123", 1)}));
    for (const OutstandingAdvance& a : rows)
        detail.append({{"py101", Value::character(a.employee)},
                       {"cname", Value::character(a.name)},
                       {"ctotal", Value::numeric(a.balance)},
                       {"py110", Value::character(a.py110)},
                       {"py114", Value::date(a.py114)},
                       {"py115", Value::date(a.py115)},
                       {"py119", Value::character(a.py119)},
                       {"py120", Value::character(a.py120)},
                       {"py123", Value::character(a.py123)}});
    detail.goTop();
    return !rows.empty();
}

void writePayrollManagerNotes(db::Session& session, const std::string& notes) {
    ScopedTable settings(session, "de002", "", "payroll_manager_notes");
    settings->goTop();
    if (settings->eof()) return;
    db::Session::Transaction unit(session);
    settings->replace("de2i4", Value::memo(notes));
    unit.commit();
}

namespace {

// Positions `cursor` on the file's header or line; false when missing.
bool seekMemoRow(db::Cursor& cursor, std::string_view company, std::string_view number,
                 std::optional<std::string_view> employee) {
    std::string k = payrollFileKey(company, number);
    if (employee) k += key(*employee, kEmployeeWidth);
    return cursor.seek(k);
}

std::optional<std::string> readMemo(db::Session& session, const char* table, const char* tag,
                                    const char* field, std::string_view company,
                                    std::string_view number,
                                    std::optional<std::string_view> employee) {
    ScopedTable rows(session, table, tag, "payroll_memo");
    if (!seekMemoRow(*rows, company, number, employee)) return std::nullopt;
    return rows->text(field);
}

bool writeMemo(db::Session& session, const char* table, const char* tag, const char* field,
               std::string_view company, std::string_view number,
               std::optional<std::string_view> employee, const std::string& text) {
    ScopedTable rows(session, table, tag, "payroll_memo");
    db::Session::Transaction unit(session);
    if (!seekMemoRow(*rows, company, number, employee)) return false;
    rows->replace(field, Value::memo(text));
    unit.commit();
    return true;
}

}  // namespace

std::optional<std::string> payrollFileMessage(db::Session& session, std::string_view company,
                                              std::string_view number) {
    return readMemo(session, "py003", "PY003A", "py310", company, number, std::nullopt);
}

bool writePayrollFileMessage(db::Session& session, std::string_view company,
                             std::string_view number, const std::string& text) {
    return writeMemo(session, "py003", "PY003A", "py310", company, number, std::nullopt, text);
}

std::optional<std::string> payrollLineMessage(db::Session& session, std::string_view company,
                                              std::string_view number, std::string_view employee) {
    return readMemo(session, "py004", "PY004A", "py456", company, number, employee);
}

bool writePayrollLineMessage(db::Session& session, std::string_view company,
                             std::string_view number, std::string_view employee,
                             const std::string& text) {
    return writeMemo(session, "py004", "PY004A", "py456", company, number, employee, text);
}

}  // namespace torq::payroll
