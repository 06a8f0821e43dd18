// A table opened under an alias of its own for one routine: in the order of
// a tag, with EXACT off (partial keys seek by prefix) and DELETED on
// (removed rows out of sight) while it lives, or with the session's own
// settings; the session's settings come back and the alias is closed when
// it goes. The alias is the caller's, or a private one made of an owner's
// name and a number, which may keep the caller's selected alias selected.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace torq::db {

class ScopedTable {
  public:
    // How the table opens.
    struct Scope {
        std::string_view tag;       // the order; record order when empty
        bool descending = false;    // the tag's order reversed
        bool prefixReads = true;    // EXACT off and DELETED on while it lives
        bool keepSelected = false;  // the alias selected before stays selected
    };

    ScopedTable(Session& session, std::string_view table, std::string_view alias,
                std::string_view tag, bool descending = false)
        : ScopedTable(session, table, alias, Scope{tag, descending}) {}
    ScopedTable(Session& session, std::string_view table, std::string_view alias,
                const Scope& scope)
        : session_(session), guard_(session), alias_(alias) {
        if (scope.prefixReads) {
            session.setDeleted(true);
            session.setExact(false);
        }
        const std::string selected =
            scope.keepSelected && session.hasSelected() ? session.selected().alias() : "";
        cursor_ = &session.use(table, alias_);
        if (!selected.empty()) session.select(selected);
        cursor_->setOrder(scope.tag, scope.descending);
    }
    ~ScopedTable() {
        try {
            if (session_.isOpen(alias_)) session_.close(alias_);
        } catch (...) {
        }
    }
    ScopedTable(const ScopedTable&) = delete;
    ScopedTable& operator=(const ScopedTable&) = delete;

    // An alias no other scoped table of the program's run takes: `owner`
    // and a number.
    static std::string privateAlias(std::string_view owner) {
        static std::atomic<long long> next{0};
        return std::string(owner) + std::to_string(++next);
    }

    Cursor& operator*() const { return *cursor_; }
    Cursor* operator->() const { return cursor_; }

  private:
    Session& session_;
    Session::SettingsGuard guard_;
    std::string alias_;
    Cursor* cursor_ = nullptr;
};

}  // namespace torq::db
