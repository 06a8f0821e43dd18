// A copy of the program killed while it creates a payroll file: the file
// is there whole, header and every line, or not at all, and a file left
// whole holds the number its counter drew.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "payroll/payroll_file_create.h"
#include "payroll/tax_year_table.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/program_files.h"
#include "platform/testing/test_database.h"
#include "support/payroll_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

// Number of lines a whole file must carry. The checks rest on it: with two whole files on disk
// there must be exactly 800 live lines, and any other count means a file was cut short or left
// lines behind.
constexpr int kEmployees = 400;

// Runs in the child process, on the company folder the parent passes. The figures are loaded
// before any command is served, so that work is over by the time "started" is answered.
TORQ_CHILD(PayrollCreateChild) {
    torq::testing::OpenedCompany company(folder, payrollCatalogue());
    const TaxYearTable figures =
        TaxYearTable::load(torq::testing::programFiles() / "tax" / "payroll_deductions.txt");
    torq::testing::serveCommands([&](const std::string&, std::istringstream&) {
        LineCalculation calculation;
        calculation.figures = &figures;
        PayrollFileRequest request;
        request.company = kCompany;
        request.today = Date::fromYmd(2024, 3, 13);
        request.dates = creationDefaults(request.today);
        // Replied before the call, so the parent's delay runs while the creation is under way.
        // Sent after it, the kill could never land inside the creation.
        torq::testing::reply("started");
        const PayrollFileCreated created = createPayrollFile(company.session, request, calculation);
        torq::testing::reply(created.refused ? "refused" : "done");
    });
}

class PayrollCreateCrashTest : public PayrollTest {
  protected:
    // Adds active weekly employees 300000 to 300399 in one committed transaction, so they are on
    // disk before a child opens the folder.
    void SetUp() override {
        PayrollTest::SetUp();
        db::Session::Transaction unit(*session_);
        db::Cursor& e = session_->use("py001", "staff");
        for (int n = 0; n < kEmployees; ++n)
            e.append({{"py100", Value::character(kCompany)},
                      {"py101", Value::character(std::to_string(300000 + n))},
                      {"py123", Value::character("Y")},
                      {"py124", Value::character("W")},
                      {"py126", Value::numeric(money("40"))},
                      {"py127", Value::numeric(money("20"))},
                      {"py167", Value::character("ON ")}});
        unit.commit();
        session_->close("staff");
    }
    long long live(const char* table) {
        db::Cursor& c = session_->use(table, "count_live");
        long long n = 0;
        // Rows marked deleted come through the scan too and must not count as part of a file.
        c.scan([&](db::Cursor& r) { n += r.isDeleted() ? 0 : 1; });
        session_->close("count_live");
        return n;
    }
};

TEST_F(PayrollCreateCrashTest, AKilledCreationLeavesTheFileWholeOrNothing) {
    std::mt19937 random(133133);
    int gone = 0, whole = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The parent gives up its session before the child opens the same folder. The counts below
        // come from a new session opened after the kill, so they show what was left on disk.
        session_.reset();
        bool done = false;
        {
            torq::testing::ChildProcess child =
                torq::testing::startChild("PayrollCreateChild", root_.string());
            child.post("create");
            ASSERT_EQ("started", child.answer(std::chrono::seconds(60)));
            // The fixed seed gives the same delays, 0 to 1499 ms, on each run, but where the kill
            // falls still depends on the machine's speed.
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 1500));
            // Takes the reply only if it is already there. False does not prove the file is
            // missing, since the kill can fall between the creation's end and its reply, so only
            // the branch without a new file tests `done`.
            done = child.answer(std::chrono::milliseconds(0)) == "done";
            child.killHard();
        }
        session_ = newSession();
        const long long headers = live("py003");
        const long long lines = live("py004");
        // Files pile up over the rounds, and `whole` is the number left by earlier ones. With
        // `whole` at 2, two headers mean this creation vanished and three mean it was finished.
        if (headers == whole) {
            EXPECT_FALSE(done) << "a creation reported done left no file";
            EXPECT_EQ(whole * kEmployees, lines);
            ++gone;
        } else {
            EXPECT_EQ(whole + 1, headers);
            EXPECT_EQ(headers * kEmployees, lines);
            // The first whole file draws 100000, the next 100001. A vanished creation must leave
            // the counter alone as well, or the next whole file would fail here.
            EXPECT_EQ(100000 + whole, counter(kCompany, "015").value_or(0));
            ++whole;
        }
    }
    std::printf("creations gone %d, whole %d\n", gone, whole);
}

}  // namespace
}  // namespace torq::payroll
