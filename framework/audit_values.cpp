// Reading the changed fields of an audit row, and purging audit rows.
#include "framework/audit_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::framework {

namespace {

QString cellText(const QJsonValue& cell) {
    switch (cell.type()) {
        case QJsonValue::String:
            return cell.toString();
        case QJsonValue::Bool:
            return cell.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double:
            return QString::fromUtf8(QJsonDocument(QJsonArray{cell}).toJson(QJsonDocument::Compact))
                .mid(1)
                .chopped(1);
        default:
            return QString();
    }
}

}  // namespace

QList<QStringList> auditValues(const QString& mvalue) {
    const QList<QStringList> none = {{QString(), QString(), QString()}};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(mvalue.trimmed().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() ||
        document.array().isEmpty())
        return none;
    QList<QStringList> rows;
    for (const QJsonValue& entry : document.array()) {
        if (!entry.isArray()) return none;
        const QJsonArray cells = entry.toArray();
        if (cells.isEmpty() || cells.size() > 3 || !cells.at(0).isString()) return none;
        QStringList row;
        for (int i = 0; i < 3; ++i) row << (i < cells.size() ? cellText(cells.at(i)) : QString());
        rows << row;
    }
    return rows;
}

long long countAuditRows(const db::Location& location, const QString& condition) {
    db::Session session(location);
    return session.use("appaudit", "purgecount")
        .count(db::Condition(condition.trimmed().toStdString()));
}

PurgeResult purgeAuditRows(const db::Location& location, const QString& condition) {
    PurgeResult result;
    db::Session session(location);
    db::Cursor& audit = session.use("appaudit", "purge");
    const db::Condition meets(condition.trimmed().toStdString());
    std::vector<long long> chosen;
    db::Cursor::ScanOptions options;
    options.forCondition = meets;
    audit.scan(options, [&](db::Cursor& row) { chosen.push_back(row.recno()); });
    for (const long long recno : chosen) {
        audit.go(recno);
        if (!audit.lock()) {
            ++result.locked;
            continue;
        }
        audit.markDeleted();
        audit.unlock();
        ++result.deleted;
    }
    return result;
}

}  // namespace torq::framework
