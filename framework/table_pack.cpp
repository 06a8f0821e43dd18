// One table packed under exclusive use.
#include "framework/table_pack.h"

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::framework {

bool openExclusive(db::Session& session, const std::string& table, const std::string& alias) {
    try {
        session.use(table, alias, db::OpenMode::Exclusive);
    } catch (const db::DbError& e) {
        if (e.number() != db::err::kFileInUse && e.number() != db::err::kFileInUseByAnother)
            throw;
        return false;
    }
    return true;
}

long long packOpenTable(db::Cursor& cursor, const PackSteps& steps) {
    db::Session& session = cursor.session();
    db::Session::SettingsGuard guard(session);
    session.setDeleted(false);
    const long long before = cursor.recordCount();
    if (steps.reindexFirst) cursor.reindex();
    if (steps.pack) cursor.pack();
    if (steps.packMemo) cursor.packMemo();
    if (steps.reindex) cursor.reindex();
    return before - cursor.recordCount();
}

std::optional<long long> packTable(db::Session& session, const std::string& table,
                                   const PackSteps& steps) {
    const std::string alias = "pack_" + table;
    if (!openExclusive(session, table, alias)) return std::nullopt;
    try {
        const long long removed = packOpenTable(session.cursor(alias), steps);
        session.close(alias);
        return removed;
    } catch (...) {
        session.close(alias);
        throw;
    }
}

}  // namespace torq::framework
