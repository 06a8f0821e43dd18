// The void of a posted payroll cheque: its history row, the year-to-date
// totals, its register row and its bank item in one unit.
#include "payroll/cheque_void.h"

#include <algorithm>
#include <cctype>
#include <deque>

#include "cheques/cheque_records.h"
#include "framework/marlock.h"
#include "payroll/employees.h"
#include "payroll/payroll_audit.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/query.h"
#include "platform/db/scoped_table.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

constexpr const char* kSupervisor = "SUPERVISOR";
constexpr const char* kSummaryPayee = "PAYROLL REGISTER #";

std::string pad(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

Value text(std::string_view t) {
    return Value::character(std::string(t));
}

// The file's register number and deposit date; none for a file not on file.
struct FileOfLines {
    std::string registerNumber;
    Date deposit;
};
std::optional<FileOfLines> fileOf(db::Session& session, const std::string& company,
                                  const std::string& number) {
    db::ScopedTable headers(session, "py003", "cheque_void_file", "PY003A");
    session.setExact(true);
    if (!headers->seek(payrollFileKey(company, number))) return std::nullopt;
    return FileOfLines{headers->text("py307"), headers->date("py306")};
}

std::string employeeName(db::Session& session, const std::string& company,
                         const std::string& employee) {
    db::ScopedTable employees(session, "py001", "cheque_void_employee", "PY001A");
    return seekEmployee(*employees, company, employee) ? printedName(*employees) : std::string();
}

// The register row of the cheque: live, of the company, no supplier, the
// number and the file's deposit date, not void; in `pa008`, else in
// `pa009`. The one of the line's net pay, or, when the pay was corrected
// since the cheque was written (the history edit moves the net pay, never
// the cheque), the only such row.
struct RegisterRow {
    std::string table;
    long long recno = 0;
    Decimal amount;  // what the cheque or deposit was written for
};
std::optional<RegisterRow> registerRow(db::Session& session, const std::string& company,
                                       const std::string& cheque, const Decimal& net,
                                       Date deposit) {
    for (const auto& [table, p] : {std::pair{"pa008", "pa8"}, std::pair{"pa009", "pa9"}}) {
        const auto f = [p = std::string(p)](const char* suffix) { return p + suffix; };
        db::Session::SettingsGuard guard(session);
        session.setExact(true);
        session.setDeleted(true);
        db::Query q(session);
        q.from(table).selectRecordNumber("rn").select(f("15")).select(f("08"));
        q.where(f("00"), db::CompareOp::Equal, text(pad(company, kCompanyWidth)))
            .where(f("01"), db::CompareOp::Equal, text(""))
            .where(f("02"), db::CompareOp::Equal, text(cheque))
            .where(f("03"), db::CompareOp::Equal, Value::date(deposit));
        q.orderBy("rn");
        std::vector<RegisterRow> live;
        q.each([&](const std::vector<Value>& v) {
            if (utf8::trimmed(v[1].asString()) != "*")
                live.push_back({table, v[0].asDecimal().scaled(0), v[2].asDecimal()});
        });
        for (const RegisterRow& r : live)
            if (r.amount == net) return r;
        if (live.size() == 1) return live.front();
        if (!live.empty()) return std::nullopt;
    }
    return std::nullopt;
}

// The line at the cursor as offered, or none.
std::optional<VoidableCheque> offered(db::Session& session, const db::Cursor& line,
                                      const std::string& company, const FileOfLines& file) {
    if (line.text("py409") != "*") return std::nullopt;
    const std::string cheque = utf8::trimmed(line.text("py436"));
    if (cheque.empty() || file.registerNumber.empty()) return std::nullopt;
    VoidableCheque c;
    c.lineRecno = line.recno();
    c.employee = line.text("py402");
    c.cheque = cheque;
    c.net = line.decimal("py408");
    c.directDeposit = isDepositReference(cheque);
    const std::optional<long long> row =
        pairedHistoryRow(session, company, c.employee, file.registerNumber, cheque, c.net);
    if (!row) return std::nullopt;
    c.historyRecno = *row;
    const std::optional<RegisterRow> written =
        registerRow(session, company, cheque, c.net, file.deposit);
    c.amount = written ? written->amount : c.net;
    return c;
}

// Every offered line of the file whose employee passes `keep`, in employee
// order, stopping once `enough` says so.
template <typename Keep, typename Enough>
void walkOffered(db::Session& session, const std::string& company, const std::string& number,
                 Keep keep, Enough enough, std::vector<VoidableCheque>& out) {
    const std::optional<FileOfLines> file = fileOf(session, company, number);
    if (!file) return;
    const std::string prefix = payrollFileKey(company, number);
    db::ScopedTable lines(session, "py004", "cheque_void_lines", "PY004A");
    if (!lines->seek(prefix)) return;
    for (; !lines->eof() && !enough(); lines->skip()) {
        if (lines->padded("py400") + lines->padded("py401") != prefix) break;
        if (!keep(lines->text("py402"))) continue;
        if (std::optional<VoidableCheque> c = offered(session, *lines, company, *file))
            out.push_back(std::move(*c));
    }
}

void named(db::Session& session, const std::string& company, std::vector<VoidableCheque>& rows) {
    for (VoidableCheque& c : rows) c.name = employeeName(session, company, c.employee);
}

// The register's direct-deposit summary item: the company's "OUTSTANDING
// CHECK" of the deposit date payable to the register whose number begins
// with the line's reference.
std::optional<cheques::OutstandingItem> summaryItem(db::Session& session,
                                                    const std::string& company,
                                                    const FileOfLines& file,
                                                    const std::string& reference, Decimal& amount) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    db::Query q(session);
    q.from("gl006").selectRecordNumber("rn").select("gl608").select("gl606").select("gl605");
    q.where("gl600", db::CompareOp::Equal, text(pad(company, kCompanyWidth)))
        .where("gl601", db::CompareOp::Equal, text(cheques::kOutstandingCheque))
        .where("gl602", db::CompareOp::Equal, Value::date(file.deposit))
        .where("gl604", db::CompareOp::Equal,
               text(std::string(kSummaryPayee) + utf8::trimmed(file.registerNumber)));
    q.orderBy("rn");
    std::optional<cheques::OutstandingItem> found;
    q.each([&](const std::vector<Value>& v) {
        if (found || !utf8::trimmed(v[2].asString()).starts_with(reference)) return;
        found = cheques::OutstandingItem{v[0].asDecimal().scaled(0),
                                         utf8::padRight(v[1].asString(), 1)};
        amount = v[3].asDecimal();
    });
    return found;
}

