// The look-up's vehicle list: one pass over the stock file in its order.
#include "customers/lookup_vehicles.h"

#include "platform/db/cursor.h"
#include "platform/db/cursor_window.h"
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
    const std::string type = trimmed(v.padded("ve124"));
    r.type = type == "USED" ? "U" : type == "DEMO" ? "D" : " ";
    r.vin = v.padded("ve107");
    r.year = v.integer("ve101");
    r.make = v.padded("ve102");
    r.model = v.padded("ve103");
    r.series = v.padded("ve104");
    r.colour = v.padded("ve106");
    r.stock = v.padded("ve111");
    r.picture = trimmed(v.padded("ve108")).empty() ? "   " : "YES";
    r.lot = v.padded("ve121");
    r.pending = v.logical("ve128") ? "*" : " ";
    r.recnum = v.recno();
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
    : vehicles_(vehicles), key_(key), value_(vehicleKey(text)) {}

std::vector<StockRow> VehicleWindow::read(long long from, int step, int n) {
    return db::readCursorWindow<StockRow>(
        vehicles_, from, step, n, [&](db::Cursor& v) { return inList(v, key_, value_); },
        stockRow);
}

std::vector<StockRow> VehicleWindow::after(long long recno, int n) {
    return read(recno, +1, n);
}

std::vector<StockRow> VehicleWindow::before(long long recno, int n) {
    return read(recno, -1, n);
}

std::optional<StockRow> VehicleWindow::listed(long long recno) {
    return db::listedRecord<StockRow>(
        vehicles_, recno, [&](db::Cursor& v) { return inList(v, key_, value_); }, stockRow);
}

}  // namespace torq::customers
