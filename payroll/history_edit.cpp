// The history edit's reading and saving of a posted payroll line.
#include "payroll/history_edit.h"

#include "framework/app_globals.h"
#include "framework/marlock.h"
#include "ledger/open_item_access.h"
#include "payroll/cheque_void.h"
#include "payroll/employees.h"
#include "payroll/payroll_audit.h"
#include "payroll/payroll_history.h"
#include "payroll/payroll_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/pending_work.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::payroll {

namespace {

using ledger::items::ScopedTable;
using E = NetEffect;

// Reads a posted payroll line with its paired history row for editing, then saves corrections to
// both in one unit, with the employee's running totals and an audit entry. The read returns a
// snapshot that the caller passes back as `opened`; the save locks the rows, reads them again and
// refuses if they no longer match it. The table in historyAmountFields ties this together: its
// order indexes the amount arrays, its columns say where a difference goes, and its effect says
// how net pay moves. The corrected net and the question about a paid net need only the snapshot
// and the typed amounts, so they can run before the save, which applies both again.
std::string key(std::string_view text, int width) {
    return utf8::padRightWhole(utf8::trimRight(text), size_t(width));
}

// These pair by index with hourFactors: py513 counts at 1.0, py516 at 1.5, py517 at 2.0 and py518
// at 2.5. Both arrays must keep the same order.
const std::array<const char*, 4> kHourFields = {"py513", "py516", "py517", "py518"};
const std::array<Decimal, 4>& hourFactors() {
    static const std::array<Decimal, 4> f = {Decimal::fromScaled(10, 1), Decimal::fromScaled(15, 1),
                                             Decimal::fromScaled(20, 1),
                                             Decimal::fromScaled(25, 1)};
    return f;
}

// The name must be a history column of the table: an unknown one gives -1, which the cast turns
// into an index far out of range.
Decimal at(const HistoryAmounts& a, const char* field) {
    return a[size_t(historyAmountIndex(field))];
}

// The employee's name as the editor's heading shows it, empty when the
// employee is not on file.
std::string employeeName(db::Session& session, const HistoryChoice& choice) {
    ScopedTable employees(session, "py001", "PY001A", "history_edit_name");
    return seekEmployee(*employees, choice.company, choice.employee) ? printedName(*employees)
                                                                     : std::string();
}

// The choice's line, positioned, or false; a line not yet posted (`py409`
// not "*") has no history row of its own even when another file of its
// register was posted.
bool seekLine(db::Cursor& lines, const HistoryChoice& choice) {
    // The seek must come first, because py409 is read from the row it lands on. On true the cursor
    // stays on the line for the caller to use.
    return lines.seek(payrollLineKey(choice.company, choice.payrollNumber, choice.employee)) &&
           utf8::trimmed(lines.text("py409")) == "*";
}

// The lookup uses the line's stored py436 and net pay, so call it while the cursor is on the line
// and before a new net is written there.
std::optional<long long> historyRow(db::Session& session, const HistoryChoice& choice,
                                    const db::Cursor& line) {
    return pairedHistoryRow(session, choice.company, choice.employee, choice.registerNumber,
                            line.text("py436"), line.decimal("py408"));
}

void readAmounts(const db::Cursor& row, bool history, HistoryAmounts& out) {
    const auto& fields = historyAmountFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const char* field = history ? fields[i].history : fields[i].line;
        // An empty column name means that the table has no counterpart on this side; the slot is
        // set to zero so that the indexes still line up. This is the case for py521 to py525 on
        // the payroll line.
        out[i] = *field ? row.decimal(field) : Decimal();
    }
}

// The order is company, employee, register, payroll number. Each part is trimmed and padded again
// to its own width, so that stray trailing blanks do not shift the parts after it.
std::string auditKey(const HistoryChoice& c) {
    return key(c.company, kCompanyWidth) + key(c.employee, kEmployeeWidth) +
           key(c.registerNumber, kPayrollNumberWidth) + key(c.payrollNumber, kPayrollNumberWidth);
}

// The audit trail lives in the system database: its row is owed to that
// file by the unit, so it lands with the save or not at all.
void audit(db::Session& session, const HistoryChoice& choice, const std::string& user,
           const std::vector<framework::AuditEntry::Field>& fields) {
    owePayrollAudit(session, {"py005", user, "CHANGE", auditKey(choice), fields});
}

HistorySaveResult refusal(const char* message) {
    HistorySaveResult r;
    r.message = message;
    return r;
}

}  // namespace