ChequeVoidResult refused(std::string message) {
    ChequeVoidResult r;
    r.message = std::move(message);
    return r;
}

// Lowers the employee's year-to-date totals by the void row's amounts and
// puts its loan repayment back on the loan balance.
void lowerTotals(db::Session& session, const std::string& company, const db::Cursor& row) {
    db::ScopedTable employees(session, "py001", "cheque_void_totals", "PY001A");
    if (!seekEmployee(*employees, company, row.text("py502"))) return;
    framework::marlock(*employees);
    db::FieldValues values;
    for (const auto& [total, amount] :
         {std::pair{"py163", "py536"}, std::pair{"py164", "py537"}, std::pair{"py165", "py535"},
          std::pair{"py166", "py538"}, std::pair{"py1g5", "py585"}, std::pair{"py1g6", "py586"},
          std::pair{"py1e4", "py579"}})
        values.push_back(
            {total, Value::numeric((employees->decimal(total) - row.decimal(amount)).rounded(2))});
    values.push_back(
        {"py142", Value::numeric((employees->decimal("py142") + row.decimal("py541")).rounded(2))});
    employees->replace(values);
    employees->unlock();
}

}  // namespace

bool isDepositReference(std::string_view stored) {
    return std::any_of(stored.begin(), stored.end(),
                       [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; });
}

