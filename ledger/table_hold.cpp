// The exclusive hold of a run's tables.
#include "ledger/table_hold.h"

#include <stdexcept>

#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"

namespace torq::ledger {

TableHold::TableHold(db::Session& session, std::vector<std::string> tables)
    : session_(session), tables_(std::move(tables)) {}

TableHold::~TableHold() {
    release();
}

std::optional<std::string> TableHold::open() {
    static long long next = 0;
    for (const std::string& table : tables_) {
        const std::string alias = "hold_" + table + "_" + std::to_string(++next);
        try {
            session_.use(table, alias, db::OpenMode::Exclusive);
        } catch (const db::DbError& e) {
            if (e.number() != db::err::kFileInUse) throw;
            release();
            return table;
        }
        aliases_.emplace_back(table, alias);
    }
    return std::nullopt;
}

db::Cursor& TableHold::operator[](const std::string& table) const {
    for (const auto& [name, alias] : aliases_)
        if (name == table) return session_.cursor(alias);
    throw std::invalid_argument("table not held: " + table);
}

void TableHold::release() {
    for (auto it = aliases_.rbegin(); it != aliases_.rend(); ++it) {
        try {
            session_.close(it->second);
        } catch (...) {
        }
    }
    aliases_.clear();
}

}  // namespace torq::ledger
