// The creation of a payroll file in one unit: counter "015", the header,
// then one calculated line per chosen employee or per copied line.
#include "payroll/payroll_file_create.h"

#include "ledger/open_item_access.h"
#include "payroll/employees.h"
#include "payroll/payroll_files.h"
#include "payroll/payroll_tables.h"
#include "payroll/tax_year_table.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using ledger::items::ScopedTable;

std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

// The first day on or after `from` that falls on `weekday` (1 Sunday .. 7
// Saturday).
Date onOrAfter(Date from, int weekday) {
    return from.addDays((weekday - from.dayOfWeek() + 7) % 7);
}

// Appends a copy of the line at `source`'s row into the file at `header`'s
// row: every field but the posted mark, the cheque number and the
// overrides of the second pension plans.
void appendCopy(db::Cursor& lines, const std::vector<Value>& source, const db::Cursor& header) {
    std::vector<Value> values = source;
    const auto set = [&](const char* field, Value value) {
        const int at = lines.fieldIndex(field);
        if (at >= 0) values[size_t(at)] = std::move(value);
    };
    set("py400", Value::character(header.text("py300")));
    set("py401", Value::character(header.text("py301")));
    set("py409", Value::character(""));
    set("py436", Value::character(""));
    set("py460", Value::logical(false));
    set("py461", Value::logical(false));
    lines.appendValues(values);
}

}  // namespace

FileDates creationDefaults(Date today) {
    FileDates d;
    d.creation = today;
    d.deposit = onOrAfter(today, 6);
    d.payEnding = onOrAfter(today, 7);
    return d;
}

std::string lastInternalNumber(db::Session& session, std::string_view company) {
    ScopedTable headers(session, "py003", "PY003A", "payroll_last_internal");
    const std::string c = key(company, kCompanyWidth);
    db::Session::SettingsGuard guard(session);
    session.setDeleted(true);
    headers->setOrder("PY003A", true);
    if (!headers->seek(c)) return {};
    for (; !headers->eof() && headers->padded("py300") == c; headers->skip(1)) {
        if (headers->isDeleted()) continue;
        const std::string internal = headers->text("py308");
        if (!utf8::trimmed(internal).empty()) return std::string(utf8::trimRight(internal));
    }
    return {};
}

bool duplicateInternalNumber(db::Session& session, std::string_view company, std::string_view text,
                             int year) {
    const std::string wanted(utf8::trimRight(text));
    if (wanted.empty()) return false;
    ScopedTable headers(session, "py003", "PY003A", "payroll_duplicate_internal");
    const std::string c = key(company, kCompanyWidth);
    if (!headers->seek(c)) return false;
    bool found = false;
    headers->scan(
        {db::Condition([&](const db::Cursor& h) {
             return !h.isDeleted() && h.text("py308") == wanted && h.date("py302").year() == year;
         }),
         db::Condition([&](const db::Cursor& h) { return h.padded("py300") == c; }), true},
        [&](db::Cursor&) { found = true; });
    return found;
}

std::string payGroupCode(PayGroup group) {
    switch (group) {
        case PayGroup::hourly:
            return "H";
        case PayGroup::weekly:
            return "W";
        case PayGroup::biWeekly:
            return "B";
        case PayGroup::semiMonthly:
            return "S";
        case PayGroup::monthly:
            return "M";
        default:
            return {};
    }
}

