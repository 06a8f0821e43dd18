// A copy of the program killed while it saves history edits: each save is
// whole or absent, so the history row, its payroll line, the employee's
// year-to-date total and the audit trail always agree, and no save the
// copy reported done is lost.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "payroll/history_edit.h"
#include "platform/db/cursor.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_database.h"
#include "support/history_edit_fixture.h"

namespace torq::payroll {
namespace {

using namespace testing;

// Raises kFirst's pension by 0.01 a save, as long as it lives.
TORQ_CHILD(HistoryEditChild) {
    torq::testing::OpenedCompany company(folder, historyEditCatalogue());
    torq::testing::serveCommands([&](const std::string&, std::istringstream&) {
        const HistoryChoice c{kCompany, kEditFile, kEditRegister, kFirst};
        torq::testing::reply("started");
        for (;;) {
            const HistoryEdit opened = readHistoryEdit(company.session, c);
            HistoryAmounts typed = opened.amounts;
            Decimal& pension = typed[size_t(historyAmountIndex("py536"))];
            pension = pension + money("0.01");
            const HistorySaveResult r = saveHistoryEdit(company.session, c, opened, typed,
                                                        "SUPERVISOR", Date::fromYmd(2024, 6, 5));
            torq::testing::reply(r.saved ? "saved" : "refused");
        }
    });
}

TEST_F(HistoryEditTest, AKilledSaveLeavesEachEditWholeOrAbsent) {
    std::mt19937 random(137137);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        session_.reset();
        long long reported = 0;
        {
            torq::testing::ChildProcess child =
                torq::testing::startChild("HistoryEditChild", root_.string());
            child.post("edit");
            ASSERT_EQ("started", child.answer(std::chrono::seconds(60)));
            std::this_thread::sleep_for(std::chrono::milliseconds(200 + random() % 800));
            for (std::string a; (a = child.answer(std::chrono::milliseconds(0))) != "timeout";) {
                ASSERT_EQ("saved", a);
                ++reported;
            }
            child.killHard();
        }
        // The next open finishes an audit row a kill between the two
        // databases' commits left owed.
        reopen();
        const Decimal raised = historyField(kFirst, "py536") - money("50.00");
        EXPECT_EQ(money("50.00") + raised, lineField(kFirst, "py417"));
        EXPECT_EQ(money("550.00") + raised, employeeField(kFirst, "py163"));
        EXPECT_EQ(money("800.00") - raised, lineField(kFirst, "py408"));
        EXPECT_EQ(money("800.00") - raised, historyField(kFirst, "py505"));
        const long long saves = static_cast<long long>(rows("APPAUDIT").size());
        EXPECT_EQ(raised, Decimal::fromScaled(saves, 2));
        EXPECT_LE(reported, saves) << "a save reported done was lost";
    }
}

}  // namespace
}  // namespace torq::payroll
