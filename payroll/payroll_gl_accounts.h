// The payroll G/L integration record `py006` as its screen keeps it: the
// five account lists of the chart, the record made when the screen first
// opens for a company, and the save of all 24 accounts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/integration_record.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

inline constexpr int kPayrollAccountCount = 24;  // py601 .. py624

// Which accounts a field offers, by a substring of the chart type `gl103`.
enum class AccountKind {
    Asset,         // "ASSET"
    Liability,     // "LIABILITIES"
    Expense,       // "EXPENSE"
    AnyType,       // "INCOME", "EXPENSE", "ASSET" or "LIABILITIES"
    BalanceSheet,  // "ASSET" or "LIABILITIES"
};

struct PayrollAccountField {
    const char* field;    // "py601"
    const char* caption;  // "Union Fees"
    AccountKind kind;
};
// The 24 fields in record order.
const std::array<PayrollAccountField, kPayrollAccountCount>& payrollAccountFields();

// How a message names field `field` ("py615"): its caption on the G/L
// Integration Accounts screen, with the heading it stands under ("Default,
// under Accrued Payroll Account"); the field itself for a name that is no
// field of the record.
std::string payrollAccountPlace(std::string_view field);
// The screen that names the payroll accounts and its page of the main menu.
const ledger::AccountsScreen& payrollAccountsScreen();

// One entry of a list: the first five characters of the chart code and the
// first 30 of its name; the blank entry is five and thirty blanks.
struct AccountChoice {
    std::string code;
    std::string name;
    bool operator==(const AccountChoice&) const = default;
};

// The company's accounts of each kind in account-code order, each list
// ending with the blank entry. Deleted accounts, in-active ones (`gl1d8`)
// and accounts whose code is wider than five characters are left out: the
// postings find a payroll code as those five characters and three blanks,
// so a longer code could never be found.
std::array<std::vector<AccountChoice>, 5> payrollAccountLists(db::Session& session,
                                                              std::string_view company);
// The entry of the company's account `code` (trimmed) in the list of
// `kind`, read by its key alone; the blank entry for a blank code; nullopt
// when that list does not hold it.
std::optional<AccountChoice> payrollAccountChoice(db::Session& session, std::string_view company,
                                                 AccountKind kind, std::string_view code);
const std::vector<AccountChoice>& listOf(const std::array<std::vector<AccountChoice>, 5>& lists,
                                         AccountKind kind);

// The 24 codes of the company's record, trimmed. Without a record one is
// appended at once holding the company code and 24 blanks; when another
// workstation made it first (the key is unique) that one is read.
std::array<std::string, kPayrollAccountCount> openPayrollAccounts(db::Session& session,
                                                                  std::string_view company);

// Writes all 24 codes into the company's record in one unit of work, under
// the record's lock (a record another user holds throws the lock error).
// The record is made when it is missing.
void savePayrollAccounts(db::Session& session, std::string_view company,
                         const std::array<std::string, kPayrollAccountCount>& codes);

}  // namespace torq::payroll
