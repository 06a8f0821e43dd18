// Test support for the file imports: the vehicle fixture's installation
// with the import tables and the company filters, files written into its folder, and the
// vehicles read back by VIN. Header only, so the screen tests and the
// benchmarks use it too.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "import/import_tables.h"
#include "marketing/company_filters.h"
#include "marketing/inspection_schedule.h"
#include "service/service_tables.h"
#include "shell/counters.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "vehicles/tests/support/vehicle_company.h"

namespace torq::import::testing {

using vehicles::testing::kCompany;
using vehicles::testing::money;
using vehicles::testing::number;
using vehicles::testing::text;

inline std::shared_ptr<db::Catalogue> importCatalogue() {
    auto catalogue = vehicles::testing::vehicleCatalogue();
    declareTables(*catalogue);
    marketing::declareCompanyFilterTables(*catalogue);
    marketing::declareInspectionSchedule(*catalogue);
    service::declareTables(*catalogue);
    shell::declareCounterTables(*catalogue);
    return catalogue;
}

class ImportCompany : public vehicles::testing::VehicleCompany {
  public:
    ImportCompany() : VehicleCompany(importCatalogue()) {}

    static std::unique_ptr<db::Session> reopen(const std::filesystem::path& root) {
        return VehicleCompany::reopen(root, "LOC1", importCatalogue());
    }

    // Writes `bytes` to `name` in the installation's folder; returns the path.
    std::filesystem::path file(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = root() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Sets the vehicle id counter to `last`.
    void lastId(long long last) {
        std::string value = std::to_string(last);
        value.insert(0, 15 - value.size(), '0');
        add("appids", {{"ckey", text("VE001.VE100")}, {"cvalue", text(value)}});
    }

    // The live ve001 rows holding `vin` (case counts), oldest first; texts
    // without their trailing blanks.
    std::vector<std::map<std::string, Value>> vehicles(const std::string& vin,
                                                       const std::string& prefix = "") {
        db::Session reader(location());
        db::Cursor& c = reader.use(prefix + "ve001", "read_vin");
        std::vector<std::map<std::string, Value>> rows;
        c.scan([&](db::Cursor& row) {
            if (row.text("ve107") != vin) return;
            std::map<std::string, Value> r;
            for (const db::FieldDecl& f : row.structure().fields)
                r.emplace(f.name, f.type == Type::Character ? Value::character(row.text(f.name))
                                                            : row.value(f.name));
            rows.push_back(std::move(r));
        });
        return rows;
    }

    long long count(const std::string& table) {
        db::Session reader(location());
        return reader.use(table, "count_rows").count();
    }
};

}  // namespace torq::import::testing
