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

}  // namespace

std::vector<StockRow> lookupVehicles(db::Cursor& vehicles, SearchKey key, const std::string& text) {
    std::string value = trimmed(text);
    utf8::toUpper(value);
    std::vector<StockRow> rows;
    vehicles.scan([&](db::Cursor& v) {
        if (v.isDeleted() || trimmed(v.padded("ve119")) == "{INACTIVE}") return;
        if (!keeps(v, key, value)) return;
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
        rows.push_back(std::move(r));
    });
    return rows;
}

}  // namespace torq::customers
