// What an audit row of APPAUDIT records, for its viewer: the changed fields
// of `mvalue`, stored as JSON [[field, current, prior], ...] and only ever
// parsed as data, and the purge of the rows an administrator chooses.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace torq::db {
class Location;
}

namespace torq::framework {

// The rows of changed fields: three texts each (field, current value,
// prior value) for a non-empty JSON list of such triples, however many;
// numbers and logicals are shown as JSON writes them, a missing cell as
// empty. Anything else (empty, malformed, not a list of triples) gives one
// row of three empty texts.
QList<QStringList> auditValues(const QString& mvalue);

struct PurgeResult {
    long long deleted = 0;
    long long locked = 0;  // rows another user held; left as they were
};

// The rows of APPAUDIT that meet `condition` (an expression of the
// language; empty: every row), deleted rows not counted. Throws the
// expression's error for a condition that does not compile.
long long countAuditRows(const db::Location& location, const QString& condition);
// Deletes every row of APPAUDIT that meets `condition`, each under its row
// lock, in a data session of its own; rows another user holds are counted
// and kept.
PurgeResult purgeAuditRows(const db::Location& location, const QString& condition);

}  // namespace torq::framework
