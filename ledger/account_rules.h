// The rules of the account master: the value lists of `gl001`'s descriptive
// fields, the lists read from other tables, the current balance, the type
// rule, and adding, saving, deleting and stepping through accounts. The
// account form gathers input and shows outcomes; these routines decide.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/fiscal_year.h"
#include "platform/value/value.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::ledger {

// --- messages the form shows (stop icon, title "Warning") ------------------

inline constexpr const char* kCodeMissingMessage =
    "G/L CODE field must be FILLED OUT before proceeding";
inline constexpr const char* kDuplicateCodeMessage =
    "G/L CODE is a DUPLICATE entry. Please RE-ENTER before proceeding";
inline constexpr const char* kTypeRefusedMessage =
    "G/L TYPE is NOT permitted to be changed to an INCOME or EXPESE account when the BALANCE "
    "FORWARD is not equal to $0.00 for the current G/L CODE";
// Asked with Yes/No, the warning icon and No as the default.
inline constexpr const char* kDeleteQuestion = "ARE YOU SURE YOU WANT TO DELETE?";
inline constexpr const char* kHistoryMessage =
    "Unable to DELETE the G/L CODE due to HISTORY TRANSACTIONS";
// A save into an account another user deleted or renamed meanwhile.
inline constexpr const char* kAccountGoneMessage =
    "This G/L CODE was DELETED or RENAMED by another user. Nothing was saved.";

// --- the years an account carries -------------------------------------------

// The five years of `gl001`, in the order the form's pages show them:
// CY, LY, 2X, 3X and the fourth year back.
inline constexpr std::array<FiscalYear, 5> kAccountYears = {
    FiscalYear::Current, FiscalYear::Previous, FiscalYear::SecondBack, FiscalYear::ThirdBack,
    FiscalYear::FourthBack};

// --- value lists --------------------------------------------------------------

// The nine account types, balance-sheet types first; no blank item.
const std::vector<std::string>& accountTypes();
// The profit & loss codes an account of `type` may carry: three for
// "INCOME", twelve for "EXPENSE" (the type compared without surrounding
// blanks), none for every other type.
const std::vector<std::string>& profitLossCodes(std::string_view type);
// A blank item, then the 27 schedule kinds.
const std::vector<std::string>& scheduleKinds();
// A blank item, then the five tax classes (the longest is 34 characters).
const std::vector<std::string>& taxClasses();

// The profit & loss code whose accounts a cost-of-sale list offers: "COST
// OF SALES" for "SALES OF GOODS", "COST OF LABOR" for "SALES OF
// SERVICES" (compared without surrounding blanks); empty for every other
// code, which has no cost-of-sale list.
std::string costOfSaleProfitLoss(std::string_view profitLossCode);

// One row of a list read from a table: the stored code (trailing blanks
// removed) and its name.
struct ListRow {
    std::string code;
    std::string name;
    friend bool operator==(const ListRow&, const ListRow&) = default;
};

// The company's currencies whose exchange rate `cr102` is above zero, in
// currency order (`cr101`, `cr103`).
std::vector<ListRow> currencyList(db::Session& session, std::string_view company);
// A new company's home currency: when the currency table `cr001` holds no
// row at all (rows marked deleted counted, so a currency the user removed
// is not made again), the company's row of `code` (the country of the
// company settings, as the receipts default to it) at the rate 1 in `cr102`
// and in every period rate. One unit of work; true when the row was made.
// Throws DbError for table errors.
bool ensureHomeCurrency(db::Session& session, std::string_view company, std::string_view code);
// True when the company's chart `gl001` holds an account not marked
// deleted (in-active ones count): a screen that offers accounts says so
// plainly when there are none to offer.
bool companyHasAccounts(db::Session& session, std::string_view company);
// What such a screen says when the chart is empty: where accounts are made.
inline constexpr const char* kEmptyChartMessage =
    "This company's chart has no accounts yet, so no account can be chosen here. Add the "
    "accounts in Accounting > \"Chart of Accounts\" first, then open this screen again.";
// The company's departments of `gl002`, in code order (`gl201`, `gl202`).
std::vector<ListRow> departmentList(db::Session& session, std::string_view company);
// For "SALES OF GOODS" and "SALES OF SERVICES": the company's accounts whose
// profit & loss code is the one costOfSaleProfitLoss names, in-active ones
// included, in code order, then one blank row. Empty for any other code.
std::vector<ListRow> costOfSaleList(db::Session& session, std::string_view company,
                                    std::string_view profitLossCode);

// --- reading an account ------------------------------------------------------

