// The receipt entry's two lists: the customers with open items, and the
// open items of the chosen account (one row per document, with its balance,
// shown reference and credit mark) with the ageing summary over them.
#pragma once

#include "ledger/adjustment_entry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/value.h"
#include "receivables/ar_by_customer.h"
#include "receivables/receipt_save.h"

namespace torq::db {
class Session;
}

namespace torq::receivables {

// One row of the customer list.
struct ReceiptCustomerRow {
    std::string cname;  // the customer's display name
    std::string ccode;  // customer number
    // "X": the account's first line is inter-company and its name came from
    // the other company's customer master; blank otherwise.
    std::string ccompany;
    friend bool operator==(const ReceiptCustomerRow&, const ReceiptCustomerRow&) = default;
};

// The accounts of the company's open items that have a customer record,
// once each, in account order. With `interCompanyPrefix` (the other
// company's table folder, "LOC2/") an account whose first line carries the
// inter-company flag is looked up in that company's customer master and
// marked "X"; without it every account is looked up at home. An account
// without a record in the master it is looked up in is not listed.
std::vector<ReceiptCustomerRow> receipt_customers(db::Session& session, std::string_view company,
                                                  std::string_view interCompanyPrefix = {});

// The same list a window at a time, as the screens read it: each step seeks
// the open items' key past an account, so a call costs what its rows cost,
// not the size of the open items. Up to `n` rows after the account `after`
// (none: from the first) in account order, or before `before` (none: from
// the last), nearest first; fewer than `n` where the list ends. An account
// gone meanwhile is still a valid place to read on from.
std::vector<ReceiptCustomerRow> receipt_customers_after(db::Session& session,
                                                        std::string_view company,
                                                        const std::optional<std::string>& after,
                                                        int n,
                                                        std::string_view interCompanyPrefix = {});
std::vector<ReceiptCustomerRow> receipt_customers_before(db::Session& session,
                                                         std::string_view company,
                                                         const std::optional<std::string>& before,
                                                         int n,
                                                         std::string_view interCompanyPrefix = {});

// The display name of a customer: from the company's own master, or with
// `interCompanyPrefix` from the other company's. Empty (and *found false)
// without a record.
std::string receipt_customer_name(db::Session& session, std::string_view company,
                                  std::string_view account,
                                  std::string_view interCompanyPrefix = {},
                                  bool* found = nullptr);

// The four pseudo-accounts a list may include.
inline constexpr const char* kPseudoAccounts[] = {"[C.I.A.]", "[C.O.D.]", "[INTERNAL]", "[OTHER]"};

struct OpenItemQuery {
    std::string company;
    std::string account;  // the chosen account
    // Pseudo-accounts whose "{ INCLUDE }" box is ticked.
    std::vector<std::string> include;
    // A search by name (the account "[OTHER]"): the typed name, or every
    // customer when `everyName` is set.
    std::string name;
    bool everyName = false;
    bool option94 = false;   // the reference is the invoice number
    bool option196 = false;  // the reference is the first line's note
    Date today;
};

// One row of the open-item list.
struct OpenItemRow {
    ReceiptItem item;     // c1 (unticked), c2, c3, c4, c5, c7 (code), c8, c11, c12, c13, c14
    Decimal shown;        // c6: the balance, its sign turned for a credit row
    Decimal balance;      // c9
    bool credit = false;  // c10 "CR"
};

struct OpenItemList {
    std::vector<OpenItemRow> rows;  // ordered by reference, then date
    AgedAmounts ageing;
};

// The reference shown for a document from its first line: with option 94
// the invoice number; else with option 196 the note; else a note of exactly
// eight characters ending in "*"; else the remarks when not blank; else the
// note when not blank; else the invoice number, but nothing for an "O/A".
std::string shownReference(const ReceivableLine& first, bool option94, bool option196);

// The open items of the chosen account and the included pseudo-accounts,
// and their ageing (each document dated by its earliest line). For the
// account "[OTHER]" with a name or `everyName`, the items of every customer
// of the company's master whose first name, last name or company name holds
// the name (any capitals; an empty name matches none), or of every customer,
// and those of "[OTHER]", whose items alone are aged.
OpenItemList receipt_open_items(db::Session& session, const OpenItemQuery& query);

// The account of the company's first open line of a document number (the
// R.O. route), or empty when no open line has it.
std::string open_document_account(db::Session& session, std::string_view company,
                                  std::string_view document);

// The bank ("014") and receivable ("089") accounts last picked on the
// receipt entry by any user of the company: the first 8 characters of the
// company's `de000` row of the key, empty without one.
inline constexpr const char* kRememberedBankKey = "014";
inline constexpr const char* kRememberedReceivableKey = "089";
std::string remembered_account(db::Session& session, std::string_view company,
                               std::string_view key);
// Writes a pick into the company's existing `de000` row of the key at once
// (its own unit of work); no row is created. False when there is none.
bool remember_account(db::Session& session, std::string_view company, std::string_view key,
                      std::string_view account);

// The bank a chosen customer starts with: the cash account of every payment
// kind (gl576 to gl582 of gl005) when all seven hold one non-blank account.
std::string common_cash_account(db::Session& session, std::string_view company);

// One row of the bank or receivable-account box (blank for the receivable
// box's first row).
using AccountChoice = ledger::AccountChoice;

// The bank box: the cash account of cash receipts (gl576) when it differs
// from every bank account, then the bank accounts gl503, gl524, gl525,
// gl504, gl526, gl527, gl544, gl545, gl546, each once; only accounts the
// company's chart holds (not deleted), with their description.
std::vector<AccountChoice> receipt_bank_choices(db::Session& session, std::string_view company);

// The receivable-account box: a blank row first. Dealer type "NV": every
// account of the chart whose type holds "ASSETS" or "LIABILITIES", and with
// the PLUS boxes those holding "EXPENSE" or "INCOME", in account order. Any
// other dealer type: the receivable accounts of gl005 (gl505, gl508, gl528,
// gl529, gl549, gl550, gl575, gl5b0, gl5f5, gl5f6) the chart holds, each
// once, then with the PLUS boxes the chart's expense and income accounts in
// account order.
std::vector<AccountChoice> receipt_receivable_choices(db::Session& session,
                                                      std::string_view company,
                                                      std::string_view dealerType,
                                                      bool plusExpense, bool plusIncome);

// The row of the receivable-account box holding `account`, as the box's
// first such row shows it; nullopt when the box holds none. Dealer type
// "NV" without the PLUS boxes answers from the account's own rows of the
// chart (GL001A), so a large chart is not read for one account.
std::optional<AccountChoice> receipt_receivable_choice(db::Session& session,
                                                       std::string_view company,
                                                       std::string_view dealerType,
                                                       bool plusExpense, bool plusIncome,
                                                       std::string_view account);

// "Amount to be Applied": the amount less the applied amounts of the ticked rows.
Decimal amountToApply(const Decimal& amount, const std::vector<ReceiptItem>& items);

}  // namespace torq::receivables
