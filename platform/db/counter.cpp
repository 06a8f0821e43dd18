// Counter rows: the write lock taken up front, the row read, changed and
// written under its row lock, and the first row created once even when two
// processes draw it at the same moment.
#include "platform/db/counter.h"

#include <chrono>
#include <thread>

#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/session_impl.h"

namespace torq::db {
namespace {

// How long a draw waits for another process's unit of work on the same
// database before it reports the database busy. Each begin already waits
// the backend's busy timeout; this bounds the retries around it.
constexpr auto kWriteLockWait = std::chrono::seconds(10);

// A cursor of the counter's table under an alias of its own, closed when the
// draw ends; the caller's selected alias is selected again.
class PrivateCursor {
  public:
    PrivateCursor(Session& session, const CounterRow& row) : session_(session) {
        if (session.hasSelected()) selected_ = session.selected().alias();
        static long long next = 0;
        alias_ = "counter_row_" + std::to_string(++next);
        cursor_ = &session.use(row.table, alias_);
        if (!selected_.empty()) session.select(selected_);
        cursor_->setOrder(row.tag);
    }
    ~PrivateCursor() {
        try {
            session_.close(alias_);
        } catch (...) {
        }
    }
    PrivateCursor(const PrivateCursor&) = delete;
    PrivateCursor& operator=(const PrivateCursor&) = delete;

    Cursor& operator*() const { return *cursor_; }
    Cursor* operator->() const { return cursor_; }

  private:
    Session& session_;
    std::string alias_;
    std::string selected_;
    Cursor* cursor_ = nullptr;
};

// Finds the row, deleted or not, by its full key.
bool seekRow(Session& session, Cursor& cursor, const CounterRow& row) {
    Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(false);
    return cursor.seek(row.key);
}

// The draw itself, inside a unit of work that holds the write lock.
std::optional<long long> changeRow(Session& session, PrivateCursor& cursor, const CounterRow& row,
                                   const CounterChange& change) {
    for (int attempt = 0;; ++attempt) {
        if (seekRow(session, *cursor, row)) {
            // The row lock goes when the draw is done (a row written in a
            // unit of work stays locked until the unit ends). Closing the
            // private alias would not release it while the caller keeps the
            // table open under another alias.
            UnlockOnExit release(*cursor);
            if (!cursor->lock()) throw DbError(err::kRecordInUse, row.table + " " + row.key);
            if (cursor->isDeleted()) cursor->recall();
            const long long stored = cursor->integer(row.numberField);
            std::optional<long long> next = change(stored);
            if (!next) return stored;
            cursor->replace(row.numberField, *next);
            return next;
        }
        std::optional<long long> first = change(std::nullopt);
        if (!first) return std::nullopt;
        FieldValues values = row.keyFields;
        values.emplace_back(row.numberField, Value::numeric(Decimal::fromInt(*first)));
        try {
            cursor->append(values);
            return first;
        } catch (const DbError& e) {
            // Another process created the row first: take its row instead.
            if (e.number() != err::kUniquenessViolated || attempt > 0) throw;
        }
    }
}

}  // namespace

void holdWriteLock(Session& session, std::string_view table) {
    if (!session.inTransaction())
        throw DbError(err::kStorageError, "no unit of work is open for " + std::string(table));
    TableRef ref = session.location().resolve(table);
    ConnState& conn = session.impl().connection(ref.database);
    if (conn.connection->inTransaction()) return;
    const auto deadline = std::chrono::steady_clock::now() + kWriteLockWait;
    for (;;) {
        try {
            conn.begin();
            return;
        } catch (const DbError& e) {
            if (e.number() != err::kFileInUseByAnother ||
                std::chrono::steady_clock::now() >= deadline)
                throw;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::optional<long long> changeCounter(Session& session, const CounterRow& row,
                                       const CounterChange& change) {
    if (session.inTransaction()) {
        holdWriteLock(session, row.table);
        PrivateCursor cursor(session, row);
        return changeRow(session, cursor, row, change);
    }
    // A unit of its own; the row lock goes only after the commit.
    Session::Transaction unit(session);
    holdWriteLock(session, row.table);
    PrivateCursor cursor(session, row);
    std::optional<long long> result = changeRow(session, cursor, row, change);
    unit.commit();
    return result;
}

std::optional<long long> readCounter(Session& session, const CounterRow& row) {
    PrivateCursor cursor(session, row);
    if (!seekRow(session, *cursor, row)) return std::nullopt;
    return cursor->integer(row.numberField);
}

}  // namespace torq::db
