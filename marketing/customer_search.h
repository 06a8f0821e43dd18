// A marketing search run over the customers: the conditions on the
// customer record go to the database as one condition; a condition on a
// field of the vehicle history holds for a customer when at least one
// history row of its company and V.I.N. meets it (led by NOT: when none
// does), each condition on its own, and each customer is taken once. Every
// condition is first read strictly as the builders write it, and every
// value is bound.
#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <unordered_set>

#include "framework/builder_condition.h"
#include "framework/run_progress.h"

namespace torq::db {
class Session;
}

namespace torq::framework {
class RunRegistry;
}

namespace torq::marketing {

inline constexpr const char* kHistoryTable = "hi001";
inline constexpr const char* kSearchRunCaption = "Marketing Search";

struct SearchRun {
    bool read = false;   // false: the condition was refused (error says why)
    QString error;
    bool history = false;  // a history condition was among them
    std::unordered_set<long long> customers;  // record numbers selected
    bool cancelled = false;
    // "12 customer(s) match the search." or the cancelled note.
    framework::RunResult result() const;
};

// Runs `condition` (the builders' text) over the customers of the
// session's company. `offered` are the fields it may name (customer and
// history fields); `extra` is a condition of the program's own on the
// customer record ("" none). Cancel stops between windows of rows.
SearchRun runCustomerSearch(db::Session& session, const QString& condition,
                            const QList<framework::SearchField>& offered,
                            const QString& extra = QString(),
                            framework::RunProgress* progress = nullptr);

// The SQL text of a history condition's look-up (values as placeholders).
std::string historyConditionSql(db::Session& session, const framework::BuilderTerm& term);

// Adds the marketing search to the runs.
void registerSearchRuns(framework::RunRegistry& runs);

}  // namespace torq::marketing
