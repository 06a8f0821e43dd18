// The line writes of the payroll file editor, each in one unit of work that
// ends in DETAIL2.
#include "payroll/line_save.h"

#include <algorithm>

#include "framework/app_globals.h"
#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_file_edit.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_tables.h"
#include "payroll/tax_year_table.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using ledger::items::ScopedTable;

std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

}  // namespace

PayEmployee payEmployee(const db::Cursor& e) {
    PayEmployee p;
    p.py167 = e.padded("py167");
    p.py137 = e.text("py137");
    p.py158 = e.text("py158");
    p.py138 = e.text("py138");
    p.py139 = e.text("py139");
    p.py1e2 = e.text("py1e2");
    p.py1a1 = e.text("py1a1");
    for (auto [field, target] : std::initializer_list<std::pair<const char*, Decimal*>>{
             {"py126", &p.py126}, {"py127", &p.py127}, {"py128", &p.py128}, {"py1a9", &p.py1a9},
             {"py1b0", &p.py1b0}, {"py130", &p.py130}, {"py131", &p.py131}, {"py132", &p.py132},
             {"py133", &p.py133}, {"py135", &p.py135}, {"py136", &p.py136}, {"py149", &p.py149},
             {"py155", &p.py155}, {"py156", &p.py156}, {"py157", &p.py157}, {"py163", &p.py163},
             {"py164", &p.py164}, {"py165", &p.py165}, {"py1e4", &p.py1e4}, {"py1g5", &p.py1g5},
             {"py1g6", &p.py1g6}, {"py1d7", &p.py1d7}, {"py1d9", &p.py1d9}, {"py1f9", &p.py1f9}})
        *target = e.decimal(field);
    return p;
}

namespace {

// The amounts of the line DETAIL2 reads and writes.
const std::initializer_list<std::pair<const char*, Decimal PayLine::*>> kLineAmounts = {
    {"py403", &PayLine::py403}, {"py404", &PayLine::py404}, {"py405", &PayLine::py405},
    {"py406", &PayLine::py406}, {"py407", &PayLine::py407}, {"py432", &PayLine::py432},
    {"py433", &PayLine::py433}, {"py437", &PayLine::py437}, {"py438", &PayLine::py438},
    {"py457", &PayLine::py457}, {"py421", &PayLine::py421}, {"py422", &PayLine::py422},
    {"py423", &PayLine::py423}, {"py424", &PayLine::py424}, {"py425", &PayLine::py425},
    {"py426", &PayLine::py426}, {"py427", &PayLine::py427}, {"py428", &PayLine::py428},
    {"py429", &PayLine::py429}, {"py430", &PayLine::py430}, {"py439", &PayLine::py439},
    {"py440", &PayLine::py440}, {"py445", &PayLine::py445}, {"py408", &PayLine::py408},
    {"py415", &PayLine::py415}, {"py416", &PayLine::py416}, {"py417", &PayLine::py417},
    {"py418", &PayLine::py418}, {"py419", &PayLine::py419}, {"py420", &PayLine::py420},
    {"py441", &PayLine::py441}, {"py442", &PayLine::py442}, {"py444", &PayLine::py444},
    {"py455", &PayLine::py455}, {"py458", &PayLine::py458}, {"py459", &PayLine::py459},
    {"py462", &PayLine::garnisheePercentPart}};

// What DETAIL2 writes.
const std::initializer_list<std::pair<const char*, Decimal PayLine::*>> kComputed = {
    {"py408", &PayLine::py408}, {"py415", &PayLine::py415}, {"py416", &PayLine::py416},
    {"py417", &PayLine::py417}, {"py418", &PayLine::py418}, {"py419", &PayLine::py419},
    {"py420", &PayLine::py420}, {"py441", &PayLine::py441}, {"py442", &PayLine::py442},
    {"py444", &PayLine::py444}, {"py455", &PayLine::py455}, {"py458", &PayLine::py458},
    {"py459", &PayLine::py459}, {"py439", &PayLine::py439},
    {"py462", &PayLine::garnisheePercentPart}};

}  // namespace

PayLine payLine(const db::Cursor& l) {
    PayLine p;
    p.py402 = l.text("py402");
    p.py443 = l.text("py443");
    for (auto [field, member] : kLineAmounts) p.*member = l.decimal(field);
    return p;
}

