// The marketing search run: the history look-ups, then one pass over the
// customers that meet the record's own conditions.
#include "marketing/customer_search.h"

#include <unordered_map>

#include "framework/run_registry.h"
#include "marketing/marketing_searches.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"
#include "shell/bulk_rows.h"
#include "shell/followup_rows.h"

namespace torq::marketing {

namespace {

// A record's company and V.I.N., trailing blanks gone, as one key.
std::string keyOf(const Value& company, const Value& vin) {
    return shell::historyVehicle(company.asString(), vin.asString());
}

db::Query historyQuery(db::Session& session, const framework::BuilderTerm& term) {
    db::Query q(session);
    q.from(kHistoryTable).where(term.parsed->text()).select("hi100").select("hi101").distinct();
    return q;
}

}  // namespace

framework::RunResult SearchRun::result() const {
    framework::RunResult r;
    r.cancelled = cancelled;
    r.note = cancelled ? framework::RunProgress::cancelledNote(
                             0, 0, QStringLiteral("customers searched"), QStringLiteral("searched"))
                       : framework::RunProgress::count(static_cast<long long>(customers.size())) +
                             QStringLiteral(" customer(s) match the search.");
    if (!read) r.problems << error;
    return r;
}

std::string historyConditionSql(db::Session& session, const framework::BuilderTerm& term) {
    return historyQuery(session, term).sql();
}

SearchRun runCustomerSearch(db::Session& session, const QString& condition,
                            const QList<framework::SearchField>& offered, const QString& extra,
                            framework::RunProgress* progress) {
    SearchRun run;
    const auto terms = framework::readBuilderTerms(condition, withFixedFields(offered),
                                                   session.valueSettings(), &run.error);
    if (!terms) return run;
    QStringList own;
    if (!extra.trimmed().isEmpty()) own << QStringLiteral("(") + extra.trimmed() + QLatin1Char(')');
    struct History {
        bool negated;
        std::unordered_set<std::string> keys;
    };
    std::vector<History> histories;
    for (const framework::BuilderTerm& term : *terms) {
        if (term.table == QLatin1String(kHistoryTable)) {
            histories.push_back({term.negated, {}});
            continue;
        }
        if (term.table != QLatin1String(kSearchTable)) {
            run.error = QStringLiteral("The field of %1 cannot be searched here.").arg(term.condition);
            return run;
        }
        own << (term.negated ? QStringLiteral("NOT (") + term.condition + QLatin1Char(')')
                             : term.condition);
    }
    run.read = true;
    run.history = !histories.empty();
    if (progress) progress->begin(QStringLiteral("customers"), 0);
    // Each history condition on its own: the vehicles with a row that meets it.
    size_t h = 0;
    for (const framework::BuilderTerm& term : *terms) {
        if (term.table != QLatin1String(kHistoryTable)) continue;
        if (progress && progress->stopRequested()) {
            run.cancelled = true;
            return run;
        }
        std::unordered_set<std::string>& keys = histories[h++].keys;
        historyQuery(session, term).each(
            [&keys](const std::vector<Value>& row) { keys.insert(keyOf(row[0], row[1])); });
    }
    const bool read = shell::readInRecordOrder(
        session, kSearchTable,
        [&own](db::Query& q) {
            if (!own.isEmpty()) q.where(toStd(own.join(QStringLiteral(" AND "))));
            q.select("cu100").select("cu101");
        },
        [&](const std::vector<Value>& row) {
            if (!histories.empty()) {
                const std::string key = keyOf(row[1], row[2]);
                for (const History& history : histories)
                    if (history.keys.contains(key) == history.negated) return;
            }
            run.customers.insert(row[0].asDecimal().scaled(0));
        },
        progress);
    if (!read) {
        run.cancelled = true;
        run.customers.clear();
    }
    return run;
}

void registerSearchRuns(framework::RunRegistry& runs) {
    runs.add({"marketing_search", QString::fromLatin1(kSearchRunCaption),
              "Marketing > Search Definition (mk1form), a preset of SERVICE CUSTOMERS",
              [](framework::RunStart& s) {
                  // The service customers with a service visit on file.
                  const QString condition = departmentCondition(QStringLiteral("V"))->code +
                                            QStringLiteral(" AND hi001.hi106 = \"SRV\"");
                  framework::SearchField visit;
                  visit.table = QString::fromLatin1(kHistoryTable);
                  visit.field = QStringLiteral("hi106");
                  visit.type = QStringLiteral("C");
                  return runCustomerSearch(s.session, condition, {visit}, QString(), &s.progress)
                      .result();
              }});
}

}  // namespace torq::marketing
