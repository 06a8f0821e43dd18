// Record locks, table locks and exclusive use shared by every running copy of
// the program: on one machine through a lock file beside each database file,
// or on every workstation naming a PostgreSQL server through locks the server
// holds for each owner's connection. A process that dies takes its locks along.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db_error.h"

namespace torq::db {

namespace lockdetail {
struct LockFile;
struct OwnerImpl;
struct ServerSpace;
class ServerOwner;
}  // namespace lockdetail

// The highest record number the lock layer can lock; record numbers start at 1.
constexpr std::uint64_t kMaxLockableRecord = 0xFFFFFFFFu;

// A row or table held by another owner, in this process or another one.
// number() is 109 (err::kRecordInUse) for a row and 108
// (err::kFileInUseByAnother) for a table lock or an open; what() names the
// table as the caller spelled it ("Record is in use by another user: gl003,
// record 5"). record() is the row's number, 0 for a table.
class LockError : public DbError {
  public:
    LockError(int number, std::string table, std::uint64_t record);
    const std::string& table() const { return table_; }
    std::uint64_t record() const { return record_; }

  private:
    std::string table_;
    std::uint64_t record_;
};

// One table of one database, resolved once so that locking it costs no path
// work. The table name compares without regard to case and outer blanks.
// Cheap to copy.
//
// A database path is made absolute with its links resolved, so every
// spelling of one file meets the same locks. The locks of a database file
// live on "<database file>.locks" beside it, created (empty) on first use
// and never removed by the program: removing it while copies run would split
// their locks. The database file itself need not exist.
//
// A path "pgsql:<schema>:<options>" names a database kept on a PostgreSQL
// server instead: <schema> ([a-z0-9_]+) is the database's schema there and
// tells its tables from other databases' tables; <options> are libpq
// connection options naming the server and its database, in any spelling,
// without a password (libpq reads the password file). Such a key does no
// work on the server: each owner connects at its first lock there.
class TableKey {
  public:
    // Throws std::invalid_argument for an empty path or table name, for a
    // server path with a bad schema, malformed options or a password, and
    // std::system_error when the lock file cannot be created or opened.
    TableKey(const std::string& databasePath, std::string_view table);

    // The table as the caller spelled it, outer blanks removed; used in messages.
    const std::string& table() const { return shown_; }
    // The path of the lock file; for a server, "pgsql:<schema>:<options>"
    // with the options in one fixed spelling. Keys of one database give the
    // same text. A server's options never hold a password, but they do name
    // the user: not for messages.
    const std::string& lockFilePath() const;
    bool onServer() const { return server_ != nullptr; }

    // The table's slot on the lock file. Every copy of the program must
    // compute the same slot from the same name, so this never changes.
    // Two names may share a slot; the only effect is that a row or open of
    // one then also counts as in use for the other.
    static std::uint32_t slotOf(std::string_view table);
    // The key's slot: slotOf(table) on a lock file; on a server the same hash
    // of "<schema>.<table>", so that equal names in two databases differ.
    std::uint32_t slot() const { return slot_; }

  private:
    friend struct lockdetail::OwnerImpl;
    friend class lockdetail::ServerOwner;
    std::shared_ptr<lockdetail::LockFile> file_;       // null on a server
    std::shared_ptr<lockdetail::ServerSpace> server_;  // null on a lock file
    std::string space_;                                // a server key's lockFilePath()
    // Lower case, trimmed, "<schema>." first on a server: the identity within the owner.
    std::string name_;
    std::string shown_;
    std::uint32_t slot_;
};

// How long a lock that is not granted at once is tried again before the
// owner reports it in use: about totalMs, never longer (0 makes one attempt
// only). Between attempts the owner sleeps from a tenth of a millisecond up
// to longestSleepMs, doubling each time. Opens never wait.
struct LockWait {
    int totalMs = 1500;
    int longestSleepMs = 10;
};

// Who holds a row, as seen by one owner.
enum class LockHolder {
    Nobody,
    Self,         // this owner
    OtherOwner,   // another owner in this process
    OtherProcess  // another running copy of the program
};

class LockOwner;

// An open of a table by one owner: shared, or exclusive (no other open of
// the table anywhere, this owner's included). Move-only; the destructor or
// close() ends the open. Ending it after its owner is gone does nothing: the
// owner's end already released it.
class TableOpen {
  public:
    TableOpen() = default;
    TableOpen(TableOpen&& other) noexcept;
    TableOpen& operator=(TableOpen&& other) noexcept;
    TableOpen(const TableOpen&) = delete;
    TableOpen& operator=(const TableOpen&) = delete;
    ~TableOpen();

