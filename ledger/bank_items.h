// The bank items of `gl006` as the bank reconciliation reads them: the ten
// item kinds with their family, direction, screen total and statement
// section; the bank list of the bank drop-downs; and the outstanding items
// of a bank account read a window at a time in the list's two orders.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/adjustment_entry.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// What an item is: one the system records and waits for the bank to clear
// (deposits, cheques), or one the bank made on its own.
enum class BankItemFamily { Book, Bank };

// Where an item counts on the screen.
enum class BankScreenTotal { Deposits, Cheques, AddedDeducted };

// One of the ten kinds, in the order of the Type drop-down.
struct BankItemKind {
    const char* kind;  // gl601, as stored (trimmed)
    BankItemFamily family;
    // +1 money into the account, -1 money out; 0 for "TRANSFERS", whose
    // amount's sign tells (see bankItemDirection).
    int direction;
    BankScreenTotal total;
    bool bankSide;        // the statement prints it on the bank side
    const char* heading;  // the statement's group heading
};

// The ten kinds, in the Type drop-down's order.
const std::vector<BankItemKind>& bankItemKinds();

// The kind whose text is `kind` trimmed, compared exactly; null for a text
// outside the ten.
const BankItemKind* findBankItemKind(std::string_view kind);

// +1 for an item that puts money in, -1 for one that takes it out:
// "TRANSFERS" by the sign of `amount` (0 or more is in), any text outside
// the ten kinds out.
int bankItemDirection(std::string_view kind, const Decimal& amount);

inline constexpr const char* kDepositKind = "DEPOSIT RECEIVED BY BANK";
inline constexpr const char* kChequeKind = "OUTSTANDING CHECK";
inline constexpr const char* kTransferKind = "TRANSFERS";

// The bank accounts a bank drop-down offers: the cash account of
// repair-order receipts gl576 first, then gl503, gl524, gl525, gl504,
// gl526, gl527, gl544, gl545, gl546 of the company's integration record,
// each once; gl576 left out when it is one of the nine; blank ones left
// out; only accounts the company's chart holds (not deleted), each with its
// name gl102 without trailing blanks. Empty without an integration record.
std::vector<AccountChoice> bankAccountChoices(db::Session& session, std::string_view company);

// --- the outstanding items ------------------------------------------------

// Which items of the list a filter button keeps.
enum class BankItemFilter { All, Deposits, Cheques, Other };

// The list's order: the state tag's (bank account, date, then append
// order), or by cheque number, date and kind (after a bank change).
enum class BankItemOrder { ByDate, ByCheque };

// One listed item.
struct BankItemRow {
    long long recno = 0;  // the row's number in gl006
    Date date;            // gl602
    std::string kind;     // gl601, trimmed on the right
    std::string reference;
    std::string description;
    std::string cheque;
    Decimal amount;
    std::string key;  // its key in the order read; where a window reads on
};

// What a list shows: the company's outstanding (" ") items, not deleted,
// of `bank` (every bank account when blank), whatever their date, kept by
// `filter`, in `order`.
struct BankItemList {
    std::string company;
    std::string bank;
    BankItemFilter filter = BankItemFilter::All;
    BankItemOrder order = BankItemOrder::ByDate;
};

// Up to `n` items after `from` (from the first when null), nearest first.
std::vector<BankItemRow> bankItemsAfter(db::Session& session, const BankItemList& list,
                                        const BankItemRow* from, int n);
// Up to `n` items before `from` (from the last when null), nearest first.
std::vector<BankItemRow> bankItemsBefore(db::Session& session, const BankItemList& list,
                                         const BankItemRow* from, int n);
// The number of items of an unfiltered list in one count over the index;
// nullopt for a filtered one (the list grows as it is read).
std::optional<long long> bankItemCount(db::Session& session, const BankItemList& list);

}  // namespace torq::ledger
