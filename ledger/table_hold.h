// Tables held exclusively for the length of a run that must be alone on
// them (the year end on the journals, a manufacturer statement on its
// grid): while held, no other user or screen can open them, and the hold
// goes with the process that took it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::ledger {

// The tables opened exclusively, in order, under private aliases of
// `session`; all of them are closed when the object goes.
class TableHold {
  public:
    TableHold(db::Session& session, std::vector<std::string> tables);
    ~TableHold();
    TableHold(const TableHold&) = delete;
    TableHold& operator=(const TableHold&) = delete;

    // Opens every table; the name of the first one another user or screen
    // has open (every table opened so far is closed again at once), none
    // when all are held. Other table errors are thrown.
    std::optional<std::string> open();
    // The held table's cursor; std::invalid_argument for a table not held.
    db::Cursor& operator[](const std::string& table) const;
    void release();

  private:
    db::Session& session_;
    std::vector<std::string> tables_;
    std::vector<std::pair<std::string, std::string>> aliases_;  // table, alias
};

}  // namespace torq::ledger
