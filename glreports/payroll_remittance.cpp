// The payroll deduction and workplace-insurance remittance forms and the
// workplace-insurance payroll journal.
#include "glreports/payroll_remittance.h"

#include <algorithm>
#include <functional>

#include "payroll/payroll_history.h"
#include "payroll/payroll_report_selection.h"
#include "payroll/tax_settings.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::glreports {

namespace {

using F = db::FieldDecl;

// Three letters a month without separators: monthText cuts at 3 * (month - 1), so MAR starts at 6.
constexpr const char* kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
// Serves both as the limit for the joined register list and as the width of rpt107, so the text
// always fits its column.
constexpr size_t kRegisterListWidth = 254;
// The forms' sums: a large company's range passes 9,999,999.99.
constexpr int kSumWidth = 14;

// Numbers months consecutively across years, so a range is a plain comparison: May 2024 is 5 + 12
// * 2024 = 24293, December 2024 is 24300 and January 2025 is 24301. An empty date gives 0, below
// every real month.
int monthNumber(Date d) {
    return d.isEmpty() ? 0 : d.month() + 12 * d.year();
}

// Walks the counted rows of the company's employees, in employee order:
// `employee` says whether the employee at the cursor takes part, `row` is
// told each history row of his whose deposit month lies in the range. One
// unit per employee.
long long walkCountedRows(db::Session& session, const TaxReportValues& v,
                          framework::RunProgress* progress,
                          const std::function<bool(const db::Cursor&)>& employee,
                          const std::function<void(const db::Cursor&, const db::Cursor&)>& row) {
    const std::string company = utf8::trimmed(v.company);
    RunUnits units(progress, "Employees", 0);
    payroll::HistoryRows which;
    which.withPrivate = true;
    // One walk object serves all employees; forEach is given the employee's py101 each time.
    payroll::HistoryWalk history(session, company);
    long long rows = 0;
    payroll::forEachEmployeeInRange(
        session, company, payroll::EmployeeRange{}, true, [&](const db::Cursor& e) {
            units.poll();
            // Called once per employee and before any of his rows. The callers rely on this order:
            // they set captured variables here that their row callback then reads.
            if (employee(e)) {
                history.forEach(e.text("py101"), which, [&](const db::Cursor& h) {
                    const int month = monthNumber(h.date("py543"));
                    // Both end months belong to the range.
                    if (month < v.fromMonth || month > v.toMonth) return;
                    ++rows;
                    row(e, h);
                });
            }
            // Counted for employees who take no part too, so the units follow the employees walked
            // and not those on the form.
            units.done();
        });
    return rows;
}

// Always month/day/year with leading zeros, independent of the session's date format.
std::string slashDate(Date d) {
    if (d.isEmpty()) return {};
    const auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(d.month()) + "/" + two(d.day()) + "/" + std::to_string(d.year());
}

// The inverse of monthNumber. The 1 is taken off first because December is a multiple of 12: 24300
// becomes 24299, which gives month 11 + 1 = 12 and year 2024, so "DEC-2024". Without it December
// would turn into month 0 of the next year.
std::string monthText(int number) {
    if (number <= 0) return {};
    const int month = (number - 1) % 12 + 1;
    const int year = (number - 1) / 12;
    return std::string(kMonths + 3 * (month - 1), 3) + "-" + std::to_string(year);
}

// The place where sums get their two decimals; until then they are carried unrounded.
Value money(const Decimal& d) {
    return Value::numeric(d.rounded(2));
}

// Both forms print from the same header1 fields and differ only in these three widths. The caller
// must have closed an earlier header1, as the fill functions do first.
db::Cursor& makeHeader(db::Session& session, int rangeWidth, int numberWidth, int registersWidth) {
    return session.createCursor(
        "header1",
        db::TableDecl("header1",
                      {F::character("rpt100", 60), F::character("rpt101", 45),
                       F::character("rpt102", 120), F::character("rpt103", rangeWidth),
                       F::character("rpt104", numberWidth), F::character("rpt105", 8),
                       F::character("rpt106", 8), F::character("rpt107", registersWidth)}));
}

}  // namespace

