// Posting a payroll register: its open files are marked posted, every
// unposted line of them goes to the payroll history, the employee's
// year-to-date totals and the vacation, medical-plan and advance ledgers,
// and the register's general-ledger journal is written in two batches (the
// register batch on the pay ending date, the payment batch on the deposit
// date) through post_gl_batch, all as one unit of work.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_messages.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// The run's values: the register R with the pay ending date E and the
// deposit date D of the file chosen in the list, the fiscal period P and
// year Y (current, previous or future) chosen on the screen.
struct RegisterUpdateRun {
    std::string company;         // gcdealercode
    std::string userId;          // gcid
    std::string companyOptions;  // gccompaccessoptions (options 70, 71, 73, 74, 139)
    std::string registerNumber;  // R
    Date payEnding;              // E, the register batch's date
    Date deposit;                // D, the payment batch's date
    int period = 1;
    ledger::FiscalYear year = ledger::FiscalYear::Current;
};

struct RegisterUpdateResult {
    bool posted = false;
    // Why nothing was written (each to show as it says); empty when posted
    // or when the register had nothing left to post.
    std::vector<ledger::LedgerMessage> messages;
    int files = 0;  // files marked posted
    int lines = 0;  // lines posted
    // The two batch numbers drawn from counter "002"; empty when nothing
    // was posted. A batch without a line is not written but keeps its number.
    std::string registerBatch;
    std::string paymentBatch;
    int journalLines = 0;
    // The payroll accounts ("py604" ..) the run needs and the record leaves
    // blank, when that is why nothing was written; the screen offers to
    // open G/L Integration Accounts on the first.
    std::vector<std::string> unnamedAccounts;
};

// The messages that stop a run before anything else (shown through
// MESSAGEBOXHALVEX): period P of the year closed for good (never for the
// future year), then the ledger integration switched off or no
// retained-earnings account. None when the run may go on.
std::optional<ledger::LedgerMessage> registerUpdateRefusal(db::Session& session,
                                                           const std::string& company, int period,
                                                           ledger::FiscalYear year);

// Cheque mode: the company's payroll bank settings `py002` have a bank-file
// creation number `py202` of 0, or there are none (no payroll bank file was
// ever written). In cheque mode each employee's net pay is a bank line of
// its own waiting for its cheque number (".Payroll"); otherwise the
// register's net pay is one bank line.
bool payrollChequeMode(db::Session& session, const std::string& company);

// The refusal naming an employee of a line that is not on file.
ledger::LedgerMessage employeeNotOnFileMessage(const std::string& employee,
                                               const std::string& payroll);
// The refusal of journal lines whose accounts `accounts` are not in the
// chart, each named after the system's own two lines.
// `blankIn` names the employees whose blank accounts gave kNoAccount, each
// with those accounts ("(000101) ANNE B. ROY: Salary account").
ledger::LedgerMessage payrollCodesMissingMessage(const std::vector<std::string>& accounts = {},
                                                 const std::vector<std::string>& blankIn = {});
// The refusal naming every payroll account `fields` ("py604" ..) the run
// needs and the record leaves blank, by its caption on G/L Integration
// Accounts, and the same as the question whether to open that screen on
// the first of them.
ledger::LedgerMessage payrollAccountsUnnamedMessage(const std::vector<std::string>& fields);
ledger::LedgerMessage payrollAccountsOffer(const std::vector<std::string>& fields);

// Posts the register: in one unit of work under the company database's
// write lock, claims the company's files of register R whose status
// `py303` is blank (marking them "*", deleted ones left out, private ones
// posted too) and their live lines whose `py409` is blank (marking them
// "*"), then for each claimed line in file and line order: the history row
// `py005`, the year-to-date totals, the vacation, medical-plan and advance
// ledger rows, and the line's part of the journal (payroll_gl_distribution,
// and in cheque mode the employee lines). Then two batch numbers
// (shell::Drawer::PayrollRegisterUpdate) and the two batches through
// post_gl_batch into P of Y, the account locks not consulted.
//
// Everything is checked before the unit commits, and any refusal leaves
// nothing written and no number used: registerUpdateRefusal; an employee
// not on file; any of `py604`, `py605`, `py614`, `py615` unset, or another
// payroll account a line of the run posts to (all of them named at once);
// an account of a journal line (or, for the previous year, the
// retained-earnings account) not in the chart; a batch whose lines do not
// add up to zero; a refusal of post_gl_batch. A register with nothing left
// to post (another run took it) writes nothing and is not refused.
// Throws db::DbError for table errors, after undoing the unit.
// The 24 payroll codes `py601` to `py624` of the company's `py006` record,
// trimmed; blanks without a record.
std::array<std::string, 24> payrollAccounts(db::Session& session, const std::string& company);
// `de2c0` and `de2c1` of the first `de002` record; zeros without one.
std::pair<Decimal, Decimal> companyRates(db::Session& session);

RegisterUpdateResult post_payroll_register(db::Session& session, const RegisterUpdateRun& run);

}  // namespace torq::payroll