PaySettings payLineSettings(db::Session& session, std::string_view company,
                            const std::string& options) {
    PaySettings s;
    {
        ScopedTable taxes(session, "py007", "PY007A", "payroll_line_taxes");
        if (taxes->seek(key(company, kCompanyWidth))) {
            s.py701 = taxes->decimal("py701");
            s.py702 = taxes->decimal("py702");
        }
    }
    {
        ScopedTable settings(session, "de002", "", "payroll_line_settings");
        settings->goTop();
        if (!settings->eof()) s.de2c1 = settings->decimal("de2c1");
    }
    const QString o = QString::fromStdString(options);
    s.option70 = framework::optionAllowed(o, 70);
    s.option73 = framework::optionAllowed(o, 73);
    s.option74 = framework::optionAllowed(o, 74);
    return s;
}

namespace {

PayHistorySums historySums(db::Session& session, std::string_view company,
                           std::string_view employee, Date deposit) {
    HistoryRows which;
    which.depositYear = deposit.year();
    which.withPrivate = true;
    const std::vector<Decimal> sums = payroll::historySums(
        session, company, employee, which, {"py536", "py537", "py535", "py579", "py504"});
    return {sums[0] + sums[1], sums[2], sums[3], sums[4]};
}

// Runs DETAIL2 on `in`, the line of `company` for the employee at
// `employee`'s row in the file at `header`'s row; the refusal's message
// when the figures do not cover the line.
std::optional<std::string> compute(db::Session& session, const PayLine& in,
                                   const std::string& company, const db::Cursor& employee,
                                   const db::Cursor& header, const Detail2Arguments& arguments,
                                   const LineCalculation& calculation, Detail2Result& result) {
    const Date deposit = header.date("py306");
    const TaxYearSection* section = nullptr;
    try {
        section = &calculation.figures->forDeposit(deposit);
    } catch (const NoPayrollTaxTable& refusal) {
        return std::string(refusal.what());
    }
    result = detail2(in, payEmployee(employee), PayFileHeader{deposit},
                     historySums(session, company, in.py402, deposit),
                     calculation.settings
                         ? *calculation.settings
                         : payLineSettings(session, company, calculation.companyOptions),
                     arguments, *section);
    if (result.refused) return *result.refused;
    return std::nullopt;
}

// What DETAIL2 computed, as the line's fields.
db::FieldValues computedValues(const PayLine& line) {
    db::FieldValues values;
    for (auto [field, member] : kComputed) values.push_back({field, Value::numeric(line.*member)});
    return values;
}

// Sets the amounts DETAIL2 reads among `changes` in `in`.
void applyChanges(PayLine& in, const db::FieldValues& changes) {
    for (const auto& [field, value] : changes)
        for (auto [name, member] : kLineAmounts)
            if (field == name) in.*member = value.asDecimal();
}

// `values` with `changes` over them.
void mergeChanges(db::FieldValues& values, const db::FieldValues& changes) {
    for (const auto& change : changes) {
        auto at = std::find_if(values.begin(), values.end(),
                               [&](const auto& v) { return v.first == change.first; });
        if (at == values.end())
            values.push_back(change);
        else
            at->second = change.second;
    }
}

// Runs DETAIL2 on the line at `line` and writes what it computes; the
// refusal's message when the figures do not cover the line.
// `changes` (none by default) are written with it, and read as the line's.
std::optional<std::string> calculate(db::Session& session, db::Cursor& line,
                                     const db::Cursor& employee, const db::Cursor& header,
                                     const Detail2Arguments& arguments,
                                     const LineCalculation& calculation, Detail2Factors& factors,
                                     const db::FieldValues& changes = {}) {
    PayLine in = payLine(line);
    applyChanges(in, changes);
    Detail2Result result;
    if (auto refusal = compute(session, in, line.text("py400"), employee, header, arguments,
                               calculation, result))
        return refusal;
    db::FieldValues values = changes;
    mergeChanges(values, computedValues(result.line));
    line.replace(values);
    factors = result.factors;
    return std::nullopt;
}

// The line's fields as Accept compares them: all but the line message,
// which the memo form writes while the line may be open and Accept leaves.
LineSnapshot snapshotOf(const db::Cursor& line) {
    LineSnapshot values = line.rowValues();
    const int message = line.fieldIndex("py456");
    if (message >= 0) values[size_t(message)] = Value();
    return values;
}

LineSaveResult refused(std::string message) {
    return {LineSaveStatus::refused, std::move(message), {}};
}

}  // namespace

