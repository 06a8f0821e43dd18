// The lists the payable invoice entry builds when it opens: the G/L
// accounts (with and without shareholders' equity), provinces, currencies,
// document types, the company's suppliers, the banks of the integration
// record, the card accounts and the projects; and the vehicle inventory
// accounts its save checks vehicle lines against. Read once; texts trimmed.
#pragma once

#include <array>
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

struct PayableEntryLists {
    // gl_table: the company's live, active accounts in account order other
    // than "SHAREHOLDER'S EQUITY", then a blank row; gl_tableX the same
    // with those accounts.
    std::vector<EntryChoice> accounts;
    std::vector<EntryChoice> accountsWithEquity;
    std::vector<EntryChoice> provinces;   // tmp3: cp002 in code order, then a blank row
    std::vector<EntryChoice> currencies;  // tmp1: the company's with a rate above 0
    std::vector<EntryChoice> types;       // tmp81: "INV", "C/N"
    std::vector<EntryChoice> suppliers;   // tmp8: the company's suppliers in code order
    // bank_table: gl503, gl524, gl525, gl504, gl526, gl527, gl544, gl545,
    // gl546 of the integration record, each set and in the company's chart,
    // with its name; then "" "DEFAULT".
    std::vector<EntryChoice> banks;
    // bank_tableX: the card accounts "****1" to "****9" on file, then ""
    // "DEFAULT".
    std::vector<EntryChoice> cards;
    std::vector<EntryChoice> projects;  // PROJECT_KEY: the company's mt001 in MT001A order
    // inventory_gl_1 to _5: gl530, gl531, gl532, gl570, gl5b4 (blank
    // without an integration record).
    std::array<std::string, 5> inventoryAccounts;
};

// A blank company throws PayableError.
PayableEntryLists payableEntryLists(db::Session& session, std::string_view company);

}  // namespace torq::payables
