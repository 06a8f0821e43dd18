// The one reader of the integration record `gl005`: the connected company's
// own row, found by `GL005A`. In a folder shared by several companies the
// table's first row may be another company's, so nothing reads it by position.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/ledger_messages.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// The company's row of `gl005`, found by an exact seek on `GL005A` (deleted
// rows hidden); empty when the company has none, in which case it has no
// current period, retained-earnings account or default accounts (posters
// refuse with the integration message). Throws DbError for table errors.
struct IntegrationRecord {
    long long recno = 0;
    int currentPeriod = 1;         // gl501
    std::string retainedEarnings;  // gl502, without trailing blanks
    Decimal percentage;            // gl5f8

    // A default account ("gl503" .. "gl5g1", not "gl5f8") without trailing
    // blanks; blank when not assigned or not such a field.
    std::string account(std::string_view field) const;

    std::map<std::string, std::string, std::less<>> accounts;  // field -> account
};

std::optional<IntegrationRecord> readIntegrationRecord(db::Session& session,
                                                       std::string_view company);

// The caption of the screen that names the integration accounts.
inline constexpr const char* kIntegrationScreen = "G/L Integration File";

// What a screen's status bar says while its Bank list is empty because no
// bank account of the integration record is in the chart (a new company).
inline constexpr const char* kEmptyBankListHint =
    "The Bank list is empty: it offers the bank accounts named in G/L Integration File "
    "that the Chart of Accounts holds.";

// The fields of `fields` ("gl502" the retained-earnings account, else
// default accounts) that `record` leaves blank, in the order given; every
// one of them when the company has no record.
std::vector<std::string> missingIntegrationAccounts(const std::optional<IntegrationRecord>& record,
                                                    const std::vector<std::string>& fields);

// A screen that names a posting's accounts: its caption and the page of
// the main menu it is on.
struct AccountsScreen {
    std::string caption;   // "G/L Integration File"
    std::string menuPage;  // "Accounting"
};

// The refusal of a posting while the integration switch is on and accounts
// its lines post to are not named: `places`, each as `screen` shows it (its
// caption, and where the screen has pages or headings, the page or heading
// it is under), and the screen that names them. Nothing was posted. Every
// posting of the system that refuses so words it by this one rule.
LedgerMessage unnamedAccountsMessage(const std::vector<std::string>& places,
                                     const AccountsScreen& screen);
// The same refusal as a question: whether to open `screen` now, on the
// first of them (Yes).
LedgerMessage unnamedAccountsOffer(const std::vector<std::string>& places,
                                   const AccountsScreen& screen);

// The two above for the accounts `fields` of the integration record, each
// named by its caption and page in the G/L Integration File.
LedgerMessage integrationAccountsMissingMessage(const std::vector<std::string>& fields);
LedgerMessage integrationAccountsOffer(const std::vector<std::string>& fields);
// The word of an entry saved while the integration accounts `fields` its
// posting takes are not named (`saved`: "The adjustment"): it is kept, and
// its journal posts it once they are named; nothing is posted meanwhile.
LedgerMessage savedUnpostedMessage(const std::vector<std::string>& fields,
                                   const std::string& saved);

// What the integration screen changes: only the fields the user touched.
struct IntegrationChanges {
    // gl502 and the default accounts by field name; "" clears one.
    std::map<std::string, std::string, std::less<>> accounts;
    std::optional<Decimal> percentage;  // gl5f8
    // gl008's flags by number, 1 to 24 (gl801 .. gl824): true closes the
    // period; a closed one is never opened again.
    std::map<int, bool> closedPeriods;
};

struct IntegrationSave {
    bool saved = false;
    std::vector<LedgerMessage> messages;  // why nothing was written
};

// Saves the company's integration record, creating it when the company has
// none: only the changed fields, on the row locked for the unit, and the
// period flags of gl008 (one row for the whole folder), in one unit of work
// (the caller's when one is open). Refused, with nothing written, for a user
// other than "SUPERVISOR", for an account the company does not have
// (accountNotFoundMessage naming each), for an unknown field, and for a
// closed period asked to be opened (periodClosedMessage). Throws DbError for
// table errors, after undoing its own unit; a row held by another user is
// waited for (marlock).
IntegrationSave saveIntegrationRecord(db::Session& session, std::string_view company,
                                      std::string_view userId, const IntegrationChanges& changes);

}  // namespace torq::ledger
