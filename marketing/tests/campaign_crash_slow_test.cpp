// A copy of the program killed while it records a campaign of 20,000
// customers: the campaign is there whole (its membership, journal, label
// and history rows) or not at all.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include <unistd.h>

#include "customers/customer_tables.h"
#include "framework/dictionary/dictionary_tables.h"
#include "framework/errorlog.h"
#include "framework/security_tables.h"
#include "marketing/campaign_run.h"
#include "marketing/followup_tables.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "shell/shell_tables.h"

namespace torq::marketing {
namespace {

constexpr int kCustomers = 20000;
constexpr const char* kCo = "C1";

// The test and the child process both open the same folder with this catalogue, so the tables they
// see are the same.
std::shared_ptr<db::Catalogue> campaignCatalogue() {
    auto catalogue = std::make_shared<db::Catalogue>();
    framework::declareSystemTables(*catalogue);
    framework::declareErrorLogTable(*catalogue);
    shell::declareTables(*catalogue);
    customers::declareTables(*catalogue);
    declareTables(*catalogue);
    dictionary::declareDictionaryTables(*catalogue);
    return catalogue;
}

// Runs in the separate process that the test kills. It opens the company, then waits for a command
// and makes one campaign run for each.
TORQ_CHILD(CampaignRunChild) {
    torq::testing::OpenedCompany company(folder, campaignCatalogue());
    torq::testing::serveCommands([&](const std::string&, std::istringstream&) {
        CampaignRecording r;
        r.company = kCo;
        r.user = "ANNE";
        r.journal = r.labels = true;
        r.letter = "SPR";
        // This answer goes out before the run begins, so the parent's random delay covers the run
        // itself and not the time needed to open the database.
        torq::testing::reply("started");
        const CampaignOutcome outcome = torq11(company.session, r);
        torq::testing::reply(outcome.read && !outcome.cancelled ? "done" : "refused");
    });
}

class CampaignCrashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        root_ = std::filesystem::temp_directory_path() /
                ("torq-campaign-crash-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        {
            db::Installation installation(root_, campaignCatalogue(),
                                          torq::testing::databaseOptions(root_, true));
            db::Location location(installation, "LOC1", true);
            db::Session session(location);
            // All the customers are appended in one transaction, so the table is filled by a
            // single commit.
            db::Session::Transaction unit(session);
            db::Cursor& c = session.use("cu001", "fill");
            for (int i = 0; i < kCustomers; ++i) {
                // "VIN" and 14 digits make 17 characters, and the 18th place is for the closing
                // zero.
                char vin[18];
                std::snprintf(vin, sizeof vin, "VIN%014d", i);
                c.append({{"cu100", Value::character(kCo)},
                          {"cu1d9", Value::character("V-" + std::to_string(i))},
                          {"cu101", Value::character(vin)}});
            }
            unit.commit();
        }
    }
    void TearDown() override {
        // The company has to be closed before its files are removed.
        company_.reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Counts the records that aren't marked as deleted, under an alias of its own that is closed
    // again.
    long long live(const char* table) {
        db::Cursor& c = company_->session.use(table, "count_live");
        long long n = 0;
        c.scan([&](db::Cursor& r) { n += r.isDeleted() ? 0 : 1; });
        company_->session.close("count_live");
        return n;
    }
    std::filesystem::path root_;
    std::unique_ptr<torq::testing::OpenedCompany> company_;
};

TEST_F(CampaignCrashTest, AKilledCampaignRunLeavesItWholeOrNothing) {
    // The seed is fixed, so the sequence of delays is the same in each run of the test; where a
    // kill lands still depends on the machine's speed.
    std::mt19937 random(164164);
    long long whole = 0;
    int gone = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The parent lets go of the company before the child opens it.
        company_.reset();
        bool done = false;
        {
            torq::testing::ChildProcess child =
                torq::testing::startChild("CampaignRunChild", root_.string());
            child.post("run");
            ASSERT_EQ("started", child.answer(std::chrono::seconds(60)));
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 2500));
            // With no waiting time, "done" is seen only if the answer has already arrived. A run
            // may also have committed and been killed before it answered, so a whole campaign
            // without "done" is accepted below.
            done = child.answer(std::chrono::milliseconds(0)) == "done";
            child.killHard();
        }
        // Opening the folder again after the kill shows what the database keeps of the interrupted
        // run.
        company_ = std::make_unique<torq::testing::OpenedCompany>(root_, campaignCatalogue());
        const long long members = live("mk001");
        // Whole campaigns add up over the rounds. After one whole run, 20000 members mean this
        // round left nothing and 40000 that it is there; a number between them fails the check
        // below.
        if (members == whole * kCustomers) {
            EXPECT_FALSE(done) << "a run reported done left nothing";
            ++gone;
        } else {
            ++whole;
            EXPECT_EQ(whole * kCustomers, members);
        }
        // The other three tables must agree with the membership, since the run writes them as one
        // unit.
        EXPECT_EQ(whole * kCustomers, live("jr001"));
        EXPECT_EQ(whole * kCustomers, live("la001"));
        EXPECT_EQ(whole * kCustomers, live("hi001"));
    }
    // The two counts are printed and not checked, because they depend on timing.
    std::printf("campaign runs gone %d, whole %lld\n", gone, whole);
}

}  // namespace
}  // namespace torq::marketing
