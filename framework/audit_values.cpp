// Reading the changed fields of an audit row, and purging audit rows.
#include "framework/audit_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <cstdio>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::framework {

namespace {

// Turns the field changes of an audited row into compact JSON and back, and counts or deletes the
// rows that hold them. writeAuditRow works in the caller's session and gets its text from
// auditFieldsJson; auditValues reads the same shape back for display, with cellText giving null,
// list and object cells as empty text. countAuditRows and purgeAuditRows each open a session of
// their own and compile the same trimmed condition.
QString cellText(const QJsonValue& cell) {
    switch (cell.type()) {
        case QJsonValue::String:
            return cell.toString();
        case QJsonValue::Bool:
            return cell.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double:
            // A JSON document holds no bare number, so the cell is wrapped in a one-element array
            // and the brackets are cut off: 12.5 becomes "[12.5]" and then "12.5".
            return QString::fromUtf8(QJsonDocument(QJsonArray{cell}).toJson(QJsonDocument::Compact))
                .mid(1)
                .chopped(1);
        default:
            return QString();
    }
}

// A JSON string: quotes, backslashes and control characters escaped.
std::string jsonText(const std::string& text) {
    std::string out = "\"";
    // Reading the bytes as unsigned keeps UTF-8 bytes above 0x7F out of the control-character
    // branch; they are copied unchanged.
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", ch);
            out += code;
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out + "\"";
}

}  // namespace

std::string auditFieldsJson(const std::vector<AuditEntry::Field>& fields) {
    std::string out = "[";
    for (const AuditEntry::Field& f : fields) {
        // A length of 1 means only the opening bracket is there, so the first triple gets no
        // comma. No fields at all give "[]", which auditValues shows as its blank row.
        if (out.size() > 1) out += ",";
        out += "[" + jsonText(f.name) + "," + jsonText(f.current) + "," + jsonText(f.prior) + "]";
    }
    return out + "]";
}

void writeAuditRow(db::Session& session, const AuditEntry& entry) {
    // The counter gives each call another alias (audit_write_1, audit_write_2), apart from any
    // cursor the caller has on the same table.
    static long long next = 0;
    const std::string alias = "audit_write_" + std::to_string(++next);
    db::Cursor& audit = session.use("appaudit", alias);
    try {
        audit.append({{"ccursor", Value::character(entry.table)},
                      {"malias", Value::memo(entry.table)},
                      {"cuserid", Value::character(std::string(utf8::trim(entry.user)))},
                      {"tchanged", Value::dateTime(DateTime::now())},
                      {"caction", Value::character(entry.action)},
                      {"ckeyvalue", Value::character(entry.key)},
                      {"mvalue", Value::memo(auditFieldsJson(entry.fields))}});
    } catch (...) {
        // The session belongs to the caller and lives on, so the cursor is closed on failure too
        // before the error is passed up.
        session.close(alias);
        throw;
    }
    session.close(alias);
}

QList<QStringList> auditValues(const QString& mvalue) {
    const QList<QStringList> none = {{QString(), QString(), QString()}};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(mvalue.trimmed().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() ||
        document.array().isEmpty())
        return none;
    QList<QStringList> rows;
    for (const QJsonValue& entry : document.array()) {
        // One bad entry discards the rows already read: the result is the whole list or the single
        // blank row, not a part.
        if (!entry.isArray()) return none;
        const QJsonArray cells = entry.toArray();
        if (cells.isEmpty() || cells.size() > 3 || !cells.at(0).isString()) return none;
        QStringList row;
        // Short entries are padded to three texts: ["qty", 5] gives "qty", "5" and "".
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
    // The record numbers are gathered first and the rows deleted afterwards, so the scan does not
    // run over rows that are changing under it.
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
