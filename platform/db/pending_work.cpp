// Pending work between database files. The company database keeps the
// entries in `_torq_pending` (key, kind, target table name, the target's
// path for messages, the work's values as escaped "name=value" lines); each
// file that does them keeps the keys it has done in `_torq_applied`, written
// in the same transaction as the work, so an entry found again after a
// crash is seen as done. Doing an entry, in this order: the target's write
// transaction; its key looked up there (done: nothing to do), and the entry
// looked up again in the company database (gone: another process did it
// and cleared its key); the key and the work, committed; the entry deleted
// from the company database; the key deleted from the target. Whoever does
// an entry holds the target's write lock from the first look to the commit,
// so two processes finishing the same entry do it once.
#include "platform/db/pending_work.h"

#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>

#include "platform/db/database_impl.h"
#include "platform/db/pending_work_impl.h"
#include "platform/db/schema.h"
#include "platform/db/session.h"

namespace torq::db {

PendingWork& PendingWork::set(std::string name, std::string value) {
    for (auto& [n, v] : values)
        if (n == name) {
            v = std::move(value);
            return *this;
        }
    values.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string PendingWork::value(std::string_view name) const {
    for (const auto& [n, v] : values)
        if (n == name) return v;
    return {};
}

namespace {

std::function<void()>& betweenCommits() {
    static std::function<void()> hook;
    return hook;
}

// One value per line; a backslash, a line feed and a carriage return in a
// name or a value are escaped, so every text comes back as it went in.
void escapeInto(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '=')
            out += "\\e";
        else
            out += c;
    }
}

std::string encode(const PendingWork& work) {
    std::string out;
    for (const auto& [name, value] : work.values) {
        escapeInto(out, name);
        out += '=';
        escapeInto(out, value);
        out += '\n';
    }
    return out;
}

PendingWork decode(std::string kind, std::string target, std::string_view text) {
    PendingWork work;
    work.kind = std::move(kind);
    work.target = std::move(target);
    std::string name, value;
    std::string* into = &name;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char e = text[++i];
            *into += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 'e' ? '=' : e;
        } else if (c == '=' && into == &name) {
            into = &value;
        } else if (c == '\n') {
            work.values.emplace_back(std::move(name), std::move(value));
            name.clear();
            value.clear();
            into = &name;
        } else {
            *into += c;
        }
    }
    return work;
}

// A key no other unit of any process has: time, process and randomness.
std::string newKey() {
    static std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(getpid())
                                                               << 32};
    static const char* digits = "0123456789abcdef";
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    std::string key;
    for (std::uint64_t part : {static_cast<std::uint64_t>(now), random(), random()})
        for (int shift = 60; shift >= 0; shift -= 4) key += digits[(part >> shift) & 15];
    return key;
}

bool oneTransaction(const Database& company, const Database& target) {
    return &company == &target || !target.serverSchema().empty();
}

bool hasKey(ConnState& conn, const char* sql, const std::string& key) {
    backend::Statement& s = conn.statement(sql);
    s.bindText(1, key);
    const bool found = s.step();
    s.reset();
    return found;
}

void runOnce(ConnState& conn, const std::string& sql, const std::string& key) {
    backend::Statement& s = conn.statement(sql);
    s.bindText(1, key);
    s.step();
    s.reset();
}

// Does one entry's work in its file under its key and clears the entry;
// throws what stopped it (the target's file unchanged then).
void doEntry(Session& session, const std::string& key, const PendingWork& work) {
    Session::Impl& m = session.impl();
    const std::shared_ptr<Database> company = m.location.companyDatabase();
    const PendingApplier* applier = company->catalogue().pendingApplier(work.kind);
    if (!applier) throw DbError(err::kFileNotFound, "no routine does pending work " + work.kind);
    const TableRef target = m.location.resolve(work.target);
    ConnState& there = m.connection(target.database);
    ConnState& home = m.connection(company);
    bool done = false;
    {
        Session::Transaction unit(session);
        WriteUnit writing(m, there);
        schema::ensureAppliedTable(*there.connection);
        done = hasKey(there, "SELECT 1 FROM _torq_applied WHERE key = ?", key) ||
               !hasKey(home, "SELECT 1 FROM _torq_pending WHERE key = ?", key);
        if (!done) {
            runOnce(there, "INSERT INTO _torq_applied (key) VALUES (?)", key);
            (*applier)(session, work);
            unit.commit();
        }
    }
    // The work is in: what is left is clearing, which a crash may cut short
    // and the next open finishes without doing the work again.
    try {
        runOnce(home, "DELETE FROM _torq_pending WHERE key = ?", key);
        runOnce(there, "DELETE FROM _torq_applied WHERE key = ?", key);
    } catch (const DbError&) {
    }
}

}  // namespace

