// The payroll tax settings `py007`: a company database holds one row per
// company, found by its company code, and keeps the rates to their three
// decimals from one opening to the next.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "payroll/payroll_tables.h"
#include "payroll/tax_settings.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/test_database.h"

namespace torq::payroll {
namespace {

TEST(TaxSettings, ACompanyRowKeepsItsRatesFromOneOpeningToTheNext) {
    std::string pattern = (std::filesystem::temp_directory_path() / "torq-payroll-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const std::filesystem::path root = pattern;
    auto catalogue = std::make_shared<db::Catalogue>();
    declareTables(*catalogue);
    EXPECT_LE(kTaxSettingsStep, catalogue->version(db::DatabaseKind::Company));
    {
        db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        db::Cursor& py007 = session.use("py007");
        for (const char* company : {"OTHER", "TORQ"}) {
            py007.append({{"py700", Value::character(company)}});
            py007.replace("py701", Decimal::parse(std::string(company) == "TORQ" ? "1.95" : "2"));
        }
        py007.replace("py702", Decimal::parse("4.266"));
        py007.replace("py703", "6311-000");
        py007.replace("py712", Decimal::parse("15705"));
    }
    {
        db::Installation installation(root, catalogue, torq::testing::databaseOptions(root, false));
        db::Location location(installation, "LOC1");
        db::Session session(location);
        db::Cursor& py007 = session.use("py007");
        py007.setOrder("PY007A");
        ASSERT_TRUE(py007.seek("TORQ"));
        EXPECT_EQ(Decimal::parse("1.95"), py007.decimal("py701"));
        EXPECT_EQ(Decimal::parse("4.266"), py007.decimal("py702"));
        EXPECT_EQ("6311-000", py007.padded("py703"));
        EXPECT_EQ(Decimal::parse("15705"), py007.decimal("py712"));
        EXPECT_EQ(8u, py007.padded("py705").size());
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

}  // namespace
}  // namespace torq::payroll
