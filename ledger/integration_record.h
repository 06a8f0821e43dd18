// The one reader of the integration record `gl005`: the connected company's
// own row, found by `GL005A`. In a folder shared by several companies the
// table's first row may be another company's, so nothing reads it by position.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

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

    // A default account ("gl503" .. "gl5g1", not "gl5f8") without trailing
    // blanks; blank when not assigned or not such a field.
    std::string account(std::string_view field) const;

    std::map<std::string, std::string, std::less<>> accounts;  // field -> account
};

std::optional<IntegrationRecord> readIntegrationRecord(db::Session& session,
                                                       std::string_view company);

}  // namespace torq::ledger
