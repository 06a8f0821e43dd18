// The shared rules of the vehicle stock: table opening under the stock
// prefix, valuation, status words and states, new vehicles and the import's
// identity by VIN.
#include "vehicles/vehicle_stock.h"

#include <algorithm>

#include "framework/app_ids.h"
#include "framework/marlock.h"
#include "platform/db/cursor.h"
#include "platform/db/db_error.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/value/utf8.h"

namespace torq::vehicles {

namespace {

using utf8::trimmed;

bool isBlank(std::string_view text) {
    return utf8::trim(text).empty();
}

}  // namespace

db::Cursor& openStockTable(db::Session& session, const std::string& prefix, std::string_view table,
                           std::string_view alias) {
    const std::string name = prefix + std::string(table);
    try {
        return session.use(name, alias);
    } catch (const db::DbError& e) {
        if (e.number() != db::err::kFileNotFound || isBlank(prefix)) throw;
        throw db::DbError(db::err::kFileNotFound, "the vehicle stock folder \"" + prefix +
                                                      "\" holds no company database with " +
                                                      std::string(table));
    }
}

Decimal inventoryValue(const db::Cursor& v) {
    return v.decimal("ve115") + v.decimal("ve162") + v.decimal("ve163") + v.decimal("ve164") -
           v.decimal("ve165") - v.decimal("ve166") - v.decimal("ve167") + v.decimal("ve1e5") +
           v.decimal("ve1e6");
}

StockStatus stockStatus(std::string_view ve119) {
    const std::string word = trimmed(ve119);
    if (word == "IN INVENTORY") return StockStatus::InInventory;
    if (word == "IN TRANSIT") return StockStatus::InTransit;
    if (word == "IN WHOLESALE") return StockStatus::InWholesale;
    if (word == "IN SERVICE") return StockStatus::InService;
    if (word == "{INACTIVE}") return StockStatus::Inactive;
    return StockStatus::Other;
}

std::string listedStatus(std::string_view ve119) {
    switch (stockStatus(ve119)) {
        case StockStatus::InTransit:
            return "IN-TRANSIT";
        case StockStatus::InWholesale:
            return "IN-WHOLESALE";
        case StockStatus::InService:
            return "IN-SERVICE";
        case StockStatus::Inactive:
            return "{INACTIVE}";
        default:
            return "";
    }
}

VehicleState vehicleState(const db::Cursor& v) {
    if (!isBlank(v.text("ve110"))) return VehicleState::Sold;
    if (stockStatus(v.text("ve119")) == StockStatus::Inactive) return VehicleState::Inactive;
    if (v.logical("ve128")) return VehicleState::Pending;
    return VehicleState::InStock;
}

bool optionFitted(std::string_view ve141, int n) {
    return n >= 1 && size_t(n) <= ve141.size() && ve141[size_t(n) - 1] == '1';
}

bool modelCodeMatches(std::string_view ve196, std::string_view code) {
    return utf8::trimRight(ve196) == utf8::trimRight(code);
}

std::vector<ModelCode> modelCodes(db::Session& session, const std::string& company) {
    db::Cursor& vn001 = session.use("vn001", "vn001_codes");
    vn001.setOrder("VN001A");
    std::vector<ModelCode> codes;
    const std::string own = trimmed(company);
    vn001.scan([&](db::Cursor& row) {
        if (trimmed(row.text("vn100")) != own) return;
        std::string year = std::to_string(row.integer("vn101"));
        year.insert(0, year.size() < 4 ? 4 - year.size() : 0, ' ');
        codes.push_back({row.text("vn106"), year + " " + trimmed(row.text("vn102")) + " " +
                                                trimmed(row.text("vn103"))});
    });
    session.close("vn001_codes");
    return codes;
}

namespace {

// Appends `values` with a new sequence id through `ve001`, inside the
// session's open unit of work. The draw holds the counter row until the
// unit ends, so the id and the row it names land together or not at all.
QString appendWithNewId(db::Session& session, db::Cursor& ve001, const db::FieldValues& values,
                        framework::AppIdDraws* draws = nullptr) {
    const QString id = draws ? draws->next() : framework::nextAppId(session, kVehicleIdCounter);
    db::FieldValues row;
    for (const auto& [field, value] : values)
        if (field != "ve100") row.emplace_back(field, value);
    row.emplace_back("ve100", Value::character(id.toStdString()));
    ve001.append(row);
    return id;
}

}  // namespace

QString appendNewVehicle(db::Session& session, const std::string& prefix,
                         const db::FieldValues& values) {
    return inUnit(session, [&] {
        db::Cursor& ve001 = openStockTable(session, prefix, "VE001", "ve001_new");
        try {
            const QString id = appendWithNewId(session, ve001, values);
            session.close("ve001_new");
            return id;
        } catch (...) {
            session.close("ve001_new");
            throw;
        }
    });
}

namespace {

// Positions `ve001` on the in-stock row holding `vin`; false when none.
bool seekInStock(db::Session& session, db::Cursor& ve001, const std::string& vin) {
    db::Session::SettingsGuard guard(session);
    session.setExact(true);
    session.setDeleted(true);
    ve001.setOrder("VE001F");
    const std::string key = utf8::padRight(vin, 17);
    if (isBlank(key)) return false;
    for (bool found = ve001.seek(key); found && !ve001.eof(); ve001.skip()) {
        if (ve001.padded("ve107") != key) break;
        if (isBlank(ve001.text("ve110")) && !ve001.isDeleted()) return true;
    }
    return false;
}

}  // namespace

std::optional<long long> inStockVehicleWithVin(db::Session& session, const std::string& prefix,
                                               const std::string& vin) {
    db::Cursor& ve001 = openStockTable(session, prefix, "VE001", "ve001_vin");
    std::optional<long long> recno;
    if (seekInStock(session, ve001, vin)) recno = ve001.recno();
    session.close("ve001_vin");
    return recno;
}

ImportedVehicle importVehicle(db::Session& session, const std::string& prefix,
                              const db::FieldValues& values) {
    VehicleImporter importer(session, prefix);
    return importer.import(values);
}

VehicleImporter::VehicleImporter(db::Session& session, const std::string& prefix)
    : session_(session),
      prefix_(prefix),
      stock_(openStockTable(session, prefix, "VE001", "ve001_import")),
      inCallersUnit_(session.inTransaction()) {}

VehicleImporter::~VehicleImporter() {
    draws_.reset();
    try {
        session_.close("ve001_import");
    } catch (...) {
        // Closing while an error leaves: the session drops the cursor later.
    }
}

ImportedVehicle VehicleImporter::import(const db::FieldValues& values, const ImportMatch& match) {
    std::vector<std::string> vins = match.vins;
    if (vins.empty())
        for (const auto& [field, value] : values)
            if (field == "ve107") vins.push_back(value.asString());
    return inUnit(session_, [&] {
        ImportedVehicle out;
        db::FieldValues row = values;
        bool found = false;
        for (const std::string& vin : vins)
            if ((found = seekInStock(session_, stock_, vin))) break;
        if (found) {
            framework::marlock(stock_);
            db::UnlockOnExit unlock(stock_);
            if (match.adjust) match.adjust(&stock_, row);
            db::FieldValues update;
            for (auto& fv : row)
                if (fv.first != "ve100") update.push_back(std::move(fv));
            stock_.replace(update);
            out.id = QString::fromStdString(stock_.text("ve100"));
        } else {
            if (match.adjust) match.adjust(nullptr, row);
            if (inCallersUnit_ && !draws_)
                draws_ = std::make_unique<framework::AppIdDraws>(session_, kVehicleIdCounter);
            out.id = appendWithNewId(session_, stock_, row, draws_.get());
            out.added = true;
        }
        return out;
    });
}

}  // namespace torq::vehicles
