// Taking back history cheques from several running copies of the program:
// two copies voiding one cheque at once, of which exactly one does; and
// copies killed at a random moment while they void cheques one by one,
// which leave each cheque whole or wholly voided. The helper is this test
// program again, running only DeleteChequeChild.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "payables/delete_cheque.h"
#include "platform/testing/child_process.h"
#include "platform/testing/company_commands.h"
#include "support/delete_cheque_fixture.h"

namespace torq::payables {
namespace {

using namespace testing;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The helper: "open <root>" answers "ok"; "void <recno>" notes the cheque
// of that row and voids it, answering "voided" or "refused"; "all" voids
// the register's rows one by one, each a moment long inside its unit,
// answering "voided" after each and "done" at the end.
void serve() {
    using torq::testing::reply;
    torq::testing::serveCompanyCommands(
        reversalCatalogue,
        [&](db::Session* session, const std::string& command, std::istringstream& words) {
            auto voidRow = [&](long long recno, bool slow) {
                const auto noted = history_cheque(*session, kCompany, recno);
                if (!noted) return false;
                DeleteChequeRequest request{kCompany, "CLERK", *noted, true, {}};
                if (slow) request.midway = [] { std::this_thread::sleep_for(milliseconds(3)); };
                return deletecheque(*session, request).done;
            };
            if (command == "void") {
                long long recno = 0;
                words >> recno;
                reply(voidRow(recno, false) ? "voided" : "refused");
            } else if (command == "all") {
                long long count = 0;
                words >> count;
                for (long long recno = 1; recno <= count; ++recno) {
                    voidRow(recno, true);
                    reply("voided");
                }
                reply("done");
            } else {
                return false;
            }
            return true;
        });
}

TORQ_CHILD(DeleteChequeChild) {
    serve();
}

class Child : public torq::testing::ChildProcess {
  public:
    Child() : ChildProcess(torq::testing::ChildSteps{"DeleteChequeChild"}) {}
};

class DeleteChequeProcessTest : public DeleteChequeTest {
  protected:
    // Each of the `n` cheques of 10.00 is either whole (its register row
    // as written, its two journal lines, its bank item, its share of su167)
    // or wholly voided (one audit row). The audit row lives in the system
    // database: a copy killed between the two files' commits leaves it
    // owed, and the next copy to open the company writes it, as this one
    // does here.
    void expectWholeOrVoided(size_t n) {
        db::Location(*installation_, "LOC1");
        size_t whole = 0, voided = 0;
        for (const auto& row : rows("pa008")) {
            if (textOf(row.at("pa815")) == "*") {
                ++voided;
                EXPECT_EQ(money("0.00"), row.at("pa808").asDecimal());
            } else {
                ++whole;
                EXPECT_EQ(money("10.00"), row.at("pa808").asDecimal());
            }
        }
        EXPECT_EQ(n, whole + voided);
        EXPECT_EQ(voided, rows("appaudit").size());
        EXPECT_EQ(whole, rows("gl006").size());
        EXPECT_EQ(2 * whole, rows("gl003").size());
        EXPECT_EQ(money("10.00") * Decimal::fromInt(long(whole)), paidThisYear(kVendor));
        EXPECT_EQ(money("10.00") * Decimal::fromInt(long(whole)), amountOf(kExpense, "gl107"));
    }
};

TEST_F(DeleteChequeProcessTest, OfTwoCopiesVoidingOneChequeExactlyOneDoes) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const HistoryCheque c = direct({.number = std::to_string(7000 + round), .amount = "10.00"});
        Child first, second;
        ASSERT_EQ("ok", first.send("open " + root_.string()));
        ASSERT_EQ("ok", second.send("open " + root_.string()));
        first.post("void " + std::to_string(c.recno));
        second.post("void " + std::to_string(c.recno));
        const std::string a = first.answer(seconds(60)), b = second.answer(seconds(60));
        EXPECT_TRUE((a == "voided") != (b == "voided")) << a << " / " << b;
        db::Location(*installation_, "LOC1");
        EXPECT_EQ(size_t(round + 1), rows("appaudit").size());
        EXPECT_EQ(0u, rows("gl006").size());
        EXPECT_EQ(money("0.00"), paidThisYear(kVendor));
    }
}

TEST_F(DeleteChequeProcessTest, CopiesKilledWhileVoidingLeaveEachChequeWholeOrVoided) {
    constexpr size_t kCheques = 12;
    for (size_t i = 0; i < kCheques; ++i)
        direct({.number = std::to_string(7100 + i), .amount = "10.00"});
    std::mt19937 random(125);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        {
            Child killed;
            ASSERT_EQ("ok", killed.send("open " + root_.string()));
            killed.post("all " + std::to_string(kCheques));
            const std::string first = killed.answer(seconds(60));
            ASSERT_TRUE(first == "voided" || first == "done") << first;
            std::this_thread::sleep_for(
                milliseconds(std::uniform_int_distribution<>(0, 15)(random)));
            killed.killHard();
        }
        expectWholeOrVoided(kCheques);
    }
}

}  // namespace
}  // namespace torq::payables
