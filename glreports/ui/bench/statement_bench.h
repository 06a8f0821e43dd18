// The company of the statements' benchmarks: five locations of one
// installation, each with the company "BENCH" (year end 12, fiscal year
// 2024) and a chart of `accounts` accounts (the same codes in every
// location): account n of type n % 9 (the seven balance-sheet types,
// income and expense, these with the profit and loss codes of their type in
// turn) with n cents in the brought-forward value and every
// period of the current and the previous year, every fifth one a credit;
// the parts inventory account is the first. DE_SETUP names them as company
// locations I to V.
#pragma once

#include <memory>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/bench_backends.h"

namespace torq::testing {

inline constexpr const char* kStatementBenchCompany = "BENCH";

struct StatementBenchLocations {
    std::vector<std::unique_ptr<db::Location>> locations;
    std::vector<std::unique_ptr<db::Session>> sessions;
    // The first location's session: the connected company.
    db::Session& connected() { return *sessions.front(); }
    void clear() {
        sessions.clear();
        locations.clear();
    }
};

StatementBenchLocations makeStatementLocations(BenchInstallation& bench, int accounts);

}  // namespace torq::testing