// Each row gives the history column, the payroll line column, the employee's running total and the
// effect on net pay, with "" where there is no such column. The order is the index of every
// HistoryAmounts array, and the row count must match kHistoryAmounts. A row marked `none` can
// still move other columns: py538 leaves net pay alone but changes py420 and py166.
const std::array<HistoryAmount, kHistoryAmounts>& historyAmountFields() {
    static const std::array<HistoryAmount, kHistoryAmounts> fields = {{
        {"py544", "py432", "", E::earning},         // vacation pay
        {"py545", "py433", "", E::earning},         // holiday pay
        {"py506", "py406", "", E::earning},         // commission
        {"py546", "py437", "", E::earning},         // taxable benefit paid
        {"py547", "py438", "", E::earning},         // bonus
        {"py507", "py407", "", E::earning},         // other earnings
        {"py584", "py457", "", E::earning},         // advance paid
        {"py539", "py415", "", E::deduction},       // federal income tax
        {"py540", "py416", "", E::deduction},       // provincial income tax
        {"py536", "py417", "py163", E::deduction},  // CPP
        {"py585", "py458", "py1g5", E::deduction},  // second federal pension
        {"py537", "py418", "py164", E::deduction},  // QPP
        {"py586", "py459", "py1g6", E::deduction},  // second provincial pension
        {"py535", "py419", "py165", E::deduction},  // EI
        {"py538", "py420", "py166", E::none},       // provincial health, employer levy
        {"py579", "py444", "py1e4", E::deduction},  // parental insurance
        {"py526", "py421", "", E::deduction},       // union fees
        {"py527", "py422", "", E::deduction},       // insurance
        {"py528", "py423", "", E::deduction},       // second insurance
        {"py529", "py424", "", E::deduction},       // additional federal tax
        {"py530", "py425", "", E::deduction},       // additional provincial tax
        {"py531", "py426", "", E::deduction},       // RRSP
        {"py532", "py427", "", E::deduction},       // donations
        {"py533", "py428", "", E::deduction},       // savings bonds
        {"py534", "py429", "", E::deduction},       // health fund
        {"py582", "py455", "", E::earning},         // employer's health-fund share
        {"py541", "py430", "py142", E::deduction},  // company loan repayment
        {"py549", "py439", "", E::deduction},       // garnishee
        {"py550", "py440", "", E::deduction},       // other deduction
        {"py577", "py441", "", E::deduction},       // stock purchase plan
        {"py580", "py445", "", E::deduction},       // advance repaid
        {"py521", "", "", E::none},                 // taxable benefits: federal
        {"py522", "", "", E::none},                 // provincial
        {"py523", "", "", E::none},                 // automobile
        {"py524", "", "", E::none},                 // insurance
        {"py525", "", "", E::none},                 // other
    }};
    return fields;
}

int historyAmountIndex(std::string_view historyField) {
    const auto& fields = historyAmountFields();
    for (size_t i = 0; i < fields.size(); ++i)
        if (historyField == fields[i].history) return int(i);
    return -1;
}

// The name is read first, so the heading has it even when no line or history row is found. `found`
// is set only once both rows are located, and the record numbers are kept so that the save can go
// back to those very rows.
HistoryEdit readHistoryEdit(db::Session& session, const HistoryChoice& choice) {
    HistoryEdit edit;
    edit.employeeName = employeeName(session, choice);
    ScopedTable lines(session, "py004", "PY004A", "history_edit_line");
    if (!seekLine(*lines, choice)) return edit;
    const std::optional<long long> row = historyRow(session, choice, *lines);
    if (!row) return edit;
    ScopedTable history(session, "py005", "", "history_edit_row");
    history->go(*row);
    edit.found = true;
    edit.lineRecno = lines->recno();
    edit.historyRecno = *row;
    readAmounts(*history, true, edit.amounts);
    readAmounts(*lines, false, edit.lineAmounts);
    edit.lineNet = lines->decimal("py408");
    edit.historyNet = history->decimal("py505");
    edit.paidBy = utf8::trimmed(history->text("py503"));
    // Each kind of hours is priced and rounded on its own: 3 hours in py516 at a rate of 20.00
    // give 1.5 x 3 x 20.00 = 90.00.
    const Decimal rate = history->decimal("py514");
    for (size_t i = 0; i < kHourFields.size(); ++i)
        edit.hourAmounts[i] =
            (hourFactors()[i] * history->decimal(kHourFields[i]) * rate).rounded(2);
    return edit;
}

// Goes through the whole read, so the answer cannot drift from what the editor itself requires.
bool historyEditable(db::Session& session, const HistoryChoice& choice) {
    return readHistoryEdit(session, choice).found;
}

