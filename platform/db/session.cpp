// Data sessions: connections per database, cursors by alias, settings,
// units of work, work cursors and the row source over every alias.
#include "platform/db/session.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/db/cursor_impl.h"
#include "platform/db/database_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/pending_work_impl.h"
#include "platform/db/schema.h"
#include "platform/value/utf8.h"

namespace torq::db {

// --- ConnState, WriteUnit ------------------------------------------------------

backend::Statement& ConnState::statement(const std::string& sql) {
    auto it = statements.find(sql);
    if (it == statements.end()) it = statements.emplace(sql, connection->prepare(sql)).first;
    it->second->reset();
    return *it->second;
}

void ConnState::begin() {
    connection->begin();
    ++transactions;
}

void ConnState::beginRead() {
    connection->beginRead();
    ++transactions;
}

void ConnState::endUnit() {
    for (auto& [name, table] : tables)
        if (table->writtenInUnit) {
            ++*table->writes;
            table->writtenInUnit = false;
        }
}

void ConnState::touchAll() {
    for (auto& [name, table] : tables) ++table->version;
    for (TableState* t : workTables) ++t->version;
}

WriteUnit::WriteUnit(Session::Impl& session, ConnState& conn) : conn_(conn) {
    if (conn.connection->inTransaction()) return;
    conn.begin();
    own_ = !session.transaction;
}

WriteUnit::~WriteUnit() {
    if (own_ && !done_) {
        try {
            conn_.connection->rollback();
        } catch (...) {
        }
        conn_.touchAll();
    }
}

void WriteUnit::commit() {
    if (own_) conn_.connection->commit();
    done_ = true;
}

GuardedWrite::GuardedWrite(Session::Impl& session, ConnState& conn, const TableState& table)
    : conn_(conn) {
    if (!session.transaction) return;
    for (const TagDecl& tag : table.decl().tags) active_ = active_ || tag.unique;
    if (active_) conn.connection->beginGuarded();
}

GuardedWrite::~GuardedWrite() {
    if (!active_) return;
    try {
        conn_.connection->endGuarded(failed_);
    } catch (...) {
    }
}

// --- AliasRows -------------------------------------------------------------------

int AliasRows::resolve(std::string_view alias, std::string_view field) const {
    const Cursor* cursor = alias.empty() ? session_.selected : session_.find(alias);
    if (!cursor) return -1;
    int f = cursor->fieldIndex(field);
    if (f < 0) return -1;
    for (size_t s = 0; s < slots_.size(); ++s)
        if (slots_[s].cursor == cursor && slots_[s].field == f) return static_cast<int>(s);
    slots_.push_back({cursor, f, cursor->structure().fields[f].type});
    return static_cast<int>(slots_.size()) - 1;
}

Value AliasRows::value(int slot) const {
    const Slot& s = slots_[slot];
    if (!s.cursor) return Value::empty(s.type);
    return s.cursor->value(s.field);
}

const ValueSettings& AliasRows::settings() const {
    return session_.valueSettings;
}

void AliasRows::forget(const Cursor* cursor) {
    for (Slot& s : slots_)
        if (s.cursor == cursor) s.cursor = nullptr;
}

// --- Session::Impl -------------------------------------------------------------

ConnState& Session::Impl::connection(const std::shared_ptr<Database>& database) {
    for (auto& c : connections)
        if (c->database == database) return *c;
    auto state = std::make_unique<ConnState>();
    state->database = database;
    // On a server one link carries every database of the session, so a unit
    // over several of them is one server transaction.
    for (auto& c : connections)
        if (&c->database->backend() == &database->backend()) {
            state->connection =
                database->backend().openBeside(*c->connection, database->impl().name);
            break;
        }
    if (!state->connection) state->connection = database->impl().connect();
    // A database first read inside a snapshot joins it.
    if (snapshot && !state->connection->inTransaction()) state->beginRead();
    if (deferredSync > 0) state->connection->deferSync(true);
    connections.push_back(std::move(state));
    return *connections.back();
}

std::shared_ptr<TableState> Session::Impl::tableState(ConnState& conn, const std::string& table) {
    auto it = conn.tables.find(table);
    if (it != conn.tables.end()) return it->second;
    TableDecl decl;
    if (!conn.database->findTable(table, decl)) throw DbError(err::kFileNotFound, table);
    auto state = std::make_shared<TableState>(decl, "", table, conn.database->backend());
    state->writes = &conn.database->impl().writes[table];
    conn.tables.emplace(table, state);
    return state;
}

bool AliasEqual::operator()(std::string_view a, std::string_view b) const {
    return utf8::equalsNoCase(a, b);
}

Cursor* Session::Impl::find(std::string_view alias) const {
    // A validation run looks aliases up among many open ones.
    const auto at = byAlias.find(alias);
    return at == byAlias.end() ? nullptr : at->second;
}

void Session::Impl::checkAliasFree(std::string_view alias) const {
    if (find(alias)) throw DbError(err::kAliasInUse, std::string(alias));
    bool ok = !alias.empty() && std::isalpha(static_cast<unsigned char>(alias[0]));
    for (char c : alias) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
    if (!ok) throw DbError(err::kSyntaxError, "alias \"" + std::string(alias) + "\"");
}

Cursor& Session::Impl::adopt(std::unique_ptr<Cursor> cursor) {
    byAlias.emplace(cursor->alias(), cursor.get());
    cursors.push_back(std::move(cursor));
    selected = cursors.back().get();
    return *selected;
}

Cursor& Session::Impl::createWork(ConnState& conn, std::string_view alias,
                                  const TableDecl& structure) {
    checkAliasFree(alias);
    TableDecl decl = structure;
    decl.name = utf8::lowerAscii(alias);
    decl.rules.reset();  // a work cursor is the program's own scratch
    for (FieldDecl& f : decl.fields) f.since = 1;
    decl.since = 1;
    validateDeclaration(decl);
    const backend::Backend& backend = conn.database->backend();
    std::string physical = "wc_" + std::to_string(++nextWork);
    {
        WriteUnit unit(*this, conn);
        schema::createTable(*conn.connection, backend, decl, backend.privateSchema(), physical);
        unit.commit();
    }
    auto state = std::make_shared<TableState>(decl, backend.privateSchema(), physical, backend);
    conn.workTables.push_back(state.get());
    if (transaction) workAliasesInTransaction.push_back(std::string(alias));
    Cursor& cursor = adopt(makeCursor(*owner, *this, conn, state, std::string(alias), true));
    cursor.goTop();
    return cursor;
}

namespace {

bool sameTable(const TableKey& a, const TableKey& b) {
    return a.lockFilePath() == b.lockFilePath() && utf8::equalsNoCase(a.table(), b.table());
}

}  // namespace

Session::Impl::UnitHold& Session::Impl::unitHold(const TableKey& key) {
    for (UnitHold& hold : unitHolds)
        if (sameTable(hold.key, key)) return hold;
    unitHolds.push_back(UnitHold{key, {}, {}});
    return unitHolds.back();
}

void Session::Impl::releaseLocks(const TableKey& key) {
    auto hold = std::find_if(unitHolds.begin(), unitHolds.end(),
                             [&](const UnitHold& h) { return sameTable(h.key, key); });
    if (!transaction || hold == unitHolds.end()) {
        locks.unlockAll(key);
        return;
    }
    // What the unit wrote under the session's own locks is now released
    // with the unit's rows, when the unit ends.
    hold->taken.insert(hold->kept.begin(), hold->kept.end());
    hold->kept.clear();
    hold->tableTaken = hold->tableTaken || hold->tableKept;
    hold->tableKept = false;
    // Under the unit's table lock every row may go: the table covers them.
    if (!hold->tableTaken) locks.unlockTable(key);
    for (std::uint64_t r : locks.lockedRecords(key))
        if (hold->tableTaken || !hold->taken.count(r)) locks.unlockRecord(key, r);
}

void Session::Impl::releaseUnitHolds() {
    for (const UnitHold& hold : unitHolds) {
        locks.unlockRecords(hold.key, {hold.taken.begin(), hold.taken.end()});
        if (hold.tableTaken) locks.unlockTable(hold.key);
    }
    unitHolds.clear();
}

void Session::Impl::syncValueSettings() {
    valueSettings.exact = settings.exact;
    valueSettings.century = settings.century;
    valueSettings.dateFormat = settings.dateFormat;
}

// --- Session -----------------------------------------------------------------------

Session::Session(const Location& location) : impl_(std::make_unique<Impl>(location)) {
    impl_->owner = this;
    impl_->syncValueSettings();
}

Session::~Session() {
    try {
        if (impl_->transaction) rollback();
        // A session that ends drops what its cursors still hold.
        for (const auto& c : impl_->cursors)
            if (c->hasPendingChanges()) c->revertBuffer(BufferedRows::All);
        closeAll();
    } catch (...) {
    }
}

const Location& Session::location() const {
    return impl_->location;
}

Cursor& Session::use(std::string_view table, std::string_view alias, OpenMode mode) {
    Impl& m = *impl_;
    TableRef ref = m.location.resolve(table);
    std::string name = alias.empty() ? ref.table : std::string(alias);
    m.checkAliasFree(name);
    ConnState& conn = m.connection(ref.database);
    const TableKey key = ref.database->impl().lockKey(ref.table);
    TableOpen open;
    if (mode == OpenMode::Exclusive) {
        try {
            open = m.locks.openExclusive(key);
        } catch (const LockError&) {
            throw DbError(err::kFileInUse, std::string(table));
        }
    } else {
        open = m.locks.openShared(key);
    }
    // Under the open no other copy can change the table's fields.
    m.refreshLayout(conn);
    auto state = m.tableState(conn, ref.table);
    auto cursor = makeCursor(*this, m, conn, state, name, false);
    Cursor::Impl& ci = cursor->impl();
    ci.lockKey.emplace(key);
    ci.open = std::move(open);
    ci.exclusive = mode == OpenMode::Exclusive;
    ci.readOnly = mode == OpenMode::ReadOnly;
    Cursor& c = m.adopt(std::move(cursor));
    c.goTop();
    return c;
}

Cursor& Session::createCursor(std::string_view alias, const TableDecl& structure) {
    Impl& m = *impl_;
    return m.createWork(m.connection(m.location.companyDatabase()), alias, structure);
}

Cursor& Session::createCursorLike(std::string_view alias, const Cursor& source) {
    Impl& m = *impl_;
    return m.createWork(*source.impl().conn, alias, source.structure());
}

void Session::createTableLike(std::string_view table, const Cursor& source) {
    Impl& m = *impl_;
    std::string text(table);
    std::replace(text.begin(), text.end(), '\\', '/');
    std::shared_ptr<Database> db = m.location.companyDatabase();
    size_t slash = text.rfind('/');
    if (slash != std::string::npos) {
        db = m.location.installation().companyDatabase(text.substr(0, slash));
        text = text.substr(slash + 1);
    }
    TableDecl decl = source.structure();
    decl.name = utf8::lowerAscii(text);
    for (FieldDecl& f : decl.fields) f.since = 1;
    decl.since = 1;
    validateDeclaration(decl);
    TableDecl existing;
    if (db->findTable(decl.name, existing)) throw DbError(err::kAliasInUse, "table " + decl.name);
    ConnState& conn = m.connection(db);
    WriteUnit unit(m, conn);
    schema::createTable(*conn.connection, db->backend(), decl, "", decl.name);
    unit.commit();
    db->impl().reloadRecorded();
}

bool Session::isOpen(std::string_view alias) const {
    return impl_->find(alias) != nullptr;
}

Cursor& Session::cursor(std::string_view alias) const {
    Cursor* c = impl_->find(alias);
    if (!c) throw DbError(err::kAliasNotFound, std::string(alias));
    return *c;
}

void Session::close(std::string_view alias) {
    Impl& m = *impl_;
    auto it = std::find_if(m.cursors.begin(), m.cursors.end(),
                           [&](const auto& c) { return utf8::equalsNoCase(c->alias(), alias); });
    if (it == m.cursors.end()) throw DbError(err::kAliasNotFound, std::string(alias));
    Cursor* c = it->get();
    // Closing must not lose the user's edits without a word: they are
    // committed or reverted first.
    if (c->hasPendingChanges()) throw DbError(err::kPendingChanges, c->alias());
    m.rows.forget(c);
    Cursor::Impl& ci = c->impl();
    ci.closeBuffer();
    std::erase_if(m.relations,
                  [&](const Impl::Relation& r) { return r.parent == c || r.child == c; });
    if (ci.work) {
        auto& work = ci.conn->workTables;
        work.erase(std::remove(work.begin(), work.end(), ci.table.get()), work.end());
        try {
            WriteUnit unit(m, *ci.conn);
            schema::dropTable(*ci.conn->connection, *ci.table);
            unit.commit();
        } catch (const DbError&) {
            // The table goes with the connection when the session ends.
        }
        // Statements of the dropped table go; those of other tables stay.
        std::string name = ci.table->sqlName();
        for (auto& other : m.cursors)
            if (other.get() != c && other->impl().table.get() == ci.table.get())
                other->impl().navStatements.clear();
        for (auto s = ci.conn->statements.begin(); s != ci.conn->statements.end();)
            s = s->first.find(name) != std::string::npos ? ci.conn->statements.erase(s)
                                                         : std::next(s);
    } else if (ci.lockKey) {
        // The session's locks in the table go with its last open cursor of it.
        bool another = false;
        for (auto& other : m.cursors)
            if (other.get() != c && !other->impl().work && other->impl().conn == ci.conn &&
                other->impl().table == ci.table)
                another = true;
        if (!another) m.releaseLocks(*ci.lockKey);
    }
    if (m.selected == c) m.selected = nullptr;
    m.byAlias.erase(c->alias());
    m.cursors.erase(it);
}

void Session::closeAll() {
    for (const auto& c : impl_->cursors)
        if (c->hasPendingChanges()) throw DbError(err::kPendingChanges, c->alias());
    while (!impl_->cursors.empty()) close(impl_->cursors.back()->alias());
}

std::vector<std::string> Session::aliases() const {
    std::vector<std::string> out;
    for (const auto& c : impl_->cursors) out.push_back(c->alias());
    return out;
}

void Session::select(std::string_view alias) {
    impl_->selected = &cursor(alias);
}

Cursor& Session::selected() const {
    if (!impl_->selected) throw DbError(err::kNoTableSelected);
    return *impl_->selected;
}

bool Session::hasSelected() const {
    return impl_->selected != nullptr;
}

const SessionSettings& Session::settings() const {
    return impl_->settings;
}
void Session::setSettings(const SessionSettings& settings) {
    impl_->settings = settings;
    impl_->syncValueSettings();
}
void Session::setExact(bool on) {
    impl_->settings.exact = on;
    impl_->syncValueSettings();
}
void Session::setDeleted(bool on) {
    impl_->settings.deleted = on;
}
void Session::setNear(bool on) {
    impl_->settings.nearSeek = on;
}
void Session::setCentury(bool on) {
    impl_->settings.century = on;
    impl_->syncValueSettings();
}
void Session::setDateFormat(DateFormat format) {
    impl_->settings.dateFormat = format;
    impl_->syncValueSettings();
}
void Session::setMultiLocks(bool on) {
    impl_->settings.multiLocks = on;
}
const ValueSettings& Session::valueSettings() const {
    return impl_->valueSettings;
}

void Session::begin() {
    Impl& m = *impl_;
    if (m.transaction) throw DbError(err::kStorageError, "a unit of work is already open");
    if (m.snapshot) throw DbError(err::kStorageError, "a read snapshot is open");
    m.transaction = true;
    m.workAliasesInTransaction.clear();
    // What the unit lets go of on a server goes back when it ends, in one call.
    m.locks.deferReleases();
}

void Session::commit() {
    Impl& m = *impl_;
    if (!m.transaction) throw DbError(err::kStorageError, "no unit of work is open");
    for (auto& c : m.connections) {
        if (c->connection->inTransaction()) c->connection->commit();
        c->endUnit();
    }
    m.transaction = false;
    m.releaseUnitHolds();
    m.locks.sendReleases();
    m.workAliasesInTransaction.clear();
    m.bufferUndo.clear();
    if (!m.unitPending.empty()) {
        std::vector<Impl::PendingEntry> entries;
        entries.swap(m.unitPending);
        pending::finishUnit(*this, entries);
    }
}

void Session::rollback() {
    Impl& m = *impl_;
    if (!m.transaction) return;
    for (auto& c : m.connections) {
        if (c->connection->inTransaction()) c->connection->rollback();
        c->endUnit();
        c->touchAll();
        c->statements.clear();
    }
    for (auto& cursor : m.cursors) {
        cursor->impl().navStatements.clear();
        cursor->impl().loadSql.clear();
    }
    m.transaction = false;
    m.unitPending.clear();
    // Buffered rows committed in the unit are pending again (keeping the
    // row locks they held from the unit's release).
    std::vector<Impl::BufferUndo> undo;
    undo.swap(m.bufferUndo);
    for (Impl::BufferUndo& u : undo) u.restore();
    m.releaseUnitHolds();
    m.locks.sendReleases();
    // Work cursors made inside the unit went with it.
    std::vector<std::string> gone;
    gone.swap(m.workAliasesInTransaction);
    for (const std::string& alias : gone)
        if (isOpen(alias)) close(alias);
    for (auto& cursor : m.cursors) cursor->impl().afterRollback();
}

void Session::beginSnapshot() {
    Impl& m = *impl_;
    if (m.transaction) throw DbError(err::kStorageError, "a unit of work is open");
    if (m.snapshot) throw DbError(err::kStorageError, "a read snapshot is already open");
    for (auto& c : m.connections)
        if (!c->connection->inTransaction()) c->beginRead();
    m.snapshot = true;
}

void Session::endSnapshot() {
    Impl& m = *impl_;
    if (!m.snapshot) throw DbError(err::kStorageError, "no read snapshot is open");
    m.snapshot = false;
    // Committed, not rolled back: what the session wrote to its work
    // cursors meanwhile stays.
    std::exception_ptr failed;
    for (auto& c : m.connections) {
        try {
            if (c->connection->inTransaction()) c->connection->commit();
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
        c->endUnit();
    }
    if (failed) std::rethrow_exception(failed);
}

Session::DeferredSync::DeferredSync(Session& session) : session_(session) {
    Impl& m = *session.impl_;
    if (m.transaction) throw DbError(err::kStorageError, "a unit of work is open");
    if (m.deferredSync++ > 0) return;
    try {
        for (auto& c : m.connections) c->connection->deferSync(true);
    } catch (...) {
        end();
        throw;
    }
}

Session::DeferredSync::~DeferredSync() {
    try {
        end();
    } catch (const std::exception&) {
        // What could not be forced to disk now goes at the next commit or
        // checkpoint; the run's units are whole either way.
    }
}

void Session::DeferredSync::end() {
    if (done_) return;
    done_ = true;
    Impl& m = *session_.impl_;
    if (--m.deferredSync > 0) return;
    std::exception_ptr failed;
    for (auto& c : m.connections) {
        try {
            c->connection->deferSync(false);
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
    }
    if (failed) std::rethrow_exception(failed);
}

bool Session::inSnapshot() const {
    return impl_->snapshot;
}

void Session::setRelation(std::string_view parent, std::string_view child,
                          std::string_view keyExpression, std::string_view childOrder) {
    Impl& m = *impl_;
    Cursor& p = cursor(parent);
    Cursor& c = cursor(child);
    // No cycle: the child must not be the parent or above it.
    for (Cursor* up = &p; up;) {
        if (up == &c) throw DbError(err::kInvalidArgument, "relation back to " + c.alias());
        auto r = std::find_if(m.relations.begin(), m.relations.end(),
                              [&](const Impl::Relation& x) { return x.child == up; });
        up = r == m.relations.end() ? nullptr : r->parent;
    }
    std::shared_ptr<expr::BoundExpression> key;
    try {
        key = std::make_shared<expr::BoundExpression>(
            expr::Expression::parse(keyExpression, m.valueSettings).bind(p));
    } catch (const expr::ExprError& ex) {
        std::string what = ex.what();
        bool unknown = what.find("nknown field") != std::string::npos ||
                       what.find("not found") != std::string::npos;
        throw DbError(unknown ? err::kFieldNotFound : err::kSyntaxError,
                      std::string(keyExpression) + ": " + what);
    }
    c.setOrder(childOrder);
    m.relations.push_back({&p, &c, std::string(keyExpression), c.order(), std::move(key)});
    p.impl().followRelations();
}

std::vector<Session::RelationInfo> Session::relations(std::string_view parent) const {
    Cursor& p = cursor(parent);
    std::vector<RelationInfo> out;
    for (const Impl::Relation& r : impl_->relations)
        if (r.parent == &p) out.push_back({r.child->alias(), r.expression, r.order});
    return out;
}

void Session::clearRelations(std::string_view parent) {
    Cursor& p = cursor(parent);
    std::erase_if(impl_->relations, [&](const Impl::Relation& r) { return r.parent == &p; });
}

bool Session::inTransaction() const {
    return impl_->transaction;
}

Session::Transaction::~Transaction() {
    if (!done_) {
        try {
            session_.rollback();
        } catch (...) {
        }
    }
}

void Session::Transaction::commit() {
    session_.commit();
    done_ = true;
}

const expr::RowSource& Session::rowSource() const {
    return impl_->rows;
}

}  // namespace torq::db
