// Work a unit of work owes another database file. Every SQLite file commits
// on its own, so a unit over two files records the second file's share as a
// pending entry inside the company database's own transaction; once that
// has committed, the share is done in the second file under the entry's key
// (done twice it is done once) and the entry is marked done. An entry a
// crash or an unreachable file leaves is finished at the next open of the
// company, by whichever process opens it first. On a server, and when the
// second file is the company database itself, the share runs at once inside
// the unit: one transaction holds both.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/db_error.h"

namespace torq::db {

class Session;

// The second file's share of a unit: which routine does it (a kind the
// catalogue declares), which file it writes (a table name as
// Location::resolve takes it, "STOCK/ve001" or "appusers") and the named
// texts the routine needs. The routine is the program's own; nothing in
// the entry is ever run as code or SQL.
struct PendingWork {
    std::string kind;
    std::string target;
    std::vector<std::pair<std::string, std::string>> values;

    PendingWork& set(std::string name, std::string value);
    // The value of `name`; empty when it was never set.
    std::string value(std::string_view name) const;
};

// The routine of one kind: writes the share through `session`, which has a
// unit of work open, and only into the target's file. It reads what it
// needs there again: it may run long after the unit, in another process.
// Throwing leaves the entry pending.
using PendingApplier = std::function<void(Session& session, const PendingWork& work)>;

// Thrown by Session::commit when the unit itself has landed but a share it
// owes another file could not be done now (that file is missing, locked past
// the wait, or its routine refused): the entry stays pending and is done at
// the next open of the company. The number is the cause's; `file` is the
// other file's path.
class PendingLeft : public DbError {
  public:
    PendingLeft(int number, const std::string& message, std::string file)
        : DbError(number, message), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

// Runs `hook` after a unit with pending entries has committed and before
// they are done (none: nothing runs). For durability tests that end the
// process exactly between the two commits.
void setBetweenUnitCommits(std::function<void()> hook);

}  // namespace torq::db
