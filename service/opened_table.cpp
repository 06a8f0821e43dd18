// Tables opened for the length of one service rule.
#include "service/opened_table.h"

#include "platform/db/cursor.h"
#include "vehicles/vehicle_stock.h"

namespace torq::service {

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

std::function<db::Cursor&(const std::string& alias)> stockTableOpener(
    db::Session& session, const std::string& stockPrefix, std::string_view table) {
    return [&session, stockPrefix,
            table = std::string(table)](const std::string& alias) -> db::Cursor& {
        return vehicles::openStockTable(session, stockPrefix, table, alias);
    };
}

}  // namespace torq::service