// The current fiscal period: `gl501` of the company's row of `gl005`, 1 when
// it has none. Not checked against 1..12 (a period-end in progress may leave
// 13 or 0 there).
int currentPeriod(db::Session& session, std::string_view company);
// The current balance of the account row `account` is on: its CY
// brought-forward value plus the CY period totals of periods 1 to `period`;
// 0.00 when `period` is outside 1..12. Debits positive.
Decimal currentBalance(const db::Cursor& account, int period);

// The type rule: true when `type` is "INCOME" or "EXPENSE" and any of the
// five years' brought-forward values (CY, LY, 2X, 3X, 4X) is not zero, so
// the type may not be chosen. Every other type is accepted.
bool typeRefused(std::string_view type, const std::array<Decimal, 5>& broughtForward);

// --- writing accounts --------------------------------------------------------

// What the form saves of an account: its descriptive fields and the twelve
// budgets of each of the five years (kAccountYears order).
struct AccountEntry {
    std::string name;        // gl102
    std::string type;        // gl103
    std::string currency;    // gl156
    std::string profitLoss;  // gl157
    std::string department;  // gl158
    std::string schedule;    // gl160
    std::string costOfSale;  // gl1d7
    bool inactive = false;   // gl1d8
    int currentLock = 0;     // gl1d9, 0 to 12
    int earlierLock = 0;     // gl1e0, 0 to 12
    std::string taxClass;    // gl1e1
    std::array<std::array<Decimal, 12>, 5> budgets{};
};

// Creates the company's account `code` (kept as typed, filled with blanks to
// 8) with `currency` and every other field empty, and returns its row
// number; 0 when the company already has an account of that code that is
// not marked deleted. The test and the append are one unit of work, so two
// users adding one code at the same moment cannot both succeed. Must not be
// called inside an open unit of work (DbError 2052). Throws DbError for a
// code wider than 8 characters (1903) and for table errors.
long long addAccount(db::Session& session, std::string_view company, std::string_view code,
                     std::string_view currency);

enum class SaveOutcome { Saved, Gone };

// Writes the entry into account row `recno` in one write: the descriptive
// fields and the 60 budgets. Never touches the company, the code, the
// brought-forward values, the period totals or the line counters, which
// postings keep. Gone, with nothing written, when the row no longer is the
// account `company` + `code` the caller showed: another user deleted it
// (marked and blanked) or renamed it meanwhile. The test and the write are
// one unit of work under the row's lock, which a deletion also takes.
// Must not be called inside an open unit of work. Throws DbError (5 no such
// row, 1903 or 39 a value too wide) and abandons the operation when the
// user gives up waiting for the row's lock.
SaveOutcome saveAccount(db::Session& session, long long recno, std::string_view company,
                        std::string_view code, const AccountEntry& entry);

// Whether an account could be removed.
enum class DeleteOutcome { Deleted, HasHistory };

// Removes account row `recno` unless it has history: a line counter
// (`gl153`, `gl154`) not zero, a brought-forward value or period total not
// zero in any of the five years (removing it would leave the ledger out of
// balance), a line of the company and account in `gl003`, `gl004`,
// `gl004x2`, `gl004x3` or `gl004x4`, or a line of the account under any
// company in `gl007`; rows marked deleted do not count. Removal marks the row
// deleted and blanks its company `gl100`, so no key of the company finds it.
// The row is locked (marlock) before the tests and until the removal is
// committed, so a posting to it meanwhile either is seen by the tests or
// waits and fails on the locked row; the lock is released on every way out
// (unless the session held it before), even while the caller keeps gl001
// open under an alias of its own. An account already removed counts as
// Deleted. Throws DbError 5 for a row number that does not exist.
DeleteOutcome deleteAccount(db::Session& session, long long recno);

// The row number of the account before (`step` -1) or after (+1) row
// `recno` in the order `GL001A`, passing over rows marked deleted; 0 when
// there is none or it belongs to another company than `company`.
long long neighbourAccount(db::Session& session, std::string_view company, long long recno,
                           int step);

// Which of `accounts` the company's chart holds, each looked up once and
// all together (one keyed read, not a seek each): every account given
// that is not blank maps to whether it is on file. `chart` is gl001 in the
// order GL001A; the session's form opens it for the look-up.
std::map<std::string, bool> accountsInChart(db::Cursor& chart, std::string_view company,
                                            const std::vector<std::string>& accounts);
std::map<std::string, bool> accountsInChart(db::Session& session, std::string_view company,
                                            const std::vector<std::string>& accounts);

}  // namespace torq::ledger
