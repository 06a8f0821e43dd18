// Verify on the account master's year pages: the stored period totals and
// brought-forward values of the company's accounts against the journal
// lines of the page's year, over the ledger's totals check. Only
// "SUPERVISOR" runs it; for anyone else every routine here returns nothing
// and changes nothing.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/fiscal_year.h"
#include "ledger/ledger_messages.h"
#include "ledger/totals_check.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// One account with findings in the all-accounts run.
struct AccountFindings {
    std::string code;  // without trailing blanks
    std::string text;  // the findings, each line ending with "\n"
};

struct VerifyRun {
    std::vector<AccountFindings> accounts;
    std::vector<UndefinedAccountLine> undefinedLines;
};

// The all-accounts run's reading: every account of the company (in-active
// ones included) whose period totals or brought-forward value disagree with
// the year's lines, in account-code order, and the year's lines whose
// account the company lacks. CY to 3X check the brought-forward chain (the
// retained-earnings account also takes the older year's income and expense
// net); 4X has no older year, but an income or expense account there must
// still carry a zero brought-forward value. Reads only.
VerifyRun verifyAllAccounts(db::Session& session, std::string_view company, std::string_view userId,
                            FiscalYear year, std::string_view retainedEarnings);

// The question for one account: ":FILE ERROR:", "  G/L CODE: <code>", the
// findings, and "Question: UPDATE (Y/N)?".
std::string updateQuestion(const AccountFindings& findings);

// Yes to the question: in one unit under the write lock the account is
// recounted again and gets what its lines hold now. A "SHAREHOLDER'S
// EQUITY" account keeps its brought-forward value, an income or expense
// account gets 0.00, any other the older year's sum (CY to 3X). False when
// nothing was written (not the supervisor, the account is gone).
bool fixAccount(db::Session& session, std::string_view company, std::string_view userId,
                FiscalYear year, std::string_view code, std::string_view retainedEarnings);

// The lines of undefined accounts as one message: per line "* UN-DEFINED
// ACCOUNT *", "TRANSACTION ID: [ RECNO() = <n> ]", a blank line and "G/L
// ACCOUNT: <code>", the lines separated by a blank line. Stop icon, no
// title of its own.
LedgerMessage undefinedAccountsMessage(const std::vector<UndefinedAccountLine>& lines);

// The single-account check: the account `code` recounted in the page's
// year against the period totals shown on the page, with the type shown
// and the brought-forward values of its stored record. The findings
// message (":FILE ERROR:" and the findings; stop icon, no title of its
// own), or an empty text when everything agrees. Changes nothing.
std::string singleAccountFindings(db::Session& session, std::string_view company,
                                  std::string_view userId, FiscalYear year, std::string_view code,
                                  const std::array<Decimal, 12>& shownTotals,
                                  std::string_view shownType, std::string_view retainedEarnings);

// "CURRENT", "PREVIOUS(x1)" … "PREVIOUS(x4)": the year in the period lines.
std::string verifyYearLabel(FiscalYear year);
// An amount of the findings: two decimals in 10 positions, right-aligned
// (a longer amount is written whole).
std::string findingAmount(const Decimal& amount);

}  // namespace torq::ledger
