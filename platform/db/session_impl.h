// The inside of a session: its connections (one per database), their
// statement caches and compiled tables, the cursors by alias, the lock
// owner and the row source over every alias. Engine code only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/backend.h"
#include "platform/db/database.h"
#include "platform/db/lock_manager.h"
#include "platform/db/session.h"
#include "platform/db/table_state.h"

namespace torq::db {

// One connection of a session to one database.
struct ConnState {
    std::shared_ptr<Database> database;
    std::unique_ptr<backend::Connection> connection;
    // Compiled tables of the database file, by lower-case name.
    std::map<std::string, std::shared_ptr<TableState>> tables;
    std::unordered_map<std::string, std::unique_ptr<backend::Statement>> statements;

    // A cached prepared statement, reset and ready for binding.
    backend::Statement& statement(const std::string& sql);
    // Marks every compiled table as changed (after a rollback).
    void touchAll();
    // Counts again the writes of the tables written in the transaction that
    // just ended (committed or rolled back).
    void endUnit();
    // Work tables live here too; they are changed through their own states.
    std::vector<TableState*> workTables;
    // The file's layout number the compiled tables were checked against
    // (-1: not yet); see Session::Impl::refreshLayout.
    long long layout = -1;
    // Begins a transaction on the connection, which holds the database's
    // writes until it ends: nobody changes the layout meanwhile.
    void begin();
    // Begins a read transaction (the session's snapshot) on the connection.
    void beginRead();
    std::uint64_t transactions = 0;  // begun on the connection so far
    std::uint64_t layoutReadIn = 0;  // the transaction the layout was last read in, 0: outside
};

// The row source over every open alias of a session.
class AliasRows : public expr::RowSource {
  public:
    explicit AliasRows(const Session::Impl& session) : session_(session) {}
    int resolve(std::string_view alias, std::string_view field) const override;
    Type slotType(int slot) const override { return slots_[slot].type; }
    Value value(int slot) const override;
    const ValueSettings& settings() const override;
    // Slots of a cursor being closed read empty values from now on.
    void forget(const Cursor* cursor);

  private:
    struct Slot {
        const Cursor* cursor;
        int field;
        Type type;
    };
    const Session::Impl& session_;
    mutable std::vector<Slot> slots_;
};

// Aliases compare as ASCII text without case (utf8::equalsNoCase).
struct AliasHash {
    using is_transparent = void;
    size_t operator()(std::string_view alias) const {
        size_t h = 14695981039346656037ull;
        for (char c : alias)
            h = (h ^ static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c)) *
                1099511628211ull;
        return h;
    }
};
struct AliasEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

struct Session::Impl {
    explicit Impl(const Location& l) : location(l), rows(*this) {}

    Session* owner = nullptr;
    Location location;
    SessionSettings settings;
    ValueSettings valueSettings;
    std::vector<std::unique_ptr<Cursor>> cursors;  // opening order
    // The same cursors by alias, for find.
    std::unordered_map<std::string, Cursor*, AliasHash, AliasEqual> byAlias;
    Cursor* selected = nullptr;
    std::vector<std::unique_ptr<ConnState>> connections;
    bool transaction = false;
    bool snapshot = false;  // a read snapshot is open (Session::beginSnapshot)
    int deferredSync = 0;   // open Session::DeferredSync guards
    int nextWork = 0;
    std::vector<std::string> workAliasesInTransaction;
    LockOwner locks;
    AliasRows rows;

    // What the open unit of work holds in one table. The rows it writes stay
    // locked until it ends, whatever releases them meanwhile (unlock, the
    // cursor closing, a lock with MULTILOCKS off): until then another user
    // who locked one would read it as it was before the unit and overwrite
    // the change once the unit commits.
    struct UnitHold {
        TableKey key;
        std::set<std::uint64_t> taken;  // rows locked for the unit: released when it ends
        std::set<std::uint64_t> kept;   // rows written under the session's own lock: kept after
        bool tableTaken = false;        // the table, for a unit that writes many rows
        bool tableKept = false;         // written under the session's own table lock
        bool escalationFailed = false;  // another user holds rows: lock row by row
    };
    std::vector<UnitHold> unitHolds;

    // Buffered rows committed in the open unit: when it rolls back, each
    // `restore` makes its cursor's rows pending again.
    struct BufferUndo {
        Cursor* cursor;
        std::function<void()> restore;
    };
    std::vector<BufferUndo> bufferUndo;

    // The pending entries the open unit recorded for other files: done once
    // it commits, forgotten when it rolls back.
    struct PendingEntry {
        std::string key;
        std::string file;  // the other file's path, for messages
        PendingWork work;
    };
    std::vector<PendingEntry> unitPending;

    struct Relation {
        Cursor* parent;
        Cursor* child;
        std::string expression;
        std::string order;
        std::shared_ptr<expr::BoundExpression> key;  // bound to the parent
    };
    std::vector<Relation> relations;

    ConnState& connection(const std::shared_ptr<Database>& database);
    std::shared_ptr<TableState> tableState(ConnState& conn, const std::string& table);
    Cursor* find(std::string_view alias) const;
    void checkAliasFree(std::string_view alias) const;
    Cursor& adopt(std::unique_ptr<Cursor> cursor);
    // Opens a work table on `conn` with `structure` under `alias`.
    Cursor& createWork(ConnState& conn, std::string_view alias, const TableDecl& structure);
    void syncValueSettings();
    // Reads the file's layout number on `conn`; when fields were added or
    // dropped at run time since the connection last looked, reads the
    // declarations again and forgets the compiled tables whose fields
    // changed. Called with the table's open held, so no change slips in
    // between. True when something was forgotten.
    bool refreshLayout(ConnState& conn);

    // The open unit's hold on a table, made at its first write there.
    UnitHold& unitHold(const TableKey& key);
    // Releases the session's locks in a table (rows and table), except, while
    // a unit of work is open, what the unit holds: that goes when it ends.
    void releaseLocks(const TableKey& key);
    // At the end of a unit of work: releases what the unit took for itself.
    void releaseUnitHolds();
};

// One write: joins the session's unit of work (beginning it on this
// connection at its first write) or runs as a unit of its own.
class WriteUnit {
  public:
    WriteUnit(Session::Impl& session, ConnState& conn);
    ~WriteUnit();
    void commit();
    WriteUnit(const WriteUnit&) = delete;
    WriteUnit& operator=(const WriteUnit&) = delete;

  private:
    ConnState& conn_;
    bool own_ = false;
    bool done_ = false;
};

// One write that a unique tag of the table may refuse, inside the session's
// unit of work: the unit stays usable when the backend refuses it.
class GuardedWrite {
  public:
    GuardedWrite(Session::Impl& session, ConnState& conn, const TableState& table);
    ~GuardedWrite();
    void done() { failed_ = false; }
    GuardedWrite(const GuardedWrite&) = delete;
    GuardedWrite& operator=(const GuardedWrite&) = delete;

  private:
    ConnState& conn_;
    bool active_ = false;
    bool failed_ = true;
};

}  // namespace torq::db