NewLineEmployee newLineEmployee(const db::Cursor& e) {
    NewLineEmployee n;
    n.py124 = e.text("py124");
    n.py168 = e.text("py168");
    n.py1a1 = e.text("py1a1");
    for (auto [field, target] :
         std::initializer_list<std::pair<const char*, Decimal*>>{{"py126", &n.py126},
                                                                 {"py127", &n.py127},
                                                                 {"py128", &n.py128},
                                                                 {"py1a9", &n.py1a9},
                                                                 {"py1b0", &n.py1b0},
                                                                 {"py129", &n.py129},
                                                                 {"py141", &n.py141},
                                                                 {"py142", &n.py142},
                                                                 {"py144", &n.py144},
                                                                 {"py145", &n.py145},
                                                                 {"py146", &n.py146},
                                                                 {"py147", &n.py147},
                                                                 {"py148", &n.py148},
                                                                 {"py149", &n.py149},
                                                                 {"py150", &n.py150},
                                                                 {"py151", &n.py151},
                                                                 {"py152", &n.py152},
                                                                 {"py1a7", &n.py1a7},
                                                                 {"py1a8", &n.py1a8}})
        *target = e.decimal(field);
    return n;
}

std::optional<std::string> appendNewLine(db::Session& session, db::Cursor& lines,
                                         const db::Cursor& employee, const db::Cursor& header,
                                         const LineCalculation& calculation,
                                         Detail2Factors& factors, const LineChanges& changes) {
    const NewLine n = newLineDefaults(newLineEmployee(employee));
    const db::FieldValues changed = changes ? changes(&n) : db::FieldValues();
    PayLine in;
    in.py402 = employee.text("py101");
    in.py443 = n.py443;
    for (auto [member, value] :
         std::initializer_list<std::pair<Decimal PayLine::*, const Decimal*>>{
             {&PayLine::py403, &n.py403},
             {&PayLine::py404, &n.py404},
             {&PayLine::py405, &n.py405},
             {&PayLine::py406, &n.py406},
             {&PayLine::py421, &n.py421},
             {&PayLine::py422, &n.py422},
             {&PayLine::py423, &n.py423},
             {&PayLine::py424, &n.py424},
             {&PayLine::py425, &n.py425},
             {&PayLine::py426, &n.py426},
             {&PayLine::py427, &n.py427},
             {&PayLine::py428, &n.py428},
             {&PayLine::py429, &n.py429},
             {&PayLine::py430, &n.py430},
             {&PayLine::py432, &n.py432},
             {&PayLine::py433, &n.py433},
             {&PayLine::py439, &n.py439},
             {&PayLine::py440, &n.py440}})
        in.*member = *value;
    applyChanges(in, changed);
    Detail2Arguments arguments;
    arguments.showFactors = calculation.showFactors;
    Detail2Result result;
    if (auto refusal = compute(session, in, header.text("py300"), employee, header, arguments,
                               calculation, result))
        return refusal;
    // The line is written once, with what DETAIL2 computed.
    db::FieldValues values = {{"py400", Value::character(header.text("py300"))},
                              {"py401", Value::character(header.text("py301"))},
                              {"py402", Value::character(employee.text("py101"))},
                              {"py403", Value::numeric(n.py403)},
                              {"py404", Value::numeric(n.py404)},
                              {"py405", Value::numeric(n.py405)},
                              {"py406", Value::numeric(n.py406)},
                              {"py421", Value::numeric(n.py421)},
                              {"py422", Value::numeric(n.py422)},
                              {"py423", Value::numeric(n.py423)},
                              {"py424", Value::numeric(n.py424)},
                              {"py425", Value::numeric(n.py425)},
                              {"py426", Value::numeric(n.py426)},
                              {"py427", Value::numeric(n.py427)},
                              {"py428", Value::numeric(n.py428)},
                              {"py429", Value::numeric(n.py429)},
                              {"py430", Value::numeric(n.py430)},
                              {"py432", Value::numeric(n.py432)},
                              {"py433", Value::numeric(n.py433)},
                              {"py434", Value::numeric(n.py434)},
                              {"py435", Value::character(n.py435)},
                              {"py440", Value::numeric(n.py440)},
                              {"py443", Value::character(n.py443)}};
    mergeChanges(values, changed);
    for (auto& computed : computedValues(result.line)) values.push_back(std::move(computed));
    lines.append(values);
    factors = result.factors;
    return std::nullopt;
}

std::optional<std::string> calculateNewLine(db::Session& session, db::Cursor& line,
                                            const db::Cursor& employee, const db::Cursor& header,
                                            const LineCalculation& calculation) {
    Detail2Factors factors{};
    Detail2Arguments arguments;
    arguments.showFactors = calculation.showFactors;
    return calculate(session, line, employee, header, arguments, calculation, factors);
}

