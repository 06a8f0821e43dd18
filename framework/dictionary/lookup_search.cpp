// The look-up search: a key expression compared with the value row by row.
#include "framework/dictionary/lookup_search.h"

#include <QDebug>
#include <optional>

#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/expr/expr.h"

namespace torq::dictionary {

namespace {

// Searches a look-up table by walking its rows from the top and comparing a parsed key expression
// with the wanted value, until a row matches and also passes the filter. For kind 1 the key text
// comes from the table's tag list; for higher kinds the caller's text is itself the key. The table
// is opened under an alias of its own unless the session already has it open, and at the end the
// selected work area is put back.
std::optional<std::string> tagKey(const db::Cursor& cursor, const QString& tag) {
    const QString wanted = tag.trimmed();
    for (const db::TagDecl& t : cursor.structure().tags)
        if (QString::fromStdString(t.name).compare(wanted, Qt::CaseInsensitive) == 0) return t.key;
    return std::nullopt;
}

bool keyMatches(const Value& key, const Value& value) {
    if (key.isText() && value.isText()) return textEquals(key.asString(), value.asString(), true);
    // Types that cannot be compared raise an exception, which counts here as no match for this row
    // instead of ending the whole search.
    try {
        return compareValues(key, value) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool qvxlookupitem(db::Session& session, const Value& value, long long kind, const QString&,
                   const QString& table, const QString& tagExpr, const QString& filter, bool) {
    if (kind < 1 || table.trimmed().isEmpty()) return false;
    const std::string alias = table.trimmed().toStdString();
    const bool opened = !session.isOpen(alias);
    std::string own = alias;
    bool found = false;
    const std::string selected = session.hasSelected() ? session.selected().alias() : std::string();
    try {
        if (opened) {
            own = "lookup_" + alias;
            // With lookup_cust already open the search takes lookup_cust2, then lookup_cust3, so
            // closing `own` afterwards cannot close a table that was open before.
            for (int n = 2; session.isOpen(own); ++n) own = "lookup_" + alias + std::to_string(n);
            session.use(alias, own);
        }
        db::Cursor& cursor = session.cursor(own);
        std::optional<std::string> key =
            kind == 1 ? tagKey(cursor, tagExpr) : std::optional(tagExpr.trimmed().toStdString());
        if (key && !key->empty()) {
            const ValueSettings& settings = session.valueSettings();
            const expr::BoundExpression keyExpr =
                expr::Expression::parse(*key, settings).bind(cursor);
            std::optional<expr::BoundExpression> filterExpr;
            if (!filter.trimmed().isEmpty())
                filterExpr =
                    expr::Expression::parse(filter.trimmed().toStdString(), settings).bind(cursor);
            const long long recno = cursor.recno();
            const bool wasEof = cursor.eof();
            for (cursor.goTop(); !found && !cursor.eof(); cursor.skip())
                found =
                    keyMatches(keyExpr.evaluate(), value) && (!filterExpr || filterExpr->test());
            if (!opened) {
                // End of file has no row to go back to by number, so it is reached again by
                // stepping past the last row.
                if (wasEof)
                    cursor.goBottom(), cursor.skip();
                else
                    cursor.go(recno);
            }
        }
    } catch (const std::exception& e) {
        qDebug() << "look-up in" << table << "cannot be searched:" << e.what();
        found = false;
    }
    if (opened && session.isOpen(own)) session.close(own);
    if (!selected.empty() && session.isOpen(selected)) session.select(selected);
    return found;
}

}  // namespace torq::dictionary
