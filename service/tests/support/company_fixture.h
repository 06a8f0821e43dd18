// Test support for the appointment book's lists, summary, prints and the
// service reports: a company database with the settings, customer,
// vehicle, parts and service tables, and small row writers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/value/value.h"

namespace torq::service::testing {

Value text(const std::string& s);
Value num(const char* s);
Value whole(long long n);
Value day(int y, int m, int d);

inline constexpr const char* kCompany = "SVC";
// The folder of the stock (and customers) several companies share.
inline constexpr const char* kShared = "STOCK/";

class CompanyTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Appends one row to `table`; returns its record number.
    long long put(const std::string& table, const db::FieldValues& values);
    // A field of row `row` of `table`.
    Value field(const std::string& table, long long row, const std::string& name);

    std::filesystem::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::optional<db::Location> shared_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace torq::service::testing