std::optional<std::string> recalculateLine(db::Session& session, db::Cursor& line,
                                           const db::Cursor& employee, const db::Cursor& header,
                                           const LineCalculation& calculation,
                                           const db::FieldValues& changes,
                                           Detail2Factors& factors) {
    Detail2Arguments arguments;
    arguments.showFactors = calculation.showFactors;
    return calculate(session, line, employee, header, arguments, calculation, factors, changes);
}

namespace {

LineSaveResult addLine(db::Session& session, std::string_view company, std::string_view number,
                       std::string_view employee, const LineCalculation& calculation) {
    ScopedTable headers(session, "py003", "PY003A", "payroll_add_header");
    ScopedTable employees(session, "py001", "PY001A", "payroll_add_employee");
    ScopedTable lines(session, "py004", "PY004A", "payroll_add_line");
    db::Session::Transaction unit(session);
    if (!headers->seek(key(company, kCompanyWidth) + key(number, kPayrollNumberWidth)))
        return refused(kSelectPayrollMessage);
    if (payrollFileLocked(*headers)) return refused(kFileLockedMessage);
    if (!seekEmployee(*employees, company, employee)) return {};
    if (lines->seek(payrollLineKey(company, number, employee))) return refused(kEmployeeOnFileMessage);

    LineSaveResult result{LineSaveStatus::saved, {}, {}};
    if (auto refusal =
            appendNewLine(session, *lines, *employees, *headers, calculation, result.factors))
        return refused(*refusal);
    unit.commit();
    return result;
}

}  // namespace

LineSaveResult addPayrollLine(db::Session& session, std::string_view company,
                              std::string_view number, std::string_view employee,
                              const LineCalculation& calculation) {
    if (utf8::trimmed(employee).empty()) return {};
    try {
        return addLine(session, company, number, employee, calculation);
    } catch (const db::DbError& e) {
        // Another user added the employee's line since this one looked.
        if (e.number() == 1884) return refused(kEmployeeOnFileMessage);
        throw;
    }
}

std::optional<LineSnapshot> readLineSnapshot(db::Session& session, std::string_view company,
                                             std::string_view number, std::string_view employee) {
    ScopedTable lines(session, "py004", "PY004A", "payroll_line_snapshot");
    if (!lines->seek(payrollLineKey(company, number, employee))) return std::nullopt;
    return snapshotOf(*lines);
}

