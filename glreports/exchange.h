// The foreign exchange restatement both financial statements share: the
// exchange rates the currency table cr001 keeps per fiscal period of five
// years for each currency of the company, the selection of the accounts
// restated, and the difference of an amount at a rate. The statements show
// the differences as lines of their own; the account lines keep the ledger
// amounts. Reads only.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ledger/fiscal_year.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::glreports {

// D(A, R): the amount times the rate rounded to three decimals (halves away
// from zero), less the amount. A rate of 0 gives the amount with its sign
// turned. Differences are summed unrounded.
Decimal exchangeDifference(const Decimal& amount, const Decimal& rate);

// The sixty rates of one currency: CY periods 1 to 12 (cr104..cr115), then
// LY, 2X, 3X and the year before 3X (cr152..cr163).
class CurrencyRates {
  public:
    // The rate of period 1 to 12 of `year` (CY to 4X); 0 for another year.
    Decimal rate(ledger::FiscalYear year, int period) const;
    std::array<Decimal, 60> rates{};
};

// The live cr001 rows of one company, found by currency as CR001A finds
// them (company + currency code).
class CurrencyTable {
  public:
    // Reads `company`'s rows that are not deleted. Throws DbError.
    static CurrencyTable read(db::Session& session, std::string_view company);
    // The selection: the rates of an account's currency code gl156, or null
    // when the code is blank or the table holds no live row for it.
    const CurrencyRates* find(std::string_view currency) const;
    bool empty() const { return rows_.empty(); }

  private:
    std::unordered_map<std::string, CurrencyRates> rows_;
};

}  // namespace torq::glreports
