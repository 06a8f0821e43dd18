// Record locks, table locks and opens held on a PostgreSQL server, for lock
// spaces named "pgsql:<schema>:<connection options>": the lock manager's
// second store beside lock files. Internal to the lock manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/lock_manager.h"
#include "platform/db/lock_state.h"

namespace torq::db::lockdetail {

// One server as this process names it, shared by every key naming it.
struct ServerSpace;

// The server named by libpq connection options, which must name no
// password; `canonical` receives the options in one fixed spelling, so that
// every spelling of them meets the same space. Throws std::invalid_argument
// for malformed options or a password among them.
std::shared_ptr<ServerSpace> serverSpaceFor(std::string_view options, std::string& canonical);

// Keys to give back to a server in one statement.
struct Release;

// One owner's locks on every server it uses: a connection of its own per
// server, opened at its first lock there and closed with the owner, so the
// server drops the owner's locks when the owner, its process or its network
// goes. A lost connection makes every further lock on that server throw
// DbError 1705 until the owner has released all it believed it held there;
// releases never throw. Other failures of the server throw DbError 1705
// (connecting) or 2052 (a statement), and close the connection.
class ServerOwner {
  public:
    explicit ServerOwner(const LockWait& wait);
    ~ServerOwner();
    ServerOwner(const ServerOwner&) = delete;
    ServerOwner& operator=(const ServerOwner&) = delete;

    bool lockRecord(const TableKey& key, std::uint32_t record);
    // One try at each row, in one statement, without waiting: the rows
    // refused, for the caller to ask again one by one.
    std::vector<std::uint32_t> lockRecords(const TableKey& key,
                                           const std::vector<std::uint32_t>& records);
    void unlockRecord(const TableKey& key, std::uint32_t record);
    void unlockRecords(const TableKey& key, const std::vector<std::uint32_t>& records);
    bool lockTable(const TableKey& key);
    void unlockTable(const TableKey& key);
    void unlockAll(const TableKey& key);
    void unlockAll();
    // Throws LockError 108 when refused.
    void open(const TableKey& key, bool exclusive);
    void close(const TableKey& key, bool exclusive);
    const TableState* findState(const TableKey& key) const;
    LockHolder holderOf(const TableKey& key, std::uint32_t record);
    // From deferReleases to sendReleases, what the owner lets go of stays
    // held on the server and goes back in one statement at the end; taking
    // it again meanwhile costs no call.
    void deferReleases();
    void sendReleases();

    struct Connection;

  private:
    void give(Connection& c, Release& release);
    Connection* find(const TableKey& key) const;
    // The owner's connection to the key's server, connecting when needed.
    Connection& usable(const TableKey& key);
    void releaseTable(const TableKey& key, bool rows, bool table);

    const LockWait& wait_;
    std::vector<std::unique_ptr<Connection>> connections_;
    bool deferring_ = false;
};

}  // namespace torq::db::lockdetail
