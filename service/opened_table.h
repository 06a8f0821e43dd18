// The service rules' tables opened under aliases of their own
// (shell/opened_table.h), and the opener of a table of the vehicle stock.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/opened_table.h"

namespace torq::db {
class Cursor;
class Session;
}  // namespace torq::db

namespace torq::service {

using shell::OpenedTable;

// Opens `table` ("VE001", "VE001H" ...) of the vehicle stock in the folder
// `stockPrefix` names (the company's own when empty), for an OpenedTable.
std::function<db::Cursor&(const std::string& alias)> stockTableOpener(
    db::Session& session, const std::string& stockPrefix, std::string_view table);

}  // namespace torq::service
