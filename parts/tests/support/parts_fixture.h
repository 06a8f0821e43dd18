// Test support for the parts stock: a temporary installation with the parts
// and counter tables, and small readers and writers of part rows.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "parts/stock.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace torq::parts {
// Layers as test failures show them: (quantity, cost).
void PrintTo(const Layer& layer, std::ostream* os);
}  // namespace torq::parts

namespace torq::parts::testing {

inline constexpr const char* kCompany = "PRT";
inline constexpr const char* kOtherCompany = "PRTX";

std::shared_ptr<db::Catalogue> partsCatalogue();

// Layers written oldest first as (quantity, cost text).
Layers layers(std::initializer_list<std::pair<long long, const char*>> list);

// A part's quantities as a test compares them: on hand and available of the
// four warehouses ("Main", "ALT-1", "ALT-2", "ALT-3").
struct Quantities {
    std::array<long long, 4> onHand{};
    std::array<long long, 4> available{};
    friend bool operator==(const Quantities&, const Quantities&) = default;
};
void PrintTo(const Quantities& q, std::ostream* os);

// A part row: its layers, the alternates' on hand and every warehouse's
// allocated quantity; the "Main" on hand and the available quantities are
// recomputed as a movement would leave them.
struct PartSetup {
    std::string number = "P-100";
    Layers layers{};
    std::array<long long, 3> alternateOnHand{};  // ALT-1, ALT-2, ALT-3
    std::array<long long, 4> allocated{};        // Main, ALT-1, ALT-2, ALT-3
    std::string company = kCompany;
};

class PartsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<db::Session> newSession() const;

    void addPart(const PartSetup& part);
    Layers layersOf(const std::string& number = "P-100", const std::string& company = kCompany);
    Quantities quantitiesOf(const std::string& number = "P-100",
                            const std::string& company = kCompany);
    // The part's `pt003` rows (live ones of the company).
    int receiptsRows(const std::string& number = "P-100");
    Decimal receiptsValue(const std::string& field, const std::string& number = "P-100");
    // Every `pt007` row of the part, in append order.
    std::vector<JournalRow> journalOf(const std::string& number = "P-100");

    std::filesystem::path root_;
    std::shared_ptr<db::Catalogue> catalogue_;
    std::optional<db::Installation> installation_;
    std::optional<db::Location> location_;
    std::unique_ptr<db::Session> session_;
};

}  // namespace torq::parts::testing
