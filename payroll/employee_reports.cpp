// The employee listings and salary records of misc/py100.
#include "payroll/employee_reports.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_history.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using F = db::FieldDecl;
using ledger::items::ScopedTable;

// The employee-master columns of each listing, in order; "cname",
// "vacation1" and "vacation2" are the report's own.
const std::vector<std::string>& listingColumns(EmployeeReport type) {
    static const std::vector<std::string> listing = {"py101", "cname", "py110", "py114",
                                                     "py115", "py119", "py120", "py123"};
    static const std::vector<std::string> withSalary = {
        "py101", "cname", "py105", "py106", "py107", "py108",     "py109",    "py110",
        "py111", "py112", "py119", "py120", "py123", "py126",     "py127",    "py128",
        "py129", "py154", "py168", "py1a9", "py1b0", "vacation1", "vacation2"};
    static const std::vector<std::string> detail = [] {
        std::vector<std::string> c = {
            "py101", "py102", "py103", "py104", "py105", "py106", "py107", "py108", "py109",
            "py110", "py111", "py112", "py113", "py114", "py115", "py116", "py117", "py118",
            "py119", "py120", "py121", "py122", "py123", "py124", "py125", "py126", "py127",
            "py128", "py129", "py130", "py131", "py132", "py133", "py134", "py135", "py136",
            "py137", "py138", "py139", "py140", "py141", "py142", "py143"};
        for (int n = 144; n <= 152; ++n) c.push_back("py" + std::to_string(n));
        for (const char* n : {"py153", "py154", "py155", "py156", "py157", "py158"}) c.push_back(n);
        for (int n = 159; n <= 162; ++n) c.push_back("py" + std::to_string(n));
        for (const char* n : {"py167", "py168"}) c.push_back(n);
        for (int n = 169; n <= 173; ++n) c.push_back("py" + std::to_string(n));
        for (const char* n :
             {"py1a1", "py1a7", "py1a8", "py1a9", "py1b0", "py1b1", "py1b2", "py1b3", "py1b4",
              "py1d7", "py1d8", "py1e2", "py1e3", "vacation1", "vacation2"})
            c.push_back(n);
        return c;
    }();
    switch (type) {
        case EmployeeReport::Listing:
            return listing;
        case EmployeeReport::ListingWithSalary:
            return withSalary;
        default:
            return detail;
    }
}

// The history columns of the salary records between the employee's name
// and social insurance number and the active flag, in order.
const std::vector<std::string>& salaryHistoryColumns() {
    static const std::vector<std::string> c = [] {
        std::vector<std::string> c = {"py503", "py504", "py505", "py506",
                                      "py507", "py509", "py519", "py520"};
        for (int n = 521; n <= 547; ++n) c.push_back("py" + std::to_string(n));
        for (const char* n : {"py549", "py550", "py577", "py579", "py580", "py582", "py584"})
            c.push_back(n);
        return c;
    }();
    return c;
}

const F& declared(const db::Cursor& table, const std::string& field) {
    const int i = table.structure().fieldIndex(field);
    if (i < 0) throw std::logic_error("no field " + field + " in " + table.structure().name);
    return table.structure().fields[size_t(i)];
}

Value text(std::string_view s, int width) {
    return Value::character(std::string(utf8::leftChars(s, size_t(width))));
}

bool vacationTracked(const db::Cursor& employee) {
    return utf8::trimmed(employee.text("py168")) == "A";
}

db::Cursor& makeHeader(db::Session& session, const EmployeeReportRequest& r,
                       const std::string& selection) {
    db::Cursor& header = session.createCursor(
        "header1",
        db::TableDecl("header1", {F::character("rpt100", 60), F::character("rpt101", 45),
                                  F::character("rpt102", 100), F::character("rpt103", 120)}));
    header.append({{"rpt100", text(employeeReportTitle(r.type), 60)},
                   {"rpt101", text(r.dealerName, 45)},
                   {"rpt102", text(r.address, 100)},
                   {"rpt103", text(selection, 120)}});
    return header;
}