std::vector<VoidableCheque> voidableChequesAfter(db::Session& session, const std::string& company,
                                                 const std::string& number,
                                                 const std::string& after, int n) {
    std::vector<VoidableCheque> out;
    const std::string from = utf8::trimmed(after);
    walkOffered(
        session, company, number,
        [&](const std::string& employee) { return from.empty() || employee > from; },
        [&] { return static_cast<int>(out.size()) >= n; }, out);
    named(session, company, out);
    return out;
}

std::vector<VoidableCheque> voidableChequesBefore(db::Session& session, const std::string& company,
                                                  const std::string& number,
                                                  const std::string& before, int n) {
    std::vector<VoidableCheque> all;
    const std::string upTo = utf8::trimmed(before);
    walkOffered(
        session, company, number,
        [&](const std::string& employee) { return upTo.empty() || employee < upTo; },
        [] { return false; }, all);
    std::vector<VoidableCheque> out;
    for (auto it = all.rbegin(); it != all.rend() && static_cast<int>(out.size()) < n; ++it)
        out.push_back(std::move(*it));
    named(session, company, out);
    return out;
}

std::optional<VoidableCheque> voidableCheque(db::Session& session, const std::string& company,
                                             const std::string& number, long long lineRecno) {
    const std::optional<FileOfLines> file = fileOf(session, company, number);
    if (!file || lineRecno <= 0) return std::nullopt;
    db::ScopedTable lines(session, "py004", "cheque_void_line", "PY004A");
    if (lineRecno > lines->recordCount()) return std::nullopt;
    lines->go(lineRecno);
    if (lines->eof() || lines->isDeleted() ||
        lines->padded("py400") != pad(company, kCompanyWidth) ||
        lines->padded("py401") != pad(number, kPayrollNumberWidth))
        return std::nullopt;
    std::optional<VoidableCheque> c = offered(session, *lines, company, *file);
    if (c) c->name = employeeName(session, company, c->employee);
    return c;
}