// One pass over the history adds up the basic figures; the totals that depend on them follow after
// the walk.
DeductionRemittance computeDeductionRemittance(db::Session& session, const TaxReportValues& v,
                                               framework::RunProgress* progress) {
    DeductionRemittance f;
    // One date is enough here, and each side is tested separately below, so a single date leaves
    // the other side open.
    const bool dated = !v.asOf1.isEmpty() || !v.asOf2.isEmpty();
    std::vector<std::string> registers;
    std::string counted;
    static const Decimal onePointFour = Decimal::parse("1.4");
    f.rows = walkCountedRows(
        session, v, progress,
        [&](const db::Cursor& e) {
            // Cleared for each employee, so the first of his rows that passes the dates raises
            // tax102 and his later rows don't.
            counted.clear();
            return !e.logical("py1g0");
        },
        [&](const db::Cursor& e, const db::Cursor& h) {
            // The date test comes before everything else in the callback: an employee whose rows
            // all fall outside the dates adds nothing to tax102, the register list or the sums.
            if (dated) {
                const Date d = h.date("py543");
                if (!v.asOf1.isEmpty() && d < v.asOf1) return;
                if (!v.asOf2.isEmpty() && d > v.asOf2) return;
            }
            const auto a = [&](const char* field) { return h.decimal(field); };
            if (counted.empty()) {
                counted = e.text("py101");
                ++f.tax102;
            }
            // Trailing spaces are dropped so that padded and bare register numbers count as one.
            // The search through a vector, instead of a sorted set, keeps the order first met.
            const std::string reg(utf8::trimRight(h.text("py501")));
            if (std::find(registers.begin(), registers.end(), reg) == registers.end())
                registers.push_back(reg);
            // Added to both tax106 and tax107, since the employer's share equals the employee's.
            // The parental part py579 is kept apart because its employer share is 1.4 times.
            const Decimal pension = a("py536") + a("py537") + a("py585") + a("py586");
            f.tax101 += a("py504") - a("py584");
            f.tax103 += a("py540") + a("py530");
            f.tax104 += a("py539") + a("py529");
            f.tax105 += a("py538");
            f.tax106 += pension;
            f.tax106qc += a("py579");
            f.tax107 += pension;
            f.tax107qc += onePointFour * a("py579");
            f.tax109 += a("py535");
            f.tax110 += onePointFour * a("py535");
        });
    // The order of these three lines matters, as tax112 uses tax108 and tax111. With pension 100
    // and py579 10, tax108 is 100 + 100 + 10 + 14 = 224; with py535 20, tax111 is 20 + 28 = 48.
    // tax101 is information only and enters no total.
    f.tax108 = f.tax106 + f.tax107 + f.tax106qc + f.tax107qc;
    f.tax111 = f.tax109 + f.tax110;
    f.tax112 = f.tax103 + f.tax104 + f.tax105 + f.tax108 + f.tax111;
    for (size_t i = 0; i < registers.size(); ++i) f.registers += (i ? "," : "") + registers[i];
    if (f.registers.size() > kRegisterListWidth) f.registers.resize(kRegisterListWidth);
    return f;
}

// With neither date set the range text is returned unchanged. With both, the addition takes 4 + 10
// + 6 + 10 + 2 = 32 characters.
std::string deductionRemittanceRange(const TaxReportValues& v) {
    if (v.asOf1.isEmpty() && v.asOf2.isEmpty()) return v.range;
    return v.range + "  [ " + slashDate(v.asOf1) + "  TO  " + slashDate(v.asOf2) + " ]";
}

void fillDeductionRemittanceCursors(db::Session& session, const TaxReportValues& v,
                                    const DeductionRemittance& f) {
    closePayrollRemittanceCursors(session);
    // rpt103 is 80 wide here against 60 on the other form; the dates in brackets take up to 32 of
    // that and leave 48 for the range text.
    db::Cursor& head = makeHeader(session, 80, 25, int(kRegisterListWidth));
    head.appendValues({Value::character("Tax Report"), Value::character(v.dealerName),
                       Value::character(v.address), Value::character(deductionRemittanceRange(v)),
                       Value::character(v.payrollNumber), Value::character(v.fromPeriod),
                       Value::character(v.toPeriod), Value::character(f.registers)});
    head.goTop();
    // The order of this list is the order of the columns. The pointers refer to the caller's
    // figures, which are read before the function returns.
    const std::pair<const char*, const Decimal*> sums[] = {
        {"tax101", &f.tax101}, {"tax103", &f.tax103},     {"tax104", &f.tax104},
        {"tax105", &f.tax105}, {"tax106", &f.tax106},     {"tax106qc", &f.tax106qc},
        {"tax107", &f.tax107}, {"tax107qc", &f.tax107qc}, {"tax108", &f.tax108},
        {"tax109", &f.tax109}, {"tax110", &f.tax110},     {"tax111", &f.tax111},
        {"tax112", &f.tax112}};
    db::TableDecl decl{kTaxReturnRows, {}};
    std::vector<Value> row;
    for (const auto& [name, amount] : sums) {
        decl.fields.push_back(F::numeric(name, kSumWidth, 2));
        row.push_back(money(*amount));
        // tax102 is a count and not an amount, so it isn't in the list and is placed after tax101
        // by hand. Field and value are pushed together, which keeps declaration and row in step.
        if (std::string(name) == "tax101") {
            decl.fields.push_back(F::numeric("tax102", 5));
            row.push_back(Value::numeric(Decimal::fromInt(f.tax102)));
        }
    }
    db::Cursor& taxrpt = session.createCursor(kTaxReturnRows, decl);
    // The row is written even when no history was counted, which is the form of zeros
    // remittanceNote speaks of.
    taxrpt.appendValues(row);
    taxrpt.goTop();
    session.select(kTaxReturnRows);
}

