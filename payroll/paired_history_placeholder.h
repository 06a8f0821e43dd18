// Placeholder until the history edit's branch lands: the pairing of a posted
// payroll line with its history row, declared as payroll/payroll_history.h
// will declare it. Remove this pair of files at that merge and include
// payroll/payroll_history.h instead.
#pragma once

#include <optional>
#include <string_view>

#include "platform/value/value.h"

namespace torq::db {
class Session;
}

namespace torq::payroll {

// The history row a posted payroll line became, by record number in
// `py005`: a live row (not void, not deleted) of `company`, `employee` and
// `registerNumber`. Once the line has a cheque number (`cheque`, its
// `py436`, not blank) the row whose `py503` is that number; before, the
// first row in PY005B with a blank `py503` whose net pay `py505` equals
// the line's `netPay` (`py408`), as the cheque run pairs them. None when no
// row answers; reads only.
std::optional<long long> pairedHistoryRow(db::Session& session, std::string_view company,
                                          std::string_view employee,
                                          std::string_view registerNumber,
                                          std::string_view cheque, const Decimal& netPay);

}  // namespace torq::payroll
