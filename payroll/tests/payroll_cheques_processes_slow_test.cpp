// Payroll cheque updates in running copies of the program: two copies that
// printed one file confirm it at once and each line is numbered once, by
// the first; a copy killed while it updates leaves every write of the run
// or none.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/cheque_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

constexpr int kLines = 1000;
constexpr const char* kBigFile = "700200";

TORQ_CHILD(PayrollChequeChild) {
    torq::testing::OpenedCompany company(folder, payrollCatalogue());
    std::optional<ChequeRunPlan> plan;
    torq::testing::serveCommands([&](const std::string& verb, std::istringstream& words) {
        if (verb == "plan") {
            std::string file, start;
            words >> file >> start;
            ChequeRunRequest r;
            r.company = kCompany;
            r.payrollNumber = file;
            r.start = start;
            plan = planChequeRun(company.session, r);
            torq::testing::reply("planned " + std::to_string(plan->lines.size()));
        } else if (verb == "update") {
            torq::testing::reply("started");
            const ChequeUpdateResult r = clear_journal(company.session, *plan, {"", "CA"});
            torq::testing::reply((r.updated ? "updated " : "refused ") + std::to_string(r.lines));
        }
    });
}

class PayrollChequeProcessesTest : public ChequeRunTest {
  protected:
    // A file of kLines lines, one per employee, posted in cheque mode.
    void postBigFile() {
        std::vector<TestLine> lines;
        {
            db::Session::Transaction unit(*session_);
            db::Cursor& e = session_->use("py001", "staff");
            for (int n = 0; n < kLines; ++n) {
                const std::string number = std::to_string(400000 + n);
                e.append({{"py100", Value::character(kCompany)},
                          {"py101", Value::character(number)},
                          {"py102", Value::character("EMPLOYEE")},
                          {"py104", Value::character(number)},
                          {"py123", Value::character("Y")},
                          {"py124", Value::character("B")},
                          {"py125", Value::character(kSalary)}});
                lines.push_back({number, {{"py405", amount("500.00")}, {"py408", amount("500.00")}}});
            }
            unit.commit();
            session_->close("staff");
        }
        postFile(kBigFile, "200200", lines);
    }
    std::unique_ptr<torq::testing::ChildProcess> child() {
        return std::make_unique<torq::testing::ChildProcess>(
            torq::testing::ChildSteps("PayrollChequeChild", root_.string()));
    }
    long long count(const std::string& table, const std::string& field, const std::string& v) {
        return static_cast<long long>(rowsWhere(table, field, v).size());
    }
};

TEST_F(PayrollChequeProcessesTest, TwoCopiesConfirmingOneFileNumberEachLineOnce) {
    postFiveLines();
    session_.reset();
    auto first = child();
    auto second = child();
    first->post(std::string("plan ") + kChequeFile + " 1001");
    second->post(std::string("plan ") + kChequeFile + " 3001");
    ASSERT_EQ("planned 5", first->answer(std::chrono::seconds(60)));
    ASSERT_EQ("planned 5", second->answer(std::chrono::seconds(60)));
    first->post("update");
    second->post("update");
    ASSERT_EQ("started", first->answer(std::chrono::seconds(60)));
    ASSERT_EQ("started", second->answer(std::chrono::seconds(60)));
    const std::string a = first->answer(std::chrono::seconds(120));
    const std::string b = second->answer(std::chrono::seconds(120));
    first.reset();
    second.reset();
    session_ = newSession();
    // One run landed whole, the other was refused with nothing written.
    EXPECT_TRUE((a == "updated 5" && b == "refused 0") || (a == "refused 0" && b == "updated 5"))
        << a << " / " << b;
    const std::string winner = a == "updated 5" ? "100" : "300";
    for (const auto& line : lineNumbers()) {
        const std::string number = line.substr(line.find('=') + 1);
        EXPECT_EQ(winner, number.substr(0, 3)) << line;
    }
    EXPECT_EQ(5u, rows("gl006").size());
    EXPECT_EQ(5u, rows("pa008").size());
    EXPECT_EQ(5u, rows("py005").size() - rowsWhere("py005", "py503", "").size());
    EXPECT_EQ(0, placeholders("gl003"));
}

TEST_F(PayrollChequeProcessesTest, AnUpdateKilledAtRandomLeavesAllOfItOrNothing) {
    postBigFile();
    std::mt19937 random(136136);
    int nothing = 0, whole = 0;
    for (int round = 0; round < 6 && whole == 0; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        session_.reset();
        bool done = false;
        {
            auto copy = child();
            copy->post(std::string("plan ") + kBigFile + " 5001");
            ASSERT_EQ("planned " + std::to_string(kLines), copy->answer(std::chrono::seconds(60)));
            copy->post("update");
            ASSERT_EQ("started", copy->answer(std::chrono::seconds(60)));
            // Each round waits a little longer, so that a late one lands.
            std::this_thread::sleep_for(
                std::chrono::milliseconds(random() % 100 + 300 * static_cast<unsigned>(round)));
            done = copy->answer(std::chrono::milliseconds(0)) == "updated " + std::to_string(kLines);
            copy->killHard();
        }
        session_ = newSession();
        const long long numbered = kLines - count("py004", "py436", "");
        const long long items = static_cast<long long>(rows("gl006").size());
        const long long cheques = static_cast<long long>(rows("pa008").size());
        const long long history = kLines - count("py005", "py503", "");
        const long long ledger = placeholders("gl003");
        if (numbered == 0) {
            EXPECT_FALSE(done) << "an update reported done left nothing";
            EXPECT_EQ(0, items);
            EXPECT_EQ(0, cheques);
            EXPECT_EQ(0, history);
            EXPECT_EQ(kLines, ledger);
            ++nothing;
        } else {
            EXPECT_EQ(kLines, numbered);
            EXPECT_EQ(kLines, items);
            EXPECT_EQ(kLines, cheques);
            EXPECT_EQ(kLines, history);
            EXPECT_EQ(0, ledger);
            ++whole;
        }
    }
    std::printf("updates gone %d, whole %d\n", nothing, whole);
}

}  // namespace
}  // namespace torq::payroll
