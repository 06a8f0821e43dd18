// The saved-query table and its save, read and delete routines.
#include "marketing/saved_queries.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include "framework/builder_condition.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/value/qt_text.h"

namespace torq::marketing {

namespace {

constexpr const char* kWorkAlias = "qxquery_write";
// A lock another copy holds is asked for again this often, this far apart.
constexpr int kLockTries = 20;
constexpr int kLockPauseMs = 50;

QString padUpper(const QString& text, int width) {
    return text.trimmed().toUpper().leftJustified(width, QLatin1Char(' '), true).trimmed();
}

// Locks the whole table, waiting a little for another copy's lock; DbError
// 108 when it stays held.
void lockWhole(db::Cursor& c) {
    for (int i = 0; i < kLockTries; ++i) {
        if (c.lockTable()) return;
        QThread::msleep(kLockPauseMs);
    }
    throw db::DbError(108, kSavedQueryTable);
}

bool sameUpper(const db::Cursor& c, const char* field, const QString& wanted, int width) {
    return toQt(c.text(field)).toUpper() == padUpper(wanted, width);
}

}  // namespace

void declareSavedQueryTable(db::Catalogue& catalogue) {
    using db::FieldDecl;
    db::TableDecl table(
        kSavedQueryTable,
        {FieldDecl::character("cname", kQueryNameWidth, "Form or report"),
         FieldDecl::character("cdescript", kQueryDescriptionWidth, "Description"),
         FieldDecl::dateTime("tcreated", "Created"), FieldDecl::dateTime("tmodified", "Modified"),
         FieldDecl::character("csavedby", kQueryUserWidth, "Saved by"),
         FieldDecl::memo("menglish", "Conditions in words"),
         FieldDecl::memo("mcode", "Conditions")},
        {{"cname", "UPPER(cname)"},
         {"cdescript", "UPPER(cdescript)"},
         {"csavedby", "UPPER(csavedby)"},
         {"tcreated", "tcreated"},
         {"tmodified", "tmodified"}},
        kSavedQueryStep);
    table.caption = "Saved queries";
    catalogue.declare(db::DatabaseKind::Installation, table);
}

QString codeArray(const QList<framework::BuiltCondition>& rows) {
    QJsonArray array;
    for (const framework::BuiltCondition& row : rows) array.append(QJsonArray{row.code});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString englishArray(const QList<framework::BuiltCondition>& rows) {
    QJsonArray array;
    for (const framework::BuiltCondition& row : rows)
        array.append(QJsonArray{row.sentence, row.mark});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

std::optional<QList<framework::BuiltCondition>> readArrays(
    const QString& code, const QString& english, const QList<framework::SearchField>& offered,
    const ValueSettings& settings) {
    QJsonParseError error;
    const QJsonDocument codeDoc = QJsonDocument::fromJson(code.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !codeDoc.isArray()) return std::nullopt;
    const QJsonDocument englishDoc = QJsonDocument::fromJson(english.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !englishDoc.isArray()) return std::nullopt;
    const QJsonArray codes = codeDoc.array(), sentences = englishDoc.array();
    if (codes.isEmpty() || codes.size() != sentences.size()) return std::nullopt;
    static const QStringList marks{"Yes", "No", "N/A"};
    QList<framework::BuiltCondition> rows;
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QJsonArray c = codes[i].toArray(), e = sentences[i].toArray();
        if (!codes[i].isArray() || !sentences[i].isArray() || c.size() != 1 || e.size() != 2 ||
            !c[0].isString() || !e[0].isString() || !e[1].isString())
            return std::nullopt;
        framework::BuiltCondition row{c[0].toString(), e[0].toString(), e[1].toString()};
        if (!marks.contains(row.mark)) return std::nullopt;
        const framework::SearchField* first = offered.isEmpty() ? nullptr : &offered.first();
        if (!framework::readBuilderCondition(row.code, offered, first ? first->table : QString(),
                                             settings))
            return std::nullopt;
        rows << row;
    }
    return rows;
}

SaveOutcome saveQuery(db::Session& session, const QString& name, const QString& description,
                      const QString& userId, const QList<framework::BuiltCondition>& rows,
                      const std::function<bool()>& confirmOverwrite) {
    db::Cursor& c = session.isOpen(kWorkAlias) ? session.cursor(kWorkAlias)
                                               : session.use(kSavedQueryTable, kWorkAlias);
    const auto find = [&] {
        c.clearFilter();
        return c.locate(db::Condition([&](const db::Cursor& row) {
            return sameUpper(row, "cname", name, kQueryNameWidth) &&
                   sameUpper(row, "cdescript", description, kQueryDescriptionWidth);
        }));
    };
    // The question is asked with nothing locked; the write looks again.
    if (find() && !(confirmOverwrite && confirmOverwrite())) return SaveOutcome::Declined;
    const DateTime now = DateTime::now();
    const QString user = userId.left(kQueryUserWidth);
    {
        db::Session::Transaction unit(session);
        lockWhole(c);
        if (find()) {
            c.replace({{"tmodified", Value::dateTime(now)},
                       {"csavedby", Value::character(toStd(user))},
                       {"mcode", Value::memo(toStd(codeArray(rows)))},
                       {"menglish", Value::memo(toStd(englishArray(rows)))}});
        } else {
            c.append(
                {{"cname", Value::character(toStd(name.left(kQueryNameWidth)))},
                 {"cdescript", Value::character(toStd(description.left(kQueryDescriptionWidth)))},
                 {"tcreated", Value::dateTime(now)},
                 {"csavedby", Value::character(toStd(user))},
                 {"mcode", Value::memo(toStd(codeArray(rows)))},
                 {"menglish", Value::memo(toStd(englishArray(rows)))}});
        }
        unit.commit();
    }
    c.unlock();
    return SaveOutcome::Saved;
}

QStringList savedDescriptions(db::Session& session, const QString& name) {
    QStringList out;
    db::Cursor& c = session.use(kSavedQueryTable, "qxquery_list", db::OpenMode::ReadOnly);
    db::Cursor::ScanOptions options;
    options.forCondition = db::Condition(
        [&name](const db::Cursor& row) { return sameUpper(row, "cname", name, kQueryNameWidth); });
    c.scan(options, [&out](db::Cursor& row) { out << toQt(row.text("cdescript")); });
    session.close("qxquery_list");
    std::sort(out.begin(), out.end());
    return out;
}

int deleteSavedQueries(db::Session& session, const QString& name, const QString& description) {
    db::Cursor& c = session.isOpen(kWorkAlias) ? session.cursor(kWorkAlias)
                                               : session.use(kSavedQueryTable, kWorkAlias);
    c.clearFilter();
    const std::string text = toStd(description.trimmed());
    int deleted = 0;
    {
        db::Session::Transaction unit(session);
        lockWhole(c);
        db::Cursor::ScanOptions options;
        options.forCondition = db::Condition([&](const db::Cursor& row) {
            return sameUpper(row, "cname", name, kQueryNameWidth) && row.text("cdescript") == text;
        });
        std::vector<long long> found;
        c.scan(options, [&found](db::Cursor& row) { found.push_back(row.recno()); });
        for (long long recno : found) {
            c.go(recno);
            c.markDeleted();
            ++deleted;
        }
        unit.commit();
    }
    c.unlock();
    return deleted;
}

bool hasQueryName(const db::Cursor& qxquery, const QString& name) {
    return sameUpper(qxquery, "cname", name, kQueryNameWidth);
}

}  // namespace torq::marketing
