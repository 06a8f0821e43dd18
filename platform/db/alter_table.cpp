// Fields added to and dropped from a database table at run time, under
// exclusive use, and how every connection learns of them.
#include <cctype>

#include "platform/db/cursor_impl.h"
#include "platform/db/database_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"
#include "platform/db/session_impl.h"
#include "platform/value/utf8.h"

namespace torq::db {

namespace {

void checkFieldName(std::string_view name) {
    bool ok =
        !name.empty() && name.size() <= 30 && std::isalpha(static_cast<unsigned char>(name[0]));
    for (char c : name) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!ok) throw DbError(err::kSyntaxError, "field name \"" + std::string(name) + "\"");
}

// What both changes share: the table resolved with its declaration as the
// file holds it now, and its exclusive open.
struct Alteration {
    TableRef ref;
    TableDecl current;
    TableOpen open;
};

Alteration beginAlteration(Session::Impl& m, std::string_view table) {
    if (m.transaction) throw DbError(err::kStorageError, "a unit of work is open");
    Alteration a;
    a.ref = m.location.resolve(table);
    const TableKey key = a.ref.database->impl().lockKey(a.ref.table);
    try {
        a.open = m.locks.openExclusive(key);
    } catch (const LockError&) {
        throw DbError(err::kFileInUse, std::string(table));
    }
    ConnState& conn = m.connection(a.ref.database);
    m.refreshLayout(conn);
    if (!a.ref.database->findTable(a.ref.table, a.current))
        throw DbError(err::kFileNotFound, std::string(table));
    return a;
}

void finishAlteration(Session::Impl& m, const Alteration& a) {
    Database::Impl& db = a.ref.database->impl();
    db.reloadRecorded();
    db.layout = schema::readLayout(*db.meta);
    m.refreshLayout(m.connection(a.ref.database));
}

}  // namespace

bool Session::Impl::refreshLayout(ConnState& conn) {
    // A layout changes only in a transaction of its own, which waits for
    // the one this connection holds: read once in it, it stays as read.
    const bool inUnit = conn.connection->inTransaction();
    if (inUnit && conn.layoutReadIn == conn.transactions) return false;
    backend::Statement& stmt = conn.statement("SELECT value FROM _torq_meta WHERE name = 'layout'");
    const long long layout = stmt.step() ? std::atoll(std::string(stmt.columnText(0)).c_str()) : 0;
    stmt.reset();
    conn.layoutReadIn = inUnit ? conn.transactions : 0;
    if (layout == conn.layout) return false;
    Database::Impl& db = conn.database->impl();
    if (layout != db.layout) {
        db.reloadRecorded();
        db.layout = layout;
    }
    conn.layout = layout;
    bool forgot = false;
    for (auto it = conn.tables.begin(); it != conn.tables.end();) {
        TableDecl now;
        if (!conn.database->findTable(it->first, now) || !(now == it->second->decl())) {
            it = conn.tables.erase(it);
            forgot = true;
        } else {
            ++it;
        }
    }
    return forgot;
}

void Session::addField(std::string_view table, const FieldDecl& field) {
    Impl& m = *impl_;
    checkFieldName(field.name);
    Alteration a = beginAlteration(m, table);
    if (a.current.fieldIndex(field.name) >= 0)
        throw DbError(err::kAliasInUse, "field " + a.ref.table + "." + field.name);
    FieldDecl added = field;
    added.name = utf8::lowerAscii(field.name);
    added.since = 1;
    TableDecl wanted = a.current;
    wanted.fields.push_back(added);
    validateDeclaration(wanted);
    ConnState& conn = m.connection(a.ref.database);
    {
        WriteUnit unit(m, conn);
        schema::addColumn(*conn.connection, a.ref.database->backend(), wanted, added);
        unit.commit();
    }
    // A new or dropped field changes every row as readers see it.
    ++a.ref.database->impl().writes[a.ref.table];
    finishAlteration(m, a);
}

void Session::dropField(std::string_view table, std::string_view field) {
    Impl& m = *impl_;
    Alteration a = beginAlteration(m, table);
    const int at = a.current.fieldIndex(field);
    if (at < 0) throw DbError(err::kFieldNotFound, a.ref.table + "." + std::string(field));
    const std::string name = a.current.fields[at].name;
    const TableDecl* declared =
        a.ref.database->catalogue().find(a.ref.database->kind(), a.ref.table);
    if (declared && declared->fieldIndex(name) >= 0)
        throw DbError(err::kInvalidArgument, "declared field " + a.ref.table + "." + name);
    TableDecl wanted = a.current;
    wanted.fields.erase(wanted.fields.begin() + at);
    validateDeclaration(wanted);
    ConnState& conn = m.connection(a.ref.database);
    {
        WriteUnit unit(m, conn);
        schema::dropColumn(*conn.connection, a.ref.database->backend(), wanted, name);
        unit.commit();
    }
    // A new or dropped field changes every row as readers see it.
    ++a.ref.database->impl().writes[a.ref.table];
    finishAlteration(m, a);
}

}  // namespace torq::db
