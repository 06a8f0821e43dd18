// The lists of the payable invoice entry: those it builds when it opens
// (document types, the banks of the integration record, the card accounts,
// and the vehicle inventory accounts its save checks vehicle lines
// against), and those over tables that may be large (the G/L accounts of
// its lines, with and without shareholders' equity, provinces, currencies
// and projects), read whole when a box's list is first wanted or one row at
// a time until then. Texts trimmed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torq::db {
class Session;
}

namespace torq::payables {

struct EntryChoice {
    std::string code;
    std::string name;
    friend bool operator==(const EntryChoice&, const EntryChoice&) = default;
};

// The lists read when the entry opens.
struct PayableEntryLists {
    std::vector<EntryChoice> types;  // tmp81: "INV", "C/N"
    // bank_table: gl503, gl524, gl525, gl504, gl526, gl527, gl544, gl545,
    // gl546 of the integration record, each set and in the company's chart,
    // with its name; then "" "DEFAULT".
    std::vector<EntryChoice> banks;
    // bank_tableX: the company's card accounts "****1" to "****9" on file
    // in code order, then "" "DEFAULT".
    std::vector<EntryChoice> cards;
    // inventory_gl_1 to _5: gl530, gl531, gl532, gl570, gl5b4 (blank
    // without an integration record).
    std::array<std::string, 5> inventoryAccounts;
};

// A blank company throws PayableError.
PayableEntryLists payableEntryLists(db::Session& session, std::string_view company);

// The lists read when first wanted, each in its order: gl_table
// (`Accounts`): the company's live, active accounts in account order other
// than "SHAREHOLDER'S EQUITY", then a blank row; gl_tableX
// (`AccountsWithEquity`) the same with those accounts; tmp3 (`Provinces`):
// cp002 in code order, then a blank row; tmp1 (`Currencies`): the
// company's currencies with a rate above 0; PROJECT_KEY (`Projects`): the
// company's mt001 in MT001A order.
enum class EntryList { Accounts, AccountsWithEquity, Provinces, Currencies, Projects };

// The whole list. A blank company throws PayableError.
std::vector<EntryChoice> payableEntryList(db::Session& session, std::string_view company,
                                          EntryList list);
// The first row of the list whose code is `code` (the blank row for a
// blank code where the list ends with one); nothing when the list has none.
std::optional<EntryChoice> payableEntryChoice(db::Session& session, std::string_view company,
                                              EntryList list, std::string_view code);

}  // namespace torq::payables
