// A table opened under an alias of its own for one routine: in the order of
// a tag, with EXACT off (partial keys seek by prefix) and DELETED on
// (removed rows out of sight) while it lives; the session's settings come
// back and the alias is closed when it goes.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::db {

class ScopedTable {
  public:
    ScopedTable(Session& session, std::string_view table, std::string_view alias,
                std::string_view tag, bool descending = false)
        : session_(session), guard_(session), alias_(alias) {
        session.setDeleted(true);
        session.setExact(false);
        cursor_ = &session.use(table, alias_);
        cursor_->setOrder(tag, descending);
    }
    ~ScopedTable() {
        if (session_.isOpen(alias_)) session_.close(alias_);
    }
    ScopedTable(const ScopedTable&) = delete;
    ScopedTable& operator=(const ScopedTable&) = delete;

    Cursor& operator*() const { return *cursor_; }
    Cursor* operator->() const { return cursor_; }

  private:
    Session& session_;
    Session::SettingsGuard guard_;
    std::string alias_;
    Cursor* cursor_ = nullptr;
};

}  // namespace torq::db
