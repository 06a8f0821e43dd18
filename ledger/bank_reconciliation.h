// The figures of the bank reconciliation of one bank account: the book
// balance at an as-of date, the outstanding items' totals and the
// difference to the bank statement; the four choices the screen remembers
// per company in `de000`; and the batch view of a posted batch. Headless:
// the screen gathers the choices and shows what these give.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// The choices that give the book balance and the figures.
struct ReconciliationChoice {
    std::string bank;  // G/L account code; blank: none chosen
    int period = 1;    // 1 to 12
    Date asOf;         // empty: nothing is counted
    bool previousYear = false;
    bool futureYear = false;  // wins when both are set
};

// The account's debit balance in the chosen year at the as-of date: 0.00
// without a bank account or when the company's chart lacks it. CY: gl104
// plus the period totals of periods 1 to p-1 plus the gl003 lines of
// period p dated on or before the as-of date; LY: gl155, gl117.. and gl004
// likewise; FY: the current year's closing balance (gl104 + gl105..gl116)
// plus the gl007 lines of period p dated on or before the as-of date.
// Deleted lines are skipped; an empty as-of date counts no line. Exact.
Decimal get_balance(db::Session& session, std::string_view company,
                    const ReconciliationChoice& choice);

// The screen's figures, exact.
struct ReconciliationFigures {
    Decimal bookBalance;
    Decimal outstandingCheques;  // "OUTSTANDING CHECK"
    Decimal deposits;            // "DEPOSIT RECEIVED BY BANK"
    Decimal addedDeducted;       // added minus deducted by the bank
    // bank balance - cheques + deposits - (book balance + added/deducted):
    // 0.00 reconciles, positive when the bank side is higher.
    Decimal difference;
};

// The figures over the company's outstanding items (" ", not deleted)
// dated on or before the as-of date, of the chosen bank account (every
// bank account when none). Kinds outside the ten count in no total. One
// aggregate read of the items and the book balance's reads.
ReconciliationFigures get_reconciliation(db::Session& session, std::string_view company,
                                         const ReconciliationChoice& choice,
                                         const Decimal& bankBalance);

// The analysis of a reconciliation: how the bank statement's balance and
// the books' balance come to their difference, line by line, and what the
// difference says.
struct AnalysisLine {
    std::string caption;
    Decimal amount;
    bool total = false;  // a result of the lines above it
};
struct ReconciliationAnalysis {
    std::vector<AnalysisLine> bankSide;  // the statement, cheques, deposits, adjusted
    std::vector<AnalysisLine> bookSide;  // the ledger, the bank's own items, adjusted
    Decimal difference;                  // adjusted bank less adjusted book
    std::string verdict;                 // "Reconciled: ..." or which side is higher
};
ReconciliationAnalysis analyseReconciliation(const ReconciliationFigures& figures,
                                             const Decimal& bankBalance);

// --- the remembered choices ----------------------------------------------

// The de000 keys of the four choices.
inline constexpr const char* kBankKey = "001";
inline constexpr const char* kBankBalanceKey = "002";
inline constexpr const char* kAsOfKey = "004";
inline constexpr const char* kPeriodKey = "008";

// What the screen starts with: a choice whose row is missing keeps its
// default (blank bank, 0.00, today, the current fiscal period).
struct RememberedChoices {
    std::string bank;
    Decimal bankBalance;
    Date asOf;
    int period = 1;
};

// Reads the four rows of the company. The as-of date is read in its fixed
// form "YYYY-MM-DD"; a row still in the older short form is read by the
// session's date setting; an empty or unreadable one gives `today`. A
// period of 0 or outside 1..12 gives `currentPeriod`.
RememberedChoices readRememberedChoices(db::Session& session, std::string_view company,
                                        int currentPeriod, Date today = Date::today());

// Each replaces the `dedata` of its row (never creating one) in the stored
// form: the 8-character code; 15 characters right-aligned with 2
// decimals; the fixed date form (empty for an empty date); 2 characters
// right-aligned. False when the row does not exist.
bool rememberBank(db::Session& session, std::string_view company, std::string_view bank);
bool rememberBankBalance(db::Session& session, std::string_view company, const Decimal& balance);
bool rememberAsOf(db::Session& session, std::string_view company, Date asOf);
bool rememberPeriod(db::Session& session, std::string_view company, int period);

// What the status bar says when `button` ("Analysis") is pressed with no
// bank account chosen, so nothing is done: the button needs one, and where
// to choose it, or, with the Bank list empty, where that list comes from.
std::string noBankChosenText(std::string_view button, bool bankListEmpty);
// The closing note once the balance per bank statement was stored: it is
// kept for the next reconciliation, not discarded.
std::string keptBankBalanceText(const Decimal& balance);

// --- the batch view --------------------------------------------------------

// The header of the batch view.
struct BatchViewCompany {
    std::string name;     // gcdealername
    std::string address;  // gcaddress
};

// Fills the work cursors `detailAlias` (one row per live line of the
// batch: t100 date .. t110 control number) and `header1` for the layout
// GL100, from the first of gl007, gl003 and gl004 that holds lines of the
// batch `reference`. A line above 0 is a debit, any other a credit shown
// positive. Returns the number of lines (0: nothing to show; the cursors
// are made all the same, for the caller to close).
int display_glbatch(db::Session& session, std::string_view company, const BatchViewCompany& header,
                    std::string_view reference, std::string_view detailAlias = "TMP_GLBATCH");

}  // namespace torq::ledger