    bool isOpen() const { return key_ != nullptr; }
    bool exclusive() const { return exclusive_; }
    void close();

  private:
    friend class LockOwner;
    TableOpen(std::weak_ptr<lockdetail::OwnerImpl> owner, const TableKey& key, bool exclusive);

    std::weak_ptr<lockdetail::OwnerImpl> owner_;
    std::unique_ptr<TableKey> key_;
    bool exclusive_ = false;
};

// The holder of locks and opens: a data session or a cursor. Owners conflict
// with each other exactly as running copies of the program do, also when they
// live in one process. An owner holds any number of row locks at once, in any
// number of tables and database files. Destroying the owner releases every
// lock and open it holds.
//
// Locking a row or table the owner already holds succeeds at once. A table
// lock conflicts with any row lock of the table held by another owner, and
// a row lock with another owner's table lock; the owner's own row locks
// survive its table lock and its unlockTable. Locks and opens are separate:
// locking does not need an open, and an open does not lock.
//
// The owner's descriptors and connections are closed on exec, so a program
// it starts holds none of its locks. Not thread-safe: one owner is used from
// one thread. Record numbers outside 1..kMaxLockableRecord throw
// std::out_of_range; failures of the operating system throw
// std::system_error.
//
// On a server, the owner holds its locks on a connection of its own to each
// server it uses, opened at its first use of that server (throwing DbError
// 1705 when the server cannot be reached; the message names host, port and
// database only) and closed with the owner. When that connection is lost the
// server has dropped the owner's locks there: every further lock, open or
// holderOf on that server throws DbError 1705 until the owner has released
// everything it held there, after which it connects again. Releasing never
// throws for a lost server. Any other failure of the server throws DbError
// 2052 and ends the connection the same way.
class LockOwner {
  public:
    explicit LockOwner(LockWait wait = {});
    ~LockOwner();
    LockOwner(const LockOwner&) = delete;
    LockOwner& operator=(const LockOwner&) = delete;

    void setWait(LockWait wait);
    LockWait wait() const;

    // Locks a row, waiting as set; throws LockError 109 when it stays held.
    void lockRecord(const TableKey& table, std::uint64_t record);
    // The same, answering false instead of throwing.
    bool tryLockRecord(const TableKey& table, std::uint64_t record);
    // tryLockRecord of several rows, asked of a server in one call: the
    // rows it refused, each tried again with the wait before it is given
    // up; empty when every row is held now.
    std::vector<std::uint64_t> tryLockRecords(const TableKey& table,
                                              const std::vector<std::uint64_t>& records);
    // Releases one row; a row not held is ignored. Under the owner's own
    // table lock the row stays covered by that lock.
    void unlockRecord(const TableKey& table, std::uint64_t record);
    // unlockRecord of several rows, given back to a server in one call.
    void unlockRecords(const TableKey& table, const std::vector<std::uint64_t>& records);

    // Locks every row of a table, waiting as set; throws LockError 108 while
    // another owner holds a row or table lock in it.
    void lockTable(const TableKey& table);
    bool tryLockTable(const TableKey& table);
    // Releases the table lock; the owner's row locks in the table stay.
    void unlockTable(const TableKey& table);

    // Releases the owner's table lock and row locks in one table (a cursor
    // closing), or in every table. Opens stay.
    void unlockAll(const TableKey& table);
    void unlockAll();

    // Opens without waiting. openShared throws LockError 108 while another
    // owner, or this one, holds the table exclusively; openExclusive while
    // any other open of the table exists. The handle must not be used from
    // another thread than the owner's.
    TableOpen openShared(const TableKey& table);
    TableOpen openExclusive(const TableKey& table);

    // True for a row the owner locked or covers with its table lock.
    bool holdsRecord(const TableKey& table, std::uint64_t record) const;
    bool holdsTable(const TableKey& table) const;
    // The rows the owner holds row locks on in a table, ascending; rows only
    // covered by its table lock are not listed.
    std::vector<std::uint64_t> lockedRecords(const TableKey& table) const;
    // Who holds a row now, through a row lock or a table lock. Asks the
    // operating system or the server; another process's answer may change
    // at once.
    LockHolder holderOf(const TableKey& table, std::uint64_t record) const;

    // On a server, from deferReleases until sendReleases (a unit of work),
    // what the owner lets go of stays held and goes back in one call at the
    // end, and taking it again meanwhile asks the server nothing; other
    // owners meet it as held until then. Lock files release at once.
    void deferReleases();
    void sendReleases();

  private:
    std::shared_ptr<lockdetail::OwnerImpl> impl_;
};

}  // namespace torq::db