PayrollFileCreated createPayrollFile(db::Session& session, const PayrollFileRequest& request,
                                     const LineCalculation& calculation) {
    PayrollFileCreated created;
    for (auto [date, caption] : {std::pair{request.dates.creation, "File Creation Date"},
                                 std::pair{request.dates.deposit, "Deposit Date"},
                                 std::pair{request.dates.payEnding, "Pay Ending Date"}})
        if (date.isEmpty()) {
            created.refused = std::string("Please enter the ") + caption + ".";
            return created;
        }
    // A deposit year without figures refuses before a number is drawn.
    try {
        calculation.figures->forDeposit(request.dates.deposit);
    } catch (const NoPayrollTaxTable& refusal) {
        created.refused = refusal.what();
        return created;
    }

    // One company's settings serve every line.
    LineCalculation perLine = calculation;
    if (!perLine.settings)
        perLine.settings = payLineSettings(session, request.company, calculation.companyOptions);
    ScopedTable headers(session, "py003", "PY003A", "payroll_create_header");
    ScopedTable employees(session, "py001", "PY001A", "payroll_create_employee");
    ScopedTable lines(session, "py004", "PY004A", "payroll_create_line");
    db::Session::Transaction unit(session);
    const std::string company(utf8::trimRight(request.company));
    const std::string number = drawPayrollNumber(session, company);
    headers->append({{"py300", Value::character(company)},
                     {"py301", Value::character(number)},
                     {"py302", Value::date(request.today)},
                     {"py304", Value::date(request.dates.creation)},
                     {"py305", Value::date(request.dates.payEnding)},
                     {"py306", Value::date(request.dates.deposit)},
                     {"py308", Value::character(request.internalNumber)},
                     {"py309", Value::logical(request.isPrivate)}});
    headers->seek(key(company, kCompanyWidth) + key(number, kPayrollNumberWidth));

    long long written = 0;
    std::optional<std::string> refusal;
    if (request.group == PayGroup::copy) {
        std::vector<std::vector<Value>> sources;
        const std::string prefix =
            key(company, kCompanyWidth) + key(request.source, kPayrollNumberWidth);
        if (!utf8::trimmed(request.source).empty() && lines->seek(prefix))
            lines->scan({db::Condition(), db::Condition([&](const db::Cursor& l) {
                             return l.padded("py400") + l.padded("py401") == prefix;
                         }),
                         true},
                        [&](db::Cursor& l) { sources.push_back(l.rowValues()); });
        const int employeeField = lines->fieldIndex("py402");
        for (const std::vector<Value>& source : sources) {
            appendCopy(*lines, source, *headers);
            seekEmployee(*employees, company, source[size_t(employeeField)].asString());
            refusal = calculateNewLine(session, *lines, *employees, *headers, perLine);
            if (refusal) break;
            ++written;
        }
    } else if (request.group != PayGroup::special) {
        const std::string code = payGroupCode(request.group);
        const std::string department(utf8::trimRight(request.department));
        std::vector<long long> chosen;
        const std::string c = key(company, kCompanyWidth);
        if (employees->seek(c))
            employees->scan(
                {db::Condition([&](const db::Cursor& e) {
                     return !e.isDeleted() && utf8::trimmed(e.text("py123")) == "Y" &&
                            (code.empty() || utf8::trimmed(e.text("py124")) == code) &&
                            utf8::trimmed(e.text("py1f8")) != "Y" &&
                            (department.empty() ||
                             std::string(utf8::trimRight(e.text("py119"))) == department);
                 }),
                 db::Condition([&](const db::Cursor& e) { return e.padded("py100") == c; }), true},
                [&](db::Cursor& e) { chosen.push_back(e.recno()); });
        // One employee whose province or plan has no figures for the year
        // does not hold up the others' pay: his line is left out and named.
        // When no employee's line can be made, nothing is written.
        Detail2Factors factors{};
        for (long long recno : chosen) {
            employees->go(recno);
            if (auto refused =
                    appendNewLine(session, *lines, *employees, *headers, perLine, factors))
                created.leftOut.push_back(std::move(*refused));
            else
                ++written;
        }
        if (written == 0 && !created.leftOut.empty()) {
            refusal = created.leftOut.front();
            created.leftOut.clear();
        }
    }
    if (refusal) {
        created.refused = refusal;
        return created;
    }
    unit.commit();
    created.number = number;
    created.lines = written;
    return created;
}

}  // namespace torq::payroll
