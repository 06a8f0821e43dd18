// The commission import: the chooser's answer, the question and the import
// of the marked records into a payroll line.
#include "payroll/commission_import.h"

#include "customers/commission_records.h"
#include "ledger/open_item_access.h"
#include "payroll/detail2.h"
#include "payroll/employees.h"
#include "payroll/payroll_file_edit.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/convert.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using ledger::items::ScopedTable;

constexpr size_t kSalespersonWidth = 5;
constexpr size_t kAmountWidth = 12;
constexpr size_t kChoiceWidth = 40;

std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

std::string slice(std::string_view text, size_t from, size_t count) {
    return std::string(utf8::midChars(text, from, count));
}

}  // namespace

std::string commissionChoiceText(const CommissionChoice& c) {
    return std::string(1, c.mode) + c.first.toDtos() + c.last.toDtos() +
           key(c.employee, kEmployeeWidth) + key(c.salesperson, int(kSalespersonWidth)) +
           utf8::padLeft(c.amount.toString(2), kAmountWidth);
}

std::optional<CommissionChoice> parseCommissionChoice(std::string_view answer) {
    if (utf8::trimRight(answer).empty()) return std::nullopt;
    const std::string text = utf8::padRight(std::string(answer), kChoiceWidth);
    CommissionChoice c;
    c.mode = text[0];
    if (c.mode != '1' && c.mode != '2' && c.mode != '3') return std::nullopt;
    try {
        c.first = Date::fromDtos(slice(text, 1, 8));
        c.last = Date::fromDtos(slice(text, 9, 8));
    } catch (const ValueError&) {
        return std::nullopt;
    }
    if (c.first.isEmpty() || c.last.isEmpty()) return std::nullopt;
    c.employee = std::string(utf8::trimRight(slice(text, 17, kEmployeeWidth)));
    c.salesperson = std::string(utf8::trimRight(slice(text, 23, kSalespersonWidth)));
    try {
        c.amount = Decimal::parse(utf8::trimmed(slice(text, 28, kAmountWidth)));
    } catch (const ValueError&) {
        c.amount = Decimal();
    }
    return c;
}

std::string commissionQuestionDate(Date date) {
    if (date.isEmpty()) return std::string();
    return utf8::padLeft(std::to_string(date.day()), 2, "0") + "/" +
           monthAbbreviation(date.month()) + "/" + std::to_string(date.year());
}

std::string commissionImportQuestion(const CommissionChoice& c, const Decimal& total) {
    return "ARE YOU SURE YOU WANT TO PROCEED WITH IMPORT OF COMMISSION RECORDS?\n"
           "\n"
           "  [ WARNING ]  \n"
           "COMMISSION RECORDS WILL BE UPDATED AND CAN ONLY BE IMPORTED THIS TIME\n"
           "\n"
           "  EMPLOYEE NO.: " +
           key(c.employee, kEmployeeWidth) +
           "\n"
           "  SALESPERSON CODE: " +
           key(c.salesperson, int(kSalespersonWidth)) +
           "\n"
           "  FROM DATE: " +
           commissionQuestionDate(c.first) +
           "\n"
           "  TO DATE: " +
           commissionQuestionDate(c.last) +
           "\n"
           "  COMMISSION: $" +
           total.rounded(2).toString(2);
}

namespace {

CommissionImportResult refusedImport(std::string message) {
    CommissionImportResult r;
    r.status = CommissionImportStatus::refused;
    r.message = std::move(message);
    return r;
}

// The line's commission raised by `amount` and, when the rate is not 0,
// its salary from the hours it holds.
db::FieldValues commissionChanges(const LineHours& hours, const Decimal& rate,
                                  const Decimal& commission) {
    db::FieldValues v = {{"py406", Value::numeric(commission)}};
    if (!rate.isZero()) v.push_back({"py405", Value::numeric(hoursSalary(hours, rate))});
    return v;
}

}  // namespace

CommissionImportResult importCommissions(db::Session& session, std::string_view company,
                                         std::string_view number, const CommissionChoice& choice,
                                         const LineCalculation& calculation) {
    CommissionImportResult result;
    if (choice.mode == '3') return result;
    ScopedTable headers(session, "py003", "PY003A", "commission_import_header");
    ScopedTable employees(session, "py001", "PY001A", "commission_import_employee");
    ScopedTable lines(session, "py004", "PY004A", "commission_import_line");
    db::Session::Transaction unit(session);
    if (!headers->seek(key(company, kCompanyWidth) + key(number, kPayrollNumberWidth)))
        return refusedImport(kSelectPayrollMessage);
    if (payrollFileLocked(*headers)) return refusedImport(kFileLockedMessage);
    if (!seekEmployee(*employees, company, choice.employee)) {
        result.status = CommissionImportStatus::noEmployee;
        return result;
    }
    const customers::PayrollCommissionMarks marks = customers::mark_payroll_commissions(
        session, utf8::trimRight(company), choice.salesperson, choice.first, choice.last,
        utf8::trimRight(number), employees->text("py101"));
    if (marks.recnos.empty()) return result;
    result.status = CommissionImportStatus::imported;
    result.marked = int(marks.recnos.size());
    result.amount = marks.total.rounded(2);
    if (!result.amount.isZero()) {
        const std::string lineKey = key(company, kCompanyWidth) +
                                    key(number, kPayrollNumberWidth) +
                                    key(choice.employee, kEmployeeWidth);
        std::optional<std::string> refusal;
        if (!lines->seek(lineKey)) {
            // The standard hours the new line would receive are not kept.
            refusal = appendNewLine(session, *lines, *employees, *headers, calculation,
                                    result.factors, [&](const NewLine* defaults) {
                                        db::FieldValues v = commissionChanges(
                                            {}, defaults->py404, defaults->py406 + result.amount);
                                        for (const char* hours : {"py403", "py410", "py411", "py412"})
                                            v.push_back({hours, Value::numeric(Decimal())});
                                        return v;
                                    });
            result.lineCreated = true;
        } else {
            if (!lines->lock()) throw db::DbError(db::err::kRecordInUse, "py004");
            const LineHours held{lines->decimal("py403"), lines->decimal("py410"),
                                 lines->decimal("py411"), lines->decimal("py412")};
            refusal = recalculateLine(
                session, *lines, *employees, *headers, calculation,
                commissionChanges(held, lines->decimal("py404"),
                                  lines->decimal("py406") + result.amount),
                result.factors);
        }
        if (refusal) return refusedImport(*refusal);
        result.lineChanged = true;
    }
    unit.commit();
    return result;
}

std::string commissionImportNote(const CommissionChoice& choice,
                                 const CommissionImportResult& result) {
    const std::string employee(utf8::trimRight(choice.employee));
    switch (result.status) {
        case CommissionImportStatus::imported:
            return "Imported " + std::to_string(result.marked) + " commission record" +
                   (result.marked == 1 ? "" : "s") + " of " + choice.salesperson + ", $" +
                   result.amount.toString(2) + ", for employee " + employee +
                   (result.lineCreated ? " on a new line." : ".");
        case CommissionImportStatus::noEmployee:
            return "No commission imported: employee " + employee + " is not on file.";
        case CommissionImportStatus::refused:
            return result.message;
        case CommissionImportStatus::nothing:
            break;
    }
    return "No commission record of " + choice.salesperson + " was ready in those dates.";
}

}  // namespace torq::payroll
