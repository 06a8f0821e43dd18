// What the bank reconciliation's benchmarks share: the tables of their
// company, the item kinds their items take in turn, and the current year's
// journal lines of one bank account in period 3.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ledger/ledger_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/bench_company.h"
#include "shell/counters.h"

namespace torq::ledger::bench {

inline std::shared_ptr<db::Catalogue> bankBenchCatalogue() {
    auto catalogue = torq::testing::benchCompanyCatalogue();
    return catalogue;
}

inline constexpr const char* kBenchKinds[] = {"OUTSTANDING CHECK", "DEPOSIT RECEIVED BY BANK",
                                              "SERVICE CHARGES", "EARNED INTEREST", "TRANSFERS"};

// `count` lines of `bank` in period 3 of the current year, dated through
// March 2025, debits and credits in turn; inside the caller's unit.
inline void appendBankLines(db::Session& session, const char* company, const std::string& bank,
                            int count) {
    std::vector<std::vector<Value>> lines;
    lines.reserve(size_t(count));
    for (int l = 0; l < count; ++l)
        lines.push_back({Value::character(company), Value::character(bank),
                         Value::numeric(Decimal::fromInt(3)), Value::numeric(Decimal()),
                         Value::date(Date::fromYmd(2025, 3, 1 + l % 31)), Value::character("J/E"),
                         Value::character("BENCH LINE"),
                         Value::numeric(Decimal::fromScaled((l % 2 ? -1 : 1) * (l % 500), 2))});
    session.use("gl003").appendRows(lines);
}

}  // namespace torq::ledger::bench
