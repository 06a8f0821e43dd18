// A company made before the follow-up records were completed opens with its
// rows kept, the new fields empty, the inspection schedule and filter
// tables made, and its history numbered on from there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "customers/customer_tables.h"
#include "marketing/followup_tables.h"
#include "platform/db/catalogue.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/testing/earlier_catalogue.h"
#include "platform/testing/test_database.h"
#include "shell/followup_rows.h"
#include "shell/shell_tables.h"

namespace torq::marketing {
namespace {

TEST(FollowUpSchema, ACompanyOfTheEarlierStepOpensWithItsRowsAndTheFollowUpTables) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("torq-followup-upgrade-" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    auto now = std::make_shared<db::Catalogue>();
    shell::declareTables(*now);
    customers::declareTables(*now);
    declareTables(*now);
    auto earlier = torq::testing::catalogueBefore(*now, shell::kFollowUpRecordsStep,
                                                  {"HI001A", "JR001A", "LA001A"});
    ASSERT_EQ(shell::kFollowUpRecordsStep - 1, earlier->version(db::DatabaseKind::Company));
    ASSERT_EQ(nullptr, earlier->find(db::DatabaseKind::Company, "in001"));
    {
        db::Installation installation(root, earlier, torq::testing::databaseOptions(root, true));
        db::Location location(installation, "LOC1", true);
        db::Session session(location);
        session.use("cu001").append({{"cu100", Value::character("CUS")},
                                     {"cu101", Value::character("VIN1")},
                                     {"cu1d9", Value::character("V-1")},
                                     {"cu1b9", Value::character("HOL")}});
        session.use("hi001").append({{"hi100", Value::character("CUS")},
                                     {"hi101", Value::character("VIN1")},
                                     {"hi131", Value::character("V-1")},
                                     {"hi106", Value::character("SRV")}});
        session.use("jr001").append(
            {{"jr101", Value::character("2B")}, {"jr102", Value::character("VIN1")}});
    }
    {
        db::Installation installation(root, now, torq::testing::databaseOptions(root, false));
        db::Location location(installation, "LOC1");
        EXPECT_LE(shell::kFollowUpRecordsStep, location.companyDatabase()->schemaVersion());
        db::Session session(location);
        db::Cursor& c = session.use("cu001");
        c.goTop();
        EXPECT_EQ("HOL", c.text("cu1b9"));
        EXPECT_TRUE(c.date("cu157").isEmpty());
        EXPECT_EQ("", c.text("cu1b7"));
        EXPECT_EQ(1, shell::appendHistoryRow(
                         session, {"CUS", "VIN1", "V-1", "DEL", Date(), Date(), "ANNE", {}}));
        db::Cursor& h = session.use("hi001");
        h.setOrder("HI001A");
        h.goTop();
        EXPECT_EQ("SRV", h.text("hi106"));  // the earlier row, numbered 0
        EXPECT_EQ(0, h.integer("hi102"));
        EXPECT_EQ(1, session.use("jr001").recordCount());
        for (const char* table : {"in001", "fi001", "fi002", "fi003", "fi004"})
            EXPECT_EQ(0, session.use(table).recordCount()) << table;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace torq::marketing
