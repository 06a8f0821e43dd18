// Local views: opening one with its parameter values, requery, the
// properties a view reports, and its commits to the base table's rows
// (edits, new rows and deletions, under the base table's checks).
#include <algorithm>
#include <optional>

#include "platform/db/cursor.h"
#include "platform/db/cursor_impl.h"
#include "platform/db/database_impl.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/value/utf8.h"

namespace torq::db {

namespace {

char typeLetter(Type type) {
    switch (type) {
        case Type::Character:
            return 'C';
        case Type::Numeric:
            return 'N';
        case Type::Date:
            return 'D';
        case Type::DateTime:
            return 'T';
        case Type::Logical:
            return 'L';
        case Type::Memo:
            return 'M';
        case Type::Integer:
            return 'I';
    }
    return 'C';
}

bool suits(Type want, const Value& value) {
    if (want == Type::Character || want == Type::Memo) return value.isText();
    if (want == Type::Numeric || want == Type::Integer) return value.isNumber();
    return value.type() == want;
}

void checkParameters(const ViewDecl& view, const std::vector<Value>& values) {
    if (values.size() != view.parameters.size())
        throw DbError(err::kDataTypeMismatch, "view " + view.name + ": parameters");
    for (size_t i = 0; i < values.size(); ++i)
        if (!suits(view.parameters[i].type, values[i]))
            throw DbError(err::kDataTypeMismatch,
                          "view " + view.name + ": " + view.parameters[i].name);
}

}  // namespace

Cursor& Session::useView(std::string_view name, const std::vector<Value>& parameters,
                         std::string_view alias, bool withRows) {
    Impl& m = *impl_;
    const ViewDecl* view = m.location.companyDatabase()->catalogue().findView(name);
    if (!view) throw DbError(err::kFileNotFound, "view " + std::string(name));
    checkParameters(*view, parameters);
    std::string as = alias.empty() ? view->name : std::string(alias);
    m.checkAliasFree(as);
    Cursor& c = view->build(*this, parameters).into(as);
    Cursor::Impl& ci = c.impl();
    if (!withRows) c.zap();
    ci.view = view;
    ci.viewParameters = parameters;
    ci.bufferMode = buffering::kTableOptimistic;
    c.goTop();
    return c;
}

int Cursor::kind() const {
    return impl_->view ? 1 : 3;
}

bool Cursor::requery() {
    return requery(impl_->viewParameters);
}

bool Cursor::requery(const std::vector<Value>& parameters) {
    Impl& m = *impl_;
    if (!m.view || !m.pending.empty()) return false;
    try {
        checkParameters(*m.view, parameters);
        // The view's own work table is filled again: nothing is made or dropped.
        if (!m.view->build(*m.sessionHandle, parameters).replaceRows(*this)) return false;
    } catch (const DbError&) {
        return false;
    }
    m.viewParameters = parameters;
    m.setEof();
    goTop();
    return true;
}

std::string Cursor::keyFieldList() const {
    std::string out;
    if (!impl_->view) return out;
    for (const std::string& k : impl_->view->keyFields) out += (out.empty() ? "" : ",") + k;
    return out;
}

std::string Cursor::parameterList() const {
    std::string out;
    if (!impl_->view) return out;
    for (const ViewParameter& p : impl_->view->parameters)
        out += (out.empty() ? "" : ";") + p.name + ",'" + typeLetter(p.type) + "'";
    return out;
}

std::vector<Value> Cursor::parameterValues() const {
    return impl_->view ? impl_->viewParameters : std::vector<Value>{};
}

bool Cursor::sendsUpdates() const {
    return impl_->view && impl_->view->sendUpdates;
}

std::string Cursor::updateNameList() const {
    std::string out;
    if (!impl_->view) return out;
    for (const ViewField& f : impl_->view->updatable)
        out += (out.empty() ? "" : ",") + f.view + " " + impl_->view->baseTable + "." + f.base;
    return out;
}

void Cursor::Impl::commitView(const std::vector<int64_t>& recnos, bool force) {
    std::vector<int64_t> todo;
    for (int64_t r : recnos)
        if (pending.count(r)) todo.push_back(r);
    if (todo.empty()) return;
    Session& owner = *sessionHandle;
    bool own = !session->transaction;
    std::optional<Session::Transaction> unit;
    if (own) unit.emplace(owner);
    if (view->sendUpdates) {
        std::string base = "vb_" + std::to_string(++session->nextWork);
        Cursor& b = owner.use(view->baseTable, base);
        struct CloseBase {
            Session& s;
            std::string alias;
            ~CloseBase() {
                try {
                    s.close(alias);
                } catch (...) {
                }
            }
        } closeBase{owner, base};
        // Inside the session's unit the base rows this commit wrote are
        // taken back alone when a later row fails.
        ConnState& baseConn = *b.impl().conn;
        bool savepoint = !own;
        std::optional<WriteUnit> join;
        if (savepoint) {
            join.emplace(*session, baseConn);
            baseConn.connection->exec("SAVEPOINT view_commit");
        }
        try {
            writeBaseRows(b, todo, force);
            if (savepoint) {
                baseConn.connection->exec("RELEASE SAVEPOINT view_commit");
                join->commit();
            }
        } catch (...) {
            if (savepoint) {
                try {
                    baseConn.connection->exec("ROLLBACK TO SAVEPOINT view_commit");
                    baseConn.connection->exec("RELEASE SAVEPOINT view_commit");
                } catch (...) {
                }
                baseConn.touchAll();
            }
            throw;
        }
    }
    commitRows(todo, force);
    if (unit) unit->commit();
}

void Cursor::Impl::writeBaseRows(Cursor& b, const std::vector<int64_t>& todo, bool force) {
    auto cellValue = [&](const std::vector<storage::Cell>& cells, int f) {
        const FieldDecl& d = decl().fields[f];
        return storage::storedAsText(d) ? storage::toValue(d, 0, cells[f].s)
                                        : storage::toValue(d, cells[f].i, {});
    };
    // The base name of a view field: its update name, else its own name.
    auto baseName = [&](const std::string& field) {
        for (const ViewField& u : view->updatable)
            if (utf8::equalsNoCase(u.view, field)) return u.base;
        return field;
    };
    for (int64_t r : todo) {
        const PendingRow& row = pending.at(r);
        std::string what = alias + " record " + std::to_string(r);
        if (row.adding) {
            // A new view row becomes a new base row: the key and updatable
            // fields the row set, the base table's defaults for the rest.
            if (row.deleted) continue;
            FieldValues values;
            auto give = [&](const std::string& field) {
                int f = fieldOrThrow(field);
                std::string name = baseName(field);
                if (!row.changed[f]) return;
                for (const auto& [n, v] : values)
                    if (utf8::equalsNoCase(n, name)) return;
                values.emplace_back(name, cellValue(row.cells, f));
            };
            for (const std::string& k : view->keyFields) give(k);
            for (const ViewField& u : view->updatable) give(u.view);
            b.append(values);
            continue;
        }
        // The base row whose key fields hold the view row's values as read.
        std::vector<std::pair<int, Value>> keys;
        for (const std::string& k : view->keyFields)
            keys.emplace_back(b.fieldIndex(baseName(k)), cellValue(row.original, fieldOrThrow(k)));
        bool found = b.locate(Condition([&](const Cursor& c) {
            for (const auto& [f, v] : keys)
                if (compareValues(c.value(f), v) != 0) return false;
            return true;
        }));
        if (!found) throw DbError(err::kUpdateConflict, what);
        FieldValues changes;
        for (const ViewField& u : view->updatable) {
            int f = fieldOrThrow(u.view);
            if (!force && compareValues(b.value(u.base), cellValue(row.original, f)) != 0)
                throw DbError(err::kUpdateConflict, what);
            if (row.changed[f]) changes.emplace_back(u.base, cellValue(row.cells, f));
        }
        if (row.deleted && !row.originalDeleted) {
            b.markDeleted();
            continue;
        }
        if (!changes.empty()) b.replace(changes);
    }
}

}  // namespace torq::db
