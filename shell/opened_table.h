// A table a rule opens under an alias of its own, its keys sought as
// prefixes; the caller's settings and selected alias come back when it
// closes, however the rule ends.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/db/session.h"

namespace torq::db {
class Cursor;
}

namespace torq::shell {

class OpenedTable {
  public:
    OpenedTable(db::Session& session, std::string_view table, std::string alias);
    // A table another routine opens under the alias (the vehicle stock in
    // the folder the company's setting names, say).
    OpenedTable(db::Session& session, std::string alias,
                const std::function<db::Cursor&(const std::string& alias)>& open);
    ~OpenedTable();
    OpenedTable(const OpenedTable&) = delete;
    OpenedTable& operator=(const OpenedTable&) = delete;

    db::Cursor* operator->() { return cursor_; }
    db::Cursor& operator*() { return *cursor_; }

  private:
    db::Session& session_;
    db::Session::SettingsGuard keep_;
    std::string alias_, selected_;
    db::Cursor* cursor_ = nullptr;
};

}  // namespace torq::shell
