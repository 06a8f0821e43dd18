// What an audit row of APPAUDIT records: the row written for one audited
// change, and for its viewer the changed fields of `mvalue`, stored as JSON
// [[field, current, prior], ...] and only ever parsed as data, and the purge
// of the rows an administrator chooses.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace torq::db {
class Location;
class Session;
}  // namespace torq::db

namespace torq::framework {

// One audited change: the table and the key of the row, who made it, the
// kind of change, and its fields as (field, current, prior) texts.
struct AuditEntry {
    std::string table;
    std::string user;
    std::string action;  // "CHANGE", "VOID" ...
    std::string key;
    struct Field {
        std::string name, current, prior;
    };
    std::vector<Field> fields;
};
// The JSON text of `mvalue` for the fields: quotes, backslashes and control
// characters escaped.
std::string auditFieldsJson(const std::vector<AuditEntry::Field>& fields);
// Appends one row to APPAUDIT, stamped now, in the session's unit of work
// when one is open. APPAUDIT is opened under an alias of its own and closed
// again. Throws DbError 1 when the table is not declared.
void writeAuditRow(db::Session& session, const AuditEntry& entry);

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
