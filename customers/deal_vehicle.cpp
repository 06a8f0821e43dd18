// A stock vehicle's fields on a deal.
#include "customers/deal_vehicle.h"

#include "platform/db/scoped_table.h"
#include "platform/value/utf8.h"
#include "vehicles/vehicle_type.h"

namespace torq::customers {

db::FieldValues dealVehicleFields(const db::Cursor& v) {
    const std::pair<const char*, const char*> copied[] = {
        {"cu101", "ve107"}, {"cu1a7", "ve111"}, {"cu1k3", "ve100"}, {"cu145", "ve101"},
        {"cu146", "ve102"}, {"cu147", "ve103"}, {"cu148", "ve104"}, {"cu149", "ve105"},
        {"cu150", "ve113"}, {"cu151", "ve106"}, {"cu1i9", "ve125"},
        {"cu1c0", "ve120"}, {"cu1j3", "ve133"}, {"cu1a4", "ve115"}, {"cu189", "ve116"},
        {"cu1h5", "ve144"}, {"cu1m9", "ve117"}, {"cu1a6", "ve123"}};
    db::FieldValues fields;
    for (const auto& [deal, stock] : copied) fields.push_back({deal, v.value(stock)});
    // The type as its word: a vehicle stocked as "N" is sold "NEW".
    fields.push_back({"cu179", Value::character(vehicles::vehicleTypeWord(v.text("ve124")))});
    const Date inStock = v.date("ve1i0");
    fields.push_back({"cu1n0", Value::date(inStock.isEmpty() ? v.date("ve114") : inStock)});
    return fields;
}

std::optional<db::FieldValues> stockVehicleForDeal(db::Session& session,
                                                   const std::string& stockTable,
                                                   std::string_view id) {
    db::ScopedTable stock(session, stockTable, "deal_stock_vehicle", "VE001A");
    // The whole sequence id: exact, not a prefix.
    const std::string key = utf8::padRight(id, 15);
    if (!stock->seek(key) || stock->padded("ve100") != key ||
        !utf8::trimmed(stock->text("ve110")).empty())
        return std::nullopt;
    return dealVehicleFields(*stock);
}

}  // namespace torq::customers
