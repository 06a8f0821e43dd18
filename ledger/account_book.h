// The accounts one posting or reversal touches: each looked up once by
// company and code, its changes gathered line by line, and written into its
// `gl001` row once at the end of the unit of work. Used inside the ledger
// library only.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ledger/fiscal_year.h"
#include "ledger/table_access.h"
#include "platform/value/value.h"

namespace torq::ledger::detail {

// An account as found, and what the unit does to it.
struct AccountState {
    bool found = false;
    long long recno = 0;
    bool earnings = false;                  // an income or expense account
    int lockPeriod = 0;                     // the year's posting lock (0 for FY)
    long long counter = 0;                  // the year's stored line counter (0 for FY)
    long long sides = 0;                    // sequence numbers taken by the unit
    std::array<Decimal, 12> periodDelta{};  // added to the year's period totals
    Decimal laterDelta;                     // added to every later year's brought-forward value
};

class AccountBook {
  public:
    AccountBook(db::Session& session, const std::string& company, FiscalYear year);

    // The company's account (rows marked deleted are not found); looked up
    // at the first call for a code and remembered.
    AccountState& find(std::string_view account);
    // Looks up every account of `accounts` not looked up yet in one read,
    // so that the finds of a batch's lines cost no further reads.
    void findAll(const std::vector<std::string>& accounts);

    // Writes the gathered changes into the account rows: the line counter,
    // the changed period totals and the later brought-forward values, the
    // totals read as they stand now in one read and the rows written in
    // one go.
    void apply();

  private:
    // The state of a code as found in the current row of a read.
    void take(AccountState& state, long long recno, const std::vector<Value>& values);

    ScopedCursor cursor_;
    std::string company_;
    FiscalYear year_;
    std::unordered_map<std::string, AccountState*> index_;
    std::deque<AccountState> states_;  // first-use order; references stay valid
};

}  // namespace torq::ledger::detail