// Groups the earnings by classification code during the walk and works out the premiums
// afterwards, when each class's earnings are complete.
WsibRemittance computeWsibRemittance(db::Session& session, const TaxReportValues& v,
                                     framework::RunProgress* progress) {
    WsibRemittance w;
    const std::optional<payroll::TaxSettings> settings =
        payroll::readTaxSettings(session, utf8::trimmed(v.company));
    std::string code;
    bool notAssessable = false;
    w.rows = walkCountedRows(
        session, v, progress,
        [&](const db::Cursor& e) {
            // The code and the flag are kept for the row callback, which doesn't look at the
            // employee again. A blank code leaves the employee out altogether.
            code = utf8::trimmed(e.text("py1a6"));
            notAssessable = e.logical("py1g4");
            return !code.empty();
        },
        [&](const db::Cursor&, const db::Cursor& h) {
            Decimal earnings = h.decimal("py504") - h.decimal("py584");
            // For example, py504 1,000, py584 200 and py507 50 give 750 for an employee with py1g4
            // set, 800 for another.
            if (notAssessable) earnings -= h.decimal("py507");
            auto it = std::find_if(w.classes.begin(), w.classes.end(),
                                   [&](const WsibClassLine& c) { return c.code == code; });
            // A class is made by its first history row, so a code whose employees have no row in
            // the range gives no line. The order made here decides which three classes get the
            // form's own slots.
            if (it == w.classes.end()) {
                WsibClassLine c;
                c.code = code;
                // An unknown code is kept with blank rate group and description, and its earnings
                // still count.
                if (const payroll::WsibClass* known = payroll::findWsibClass(code)) {
                    c.rateGroup = known->rateGroup;
                    c.description = known->description;
                }
                if (settings) c.rate = payroll::wsibRate(*settings, code);
                w.classes.push_back(std::move(c));
                // push_back may move the vector's storage and invalidate the iterator, so it is
                // taken again from the end.
                it = w.classes.end() - 1;
            }
            it->earnings += earnings;
        });
    static const Decimal hundred = Decimal::fromInt(100);
    for (WsibClassLine& c : w.classes) {
        // The rate is per 100 of earnings: 50,000 at 1.25 gives 625. The premiums are added
        // unrounded, so the printed total can differ by a cent from the printed lines: three
        // premiums of 0.333 print as 0.33 each but total 1.00.
        c.premium = c.earnings * c.rate / hundred;
        w.tax100 += c.earnings;
        w.tax200 += c.premium;
    }
    return w;
}

std::string wsibMonthsText(const TaxReportValues& v) {
    std::string text = monthText(v.fromMonth);
    // The periods are compared and not the month numbers, so two different periods always print
    // both ends.
    if (v.from != v.to) text += " To " + monthText(v.toMonth);
    return text;
}