ChequeVoidResult void_payroll_cheque(db::Session& session, const ChequeVoidRequest& request) {
    if (utf8::trimmed(request.user) != kSupervisor) return refused(kSupervisorOnly);
    const std::string company(utf8::trimRight(request.company));
    return db::inUnit(
        session,
        [&]() -> ChequeVoidResult {
            const std::optional<FileOfLines> file = fileOf(session, company, request.payrollNumber);
            const auto gone = [] {
                return refused(
                    "THIS CHEQUE HAS BEEN VOIDED OR CHANGED MEANWHILE: IT IS LEFT AS IT IS");
            };
            if (!file) return gone();
            db::ScopedTable lines(session, "py004", "cheque_void_claim", "PY004A");
            if (request.lineRecno <= 0 || request.lineRecno > lines->recordCount()) return gone();
            lines->go(request.lineRecno);
            if (lines->isDeleted()) return gone();
            // Another user's edit of the line or its history row is waited for.
            framework::marlock(*lines);
            const std::optional<VoidableCheque> c =
                voidableCheque(session, company, request.payrollNumber, request.lineRecno);
            if (!c) return gone();
            db::ScopedTable history(session, "py005", "cheque_void_history", "");
            history->go(c->historyRecno);
            framework::marlock(*history);
            if (!history->text("py548").empty()) return gone();

            const std::optional<RegisterRow> written =
                registerRow(session, company, c->cheque, c->net, file->deposit);
            if (!written)
                return refused("THE REGISTER ROW OF CHEQUE #" + c->cheque +
                               " IS NOT FOUND: IT IS LEFT AS IT IS");
            const std::string reconciled =
                "THE BANK ITEM OF CHEQUE #" + c->cheque +
                " HAS BEEN TICKED OR CLEARED IN THE BANK RECONCILIATION: IT CAN'T BE VOIDED";
            ChequeVoidResult result;
            std::vector<cheques::OutstandingItem> items;
            std::optional<cheques::OutstandingItem> summary;
            Decimal summaryAmount;
            if (c->directDeposit) {
                summary = summaryItem(session, company, *file, c->cheque, summaryAmount);
                if (!summary)
                    return refused("THE BANK ITEM OF DEPOSIT " + c->cheque +
                                   " IS NOT FOUND: IT IS LEFT AS IT IS");
                if (summary->reconciled()) return refused(reconciled);
            } else {
                cheques::ChequeRecord cheque;
                cheque.number = c->cheque;
                cheque.date = file->deposit;
                cheque.amount = written->amount;
                items = cheques::outstanding_cheque_items(session, company, cheque);
                if (items.empty())
                    return refused("THE BANK ITEM OF CHEQUE #" + c->cheque +
                                   " IS NOT FOUND: IT IS LEFT AS IT IS");
                for (const cheques::OutstandingItem& item : items)
                    if (item.reconciled()) return refused(reconciled);
            }

            history->replace("py548", text("*"));
            const Date deposit = history->date("py543");
            if (!deposit.isEmpty() && !request.today.isEmpty() &&
                deposit.year() == request.today.year()) {
                lowerTotals(session, company, *history);
                result.totalsLowered = true;
            }
            history->unlock();
            cheques::void_register_cheque(session, written->table, written->recno);
            result.registerTable = written->table;
            if (summary) {
                result.summaryLeft = (summaryAmount - written->amount).rounded(2);
                if (result.summaryLeft.sign() <= 0) {
                    cheques::remove_bank_items(session, {*summary});
                    result.bankItemRemoved = true;
                    result.summaryLeft = Decimal();
                } else {
                    db::ScopedTable bank(session, "gl006", "cheque_void_bank", "");
                    bank->go(summary->recno);
                    framework::marlock(*bank);
                    bank->replace("gl605", Value::numeric(result.summaryLeft));
                    bank->unlock();
                }
            } else {
                cheques::remove_bank_items(session, items);
                result.bankItemRemoved = true;
            }
            lines->unlock();
            owePayrollAudit(session,
                            {"py005",
                             request.user,
                             "VOID",
                             pad(company, kCompanyWidth) + pad(c->employee, kEmployeeWidth) +
                                 pad(file->registerNumber, kPayrollNumberWidth),
                             {{"py502", "", c->employee},
                              {"py503", "", c->cheque},
                              {"py505", "", c->net.toString(2)},
                              {"py501", "", file->registerNumber},
                              {"py548", "*", ""}}});
            if (request.midway) request.midway();
            result.done = true;
            return result;
        },
        "py004");
}

std::string chequeVoidQuestion(const VoidableCheque& c) {
    return std::string(c.directDeposit ? "DO YOU WISH TO VOID DEPOSIT "
                                       : "DO YOU WISH TO VOID CHEQUE #") +
           c.cheque + " {" + (c.name.empty() ? c.employee : c.name) + "} OF $" +
           c.amount.toString(2) +
           "?\n( NOTE: THE G/L IS NOT CHANGED: A JOURNAL ENTRY MUST REVERSE THE PAY )";
}

std::string chequeVoidSummary(const VoidableCheque& c, const ChequeVoidResult& result) {
    const std::string what = (c.directDeposit ? "Deposit " : "Cheque # ") + c.cheque + " of " +
                             (c.name.empty() ? c.employee : c.name);
    if (!result.done) return what + " left as it was.";
    return what + " voided ($" + c.amount.toString(2) + ")" +
           (result.totalsLowered ? ", year-to-date totals lowered" : "") +
           "; a journal entry must reverse the pay.";
}

}  // namespace torq::payroll
