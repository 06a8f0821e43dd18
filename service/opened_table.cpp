// The opener of a table of the vehicle stock.
#include "service/opened_table.h"

#include "vehicles/vehicle_stock.h"

namespace torq::service {

std::function<db::Cursor&(const std::string& alias)> stockTableOpener(
    db::Session& session, const std::string& stockPrefix, std::string_view table) {
    return [&session, stockPrefix,
            table = std::string(table)](const std::string& alias) -> db::Cursor& {
        return vehicles::openStockTable(session, stockPrefix, table, alias);
    };
}

}  // namespace torq::service
