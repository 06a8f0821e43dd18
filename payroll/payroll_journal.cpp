// The payroll journal's cursors and totals.
#include "payroll/payroll_journal.h"

#include <algorithm>
#include <vector>

#include "framework/run_progress.h"
#include "payroll/employees.h"
#include "payroll/history_report_columns.h"
#include "payroll/payroll_history.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using F = db::FieldDecl;

// The columns of `XempList`, `YempList` and `emplist`, in this order: the
// employee's, the posted pay's, then the employee's flags.
db::TableDecl journalDecl(const char* alias) {
    std::vector<F> f = {F::character("py101", 6), F::character("cname", 50),
                        F::character("py112", 11), F::character("py119", 6)};
    for (const F& h : historyReportColumns()) f.push_back(h);
    f.push_back(F::character("py123", 1));
    f.push_back(F::character("py1a6", 8));
    return db::TableDecl(alias, f);
}

// Positions of the columns in journalDecl.
struct Columns {
    int number, name, sin, department, active, wsib, cpp, qpp, gross, other;
    // The posted pay's columns copied as they are (the pension columns
    // carry the second contributions and are set apart): column, field.
    std::vector<std::pair<int, std::string>> copied;
    std::vector<int> sums;  // every numeric column
    Columns() {
        const db::TableDecl d = journalDecl("XempList");
        const auto at = [&](const char* n) {
            for (size_t i = 0; i < d.fields.size(); ++i)
                if (d.fields[i].name == n) return int(i);
            return -1;
        };
        number = at("py101");
        name = at("cname");
        sin = at("py112");
        department = at("py119");
        active = at("py123");
        wsib = at("py1a6");
        cpp = at("py536");
        qpp = at("py537");
        gross = at("py504");
        other = at("py507");
        for (const F& h : historyReportColumns())
            if (h.name != "py536" && h.name != "py537")
                copied.emplace_back(at(h.name.c_str()), h.name);
        for (size_t i = 0; i < d.fields.size(); ++i)
            if (d.fields[i].type == Type::Numeric) sums.push_back(int(i));
    }
};

const Columns& columns() {
    static const Columns c;
    return c;
}

// The running totals of header1, unrounded.
struct Totals {
    Decimal provTax, provPension, provHealth, fedTax, fedPension, insurance, gross, parental;
    Decimal t01, t01a, t01b, t01c, t02, t03, t04, t05, t06, t07, t08, t09, t10, t11, t12, t13, t14;

    // `notAssessable`: the other earnings taken off the gross and t01 once
    // more; `advancesOff`: t01 is net of the advances.
    void add(const db::Cursor& h, const Decimal& cpp, const Decimal& qpp, bool quebec,
             const Decimal& notAssessable, bool advancesOff) {
        static const Decimal two = Decimal::fromInt(2);
        static const Decimal twoPointFour = Decimal::parse("2.4");
        const auto d = [&](const char* f) { return h.decimal(f); };
        provTax = provTax + d("py540") + d("py530");
        provPension = provPension + two * qpp;
        provHealth = provHealth + d("py538");
        fedTax = fedTax + d("py539") + d("py529");
        fedPension = fedPension + two * cpp;
        insurance = insurance + twoPointFour * d("py535");
        gross = gross + d("py504") - notAssessable;
        parental = parental + twoPointFour * d("py579");
        t01 =
            t01 + d("py504") - (d("py506") + d("py507") + d("py546") + d("py547")) - notAssessable;
        if (advancesOff) t01 = t01 - d("py584");
        t01a = t01a + d("py544");
        t01b = t01b + d("py545");
        t01c = t01c + d("py584");
        t02 = t02 + d("py506");
        t03 = t03 + d("py546");
        t04 = t04 + d("py547");
        t05 = t05 + d("py507");
        t06 = t06 + d("py519");
        t07 = t07 + d("py520");
        t08 = t08 + d("py529") + d("py539");
        t09 = t09 + d("py530") + d("py540");
        if (quebec) {
            t10 = t10 + d("py535");
            t11 = t11 + d("py579");
            t12 = t12 + cpp + qpp;
        } else {
            t10 = t10 + d("py535") + d("py579");
            t11 = t11 + cpp;
            t12 = t12 + qpp;
        }
        t13 = t13 + d("py526") + d("py527") + d("py528") + d("py531") + d("py532") + d("py533") +
              (d("py534") - d("py582")) + d("py541") + d("py542") + d("py549") + d("py550") +
              d("py577");
        t14 = t14 + d("py505") + d("py580");
    }
};

void replaceCursor(db::Session& session, const char* alias, const db::TableDecl& decl) {
    if (session.isOpen(alias)) session.close(alias);
    session.createCursor(alias, decl);
}

// The totals are N(14,2): the sums of N(10,2) amounts over a long range of
// dates or a large company pass 9,999,999.99, which would stop the report.
constexpr int kTotalWidth = 14;

