// Test support for the customer tables: a temporary installation of two
// companies sharing one company database with the customer, deal-record,
// salesperson and settings tables (and the repair-order tables for the
// look-up's R.O. number, the vehicle stock for the service look-up), a
// second company folder (kSecondFolder) with the same tables, and writers
// of customer records. Header only, so the screen tests use it too.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "customers/customer_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/room_tables.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"
#include "vehicles/vehicle_tables.h"

namespace torq::customers::testing {

inline constexpr const char* kCompany = "CUS";
inline constexpr const char* kOtherCompany = "CUSX";
// The folder prefix of the second company's tables.
inline constexpr const char* kSecondFolder = "LOC2/";

inline Value text(const std::string& s) {
    return Value::character(s);
}
inline Value number(long long n) {
    return Value::numeric(Decimal::fromInt(n));
}
inline Value money(const char* s) {
    return Value::numeric(Decimal::parse(s));
}

inline std::shared_ptr<db::Catalogue> customerCatalogue(
    const std::function<void(db::Catalogue&)>& more = {}) {
    auto catalogue = std::make_shared<db::Catalogue>();
    shell::declareTables(*catalogue);
    declareTables(*catalogue);
    torq::testing::declareRoomTables(*catalogue, {torq::testing::RoomTables::Service});
    vehicles::declareTables(*catalogue);
    if (more) more(*catalogue);
    return catalogue;
}

class CustomerCompany {
  public:
    // `more` declares further tables in both company databases.
    explicit CustomerCompany(const std::function<void(db::Catalogue&)>& more = {}) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "torq-customers-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        root_ = pattern;
        catalogue_ = customerCatalogue(more);
        installation_.emplace(root_, catalogue_, torq::testing::databaseOptions(root_, true));
        location_.emplace(*installation_, "LOC1", true);
        second_.emplace(*installation_, "LOC2", true);
        session_ = std::make_unique<db::Session>(*location_);
        secondSession_ = std::make_unique<db::Session>(*second_);
    }
    ~CustomerCompany() {
        secondSession_.reset();
        session_.reset();
        second_.reset();
        location_.reset();
        installation_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    CustomerCompany(const CustomerCompany&) = delete;
    CustomerCompany& operator=(const CustomerCompany&) = delete;

    const std::filesystem::path& root() const { return root_; }
    const db::Location& location() const { return *location_; }
    db::Session& session() { return *session_; }

    // A session on an installation opened afresh on the same folder, as
    // another running copy would.
    std::unique_ptr<db::Session> newSession() const {
        db::Installation installation(root_, catalogue_,
                                      torq::testing::databaseOptions(root_, false));
        db::Location location(installation, "LOC1");
        return std::make_unique<db::Session>(location);
    }

    // A session of the second company folder.
    db::Session& secondSession() { return *secondSession_; }

    // Appends a row to `table` (of the second folder when `second`);
    // returns its record number.
    long long add(const std::string& table, const db::FieldValues& values, bool second = false) {
        db::Session& s = second ? *secondSession_ : *session_;
        db::Cursor& c = s.use(table, "fixture_add");
        c.append(values);
        const long long recno = c.recno();
        s.close("fixture_add");
        return recno;
    }

    // A customer record of `company` with customer number `number` and VIN
    // `vin` (the customer number when empty), and further fields; in the
    // second folder when `second`.
    long long customer(const std::string& number, const std::string& vin, db::FieldValues more = {},
                       const std::string& company = kCompany, bool second = false) {
        db::FieldValues values = {{"cu100", text(company)},
                                  {"cu1d9", text(number)},
                                  {"cu101", text(vin.empty() ? number : vin)}};
        values.insert(values.end(), more.begin(), more.end());
        return add("cu001", values, second);
    }

    // Live rows of `table` whose field `field` is `value`.
    long long count(const std::string& table, const std::string& field, const std::string& value) {
        db::Cursor& c = session_->use(table, "fixture_count");
        long long n = 0;
        c.scan([&](db::Cursor& row) {
            if (!row.isDeleted() && row.text(field) == value) ++n;
        });
        session_->close("fixture_count");
        return n;
    }

  private:
    std::filesystem::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::optional<db::Location> second_;
    std::unique_ptr<db::Session> session_;
    std::unique_ptr<db::Session> secondSession_;
};

}  // namespace torq::customers::testing
