// The look-up's vehicle list: one pass over the stock file in its order.
#include "customers/lookup_vehicles.h"

#include "platform/db/cursor.h"
#include "platform/value/utf8.h"

namespace torq::customers {

namespace {

using utf8::trimmed;

bool keeps(const db::Cursor& v, SearchKey key, const std::string& value) {
    if (value.empty()) return true;
    const std::string vin = v.padded("ve107");
    switch (key) {
        case SearchKey::Vin:
            return vin.find(value) != std::string::npos;
        case SearchKey::StockNo:
            return v.padded("ve111").find(value) != std::string::npos;
        case SearchKey::Vin6:
            return std::string(utf8::midChars(vin, 11, 6)).rfind(value, 0) == 0;
        case SearchKey::Vin8:
            return std::string(utf8::midChars(vin, 9, 8)).rfind(value, 0) == 0;
        default:
            return true;
    }
}

std::string vehicleKey(const std::string& text) {
    std::string value = trimmed(text);
    utf8::toUpper(value);
    return value;
}

bool inList(const db::Cursor& v, SearchKey key, const std::string& value) {
    return !v.isDeleted() && trimmed(v.padded("ve119")) != "{INACTIVE}" && keeps(v, key, value);
}

StockRow stockRow(const db::Cursor& v) {
    StockRow r;
    vehicles::readListedVehicle(v, r);
    r.picture = trimmed(v.padded("ve108")).empty() ? "   " : "YES";
    r.lot = v.padded("ve121");
    return r;
}

}  // namespace

std::vector<StockRow> lookupVehicles(db::Cursor& vehicles, SearchKey key, const std::string& text) {
    const std::string value = vehicleKey(text);
    std::vector<StockRow> rows;
    vehicles.scan([&](db::Cursor& v) {
        if (inList(v, key, value)) rows.push_back(stockRow(v));
    });
    return rows;
}

VehicleWindow::VehicleWindow(db::Cursor& vehicles, SearchKey key, const std::string& text)
    : db::CursorWindow<StockRow>(
          vehicles,
          [key, value = vehicleKey(text)](db::Cursor& v) { return inList(v, key, value); },
          stockRow) {}

}  // namespace torq::customers