void writeHeader(db::Session& session, const JournalRequest& request, const Totals& t,
                 int employees) {
    if (session.isOpen("header1")) session.close("header1");
    std::vector<F> fields = {F::character("rpt100", 60), F::character("rpt101", 45),
                             F::character("rpt102", 100), F::character("rpt103", 100)};
    for (int n = 200; n <= 210; ++n)
        fields.push_back(n == 209 ? F::numeric("rpt209", 5)
                                  : F::numeric("rpt" + std::to_string(n), kTotalWidth, 2));
    for (const char* n : {"t01", "t01a", "t01b", "t01c", "t02", "t03", "t04", "t05", "t06", "t07",
                          "t08", "t09", "t10", "t11", "t12", "t13", "t14"})
        fields.push_back(F::numeric(n, kTotalWidth, 2));
    db::Cursor& h = session.createCursor("header1", db::TableDecl("header1", fields));
    ValueSettings settings;
    settings.century = true;
    settings.dateFormat = session.settings().dateFormat;
    const auto n = [](const Decimal& d) { return Value::numeric(d.rounded(2)); };
    h.append(
        {{"rpt100", Value::character(request.title.empty() ? "PAYROLL JOURNAL" : request.title)},
         {"rpt101", Value::character(request.companyName)},
         {"rpt102", Value::character(request.address)},
         {"rpt103",
          Value::character(request.selection.empty() ? journalSelectionText(request, settings)
                                                     : request.selection)},
         {"rpt200", n(t.provTax)},
         {"rpt201", n(t.provPension)},
         {"rpt202", n(t.provHealth)},
         {"rpt203", n(t.provTax + t.provPension + t.parental + t.provHealth)},
         {"rpt204", n(t.fedTax)},
         {"rpt205", n(t.fedPension)},
         {"rpt206", n(t.insurance)},
         {"rpt207", n(t.fedTax + t.fedPension + t.insurance)},
         {"rpt208", n(t.gross)},
         {"rpt209", Value::numeric(Decimal::fromInt(employees))},
         {"rpt210", n(t.parental)},
         {"t01", n(t.t01)},
         {"t01a", n(t.t01a)},
         {"t01b", n(t.t01b)},
         {"t01c", n(t.t01c)},
         {"t02", n(t.t02)},
         {"t03", n(t.t03)},
         {"t04", n(t.t04)},
         {"t05", n(t.t05)},
         {"t06", n(t.t06)},
         {"t07", n(t.t07)},
         {"t08", n(t.t08)},
         {"t09", n(t.t09)},
         {"t10", n(t.t10)},
         {"t11", n(t.t11)},
         {"t12", n(t.t12)},
         {"t13", n(t.t13)},
         {"t14", n(t.t14)}});
}

bool inPeriod(const JournalRequest& request, Date deposit) {
    if (request.fromMonth > 0) {
        if (deposit.isEmpty()) return false;
        const int month = deposit.month() + 12 * deposit.year();
        return month >= request.fromMonth && month <= request.toMonth;
    }
    if (request.start.isEmpty() && request.end.isEmpty())
        return !deposit.isEmpty() && deposit.year() == request.year &&
               deposit.month() == request.month;
    if (!request.start.isEmpty() && deposit < request.start) return false;
    if (!request.end.isEmpty() && deposit > request.end) return false;
    return true;
}

using Row = std::vector<Value>;

void fill(db::Session& session, const char* alias, std::vector<Row> rows) {
    replaceCursor(session, alias, journalDecl(alias));
    session.cursor(alias).appendRows(rows);
}

}  // namespace

std::string journalSelectionText(const JournalRequest& request, const ValueSettings& settings) {
    std::string text = rangeSelectionText(request.employees);
    if (!request.start.isEmpty() || !request.end.isEmpty()) {
        std::string dates;
        if (!request.start.isEmpty()) dates += "FROM: " + dtoc(request.start, settings) + "   ";
        if (!request.end.isEmpty()) dates += "TO: " + dtoc(request.end, settings) + "   ";
        text += "   { " + utf8::trimmed(dates) + " }";
    } else {
        text += "   { MONTH " + utf8::padLeft(std::to_string(request.month), 2) + "  YEAR " +
                std::to_string(request.year) + " }";
    }
    return utf8::trimmed(text);
}

