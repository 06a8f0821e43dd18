// Copies of the program posting one payroll register: two at once post
// every line once between them, and a copy killed at a random moment of its
// posting leaves all of it or nothing (marks, history, year to date,
// ledgers, journal lines, counter), after which another copy posts what
// was left.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "ledger/tests/support/journal_processes.h"
#include "payroll/payroll_register_update.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "support/register_fixture.h"

namespace torq::payroll::testing {
namespace {

constexpr int kFiles = 60;
constexpr const char* kRegister = "100000";

TORQ_CHILD(RegisterPostChild) {
    torq::testing::serveCompanyCommands(
        payrollCatalogue, [](db::Session* session, const std::string& command, std::istringstream&) {
            if (command != "post") return false;
            torq::testing::reply("posting");
            RegisterUpdateRun run;
            run.company = kCompany;
            run.userId = "CLERK";
            run.registerNumber = kRegister;
            run.payEnding = Date::fromYmd(2024, 5, 31);
            run.deposit = Date::fromYmd(2024, 6, 5);
            run.period = 3;
            const RegisterUpdateResult r = post_payroll_register(*session, run);
            torq::testing::reply(r.messages.empty() ? "posted " + std::to_string(r.lines)
                                                    : "refused " + r.messages[0].text);
            return true;
        });
}

class RegisterCopy : public torq::testing::ChildProcess {
  public:
    RegisterCopy() : ChildProcess(torq::testing::ChildSteps("RegisterPostChild", "")) {}
};

class RegisterProcessesTest : public RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        setEmployee(kFirst, {{"py143", Value::character(kAdvances)}});
        for (int f = 0; f < kFiles; ++f)
            addRegisterFile(std::to_string(800000 + f), kRegister, payEnding(), deposit(),
                            {{kFirst,
                              {{"py443", Value::character("W")},
                               {"py435", Value::character("A")},
                               {"py434", amount("4.00")},
                               {"py405", amount("1000.00")},
                               {"py417", amount("50.00")},
                               {"py430", amount("10.00")},
                               {"py408", amount("940.00")}}},
                             {kSecond,
                              {{"py405", amount("500.00")},
                               {"py457", amount("100.00")},
                               {"py408", amount("600.00")}}}});
        session_.reset();
    }
    // What the copies left, read in a session of its own.
    std::map<std::string, long long> left() {
        session_ = newSession();
        auto counts = written();
        session_.reset();
        return counts;
    }
};

TEST_F(RegisterProcessesTest, TwoCopiesPostingOneRegisterPostEveryLineOnce) {
    auto first = torq::testing::openedCopy<RegisterCopy>(root_);
    auto second = torq::testing::openedCopy<RegisterCopy>(root_);
    first->post("post");
    second->post("post");
    EXPECT_EQ(2 * kFiles, ledger::testing::postedTogether({first.get(), second.get()}));
    const auto counts = left();
    EXPECT_EQ(2 * kFiles, counts.at("py005"));
    EXPECT_EQ(kFiles, counts.at("posted files"));
    EXPECT_EQ(2 * kFiles, counts.at("posted lines"));
    EXPECT_EQ(10001, counts.at("counter 002"));
    EXPECT_EQ(50 * 100 * kFiles, counts.at("ytd"));
}

TEST_F(RegisterProcessesTest, ACopyKilledWhilePostingLeavesAllOfItOrNothing) {
    const auto nothing = left();
    // How long one posting takes, for the moments of the kills.
    std::chrono::milliseconds span;
    std::map<std::string, long long> all;
    {
        auto timing = torq::testing::openedCopy<RegisterCopy>(root_);
        span = ledger::testing::postWhatWasLeft(*timing, "post", 2 * kFiles);
        all = left();
    }
    // Undo that posting by starting again from a fresh company.
    TearDown();
    SetUp();
    ASSERT_EQ(nothing, left());

    std::mt19937 random(134);
    int whole = 0, none = 0;
    for (int kill = 0; kill < 100; ++kill) {
        auto killed = torq::testing::openedCopy<RegisterCopy>(root_);
        ledger::testing::killWhilePosting(*killed, "post", random, span);
        const auto counts = left();
        if (counts == nothing) {
            ++none;
            continue;
        }
        EXPECT_EQ(all, counts) << "kill " << kill << " left part of the posting";
        ++whole;
        TearDown();
        SetUp();
    }
    EXPECT_GT(none, 0);
    // What the last kill left is posted whole by the next copy.
    auto next = torq::testing::openedCopy<RegisterCopy>(root_);
    ledger::testing::postWhatWasLeft(*next, "post", 2 * kFiles);
    EXPECT_EQ(all, left());
}

}  // namespace
}  // namespace torq::payroll::testing