// Adds everything up afresh, unlike correctedNet, which starts from the stored net. Hours of
// 800.00 and vacation pay of 32.00 give a gross of 832.00; deductions of 170.00 leave 662.00, and
// an advance repaid of 50.00 leaves a net of 612.00. The `none` rows take no part.
HistoryTotals recalc_totals(const HistoryAmounts& a, const std::array<Decimal, 4>& hours) {
    HistoryTotals t;
    Decimal gross;
    for (const Decimal& h : hours) gross = gross + h;
    for (const char* f : {"py544", "py545", "py506", "py546", "py547", "py507", "py584"})
        gross = gross + at(a, f);
    Decimal deductions;
    for (const char* f :
         {"py539", "py540", "py536", "py537", "py535", "py579", "py526", "py527", "py528", "py529",
          "py530", "py531", "py532", "py533", "py541", "py549", "py550", "py577", "py585", "py586"})
        deductions = deductions + at(a, f);
    // The employer's share py582 offsets the health fund here instead of joining the gross: 30.00
    // less 10.00 adds 20.00 to the deductions. Net pay moves the same way as under its `earning`
    // effect in the table.
    deductions = deductions + (at(a, "py534") - at(a, "py582"));
    t.gross = gross.rounded(2);
    t.deductions = deductions.rounded(2);
    // The advance repaid lowers net pay but is kept out of the deductions total.
    t.net = (t.gross - t.deductions).rounded(2) - at(a, "py580");
    return t;
}

// Works from differences, so a stored net that does not equal the sum of its parts keeps that gap.
// From a net of 612.00, raising holiday pay by 50.00 and federal tax by 10.00 gives 652.00.
Decimal correctedNet(const HistoryEdit& opened, const HistoryAmounts& typed) {
    const auto& fields = historyAmountFields();
    Decimal net = opened.lineNet;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Decimal difference = typed[i].rounded(2) - opened.amounts[i];
        if (fields[i].net == NetEffect::earning) net = net + difference;
        if (fields[i].net == NetEffect::deduction) net = net - difference;
    }
    return net;
}

namespace {

// Typed amounts are rounded before comparing, as in the save, so 10.001 typed over 10.00 is no
// change.
bool anyChanged(const HistoryEdit& opened, const HistoryAmounts& typed) {
    for (size_t i = 0; i < typed.size(); ++i)
        if (typed[i].rounded(2) != opened.amounts[i]) return true;
    return false;
}

}  // namespace

// An empty result means there is nothing to ask: the pay has no payment reference, no amount
// changed, or the corrected net equals the history's. Raising a bonus and a tax by the same sum
// therefore asks nothing if the stored nets agreed.
std::string paidNetChangeQuestion(const HistoryEdit& opened, const HistoryAmounts& typed) {
    if (opened.paidBy.empty() || !anyChanged(opened, typed)) return {};
    const Decimal net = correctedNet(opened, typed);
    if (net == opened.historyNet) return {};
    const char* by = isDepositReference(opened.paidBy) ? "deposit" : "cheque";
    return std::string("This pay was paid by ") + by + " " + opened.paidBy +
           ". The correction changes its net pay from " + opened.historyNet.toString(2) +
           " to " + net.toString(2) + ", so the payroll history will no longer match what the " +
           by + " paid. Save the correction?";
}