// Puts up to three classes side by side in the first row and each further class in a row of its
// own. All rows share one declaration, so unused slots must still be filled.
void fillWsibRemittanceCursors(db::Session& session, const TaxReportValues& v,
                               const WsibRemittance& w) {
    closePayrollRemittanceCursors(session);
    db::Cursor& head = makeHeader(session, 60, 15, 60);
    head.appendValues({Value::character("Tax Report"), Value::character(v.dealerName),
                       Value::character(v.address), Value::character(v.range),
                       Value::character(v.wsibNumber), Value::character(v.fromPeriod),
                       Value::character(v.toPeriod), Value::character(wsibMonthsText(v))});
    head.goTop();

    db::TableDecl decl{kTaxReturnRows, {F::numeric("tax100", kSumWidth, 2)}};
    // Each slot has six columns: the premium under the bare name, then a code, b rate group, c
    // description, d earnings, e rate. slotValues pushes in this same order.
    for (const char* slot : {"tax101", "tax102", "tax103"}) {
        const std::string s = slot;
        decl.fields.push_back(F::numeric(s, kSumWidth, 2));
        decl.fields.push_back(F::character(s + "a", 10));
        decl.fields.push_back(F::character(s + "b", 3));
        decl.fields.push_back(F::character(s + "c", 45));
        decl.fields.push_back(F::numeric(s + "d", kSumWidth, 2));
        decl.fields.push_back(F::numeric(s + "e", 7, 3));
    }
    decl.fields.push_back(F::numeric("tax200", kSumWidth, 2));
    decl.fields.push_back(F::numeric("taxline", 4));
    // A null class pushes zeros and blanks, so the row always gets its six values per slot.
    const auto slotValues = [](const WsibClassLine* c, std::vector<Value>& row) {
        row.push_back(money(c ? c->premium : Decimal()));
        row.push_back(Value::character(c ? c->code : ""));
        row.push_back(Value::character(c ? c->rateGroup : ""));
        row.push_back(Value::character(c ? c->description : ""));
        row.push_back(money(c ? c->earnings : Decimal()));
        // Not passed through money: the column has three decimals, and rounding to two would turn
        // a rate of 1.234 into 1.23.
        row.push_back(Value::numeric(c ? c->rate : Decimal()));
    };
    const auto totals = [&](std::vector<Value>& row, int line) {
        row.push_back(money(w.tax200));
        row.push_back(Value::numeric(Decimal::fromInt(line)));
    };
    db::Cursor& taxrpt = session.createCursor(kTaxReturnRows, decl);
    std::vector<Value> form = {money(w.tax100)};
    // Also runs without any class; the form row then shows three empty slots.
    for (size_t i = 0; i < 3; ++i) slotValues(i < w.classes.size() ? &w.classes[i] : nullptr, form);
    totals(form, 0);
    taxrpt.appendValues(form);
    // Classes from the fourth on use the first slot. With five classes, i = 3 gives taxline 1 and
    // i = 4 gives taxline 2, while 0 marks the form row.
    for (size_t i = 3; i < w.classes.size(); ++i) {
        std::vector<Value> other = {money(w.tax100)};
        slotValues(&w.classes[i], other);
        slotValues(nullptr, other);
        slotValues(nullptr, other);
        totals(other, int(i) - 2);
        taxrpt.appendValues(other);
    }
    taxrpt.goTop();
    session.select(kTaxReturnRows);
}

// Both forms use these two aliases, so each fill first clears whatever the other one left open. An
// alias that isn't open is passed over.
void closePayrollRemittanceCursors(db::Session& session) {
    for (const char* alias : {"header1", kTaxReturnRows})
        if (session.isOpen(alias)) session.close(alias);
}

std::string remittanceNote(const std::string& title, long long rows) {
    if (rows == 0)
        return title + ": no payroll history was found for the range; the form shows zeros.";
    return title + ": shown.";
}

// Takes only the setup values and no WsibRemittance, so it doesn't depend on the form having been
// computed first.
payroll::JournalRun buildWsibJournal(db::Session& session, const TaxReportValues& v, bool quebec,
                                     bool payrollManager, framework::RunProgress* progress) {
    payroll::JournalRequest r;
    r.company = utf8::trimmed(v.company);
    r.companyName = v.dealerName;
    r.address = v.address;
    r.quebec = quebec;
    // The same month numbers that bound the rows in walkCountedRows.
    r.fromMonth = v.fromMonth;
    r.toMonth = v.toMonth;
    r.includeInactive = true;
    r.includeExcluded = true;
    r.summary = true;
    r.payrollManager = payrollManager;
    r.workplaceInsurance = true;
    r.title = "PAYROLL JOURNAL {WORKPLACE SAFETY & INSURANCE BOARD}";
    r.selection = v.range;
    r.progress = progress;
    return payroll::buildPayrollJournal(session, r);
}

}  // namespace torq::glreports
