// Correcting a posted payroll line: the chooser's check of a payroll file
// and employee, the editor's reading of the history row `py005` with its
// payroll line `py004`, the three totals it shows, and the save that moves
// the row, the line and the employee's year-to-date totals by what was typed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/audit_values.h"
#include "platform/value/value.h"

namespace torq::db {
class Catalogue;
class Session;
}  // namespace torq::db

namespace torq::payroll {

// What an amount of the history row does to the line's net pay `py408`.
enum class NetEffect {
    earning,    // adds to it
    deduction,  // takes from it
    none,       // neither: the employer's levy, the taxable benefits
};

// One of the 36 editable amounts: the history field, the payroll line field
// it came from and the employee's year-to-date total it was added to
// (empty when none).
struct HistoryAmount {
    const char* history;
    const char* line;
    const char* yearToDate;
    NetEffect net;
};
inline constexpr int kHistoryAmounts = 36;
using HistoryAmounts = std::array<Decimal, kHistoryAmounts>;
// In the order of the editor's boxes: earnings, deductions, taxable
// benefits. The year-to-date totals are those the posting moves, so `py1e4`
// follows the parental insurance and `py142` (the loan balance, lowered by
// a repayment) the loan repayment.
const std::array<HistoryAmount, kHistoryAmounts>& historyAmountFields();
// The index of `historyField` in historyAmountFields(), or -1.
int historyAmountIndex(std::string_view historyField);

// Which posted line is corrected: the payroll file's number and register
// number and the employee, as the chooser gives them.
struct HistoryChoice {
    std::string company;
    std::string payrollNumber;
    std::string registerNumber;
    std::string employee;
};

// The chooser's refusal of a file and employee without a line or history row.
inline constexpr const char* kNotInRegisterMessage =
    "YOU MAY  [ N O T ]  MODIFY PAYROLL RECORD DUE TO SELECTED EMPLOYEE NOT EXISTING IN PAYROLL "
    "REGISTER";
// Save's refusal when the row or line moved since the editor read them.
inline constexpr const char* kHistoryChangedMessage =
    "This payroll history row was changed or voided by another user since you opened it. "
    "Nothing was saved: close the editor and open the row again.";
// Save's refusal to a user other than "SUPERVISOR".
inline constexpr const char* kSupervisorOnlyMessage =
    "Only the user SUPERVISOR may modify the payroll history.";
// Save's refusal of amounts that would leave the pay below zero.
inline constexpr const char* kNegativeNetPayMessage =
    "The corrected amounts would leave a net pay below zero. Nothing was saved.";
// Save's refusal of an amount its line or the employee's totals cannot hold.
inline constexpr const char* kAmountTooLargeMessage =
    "A corrected amount is too large for the payroll line or the employee's totals. Nothing "
    "was saved.";
// Save's refusal of a correction that changes the net pay of a pay already
// paid by cheque or deposit, when the user was not asked (or said No).
inline constexpr const char* kPaidNetUnconfirmedMessage =
    "This pay was already paid: a correction that changes its net pay must be confirmed. "
    "Nothing was saved.";
// The note after a save: the ledger was not touched.
inline constexpr const char* kJournalEntryNote =
    "The payroll history was corrected. The G/L was not changed: a journal entry must record "
    "the correction.";

// The row and line an edit opened, as read (reading changes nothing).
struct HistoryEdit {
    bool found = false;  // both the line and its history row are on file
    long long historyRecno = 0;
    long long lineRecno = 0;
    HistoryAmounts amounts{};  // the row's, in historyAmountFields() order
    HistoryAmounts lineAmounts{};
    Decimal lineNet;      // the line's `py408`
    Decimal historyNet;   // the row's `py505`
    // The four hour amounts (1.0, 1.5, 2.0, 2.5 x hours x rate), rounded.
    std::array<Decimal, 4> hourAmounts{};
    std::string employeeName;  // empty when the employee is not on file
    // The cheque number or deposit reference the row was paid by (its
    // `py503`, trimmed); empty while the pay is not yet paid.
    std::string paidBy;
};

// The line of `choice` (PY004A) and its history row (pairedHistoryRow): the
// editor's starting point. Not found when either is missing or the row is
// void. Reads only.
HistoryEdit readHistoryEdit(db::Session& session, const HistoryChoice& choice);

// Whether the chooser may open the editor on `choice`.
bool historyEditable(db::Session& session, const HistoryChoice& choice);

// The editor's three totals of `amounts` and the hour amounts, each rounded
// to cents: gross, deductions (the employer levy left out, the employer's
// health-fund share taken off) and the net pay, less the advance repaid.
struct HistoryTotals {
    Decimal gross, deductions, net;
};
HistoryTotals recalc_totals(const HistoryAmounts& amounts, const std::array<Decimal, 4>& hours);

// The net pay the line and the row take when `typed` is saved over
// `opened`: the line's net pay moved by the earnings' differences less the
// deductions'.
Decimal correctedNet(const HistoryEdit& opened, const HistoryAmounts& typed);

// The question to ask before saving `typed` over a pay already paid
// (`opened.paidBy` not empty) when the save changes its net pay: it names
// the cheque or deposit, the net pay on file and the net pay corrected.
// Empty when there is nothing to ask (not paid, or the net pay unchanged).
std::string paidNetChangeQuestion(const HistoryEdit& opened, const HistoryAmounts& typed);

struct HistorySaveResult {
    bool saved = false;
    std::string message;  // the refusal, or kJournalEntryNote when saved
    // The amounts that changed: (history field, new, old) as written.
    std::vector<framework::AuditEntry::Field> changed;
    Decimal net;  // the line's net pay now, stored in `py505`
    // The employee's year-to-date totals moved: an amount that has one
    // changed and the row is of the year of `today`.
    bool totalsMoved = false;
};

// Saves what the editor typed over `opened`, by `user` ("SUPERVISOR" only),
// in one unit of work: the company database's write lock first, then the
// line, the row and the employee locked, the order the cheque void takes
// them in, so that the two pressed at once wait for each other rather than
// stall. Each amount of the row takes its typed value, its line field moves
// by the difference, and so does its year-to-date total when the row was
// deposited in the year of `today` (the totals of an earlier year were
// recomputed by its year-end; this year's caps are not touched). The
// line's `py408` moves by the earnings' differences less the deductions',
// and the row's `py505` takes it. Nothing is recomputed, so a save without
// a change writes nothing. Refused, with nothing written, when the row or
// line is gone, void or changed (paid included) since `opened` was read,
// and when the save would change the net pay of a paid pay (the question
// of paidNetChangeQuestion) without `paidNetChangeConfirmed`. An audit row
// (table "py005", action "CHANGE") names the user and every changed amount.
// Throws the table errors of the writes (a row held past the lock wait
// included), with nothing written.
HistorySaveResult saveHistoryEdit(db::Session& session, const HistoryChoice& choice,
                                  const HistoryEdit& opened, const HistoryAmounts& typed,
                                  const std::string& user, Date today,
                                  bool paidNetChangeConfirmed = false);


}  // namespace torq::payroll