LineSaveResult acceptPayrollLine(db::Session& session, std::string_view company,
                                 std::string_view number, const LineSnapshot& loaded,
                                 const LineEdit& edit, const LineCalculation& calculation) {
    if (utf8::trimmed(edit.employee).empty()) return {};
    ScopedTable headers(session, "py003", "PY003A", "payroll_accept_header");
    ScopedTable employees(session, "py001", "PY001A", "payroll_accept_employee");
    ScopedTable lines(session, "py004", "PY004A", "payroll_accept_line");
    db::Session::Transaction unit(session);
    if (!headers->seek(key(company, kCompanyWidth) + key(number, kPayrollNumberWidth)))
        return refused(kSelectPayrollMessage);
    if (payrollFileLocked(*headers)) return refused(kFileLockedMessage);
    if (!lines->seek(payrollLineKey(company, number, edit.employee)))
        return {LineSaveStatus::missing, {}, {}};
    if (!lines->lock() || snapshotOf(*lines) != loaded) return refused(kLineChangedMessage);
    const bool hasEmployee = seekEmployee(*employees, company, edit.employee);

    LineEarnings earnings;
    earnings.hours = edit.hours;
    earnings.rate = edit.rate;
    earnings.salary = edit.salary;
    earnings.vacationDays = edit.vacationDays;
    earnings.holidayDays = edit.holidayDays;
    const Decimal salary = salaryToStore(earnings);

    const Decimal storedInsurance = lines->decimal("py422") + lines->decimal("py423");
    db::FieldValues v = {
        {"py405", Value::numeric(salary)},
        {"py406", Value::numeric(edit.commission)},
        {"py437", Value::numeric(edit.benefit)},
        {"py438", Value::numeric(edit.bonus)},
        {"py407", Value::numeric(edit.other)},
        {"py404", Value::numeric(edit.rate)},
        {"py443", Value::character(edit.payCode)},
        {"py445", Value::numeric(edit.advanceRepaid)},
        {"py457", Value::numeric(edit.advancePaid)},
        {"py454", Value::logical(edit.severance)},
        {"py403", Value::numeric(edit.hours.at10)},
        {"py410", Value::numeric(edit.hours.at15)},
        {"py411", Value::numeric(edit.hours.at20)},
        {"py412", Value::numeric(edit.hours.at25)},
        {"py413", Value::numeric(edit.vacationDays)},
        {"py414", Value::numeric(edit.holidayDays)},
        {"py421", Value::numeric(edit.unionFees)},
    };
    if (edit.insurance != storedInsurance) {
        v.push_back({"py422", Value::numeric(edit.insurance)});
        v.push_back({"py423", Value::numeric(Decimal())});
    }
    for (auto [field, amount] : std::initializer_list<std::pair<const char*, const Decimal*>>{
             {"py426", &edit.rrsp},
             {"py427", &edit.donations},
             {"py428", &edit.savingsBonds},
             {"py429", &edit.healthFund},
             {"py439", &edit.garnisheed},
             {"py440", &edit.otherDeduction}})
        v.push_back({field, Value::numeric(*amount)});
    if (edit.federalTax) {
        v.push_back({"py415", Value::numeric(*edit.federalTax)});
        v.push_back({"py424", Value::numeric(Decimal())});
    }
    if (edit.provincialTax) {
        v.push_back({"py416", Value::numeric(*edit.provincialTax)});
        v.push_back({"py425", Value::numeric(Decimal())});
    }
    for (auto [field, amount] :
         std::initializer_list<std::pair<const char*, const std::optional<Decimal>*>>{
             {"py417", &edit.cpp},
             {"py418", &edit.qpp},
             {"py419", &edit.ei},
             {"py420", &edit.health},
             {"py458", &edit.cpp2},
             {"py459", &edit.qpp2}})
        if (*amount) v.push_back({field, Value::numeric(**amount)});
    lines->replace(v);

    // Holiday, then vacation pay from what is now stored.
    earnings.salary = salary;
    earnings.commission = edit.commission;
    earnings.other = edit.other;
    earnings.advancePaid = edit.advancePaid;
    earnings.percent = lines->decimal("py434");
    earnings.method = lines->text("py435");
    earnings.vacationHeld = lines->decimal("py432");
    const Decimal holiday = edit.holiday ? *edit.holiday : holidayPay(earnings);
    const Decimal vacation = edit.vacation ? *edit.vacation : vacationPay(earnings, holiday);
    lines->replace({{"py433", Value::numeric(holiday)},
                    {"py432", Value::numeric(vacation)},
                    {"py446", Value::logical(bool(edit.federalTax))},
                    {"py447", Value::logical(bool(edit.provincialTax))},
                    {"py448", Value::logical(bool(edit.cpp))},
                    {"py449", Value::logical(bool(edit.qpp))},
                    {"py450", Value::logical(bool(edit.ei))},
                    {"py451", Value::logical(bool(edit.health))},
                    {"py452", Value::logical(bool(edit.vacation))},
                    {"py453", Value::logical(bool(edit.holiday))},
                    {"py460", Value::logical(bool(edit.cpp2))},
                    {"py461", Value::logical(bool(edit.qpp2))}});

    Detail2Arguments arguments;
    arguments.showFactors = calculation.showFactors;
    arguments.keepCpp = bool(edit.cpp);
    arguments.keepQpp = bool(edit.qpp);
    arguments.keepEi = bool(edit.ei);
    arguments.keepHealth = bool(edit.health);
    arguments.keepFederal = bool(edit.federalTax);
    arguments.keepProvincial = bool(edit.provincialTax);
    arguments.keepCpp2 = bool(edit.cpp2);
    arguments.keepQpp2 = bool(edit.qpp2);
    LineSaveResult result{LineSaveStatus::saved, {}, {}};
    if (!hasEmployee) return refused("The employee of this line is no longer on file.");
    if (auto refusal = calculate(session, *lines, *employees, *headers, arguments, calculation,
                                 result.factors))
        return refused(*refusal);
    unit.commit();
    return result;
}

void writeEmployeeNotes(db::Session& session, std::string_view company, std::string_view employee,
                        const std::string& notes) {
    ScopedTable employees(session, "py001", "PY001A", "payroll_employee_notes");
    if (!seekEmployee(*employees, company, employee)) return;
    db::Session::Transaction unit(session);
    employees->replace("py1g1", Value::memo(notes));
    unit.commit();
}

}  // namespace torq::payroll
