// Copies of the program calculating the T4s of one year: two at once leave
// one T4 per employee, and one killed midway leaves the year as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "payroll/t4_amounts.h"
#include "platform/db/cursor.h"
#include "platform/db/session.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/t4_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

constexpr int kEmployees = 300;
constexpr int kYear = 2024;

// "calculate N": calculates the year with the overwrite box when N is 1;
// "stall N": the same, stopping for good after half the T4s are written.
TORQ_CHILD(T4CalculationChild) {
    torq::testing::OpenedCompany company(folder, payrollCatalogue());
    torq::testing::serveCommands([&](const std::string& verb, std::istringstream& words) {
        int overwrite = 0;
        words >> overwrite;
        const bool stall = verb == "stall";
        torq::testing::reply("started");
        const T4CalculationResult r =
            calculateT4s(company.session, kCompany, kYear, overwrite == 1, [&](int written) {
                if (!stall || written != kEmployees / 2) return;
                torq::testing::reply("midway");
                std::this_thread::sleep_for(std::chrono::minutes(5));
            });
        torq::testing::reply("done " + std::to_string(r.written));
    });
}

class T4CalculationProcessesTest : public T4Test {
  protected:
    void SetUp() override {
        T4Test::SetUp();
        db::Session::Transaction unit(*session_);
        db::Cursor& e = session_->use("py001", "staff");
        db::Cursor& h = session_->use("py005", "history");
        for (int n = 0; n < kEmployees; ++n) {
            const std::string number = std::to_string(400000 + n);
            e.append({{"py100", Value::character(kCompany)}, {"py101", Value::character(number)}});
            for (int w = 0; w < 4; ++w)
                h.append({{"py500", Value::character(kCompany)},
                          {"py502", Value::character(number)},
                          {"py543", Value::date(Date::fromYmd(kYear, 3, 1 + w))},
                          {"py515", Value::numeric(money("100.00"))},
                          {"py536", Value::numeric(money("5.00"))}});
        }
        unit.commit();
        session_->close("staff");
        session_->close("history");
    }
    // The live T4s of the year: employee -> "pya07 pya18".
    std::map<std::string, std::string> year() {
        std::map<std::string, std::string> out;
        for (const auto& row : rows("py00a")) {
            if (textOf(row.at("pya01")) != std::to_string(kYear)) continue;
            const std::string e = textOf(row.at("pya02"));
            EXPECT_EQ(0u, out.count(e)) << "two T4s of " << e;
            out[e] = textOf(row.at("pya07")) + " " + textOf(row.at("pya18"));
        }
        return out;
    }
};

TEST_F(T4CalculationProcessesTest, TwoCalculationsAtOnceLeaveOneT4PerEmployee) {
    for (const char* overwrite : {"0", "1"}) {
        SCOPED_TRACE(std::string("overwrite ") + overwrite);
        session_.reset();
        {
            torq::testing::ChildProcess a =
                torq::testing::startChild("T4CalculationChild", root_.string());
            torq::testing::ChildProcess b =
                torq::testing::startChild("T4CalculationChild", root_.string());
            a.post(std::string("calculate ") + overwrite);
            b.post(std::string("calculate ") + overwrite);
            ASSERT_EQ("started", a.answer(std::chrono::seconds(60)));
            ASSERT_EQ("started", b.answer(std::chrono::seconds(60)));
            const std::string da = a.answer(std::chrono::seconds(120));
            const std::string db = b.answer(std::chrono::seconds(120));
            ASSERT_EQ("done", da.substr(0, 4));
            ASSERT_EQ("done", db.substr(0, 4));
            if (std::string(overwrite) == "0") {  // one made them all, the other none
                EXPECT_EQ(kEmployees + 2, std::stoi(da.substr(5)) + std::stoi(db.substr(5)));
            }
        }
        session_ = newSession();
        const auto t4s = year();
        EXPECT_EQ(size_t(kEmployees) + 2, t4s.size());  // with the fixture's two
        EXPECT_EQ("400.00 20.00", t4s.at("400000"));
    }
}

TEST_F(T4CalculationProcessesTest, ACalculationKilledMidwayLeavesTheYearAsItWas) {
    // The year as it was: every T4 made, then the history changed and a few
    // T4s corrected by hand.
    calculateT4s(*session_, kCompany, kYear, false);
    addHistory("400000", Date::fromYmd(kYear, 6, 1), {{"py515", Value::numeric(money("1.00"))}});
    {
        db::Cursor& c = session_->use("py00a", "edit");
        c.setOrder("PY00AA");
        ASSERT_TRUE(c.seek(t4Key(kCompany, kYear, "400299")));
        c.replace("pya18", money("77.00"));
        session_->close("edit");
    }
    const auto before = year();
    session_.reset();
    {
        torq::testing::ChildProcess child =
            torq::testing::startChild("T4CalculationChild", root_.string());
        child.post("stall 1");
        ASSERT_EQ("started", child.answer(std::chrono::seconds(60)));
        ASSERT_EQ("midway", child.answer(std::chrono::seconds(120)));
        child.killHard();
    }
    session_ = newSession();
    EXPECT_EQ(before, year());
    // A later calculation runs whole.
    EXPECT_EQ(kEmployees + 2, calculateT4s(*session_, kCompany, kYear, true).written);
    EXPECT_EQ("401.00 20.00", year().at("400000"));
    EXPECT_EQ("400.00 20.00", year().at("400299"));
}

}  // namespace
}  // namespace torq::payroll
