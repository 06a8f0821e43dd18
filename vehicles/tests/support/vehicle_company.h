// Test support for the vehicle stock: a temporary installation with two
// company locations (LOC1, LOC2) and a shared stock folder (STOCK), whose
// catalogue holds the framework's id table, the shell's settings, the
// customer tables and the vehicle tables; and a writer of vehicles. Header
// only, so the screen tests and the benchmark use it too.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/app_ids.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::vehicles::testing {

inline constexpr const char* kCompany = "VEH";
inline constexpr const char* kSharedStock = "STOCK/";

inline Value text(const std::string& s) {
    return Value::character(s);
}
inline Value money(const char* s) {
    return Value::numeric(Decimal::parse(s));
}
inline Value number(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}

inline std::shared_ptr<db::Catalogue> vehicleCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    framework::declareAuditAndIdTables(*catalogue);
    shell::declareTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Customers});
    declareTables(*catalogue);
    return catalogue;
}

class VehicleCompany {
  public:
    explicit VehicleCompany(std::shared_ptr<db::Catalogue> catalogue = vehicleCatalogue()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "torq-vehicles-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        root_ = pattern;
        catalogue_ = std::move(catalogue);
        installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        other_.emplace(*installation_, "LOC2", true);
        stock_.emplace(*installation_, "STOCK", true);
        session_ = std::make_unique<db::Session>(*location_);
    }
    ~VehicleCompany() {
        session_.reset();
        stock_.reset();
        other_.reset();
        location_.reset();
        installation_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    VehicleCompany(const VehicleCompany&) = delete;
    VehicleCompany& operator=(const VehicleCompany&) = delete;

    const std::filesystem::path& root() const { return root_; }
    const db::Location& location() const { return *location_; }
    const db::Location& otherLocation() const { return *other_; }
    db::Session& session() { return *session_; }

    // A session of location `folder` on an installation opened afresh on
    // the same root, as another running copy would.
    static std::unique_ptr<db::Session> reopen(
        const std::filesystem::path& root, const std::string& folder = "LOC1",
        std::shared_ptr<db::Catalogue> catalogue = vehicleCatalogue()) {
        static std::optional<db::Installation> installation;
        static std::optional<db::Location> location;
        installation.emplace(root, std::move(catalogue),
                             torq::testing::databaseOptions(root, false));
        location.emplace(*installation, folder);
        return std::make_unique<db::Session>(*location);
    }

    // Appends a row to `table`; returns its record number.
    long long add(const std::string& table, const db::FieldValues& values) {
        db::Cursor& c = session_->use(table, "fixture_add");
        c.append(values);
        const long long recno = c.recno();
        session_->close("fixture_add");
        return recno;
    }

    // A vehicle of `table` ("ve001" or "ve001h") with sequence id `id`, VIN
    // `vin`, stock number `stock` and further fields.
    long long vehicle(const std::string& id, const std::string& vin, const std::string& stock,
                      db::FieldValues more = {}, const std::string& table = "ve001") {
        db::FieldValues values = {
            {"ve100", text(id)}, {"ve107", text(vin)}, {"ve111", text(stock)}};
        values.insert(values.end(), more.begin(), more.end());
        return add(table, values);
    }

  private:
    std::filesystem::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::optional<db::Location> other_;
    std::optional<db::Location> stock_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace torq::vehicles::testing
