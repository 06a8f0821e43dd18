// The check of the ledger's incrementally kept totals against the journal
// lines they come from: each account's period totals of a year recounted
// from that year's lines, the brought-forward chain between the years, and
// the lines whose account does not exist. The verification of period totals
// and the tests of every poster use it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ledger/fiscal_year.h"
#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::ledger {

// A period total that differs from the sum of its lines.
struct PeriodDifference {
    std::string account;
    int period = 0;
    Decimal stored;   // the total in gl001
    Decimal counted;  // the sum of the journal lines

    friend bool operator==(const PeriodDifference&, const PeriodDifference&) = default;
};

// A brought-forward value that differs from what the older year gives.
struct BroughtForwardDifference {
    std::string account;
    Decimal stored;
    Decimal expected;

    friend bool operator==(const BroughtForwardDifference&,
                           const BroughtForwardDifference&) = default;
};

// A journal line (closing lines included) whose account the company lacks.
struct UndefinedAccountLine {
    long long recno = 0;
    std::string account;

    friend bool operator==(const UndefinedAccountLine&, const UndefinedAccountLine&) = default;
};

struct TotalsCheck {
    std::vector<PeriodDifference> periods;
    std::vector<BroughtForwardDifference> broughtForward;
    std::vector<UndefinedAccountLine> undefinedLines;
    bool clean() const {
        return periods.empty() && broughtForward.empty() && undefinedLines.empty();
    }
};

// The twelve period totals of one account and year recounted from the
// year's journal lines of the company: lines marked deleted and the year-end
// closing lines (type "***" with the description "YEAR-END PROCEDURE", both
// compared without surrounding blanks) do not count, nor does a line whose
// period is not 1 to 12. Throws std::invalid_argument for FY.
std::array<Decimal, 12> recountPeriodTotals(db::Session& session, std::string_view company,
                                            FiscalYear year, std::string_view account);

// Compares every account of the company (not deleted) with the lines of
// `year` (CY, LY, 2X, 3X or 4X), in account-code order, and lists the lines
// of undefined accounts. For CY to 3X it also checks the brought-forward
// value: 0 for income and expense accounts; for any other account the older
// year's brought-forward value plus its twelve totals, and for the account
// named `retainedEarnings` (when given) also the older year's net of the
// income and expense accounts. Changes nothing. Throws std::invalid_argument
// for FY.
TotalsCheck checkPeriodTotals(db::Session& session, std::string_view company, FiscalYear year,
                              std::string_view retainedEarnings = {});

}  // namespace torq::ledger