// Inside the unit the order is lock, compare with the snapshot, work out the new values, refuse if
// needed, then write. Each refusal returned there comes before the first `replace`, so it leaves
// no partial change; a new check belongs above the writes too.
HistorySaveResult saveHistoryEdit(db::Session& session, const HistoryChoice& choice,
                                  const HistoryEdit& opened, const HistoryAmounts& typed,
                                  const std::string& user, Date today,
                                  bool paidNetChangeConfirmed) {
    if (!framework::isSupervisor(QString::fromStdString(user)))
        return refusal(kSupervisorOnlyMessage);
    if (!opened.found) return refusal(kNotInRegisterMessage);
    const auto& fields = historyAmountFields();
    // A total too wide for its field throws from the write: the unit is
    // then rolled back whole and the save refused.
    try {
        return db::inUnit(
            session,
            [&]() -> HistorySaveResult {
                ScopedTable lines(session, "py004", "PY004A", "history_save_line");
                ScopedTable history(session, "py005", "", "history_save_row");
                // The row and line, locked, must be those the editor read: the
                // same pairing, not void, the amounts and net pay unchanged.
                if (!seekLine(*lines, choice) || lines->recno() != opened.lineRecno)
                    return refusal(kHistoryChangedMessage);
                // The locks are taken before the amounts are read for comparison; otherwise
                // another user could change a row between the check and the write.
                framework::marlock(*lines);
                history->go(opened.historyRecno);
                if (history->eof() || history->isDeleted()) return refusal(kHistoryChangedMessage);
                framework::marlock(*history);
                // The pairing is asked for again under lock, since the row opened earlier may no
                // longer be the one that belongs to this line.
                if (historyRow(session, choice, *lines) != opened.historyRecno)
                    return refusal(kHistoryChangedMessage);
                HistoryAmounts rowNow{}, lineNow{};
                readAmounts(*history, true, rowNow);
                readAmounts(*lines, false, lineNow);
                if (rowNow != opened.amounts || lineNow != opened.lineAmounts ||
                    lines->decimal("py408") != opened.lineNet ||
                    history->decimal("py505") != opened.historyNet ||
                    utf8::trimmed(history->text("py503")) != opened.paidBy)
                    return refusal(kHistoryChangedMessage);

                HistorySaveResult result;
                db::FieldValues rowValues, lineValues;
                std::vector<std::pair<std::string, Decimal>> totals;
                const Decimal net = correctedNet(opened, typed);
                for (size_t i = 0; i < fields.size(); ++i) {
                    const Decimal difference = typed[i].rounded(2) - opened.amounts[i];
                    if (difference.isZero()) continue;
                    const HistoryAmount& f = fields[i];
                    rowValues.push_back({f.history, Value::numeric(typed[i].rounded(2))});
                    result.changed.push_back({f.history, typed[i].rounded(2).toString(2),
                                              opened.amounts[i].toString(2)});
                    // The line receives the difference, not the typed amount, so an existing gap
                    // between the two rows is kept: history 100.00 corrected to 125.50 moves a
                    // line amount of 99.00 to 124.50.
                    if (*f.line)
                        lineValues.push_back(
                            {f.line, Value::numeric(opened.lineAmounts[i] + difference)});
                    // The movements are only collected here; the deposit date further down decides
                    // whether they are applied. A loan repayment raised from 50.00 to 60.00 lowers
                    // py142 by 10.00.
                    if (*f.yearToDate)
                        // The posting lowers the loan balance by the repayment.
                        totals.emplace_back(f.yearToDate, std::string_view(f.yearToDate) == "py142"
                                                              ? -difference
                                                              : difference);
                }
                // A negative net is refused only when this correction moves it, so a line already
                // below zero can still have an amount such as py521 corrected.
                if (net < Decimal() && net != opened.lineNet)
                    return refusal(kNegativeNetPayMessage);
                // The question is worked out again here, so a caller that never asked it is
                // refused instead of changing a paid net unnoticed.
                if (!paidNetChangeConfirmed && !paidNetChangeQuestion(opened, typed).empty())
                    return refusal(kPaidNetUnconfirmedMessage);
                result.net = net;
                result.saved = true;
                result.message = kJournalEntryNote;
                // With nothing changed the result still reports success, but no row, total or
                // audit entry is written.
                if (result.changed.empty()) return result;
                // The two stored nets may differ, so each is compared with the new one separately;
                // after the writes both rows hold `net`.
                if (net != opened.lineNet) lineValues.push_back({"py408", Value::numeric(net)});
                if (net != opened.historyNet) rowValues.push_back({"py505", Value::numeric(net)});
                history->replace(rowValues);
                // The list is empty when, say, only py521 changed, as it has no line column and no
                // effect on net pay.
                if (!lineValues.empty()) lines->replace(lineValues);
                const Date deposit = history->date("py543");
                // The totals move only for a pay deposited in the current year: correcting a
                // December 2024 deposit in January 2025 leaves them alone, and so does an empty
                // date.
                if (!totals.empty() && !deposit.isEmpty() && deposit.year() == today.year()) {
                    ScopedTable employees(session, "py001", "PY001A", "history_save_employee");
                    // If the employee is no longer on file the correction still goes through, but
                    // `totalsMoved` is not set.
                    if (seekEmployee(*employees, choice.company, choice.employee)) {
                        framework::marlock(*employees);
                        db::FieldValues t;
                        // The difference is added to the total as it stands under the lock, so
                        // amounts posted since the editor opened are kept.
                        for (const auto& [field, difference] : totals)
                            t.push_back(
                                {field, Value::numeric(employees->decimal(field) + difference)});
                        employees->replace(t);
                        result.totalsMoved = true;
                    }
                }
                // The net pay entry goes into a copy, so the audit shows it while `result.changed`
                // lists only the corrected amounts. Each entry holds the new value before the old
                // one.
                std::vector<framework::AuditEntry::Field> audited = result.changed;
                if (net != opened.historyNet)
                    audited.push_back({"py505", net.toString(2), opened.historyNet.toString(2)});
                audit(session, choice, user, audited);
                return result;
            },
            "py004");
    } catch (const db::DbError& e) {
        // Only a numeric overflow becomes a refusal the user can act on; other database errors go
        // on to the caller.
        if (e.number() != db::err::kNumericOverflow) throw;
        return refusal(kAmountTooLargeMessage);
    }
}

}  // namespace torq::payroll