void setBetweenUnitCommits(std::function<void()> hook) {
    betweenCommits() = std::move(hook);
}

void Session::addPending(PendingWork work) {
    Impl& m = *impl_;
    if (!m.transaction) throw DbError(err::kStorageError, "pending work outside a unit of work");
    const std::shared_ptr<Database> company = m.location.companyDatabase();
    const PendingApplier* applier = company->catalogue().pendingApplier(work.kind);
    if (!applier) throw DbError(err::kFileNotFound, "no routine does pending work " + work.kind);
    const TableRef target = m.location.resolve(work.target);
    if (oneTransaction(*company, *target.database)) {
        (*applier)(*this, work);
        return;
    }
    ConnState& home = m.connection(company);
    WriteUnit writing(m, home);
    schema::ensurePendingTable(*home.connection);
    Impl::PendingEntry entry{newKey(), target.database->path().string(), std::move(work)};
    backend::Statement& s = home.statement(
        "INSERT INTO _torq_pending (key, kind, target, file, work) VALUES (?, ?, ?, ?, ?)");
    s.bindText(1, entry.key);
    s.bindText(2, entry.work.kind);
    s.bindText(3, entry.work.target);
    s.bindText(4, entry.file);
    s.bindText(5, encode(entry.work));
    s.step();
    s.reset();
    writing.commit();
    m.unitPending.push_back(std::move(entry));
}

namespace pending {

void finishUnit(Session& session, const std::vector<Session::Impl::PendingEntry>& entries) {
    if (betweenCommits()) betweenCommits()();
    std::optional<PendingLeft> left;
    for (const Session::Impl::PendingEntry& entry : entries) {
        try {
            doEntry(session, entry.key, entry.work);
        } catch (const std::exception& e) {
            if (left) continue;
            const auto* cause = dynamic_cast<const DbError*>(&e);
            left.emplace(cause ? cause->number() : err::kStorageError,
                         "the work is saved; its share in " + entry.file +
                             " could not be written now (" + e.what() +
                             ") and will be completed when that file is reachable, at the next "
                             "opening of the company",
                         entry.file);
        }
    }
    if (left) throw *left;
}

void finishLeftOver(const Location& location) {
    const std::shared_ptr<Database> company = location.companyDatabase();
    if (!company->serverSchema().empty()) return;
    backend::Connection& meta = *company->impl().meta;
    if (!meta.hasTable("_torq_pending")) return;
    struct Left {
        std::string key, file;
        PendingWork work;
    };
    std::vector<Left> left;
    {
        auto s =
            meta.prepare("SELECT key, kind, target, file, work FROM _torq_pending ORDER BY rowid");
        while (s->step())
            left.push_back({std::string(s->columnText(0)), std::string(s->columnText(3)),
                            decode(std::string(s->columnText(1)), std::string(s->columnText(2)),
                                   s->columnText(4))});
    }
    if (left.empty()) return;
    Session session(location);
    for (const Left& entry : left) {
        try {
            doEntry(session, entry.key, entry.work);
        } catch (const std::exception& e) {
            throw DbError(err::kFileAccessDenied,
                          company->path().string() +
                              " is not opened: the work an earlier unit left for " + entry.file +
                              " cannot be completed (" + e.what() +
                              "); make that file reachable and open the company again");
        }
    }
}

}  // namespace pending
}  // namespace torq::db