long long buildListing(db::Session& session, const EmployeeReportRequest& r) {
    makeHeader(session, r, rangeSelectionText(r.range));
    const std::vector<std::string>& columns = listingColumns(r.type);
    std::vector<F> fields;
    {
        ScopedTable master(session, "py001", "PY001A", "employee_listing_fields");
        for (const std::string& c : columns) {
            if (c == "cname")
                fields.push_back(F::character("cname", 50));
            else if (c == "vacation1" || c == "vacation2")
                fields.push_back(F::character(c, 5));
            else
                fields.push_back(declared(*master, c));
        }
    }
    const bool vacation = r.type != EmployeeReport::Listing;
    HistoryRows thisYear;
    thisYear.depositYear = r.today.isEmpty() ? 0 : r.today.year();
    thisYear.withPrivate = r.payrollManager;
    std::vector<std::vector<Value>> rows;
    {
        HistoryWalk history(session, r.company);
        forEachEmployeeInRange(
            session, r.company, r.range, r.includeInactive, [&](const db::Cursor& e) {
                std::vector<Value> row;
                row.reserve(columns.size());
                const bool tracked = vacation && vacationTracked(e);
                Decimal taken;
                if (tracked)
                    history.forEach(e.padded("py101"), thisYear,
                                    [&](const db::Cursor& h) { taken += h.decimal("py519"); });
                for (const std::string& c : columns) {
                    if (c == "cname")
                        row.push_back(text(printedName(e), 50));
                    else if (c == "vacation1")
                        row.push_back(Value::character(tracked ? vacationDaysText(taken) : ""));
                    else if (c == "vacation2")
                        row.push_back(Value::character(
                            tracked ? vacationDaysText(Decimal::fromInt(5) * e.decimal("py129") /
                                                       Decimal::fromInt(2))
                                    : ""));
                    else
                        row.push_back(e.value(c));
                }
                rows.push_back(std::move(row));
            });
    }
    db::Cursor& list = session.createCursor("emplist", db::TableDecl("emplist", fields));
    list.appendRows(rows);
    list.goTop();
    return static_cast<long long>(rows.size());
}

long long buildSalaryRecord(db::Session& session, const EmployeeReportRequest& r) {
    makeHeader(session, r, yearSelectionText(r.range, r.year));
    const std::vector<std::string>& history = salaryHistoryColumns();
    std::vector<F> fields = {F::character("py101", 6), F::character("cname", 50),
                             F::character("py112", 11)};
    {
        ScopedTable rows(session, "py005", "PY005B", "salary_record_fields");
        for (const std::string& c : history) fields.push_back(declared(*rows, c));
    }
    fields.push_back(F::character("py123", 1));
    fields.push_back(F::numeric("nadvancetotal", 10, 2));
    HistoryRows ofYear;
    ofYear.depositYear = r.year;
    ofYear.withPrivate = r.payrollManager;
    std::vector<std::vector<Value>> rows;
    {
        HistoryWalk walk(session, r.company);
        forEachEmployeeInRange(
            session, r.company, r.range, r.includeInactive, [&](const db::Cursor& e) {
                const std::string number = e.padded("py101");
                const Value name = text(printedName(e), 50);
                const Value sin = e.value("py112");
                const Value active = e.value("py123");
                std::optional<Value> advances;
                walk.forEach(number, ofYear, [&](const db::Cursor& h) {
                    // Read once the employee has a pay to list.
                    if (!advances)
                        advances = Value::numeric(advance_balance(session, r.company, number));
                    std::vector<Value> row = {Value::character(number), name, sin};
                    for (const std::string& c : history) {
                        if (c == "py536")
                            row.push_back(Value::numeric(h.decimal("py536") + h.decimal("py585")));
                        else if (c == "py537")
                            row.push_back(Value::numeric(h.decimal("py537") + h.decimal("py586")));
                        else
                            row.push_back(h.value(c));
                    }
                    row.push_back(active);
                    row.push_back(*advances);
                    rows.push_back(std::move(row));
                });
            });
    }
    db::Cursor& list = session.createCursor("emplist", db::TableDecl("emplist", fields));
    list.appendRows(rows);
    list.goTop();
    return static_cast<long long>(rows.size());
}

}  // namespace

bool isSalaryRecord(EmployeeReport type) {
    return int(type) >= int(EmployeeReport::SalaryRecord);
}

std::string employeeReportLayout(EmployeeReport type, std::string_view province) {
    const bool quebec = utf8::trimmed(province) == "QC";
    switch (type) {
        case EmployeeReport::Listing:
            return "PY100a";
        case EmployeeReport::ListingWithSalary:
            return "PY100b";
        case EmployeeReport::MasterDetail:
            return "PY100c";
        case EmployeeReport::SalaryRecord:
            return quebec ? "PY100dQC" : "PY100d";
        case EmployeeReport::SalaryRecordBenefits:
            return quebec ? "PY100eQC" : "PY100e";
        case EmployeeReport::SalaryRecordDeductions:
            return "PY100f";
    }
    return "PY100d";
}

std::string employeeReportTitle(EmployeeReport type) {
    return isSalaryRecord(type) ? "EMPLOYEE SALARY RECORD {YEAR-TO-DATE}"
                                : "EMPLOYEE MASTER LISTING";
}

std::string vacationDaysText(const Decimal& days) {
    return utf8::padLeft(days.toString(1), 5);
}

long long buildEmployeeReport(db::Session& session, const EmployeeReportRequest& request) {
    for (const char* alias : {"header1", "emplist"})
        if (session.isOpen(alias)) session.close(alias);
    const long long n = isSalaryRecord(request.type) ? buildSalaryRecord(session, request)
                                                     : buildListing(session, request);
    session.select("emplist");
    return n;
}

}  // namespace torq::payroll
