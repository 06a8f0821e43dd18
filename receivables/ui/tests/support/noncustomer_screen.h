// Test support for the non-customer receipt and the receipt reversal
// screens: a company with accounts 4000, 4010, the bank 1000 (gl503), the
// new-vehicle account 1400 (gl530) and GST 2300 (gl506), period 3 of a year
// ending in December 2024, a vehicle in stock, a sold deal, a customer with
// an open invoice, a supplier, and stand-ins for the screens they open.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QStringList>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/cbaseform.h"
#include "framework/ui/form_registry.h"
#include "framework/ui/testing/scripted_messages.h"
#include "framework/ui/testing/test_application.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/value/value.h"

namespace torq::receivables::ui::testing {

inline constexpr const char* kCompany = "ABC";
inline constexpr const char* kBank = "1000";
inline constexpr const char* kRent = "4000";
inline constexpr const char* kFees = "4010";
inline constexpr const char* kNewStock = "1400";
inline constexpr const char* kGst = "2300";
inline constexpr const char* kStockVin = "1HGCM82633A004352";
inline constexpr const char* kStockNumber = "S100";
inline constexpr const char* kSoldVin = "2HGCM82633A004353";
inline constexpr const char* kSoldStock = "S200";
inline constexpr const char* kCustomer = "S-000010";
inline constexpr const char* kSupplier = "SUP1";

class NonCustomerScreenTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a stand-in for `name` that records its argument and returns `answer`.
    void standIn(const QString& name, QVariant answer = QVariant());
    // Sets company option n on or off.
    void option(int n, bool on);
    size_t count(const char* table);
    // The live rows of a table, every field as text (trimmed).
    std::vector<std::map<std::string, std::string>> rows(const char* table);

    std::filesystem::path root_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
    framework::testing::TestApplication app;
    framework::testing::ScriptedMessages messages;
    framework::ui::FormRegistry registry;
    framework::ui::FormContext context;
    QStringList opened;
};

}  // namespace torq::receivables::ui::testing