JournalRun buildPayrollJournal(db::Session& session, const JournalRequest& request) {
    const Columns& col = columns();
    const size_t width = journalDecl("XempList").fields.size();
    std::vector<Row> detail;
    Totals totals;
    int employees = 0;
    HistoryRows which;
    which.withPrivate = request.payrollManager;
    HistoryWalk history(session, request.company);
    if (request.progress) request.progress->begin("Employees", 0);
    bool stopped = false;
    forEachEmployeeInRange(
        session, request.company, request.employees, request.includeInactive,
        [&](const db::Cursor& e) {
            if (stopped) return;
            if (request.progress && !request.progress->unitDone()) {
                stopped = true;
                return;
            }
            if (!request.includeExcluded && e.logical("py1g0")) return;
            if (request.workplaceInsurance && utf8::trimmed(e.text("py1a6")).empty()) return;
            const bool notAssessable = request.workplaceInsurance && e.logical("py1g4");
            const Value number = Value::character(e.text("py101"));
            const Value name = Value::character(printedName(e));
            const Value sin = Value::character(maskedSin(e.text("py112")));
            const Value department = Value::character(e.text("py119"));
            const Value active = Value::character(e.text("py123"));
            const Value wsib = Value::character(e.text("py1a6"));
            bool counted = false;
            history.forEach(e.text("py101"), which, [&](const db::Cursor& h) {
                if (!inPeriod(request, h.date("py543"))) return;
                if (!counted) ++employees;
                counted = true;
                Row r(width);
                r[size_t(col.number)] = number;
                r[size_t(col.name)] = name;
                r[size_t(col.sin)] = sin;
                r[size_t(col.department)] = department;
                r[size_t(col.active)] = active;
                r[size_t(col.wsib)] = wsib;
                for (const auto& [at, field] : col.copied) r[size_t(at)] = h.value(field);
                const Decimal other = notAssessable ? h.decimal("py507") : Decimal();
                if (notAssessable) {
                    r[size_t(col.gross)] = Value::numeric(h.decimal("py504") - other);
                    r[size_t(col.other)] = Value::numeric(Decimal());
                }
                const Decimal cpp = h.decimal("py536") + h.decimal("py585");
                const Decimal qpp = h.decimal("py537") + h.decimal("py586");
                r[size_t(col.cpp)] = Value::numeric(cpp);
                r[size_t(col.qpp)] = Value::numeric(qpp);
                totals.add(h, cpp, qpp, request.quebec, other, request.workplaceInsurance);
                detail.push_back(std::move(r));
            });
        });
    if (stopped) {
        closePayrollJournal(session);
        JournalRun run;
        run.cancelled = true;
        return run;
    }
    writeHeader(session, request, totals, employees);

    JournalRun run;
    run.rows = (long long)detail.size();
    run.employees = employees;
    const auto byDepartment = [&](const Row& a, const Row& b) {
        return a[size_t(col.department)].asString() < b[size_t(col.department)].asString();
    };
    if (request.summary) {
        std::vector<Row> summary;
        for (const Row& r : detail) {
            if (summary.empty() ||
                summary.back()[size_t(col.number)].asString() != r[size_t(col.number)].asString()) {
                Row s(width);
                for (int at : {col.number, col.name, col.sin, col.department, col.active, col.wsib})
                    s[size_t(at)] = r[size_t(at)];
                for (const auto& [at, field] : col.copied)
                    s[size_t(at)] = Value::empty(r[size_t(at)].type());
                for (int at : col.sums) s[size_t(at)] = Value::numeric(Decimal());
                summary.push_back(std::move(s));
            }
            Row& s = summary.back();
            for (int at : col.sums)
                s[size_t(at)] =
                    Value::numeric(s[size_t(at)].asDecimal() + r[size_t(at)].asDecimal());
        }
        std::vector<Row> sorted = summary;
        const int first = request.workplaceInsurance ? col.wsib : col.department;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const Row& a, const Row& b) {
            const std::string ka = a[size_t(first)].asString(), kb = b[size_t(first)].asString();
            if (ka != kb) return ka < kb;
            return a[size_t(col.number)].asString() < b[size_t(col.number)].asString();
        });
        fill(session, "XempList", std::move(detail));
        fill(session, "YempList", std::move(summary));
        fill(session, "emplist", std::move(sorted));
        if (run.rows > 0) {
            run.layout = request.workplaceInsurance ? (request.quebec ? "PY602QCWSIB" : "PY602WSIB")
                         : request.quebec           ? "PY602qc"
                                                    : "PY602";
            run.cursor = "emplist";
        }
        return run;
    }
    if (request.summaryPageOnly) {
        fill(session, "XempList", std::move(detail));
        run.layout = request.quebec ? "PY601qc" : "PY601";
        run.cursor = "header1";
        return run;
    }
    std::vector<Row> sorted = detail;
    std::stable_sort(sorted.begin(), sorted.end(), byDepartment);
    fill(session, "XempList", std::move(detail));
    fill(session, "emplist", std::move(sorted));
    if (run.rows > 0) {
        const EmployeeRange& r = request.employees;
        const bool one = r.hasFrom() && r.hasTo() && utf8::trimmed(r.from) == utf8::trimmed(r.to);
        run.layout = one ? "PY100d" : request.quebec ? "PY600qc" : "PY600";
        run.cursor = "emplist";
    }
    return run;
}

void closePayrollJournal(db::Session& session) {
    for (const char* alias : {"header1", "XempList", "YempList", "emplist"})
        if (session.isOpen(alias)) session.close(alias);
}

}  // namespace torq::payroll
