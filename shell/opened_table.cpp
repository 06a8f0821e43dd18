// Tables opened for the length of one rule.
#include "shell/opened_table.h"

#include "platform/db/cursor.h"

namespace torq::shell {

OpenedTable::OpenedTable(db::Session& session, std::string_view table, std::string alias)
    : OpenedTable(session, std::move(alias),
                  [&](const std::string& a) -> db::Cursor& { return session.use(table, a); }) {}

OpenedTable::OpenedTable(db::Session& session, std::string alias,
                         const std::function<db::Cursor&(const std::string& alias)>& open)
    : session_(session), keep_(session), alias_(std::move(alias)) {
    selected_ = session.hasSelected() ? session.selected().alias() : std::string();
    session.setExact(false);
    cursor_ = &open(alias_);
}

OpenedTable::~OpenedTable() {
    try {
        if (session_.isOpen(alias_)) session_.close(alias_);
        if (!selected_.empty() && selected_ != alias_ && session_.isOpen(selected_))
            session_.select(selected_);
    } catch (...) {
    }
}

}  // namespace torq::shell
