// The void of a payroll cheque after its register was posted (`misc/py795`
// "Delete Payroll Cheque {History}"): the posted lines of a payroll file
// that carry a cheque number or deposit reference and whose history row is
// still valid, and the void of one of them in one unit of work: the history
// row marked void, the employee's year-to-date totals lowered, the cheque's
// register row voided and its bank item taken out (a direct deposit's
// summary item lowered). The ledger is not touched: a journal entry must
// reverse the pay.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// One line the screen offers.
struct VoidableCheque {
    long long lineRecno = 0;     // of the line in `py004`
    long long historyRecno = 0;  // of its history row in `py005`
    std::string employee;        // py402
    std::string name;            // the employee's printed name, empty when not on file
    std::string cheque;          // py436, trimmed
    Decimal net;                 // py408
    Decimal amount;              // what the cheque or deposit was written for (its register row)
    bool directDeposit = false;  // a deposit reference rather than a cheque number
};

// True when a stored `py436` is a deposit reference (it holds a letter),
// false for a cheque number (digits only).
bool isDepositReference(std::string_view stored);

// Up to `n` offered lines of payroll file `number` after the employee
// `after` in employee order (from the first when empty); the Before form
// reads back towards the first, nearest first, from the last when empty.
// A line is offered when it is live, posted (`py409` "*"), carries a cheque
// number and its history row (pairedHistoryRow) is valid.
std::vector<VoidableCheque> voidableChequesAfter(db::Session& session, const std::string& company,
                                                 const std::string& number,
                                                 const std::string& after, int n);
std::vector<VoidableCheque> voidableChequesBefore(db::Session& session, const std::string& company,
                                                  const std::string& number,
                                                  const std::string& before, int n);
// The line at `lineRecno` when it is offered.
std::optional<VoidableCheque> voidableCheque(db::Session& session, const std::string& company,
                                             const std::string& number, long long lineRecno);

inline constexpr const char* kSupervisorOnly = "ONLY THE SUPERVISOR MAY DELETE A PAYROLL CHEQUE";
// Said after every void: the pay itself is still in the ledger.
inline constexpr const char* kJournalEntryNeeded =
    "THE G/L IS NOT CHANGED: A JOURNAL ENTRY MUST REVERSE THIS PAY";

struct ChequeVoidRequest {
    std::string company, user;  // gcdealercode, gcid
    std::string payrollNumber;  // py301 of the file
    long long lineRecno = 0;    // the line chosen
    // The year-to-date totals are lowered only for a row deposited in the
    // calendar year of `today`: the year-end recomputed those of an
    // earlier year.
    Date today;
    // Called inside the unit after its rows are written, before the
    // commit (tests fail there).
    std::function<void()> midway;
};

struct ChequeVoidResult {
    bool done = false;
    std::string message;           // why nothing changed, empty when done
    bool totalsLowered = false;    // the row was of the totals' year
    std::string registerTable;     // "pa008" or "pa009": where the cheque was voided
    bool bankItemRemoved = false;  // the cheque's item, or a deposit's summary that reached 0.00
    Decimal summaryLeft;           // a direct deposit's summary item after lowering
};

// Voids the chosen line's cheque as one unit of work under the company
// database's write lock, with the line and its history row locked (waiting
// for another user's edit of them) and every check made again inside it.
// Refused, with a message and nothing written, for a user other than
// "SUPERVISOR", a line no longer offered (voided, changed, gone), a cheque
// whose register row (`pa008`, else `pa009`: company, number, amount, not
// void) or outstanding item is not found, and an item ticked, cleared or in
// a closed reconciliation (`gl608` not blank). Otherwise:
//  - the history row's `py548` becomes "*";
//  - for a row deposited in the year of `today`, the employee's `py163`,
//    `py164`, `py165`, `py166`, `py1g5`, `py1g6` and `py1e4` are lowered by
//    the row's `py536`, `py537`, `py535`, `py538`, `py585`, `py586` and
//    `py579`, and the loan repayment `py541` goes back onto `py142`;
//  - the register row is voided as the payables cheque void does;
//  - a cheque's "OUTSTANDING CHECK" item goes; a direct deposit's summary
//    item of the register is lowered by the line's net pay and goes when
//    nothing is left of it;
//  - one audit row (user, "VOID", employee, cheque, net pay, register).
// The payroll line and the ledger stay as they are. Throws the table
// errors of the writes, with nothing written.
ChequeVoidResult void_payroll_cheque(db::Session& session, const ChequeVoidRequest& request);

// The question asked before the void.
std::string chequeVoidQuestion(const VoidableCheque& cheque);
// What the status bar says after it.
std::string chequeVoidSummary(const VoidableCheque& cheque, const ChequeVoidResult& result);

}  // namespace torq::payroll
